// The montage desk: the add and delete buttons of its navy button column, and
// the pieces stacked at the top of every layer's column: a navy grip to take
// the column by, a steel band with a sunken well that the layer's colour
// shows through, and the steel frames toggle with a dashed frame. Sizes are
// those named in foundation/controls/MontageDeskSkinFamilies.h.

#include "Families.h"
#include "PanelArt.h"
#include "foundation/controls/MontageDeskSkinFamilies.h"

#include <QPainter>

namespace skin {

namespace MD = SkinFamilies::MontageDesk;

namespace {

// Two stacked sheets, the upper one with a plus or a minus beside it.
QPainterPath LayerSign(QPointF c, bool plus) {
    QPainterPath path;
    path.addRect(QRectF(c.x() - 7, c.y() - 1, 9, 6));
    path.moveTo(c + QPointF(-4, -4));
    path.lineTo(c + QPointF(5, -4));
    path.lineTo(c + QPointF(5, 2));
    path.moveTo(c + QPointF(2, -7.5));
    path.lineTo(c + QPointF(8, -7.5));
    if (plus) {
        path.moveTo(c + QPointF(5, -10.5));
        path.lineTo(c + QPointF(5, -4.5));
    }
    return path;
}

// A dashed frame around a small sheet.
void DashedFrame(QImage& art, QPointF c, Face) {
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(pal::navy, 1.5);
    pen.setDashPattern({2, 1.5});
    p.setPen(pen);
    p.drawRect(QRectF(c.x() - 7.5, c.y() - 5.5, 15, 11));
    p.fillRect(QRectF(c.x() - 3.5, c.y() - 2, 7, 4), pal::navy);
}

void DrawGrip(SkinOutput& out) {
    const int w = MD::kColumnWidth, h = MD::kGripHeight;
    QImage art = Canvas(w, h);
    {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        FillVertical(p, QRectF(0, 0, w, h), kHeaderTop, kHeaderBottom);
        p.setPen(QPen(pal::navyLight, 1));
        p.drawLine(QPointF(0, 0.5), QPointF(w, 0.5));
        // Three ridges to take hold of, each a dark groove under a light edge.
        for (int i = 0; i < 3; ++i) {
            const double y = 4.5 + 2.5 * i;
            p.setPen(QPen(pal::steelMid, 1));
            p.drawLine(QPointF(7, y), QPointF(w - 7, y));
            p.setPen(QPen(pal::navyDeep, 1));
            p.drawLine(QPointF(7, y + 1), QPointF(w - 7, y + 1));
        }
    }
    out.Add(MD::kGrip, Flatten(art, kHeaderBottom));
}

void DrawWell(SkinOutput& out) {
    const int w = MD::kColumnWidth, h = MD::kWellHeight;
    const QRectF swatch(MD::kSwatchLeft, MD::kSwatchTop, MD::kSwatchSize, MD::kSwatchSize);
    QImage art = Canvas(w, h);
    {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        FillVertical(p, QRectF(0, 0, w, h), Lighter(pal::steel, 0.1), pal::steel);
        // The sunken rim around the swatch: shadowed above and left, lit below and right.
        p.setPen(QPen(pal::slate, 1));
        p.drawLine(QPointF(swatch.left() - 0.5, swatch.top() - 0.5), QPointF(swatch.right() + 0.5, swatch.top() - 0.5));
        p.drawLine(QPointF(swatch.left() - 0.5, swatch.top() - 0.5),
                   QPointF(swatch.left() - 0.5, swatch.bottom() + 0.5));
        p.setPen(QPen(pal::white, 1));
        p.drawLine(QPointF(swatch.left() - 0.5, swatch.bottom() + 0.5),
                   QPointF(swatch.right() + 0.5, swatch.bottom() + 0.5));
        p.drawLine(QPointF(swatch.right() + 0.5, swatch.top() - 0.5),
                   QPointF(swatch.right() + 0.5, swatch.bottom() + 0.5));
    }
    QPainterPath band;
    band.addRect(QRectF(0, 0, w, h));
    QPainterPath hole;
    hole.addRect(swatch);
    out.Add(MD::kWell, CutToShape(art, band.subtracted(hole), pal::steel));
}

} // namespace

void DrawMontageDeskFamilies(SkinOutput& out) {
    const QSize button(MD::kButtonSize, MD::kButtonSize);
    DrawSteelButtonFamily(out, MD::kAddLayer, button, 6,
                          NavyIcon([](QPointF c) { return LayerSign(c + QPointF(0, 1.5), true); }, 1.6));
    DrawSteelButtonFamily(out, MD::kDeleteLayer, button, 6,
                          NavyIcon([](QPointF c) { return LayerSign(c + QPointF(0, 1.5), false); }, 1.6));
    DrawSteelButtonFamily(out, MD::kFrames, QSize(MD::kColumnWidth, MD::kFramesHeight), 0, DashedFrame);
    DrawGrip(out);
    DrawWell(out);
}

} // namespace skin
