// The program's own cursors: navy line drawings with a white rim, so they
// read on the pale work areas and on the navy frames alike.

#include "Families.h"

#include <QPainter>
#include <QPolygonF>

namespace skin {

namespace {

constexpr int kSize = 32;

// Draws a path twice: a wide white rim, then the navy stroke.
void RimmedStroke(QPainter& p, const QPainterPath& path, double width) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(pal::white, width + 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(pal::navy, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

// The ordinary arrow, its tip at (1, 1).
void PaintArrow(QPainter& p) {
    QPolygonF arrow;
    arrow << QPointF(1, 1) << QPointF(1, 17) << QPointF(5, 13.5) << QPointF(8, 20) << QPointF(10.5, 19)
          << QPointF(7.5, 12.5) << QPointF(12.5, 12.5);
    p.setPen(QPen(pal::white, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(pal::navy);
    p.drawPolygon(arrow);
}

QImage Picker() {
    QImage image = Canvas(kSize, kSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // An eyedropper lying from the bottom-left (its tip, the hot spot) to the
    // top-right (its bulb).
    QPainterPath tube;
    tube.moveTo(2, 29);
    tube.lineTo(5, 26);
    tube.lineTo(17, 14);
    RimmedStroke(p, tube, 2.0);
    QPainterPath collar;
    collar.moveTo(14, 11);
    collar.lineTo(20, 17);
    RimmedStroke(p, collar, 2.5);
    p.setPen(QPen(pal::white, 1.5));
    p.setBrush(pal::navy);
    p.drawEllipse(QPointF(22.5, 8.5), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(pal::highlight);
    p.drawEllipse(QPointF(21, 7), 1.5, 1.5);
    return image;
}

QImage MakeLike() {
    QImage image = Canvas(kSize, kSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    PaintArrow(p);
    // A small paint brush: take the look of one thing over to another.
    QPainterPath handle;
    handle.moveTo(26, 14);
    handle.lineTo(20, 22);
    RimmedStroke(p, handle, 2.0);
    QPolygonF bristles;
    bristles << QPointF(16, 22) << QPointF(21, 24.5) << QPointF(19, 29.5) << QPointF(13.5, 29.5);
    p.setPen(QPen(pal::white, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(pal::navy);
    p.drawPolygon(bristles);
    return image;
}

QImage Delete() {
    QImage image = Canvas(kSize, kSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    PaintArrow(p);
    // A small waste basket.
    QPainterPath basket;
    basket.moveTo(15, 19);
    basket.lineTo(27, 19);
    basket.moveTo(16.5, 19);
    basket.lineTo(17.5, 30);
    basket.lineTo(24.5, 30);
    basket.lineTo(25.5, 19);
    basket.moveTo(19, 17);
    basket.lineTo(23, 17);
    basket.moveTo(19.5, 22);
    basket.lineTo(20, 27);
    basket.moveTo(22.5, 22);
    basket.lineTo(22, 27);
    RimmedStroke(p, basket, 1.6);
    return image;
}

} // namespace

void DrawCursors(SkinOutput& out) {
    out.AddCursor(QStringLiteral("CRPICKER"), Picker(), QPoint(2, 29));
    out.AddCursor(QStringLiteral("CRMAKELIKE"), MakeLike(), QPoint(1, 1));
    out.AddCursor(QStringLiteral("CRDELETE"), Delete(), QPoint(1, 1));
}

} // namespace skin
