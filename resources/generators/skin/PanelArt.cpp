/*
 * Builds the images and outlines that the button families and window frames are assembled from.
 * The painting helpers work on a painter that is already open, while the piece makers return a
 * finished image. Icon functions only build geometry, in coordinates where y grows downwards, and
 * colour and width come later when the path is stroked. A button family runs through one shared
 * routine that paints a body for each face, lets the caller's content draw over it, cuts the
 * result to the shape and adds it to the output under the family name plus a face suffix.
 */
#include "PanelArt.h"

#include <QLinearGradient>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace skin {

// The gradient is anchored to the corners of r, so both end colours are reached exactly at its
// edges wherever r lies in the picture.
void FillVertical(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

void StrokeIcon(QPainter& p, const QPainterPath& path, const QColor& colour, double width) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Closed outlines such as the gear would be filled with whatever brush the caller had left
    // set.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

QImage NavyPiece(int width, int height, const QPainterPath& shape, bool lightTop) {
    QImage art = Canvas(width, height);
    {
        // The inner scope ends the painter before the image is handed on to be flattened or cut.
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        // An empty path stands for the full rectangle. Used as a clip it would hide everything, so
        // no clip is set then.
        if (!shape.isEmpty())
            p.setClipPath(shape);
        FillVertical(p, QRectF(0, 0, width, height), kHeaderTop, kHeaderBottom);
        if (lightTop) {
            p.setPen(QPen(pal::navyLight, 1));
            // A 1 pixel pen centred on y = 0.5 covers exactly the top pixel row; at y = 0
            // antialiasing would smear it.
            p.drawLine(QPointF(0, 0.5), QPointF(width, 0.5));
        }
    }
    return shape.isEmpty() ? Flatten(art, pal::navy) : CutToShape(art, shape, pal::navyDeep);
}

QImage FlatNavy(int width, int height) {
    return Flatten(Canvas(width, height), pal::navy);
}

QImage PaleWeave() {
    QImage tile(16, 16, QImage::Format_RGB32);
    tile.fill(pal::pale);
    // The diagonals repeat every 4 pixels and 16 is a multiple of 4, so copies of the tile join
    // without a seam. In row 1 the pixels at x = 3, 7, 11 and 15 are tinted, and the next copy
    // goes on at its own x = 3.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if ((x + y) % 4 == 0)
                tile.setPixelColor(x, y, Mix(pal::pale, pal::highlight, 0.06));
    return tile;
}

QFont SkinTextFont(int pixelHeight, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    // The hint steers Qt to another sans serif face where the named family is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

namespace {

// The lower-right half of a box, split along its diagonal at 45 degrees: the
// side of a rim that lies in shadow (or in light, for sunken shapes).
QPainterPath LowerRightHalf(const QRectF& box) {
    // The split runs at 45 degrees from the top right and bottom left corners until the two cuts
    // are level, then straight between them. For a 42 x 26 box at the origin m is 13, giving (43,
    // -1), (29, 13), (13, 13), (-1, 27) and (43, 27). The extra pixel outside keeps strokes along
    // the edge within the half.
    const double m = std::min(box.width(), box.height()) / 2;
    QPolygonF side;
    side << QPointF(box.right() + 1, box.top() - 1) << QPointF(box.right() - m, box.top() + m)
         << QPointF(box.left() + m, box.bottom() - m) << QPointF(box.left() - 1, box.bottom() + 1)
         << QPointF(box.right() + 1, box.bottom() + 1);
    QPainterPath path;
    path.addPolygon(side);
    path.closeSubpath();
    return path;
}

} // namespace

void PaintNavyWell(QPainter& p, const QRectF& well, double radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(well.topLeft(), well.bottomLeft());
    g.setColorAt(0, pal::navyDeep);
    g.setColorAt(1, Mix(pal::navyDeep, pal::navy, 0.6));
    p.fillPath(RoundedRect(well, radius, radius, radius, radius), g);
    p.setBrush(Qt::NoBrush);
    // Limits the dark rim to the upper half: for a well 20 high, from 1 above its top to 10 below
    // it.
    p.setClipRect(QRectF(well.left() - 1, well.top() - 1, well.width() + 2, well.height() / 2 + 1));
    p.setPen(QPen(Darker(pal::navyDeep, 0.3), 1));
    const double inner = radius - 0.5;
    p.drawPath(RoundedRect(well.adjusted(0.5, 0.5, -0.5, -0.5), inner, inner, inner, inner));
    // The light line lies in the pixel row just below the well, outside the clip, so the clip must
    // go first. The picture needs that spare row under the well.
    p.setClipping(false);
    p.setPen(QPen(pal::navyLight, 1));
    p.drawLine(QPointF(well.left() + radius, well.bottom() + 0.5), QPointF(well.right() - radius, well.bottom() + 0.5));
    p.restore();
}

void PaintPaleWell(QPainter& p, const QRectF& well, double radius, const QColor& inside) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = RoundedRect(well, radius, radius, radius, radius);
    p.setClipPath(shape);
    FillVertical(p, well, Darker(inside, 0.03), inside);
    p.setClipping(false);
    // The rim: shadow where the light from the top left cannot reach, light
    // on the far edge.
    const double r = radius - 0.5;
    const QPainterPath rim = RoundedRect(well.adjusted(0.5, 0.5, -0.5, -0.5), r, r, r, r);
    const QPainterPath lit = LowerRightHalf(well);
    // The rim is turned from a line into an area so that path arithmetic can divide it into a
    // shadowed and a lit part with a clean join.
    QPainterPathStroker stroker;
    stroker.setWidth(1.0);
    const QPainterPath line = stroker.createStroke(rim);
    p.fillPath(line.subtracted(lit), Mix(inside, pal::slate, 0.55));
    p.fillPath(line.intersected(lit), pal::white);
    // A softer second shadow line inside the top edge.
    const QPainterPath inner = RoundedRect(well.adjusted(1.5, 1.5, -1.5, -1.5), r - 1, r - 1, r - 1, r - 1);
    // Each inset takes as much off the radius as off the edge, which keeps the corners concentric:
    // radius 4 gives 3.5 for the rim and 2.5 here.
    p.fillPath(stroker.createStroke(inner).subtracted(lit), Mix(inside, pal::slate, 0.18));
    p.restore();
}

namespace icon {

QPainterPath Minimize(QPointF c, double h) {
    QPainterPath path;
    path.moveTo(c + QPointF(-h, h * 0.6));
    path.lineTo(c + QPointF(h, h * 0.6));
    return path;
}

QPainterPath Close(QPointF c, double h) {
    QPainterPath path;
    path.moveTo(c + QPointF(-h, -h));
    path.lineTo(c + QPointF(h, h));
    path.moveTo(c + QPointF(h, -h));
    path.lineTo(c + QPointF(-h, h));
    return path;
}

QPainterPath Maximize(QPointF c, double h) {
    QPainterPath path;
    path.addRect(QRectF(c.x() - h, c.y() - h, 2 * h, 2 * h));
    path.moveTo(c + QPointF(-h, -h + 2.5));
    path.lineTo(c + QPointF(h, -h + 2.5));
    return path;
}

QPainterPath Restore(QPointF c, double h) {
    // Two equal squares, 3.5 apart each way, together fill the 2h box. With h = 5 the side is 6.5:
    // the front spans -5 to 1.5 across and -1.5 to 5 down, the back -1.5 to 5 across and -5 to 1.5
    // down. The back is an open line that stops at the front's edges, so its covered part is not
    // drawn.
    const double s = 2 * h - 3.5;
    const QRectF front(c.x() - h, c.y() - h + 3.5, s, s);
    QPainterPath path;
    path.addRect(front);
    path.moveTo(front.topLeft() + QPointF(3.5, 0));
    path.lineTo(front.topLeft() + QPointF(3.5, -3.5));
    path.lineTo(front.topRight() + QPointF(3.5, -3.5));
    path.lineTo(front.bottomRight() + QPointF(3.5, -3.5));
    path.lineTo(front.bottomRight() + QPointF(0, -3.5));
    return path;
}

QPainterPath Chevron(QPointF c, double h, Qt::ArrowType direction) {
    // Drawn pointing left, then turned.
    QPainterPath path;
    path.moveTo(QPointF(h * 0.5, -h));
    path.lineTo(QPointF(-h * 0.5, 0));
    path.lineTo(QPointF(h * 0.5, h));
    QTransform turn;
    // Qt applies the later rotation to the points first, so the chevron turns about the origin and
    // is then moved to c. Positive angles turn clockwise on screen, so 90 takes the left tip to
    // the top.
    turn.translate(c.x(), c.y());
    switch (direction) {
    case Qt::RightArrow: turn.rotate(180); break;
    case Qt::UpArrow: turn.rotate(90); break;
    case Qt::DownArrow: turn.rotate(-90); break;
    default: break;
    }
    return turn.map(path);
}

QPainterPath BackArrow(QPointF c, double h) {
    // A hooked arrow: the head points left, the shaft turns back below it.
    const double y0 = c.y() - 0.38 * h;
    const double r = 0.58 * h;
    const double bend = c.x() + 0.28 * h;
    QPainterPath path;
    path.moveTo(c.x() - h, y0);
    path.lineTo(bend, y0);
    // Starts at the top of the circle, where the shaft ends, and sweeps clockwise round the right
    // side to the bottom. With h = 10 the radius is 5.8, so the return shaft runs 11.6 below the
    // first.
    path.arcTo(QRectF(bend - r, y0, 2 * r, 2 * r), 90, -180);
    path.lineTo(c.x() - 0.3 * h, y0 + 2 * r);
    path.moveTo(c.x() - h + 0.5 * h, y0 - 0.5 * h);
    path.lineTo(c.x() - h, y0);
    path.lineTo(c.x() - h + 0.5 * h, y0 + 0.5 * h);
    return path;
}

QPainterPath Gear(QPointF c, double radius) {
    constexpr int teeth = 8;
    const double root = radius * 0.74;
    const auto at = [c](double r, double degrees) {
        const double a = degrees * std::numbers::pi / 180;
        return c + QPointF(r * std::cos(a), r * std::sin(a));
    };
    QPolygonF outline;
    for (int i = 0; i < teeth; ++i) {
        // Teeth stand 45 degrees apart, the first pointing up. Each is 30 degrees wide at the root
        // and 18 at the tip, leaving a 15 degree gap that the polygon bridges with a straight
        // edge.
        const double a = i * 360.0 / teeth - 90;
        outline << at(root, a - 15) << at(radius, a - 9) << at(radius, a + 9) << at(root, a + 15);
    }
    QPainterPath path;
    path.addPolygon(outline);
    path.closeSubpath();
    path.addEllipse(c, radius * 0.34, radius * 0.34);
    return path;
}

QPainterPath FoldedCard(const QRectF& card, double fold, bool lines) {
    QPainterPath path;
    path.moveTo(card.topLeft());
    path.lineTo(card.right() - fold, card.top());
    path.lineTo(card.right(), card.top() + fold);
    path.lineTo(card.bottomRight());
    path.lineTo(card.bottomLeft());
    path.closeSubpath();
    // The flap is a separate open line; its diagonal is already part of the outline.
    path.moveTo(card.right() - fold, card.top());
    path.lineTo(card.right() - fold, card.top() + fold);
    path.lineTo(card.right(), card.top() + fold);
    if (lines) {
        const double x = card.left() + card.width() * 0.16;
        path.moveTo(x, card.top() + card.height() * 0.56);
        path.lineTo(card.left() + card.width() * 0.58, card.top() + card.height() * 0.56);
        path.moveTo(x, card.top() + card.height() * 0.76);
        path.lineTo(card.left() + card.width() * 0.44, card.top() + card.height() * 0.76);
    }
    return path;
}

QPainterPath Plus(QPointF c, double h) {
    QPainterPath path;
    path.moveTo(c + QPointF(-h, 0));
    path.lineTo(c + QPointF(h, 0));
    path.moveTo(c + QPointF(0, -h));
    path.lineTo(c + QPointF(0, h));
    return path;
}

QPainterPath StorageBox(QPointF c, double h) {
    QPainterPath path;
    path.addRect(QRectF(c.x() - h, c.y() - 0.75 * h, 2 * h, 0.45 * h));
    // The body's sides start at the lower edge of the lid, which closes the box at the top.
    path.moveTo(c + QPointF(-0.82 * h, -0.3 * h));
    path.lineTo(c + QPointF(-0.82 * h, 0.8 * h));
    path.lineTo(c + QPointF(0.82 * h, 0.8 * h));
    path.lineTo(c + QPointF(0.82 * h, -0.3 * h));
    path.moveTo(c + QPointF(-0.3 * h, 0.12 * h));
    path.lineTo(c + QPointF(0.3 * h, 0.12 * h));
    return path;
}

} // namespace icon

namespace {

void DrawShapedSteelFamily(SkinOutput& out, const QString& family, QSize size, const QPainterPath& shape,
                           const FaceContent& content) {
    for (Face face : {Face::Normal, Face::Over, Face::Down}) {
        QImage art = Canvas(size.width(), size.height());
        PaintButtonBody(art, shape, kSteelButton, face);
        // Dividing by 2.0 keeps the half pixel of odd sizes: a 27 pixel face is centred on 13.5.
        const QPointF centre = QPointF(size.width() / 2.0, size.height() / 2.0) + QPointF(FaceShift(face));
        content(art, centre, face);
        // Cutting comes last, so content that reaches past the shape is trimmed along with the
        // body.
        out.Add(family + FaceSuffix(face), CutToShape(art, shape, kSteelButton.outline));
    }
}

} // namespace

void DrawSteelButtonFamily(SkinOutput& out, const QString& family, QSize size, double radius,
                           const FaceContent& content) {
    DrawShapedSteelFamily(out, family, size,
                          RoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius, radius, radius), content);
}

void DrawRoundSteelButtonFamily(SkinOutput& out, const QString& family, int diameter, const FaceContent& content) {
    QPainterPath shape;
    shape.addEllipse(QRectF(0, 0, diameter, diameter));
    DrawShapedSteelFamily(out, family, QSize(diameter, diameter), shape, content);
}

FaceContent NavyIcon(std::function<QPainterPath(QPointF centre)> path, double width) {
    // The path builder is moved into the returned function, which can outlive this call. The face
    // is ignored because the centre passed in already carries its shift.
    return [path = std::move(path), width](QImage& art, QPointF centre, Face) {
        StrokeIcon(art, path(centre), pal::navy, width);
    };
}

} // namespace skin
