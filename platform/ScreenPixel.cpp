/*
 * Maps the point to its screen, grabs a one-by-one shot there and converts its colour.
 */
#include "ScreenPixel.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

TColor ReadScreenPixel(const QPoint& global) {
    QScreen* screen = QGuiApplication::screenAt(global);
    if (!screen)
        return clBlack;
    // The grab counts from the screen's own corner: with a left edge at 1920, global x 2000
    // becomes 80.
    const QPoint local = global - screen->geometry().topLeft();
    const QImage shot = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
    if (shot.isNull() || shot.width() < 1 || shot.height() < 1)
        return clBlack;
    const QRgb pixel = shot.pixel(0, 0);
    return RGBColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
}
