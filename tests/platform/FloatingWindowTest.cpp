/*
 * Checks that the pixels of a picture with any opacity become the region a floating window is cut
 * to, and that a rendered window shows the screen picture it took earlier, or a palette colour
 * when it has none.
 */
#include "platform/FloatingWindow.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

TEST(FloatingWindow, TheShapeHoldsEveryPixelWithAnyCover) {
    QImage picture(10, 6, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixel(2, 1, qRgba(0, 0, 0, 1)); // barely covered still counts
    for (int y = 3; y < 5; ++y)
        for (int x = 4; x < 9; ++x)
            picture.setPixel(x, y, qRgba(255, 0, 0, 255));
    const QRegion region = CoveredRegion(picture);
    EXPECT_EQ(region, QRegion(2, 1, 1, 1).united(QRegion(4, 3, 5, 2)));
    EXPECT_TRUE(CoveredRegion(QImage(4, 4, QImage::Format_RGB32)).contains(QRect(0, 0, 4, 4)))
        << "a picture without transparency covers all of it";

    FloatingWindow window;
    window.resize(picture.size());
    QImage empty(5, 5, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    window.ShapeTo(empty);
    EXPECT_FALSE(window.Shape().isEmpty()) << "an empty shape would show the whole window";
}

TEST(FloatingWindow, PartlyCoveredPixelsShowTheScreenUnderTheWindowNeverBlack) {
    FloatingWindow window;
    window.resize(4, 4);
    window.TakeBackdrop();
    window.move(3, 3);
    QImage shot(4, 4, QImage::Format_RGB32);
    shot.fill(Qt::black);
    window.render(&shot);
    if (window.Backdrop().isNull()) {
        EXPECT_NE(shot.pixel(1, 1), qRgb(0, 0, 0)) << "without a screen picture the palette fills in";
        return;
    }
    // The window moved after the backdrop was taken, so its corner (3, 3) is first turned into
    // backdrop coordinates; adding (1, 1) then gives the screen pixel that lies under the sampled
    // window pixel.
    const QPoint at = QPoint(3, 3) - window.BackdropOrigin();
    EXPECT_EQ(shot.pixel(1, 1), window.Backdrop().pixel(at + QPoint(1, 1)));
}
