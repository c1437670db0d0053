// Panels and window frames: the film panel, the hint frame and the message
// window with its lamps and buttons.

#include "Families.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <functional>

namespace skin {

namespace {

void FillVertical(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

} // namespace

// The film panel: a pale work strip with rounded corners in a navy frame. The
// film panel is never cropped, so its corners are filled with the navy of the
// film holder instead of being cut away.
void DrawFilmFamily(SkinOutput& out) {
    constexpr int left = 194, tile = 8, right = 51, height = 114;
    constexpr int width = left + tile + right;
    QImage art = Canvas(width, height);
    {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(art.rect(), pal::navy);
        const QRectF panel(1, 1, width - 2, height - 2);
        const QPainterPath shape = RoundedRect(panel, 10, 10, 10, 10);
        QLinearGradient g(panel.topLeft(), panel.bottomLeft());
        g.setColorAt(0, Lighter(pal::pale, 0.35));
        g.setColorAt(1, Darker(pal::pale, 0.03));
        p.fillPath(shape, g);
        // Depth: lighter along the top inside edge, darker along the bottom.
        p.setClipPath(shape);
        p.setPen(QPen(pal::white, 1));
        p.drawLine(QPointF(0, 1.5), QPointF(width, 1.5));
        p.setPen(QPen(Mix(pal::pale, pal::steelMid, 0.45), 1));
        p.drawLine(QPointF(0, height - 1.5), QPointF(width, height - 1.5));
        p.setClipping(false);
        p.setPen(QPen(pal::navyLight, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(RoundedRect(panel.adjusted(-0.5, -0.5, 0.5, 0.5), 10.5, 10.5, 10.5, 10.5));
    }
    const QImage film = Flatten(art, pal::navy);
    out.Add(QStringLiteral("FILM_LEFT"), SliceX(film, 0, left));
    out.Add(QStringLiteral("FILM_TILE"), SliceX(film, left, tile));
    out.Add(QStringLiteral("FILM_RIGHT"), SliceX(film, left + tile, right));
}

// The hint frame: nine pieces of a light note with a navy rim; the corners
// are rounded by red cut-outs (the hint window takes its shape from them).
void DrawHintFamily(SkinOutput& out) {
    constexpr int c = 6, t = 8, size = c + t + c;
    QImage art = Canvas(size, size);
    const QPainterPath shape = RoundedRect(QRectF(0, 0, size, size), 5, 5, 5, 5);
    {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(shape, Lighter(pal::pale, 0.45));
        QPainterPathStroker stroker;
        stroker.setWidth(2);
        p.fillPath(stroker.createStroke(shape).intersected(shape), pal::navy);
    }
    const QImage frame = CutToShape(art, shape, pal::navy);
    const struct {
        const char* name;
        int x, y, w, h;
    } pieces[] = {
        {"LEFTTOP", 0, 0, c, c},        {"TOP", c, 0, t, c},        {"RIGHTTOP", c + t, 0, c, c},
        {"LEFT", 0, c, c, t},           {"CENTER", c, c, t, t},     {"RIGHT", c + t, c, c, t},
        {"LEFTBOTTOM", 0, c + t, c, c}, {"BOTTOM", c, c + t, t, c}, {"RIGHTBOTTOM", c + t, c + t, c, c},
    };
    for (const auto& piece : pieces)
        out.Add(QStringLiteral("BR_HINT_") + QLatin1String(piece.name),
                frame.copy(piece.x, piece.y, piece.w, piece.h));
}

// ---------------------------------------------------------------------------
// The message window.
//
// Geometry the pictures are made for (the window is 433 x 265 at least):
//   header      MESSAGE_TOP_LEFT/_TILE/_RIGHT, 38 high, top corners rounded
//               (radius 10, cut in red); the lamps LEFT_LAMP_n and RIGHT_LAMP_n
//               (78 x 38) lie exactly over the two end pieces
//   sides       MESSAGE_LEFT_BORDER, MESSAGE_RIGHT_BORDER, 8 wide, tiled down;
//               MESSAGE_LEFT_TOP_CORNER and MESSAGE_RIGHT_TOP_CORNER (8 x 8)
//               join them to the header
//   work area   MESSAGE_HOLDER, a pale tile
//   bottom      MESSAGE_BOTTOM_LEFT/_TILE/_RIGHT, 50 high, bottom corners
//               rounded; MESSAGE_CLOSE_PLATE (52 x 50) is the recess the close
//               button (MESSAGE_CLOSE, 36 x 36, round) sits in
//   help window MESSAGE_BACK and MESSAGE_FORWARD (30 x 30, round)
//   grip        MESSAGE_RESIZE_GRIP (129 x 43): red but for the triangle in
//               its bottom-right corner, the part of the bottom frame by
//               which a resizable window is sized
// ---------------------------------------------------------------------------

namespace {

constexpr int kHeaderHeight = 38;
constexpr int kHeaderEnd = 78;
constexpr int kBorder = 8;
constexpr int kBottomHeight = 50;
constexpr int kBottomEnd = 40;
constexpr double kWindowRadius = 10;

const QColor kHeaderTop{64, 86, 117};
const QColor kHeaderBottom{48, 66, 92};

// The whole header at a width: both end pieces and tiles come from it.
QImage HeaderArt(int width) {
    QImage art = Canvas(width, kHeaderHeight);
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape =
        RoundedRect(QRectF(0, 0, width, kHeaderHeight + kWindowRadius), kWindowRadius, kWindowRadius, 0, 0);
    p.setClipPath(shape);
    FillVertical(p, QRectF(0, 0, width, kHeaderHeight), kHeaderTop, kHeaderBottom);
    // Lighter line along the top and left edge, darker along the right; the
    // bottom row is the shadowed rim of the work area below.
    QPainterPathStroker stroker;
    stroker.setWidth(2);
    const QPainterPath rim = stroker.createStroke(shape).intersected(shape);
    QPainterPath rightHalf;
    rightHalf.addRect(QRectF(width / 2.0, 0, width / 2.0, kHeaderHeight));
    p.fillPath(rim.subtracted(rightHalf), pal::navyLight);
    p.fillPath(rim.intersected(rightHalf), Mix(pal::navyLight, kHeaderTop, 0.5));
    p.setClipping(false);
    p.fillRect(QRectF(0, kHeaderHeight - 1, width, 1), pal::navyDeep);
    return art;
}

QPainterPath HeaderShape(int width) {
    return RoundedRect(QRectF(0, 0, width, kHeaderHeight + kWindowRadius), kWindowRadius, kWindowRadius, 0, 0);
}

// A lamp: a glass bead set into the header; `glow` from 0 (dim) to 1 (bright).
void PaintLamp(QImage& art, QPointF centre, double glow) {
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    // Halo on the navy around the bead.
    QRadialGradient halo(centre, 16);
    QColor haloColor = pal::highlight;
    haloColor.setAlphaF(0.42 * glow);
    halo.setColorAt(0, haloColor);
    haloColor.setAlphaF(0);
    halo.setColorAt(1, haloColor);
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(centre, 16, 16);
    // Socket.
    p.setBrush(pal::navyDeep);
    p.drawEllipse(centre, 8.5, 8.5);
    p.setBrush(Mix(pal::navyLight, pal::slateBlue, 0.5));
    p.drawEllipse(centre + QPointF(0, 0.5), 7.5, 7.5);
    // Glass.
    const QColor core = Mix(pal::steelMid, Lighter(pal::highlight, 0.55), glow);
    const QColor edge = Mix(pal::slateBlue, pal::highlight, glow);
    QRadialGradient glass(centre + QPointF(-1.5, -1.5), 7);
    glass.setColorAt(0, core);
    glass.setColorAt(1, edge);
    p.setBrush(glass);
    p.drawEllipse(centre, 6.5, 6.5);
    // A small reflection, the same in every frame.
    QColor shine = pal::white;
    shine.setAlphaF(0.55);
    p.setBrush(shine);
    p.drawEllipse(centre + QPointF(-2.2, -2.4), 1.8, 1.3);
}

QImage BorderTile(bool leftSide) {
    QImage art = Canvas(kBorder, 16);
    QPainter p(&art);
    p.fillRect(art.rect(), pal::navy);
    // Outer edge: light on the left, dark on the right; inner edge against
    // the work area: shadowed on the left side, lit on the right side.
    if (leftSide) {
        p.fillRect(QRect(0, 0, 1, 16), pal::navyLight);
        p.fillRect(QRect(kBorder - 1, 0, 1, 16), pal::navyDeep);
    } else {
        p.fillRect(QRect(0, 0, 1, 16), Mix(pal::navy, pal::navyLight, 0.5));
        p.fillRect(QRect(kBorder - 1, 0, 1, 16), pal::navyDeep);
    }
    return art;
}

QImage CornerJoint(bool leftSide) {
    // Where a side border meets the header: the border's edges run up into
    // the header's shadowed bottom row.
    QImage art = BorderTile(leftSide).copy(0, 0, kBorder, kBorder);
    QPainter p(&art);
    p.fillRect(QRect(leftSide ? 1 : 0, 0, kBorder - 1, 1), pal::navy);
    return art;
}

QImage BottomArt(int width) {
    QImage art = Canvas(width, kBottomHeight);
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = RoundedRect(QRectF(0, -kWindowRadius, width, kBottomHeight + kWindowRadius), 0, 0,
                                           kWindowRadius, kWindowRadius);
    p.setClipPath(shape);
    FillVertical(p, QRectF(0, 0, width, kBottomHeight), Mix(pal::navy, pal::navyLight, 0.35), pal::navy);
    QPainterPathStroker stroker;
    stroker.setWidth(2);
    const QPainterPath rim = stroker.createStroke(shape).intersected(shape);
    QPainterPath lit;
    lit.addRect(QRectF(0, -kWindowRadius, 1.5, kBottomHeight + kWindowRadius - kWindowRadius));
    p.fillPath(rim, pal::navyDeep);
    p.fillPath(rim.intersected(lit), pal::navyLight);
    p.setClipping(false);
    // The top row faces the work area and catches the light.
    p.fillRect(QRectF(1, 0, width - 2, 1), Mix(pal::navyLight, pal::slateBlue, 0.5));
    return art;
}

QPainterPath BottomShape(int width) {
    return RoundedRect(QRectF(0, -kWindowRadius, width, kBottomHeight + kWindowRadius), 0, 0, kWindowRadius,
                       kWindowRadius);
}

// The recess the close button sits in: a piece of the bottom frame (its tile
// repeated) with a sunken rounded well.
QImage ClosePlate(const QImage& bottomTile) {
    constexpr int w = 52, h = kBottomHeight;
    QImage art = Canvas(w, h);
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    for (int x = 0; x < w; x += bottomTile.width())
        p.drawImage(x, 0, bottomTile);
    const QRectF well(4, 5, w - 8, 41);
    QLinearGradient g(well.topLeft(), well.bottomLeft());
    g.setColorAt(0, pal::navyDeep);
    g.setColorAt(1, Mix(pal::navyDeep, pal::navy, 0.6));
    p.fillPath(RoundedRect(well, 12, 12, 12, 12), g);
    // Sunken: a shadow line inside the upper half of the well, a lit line
    // along its lower edge.
    p.setBrush(Qt::NoBrush);
    p.setClipRect(QRectF(0, 0, w, well.center().y()));
    p.setPen(QPen(Darker(pal::navyDeep, 0.3), 1));
    p.drawPath(RoundedRect(well.adjusted(0.5, 0.5, -0.5, -0.5), 11.5, 11.5, 11.5, 11.5));
    p.setClipping(false);
    p.setPen(QPen(pal::navyLight, 1));
    p.drawLine(QPointF(well.left() + 12, well.bottom() + 0.5), QPointF(well.right() - 12, well.bottom() + 0.5));
    p.end();
    return Flatten(art, pal::navy);
}

const FaceScheme kRoundButton{pal::steel, pal::slate};

void DrawRoundButton(SkinOutput& out, const QString& name, int size,
                     const std::function<QPainterPath(QPointF centre)>& icon) {
    for (Face face : {Face::Normal, Face::Over, Face::Down}) {
        QImage art = Canvas(size, size);
        QPainterPath shape;
        shape.addEllipse(QRectF(0, 0, size, size));
        PaintButtonBody(art, shape, kRoundButton, face);
        const QPointF centre = QPointF(size / 2.0, size / 2.0) + QPointF(FaceShift(face));
        StrokeIcon(art, icon(centre), pal::navy, 2.2);
        out.Add(name + FaceSuffix(face), CutToShape(art, shape, kRoundButton.outline));
    }
}

} // namespace

void DrawMessageWindowFamilies(SkinOutput& out) {
    // Header: drawn once at a width of both end pieces plus one tile.
    constexpr int tile = 8;
    const int headerWidth = 2 * kHeaderEnd + tile;
    const QImage headerArt = HeaderArt(headerWidth);
    const QImage header = CutToShape(headerArt, HeaderShape(headerWidth), pal::navyLight);
    out.Add(QStringLiteral("MESSAGE_TOP_LEFT"), SliceX(header, 0, kHeaderEnd));
    out.Add(QStringLiteral("MESSAGE_TOP_TILE"), SliceX(header, kHeaderEnd, tile));
    out.Add(QStringLiteral("MESSAGE_TOP_RIGHT"), SliceX(header, kHeaderEnd + tile, kHeaderEnd));

    // Lamps: the header's end pieces with a lamp that breathes over four
    // frames; the right lamp runs half a cycle behind the left one.
    constexpr double glow[4] = {0.2, 0.55, 1.0, 0.55};
    for (int frame = 0; frame < 4; ++frame) {
        QImage left = headerArt.copy(0, 0, kHeaderEnd, kHeaderHeight);
        PaintLamp(left, QPointF(34, 18), glow[frame]);
        out.Add(QStringLiteral("LEFT_LAMP_%1").arg(frame + 1),
                CutToShape(left, HeaderShape(headerWidth), pal::navyLight));
        QImage right = headerArt.copy(kHeaderEnd + tile, 0, kHeaderEnd, kHeaderHeight);
        PaintLamp(right, QPointF(kHeaderEnd - 34, 18), glow[(frame + 2) % 4]);
        out.Add(QStringLiteral("RIGHT_LAMP_%1").arg(frame + 1),
                CutToShape(right, HeaderShape(headerWidth).translated(-(kHeaderEnd + tile), 0), pal::navyLight));
    }

    out.Add(QStringLiteral("MESSAGE_LEFT_BORDER"), Flatten(BorderTile(true), pal::navy));
    out.Add(QStringLiteral("MESSAGE_RIGHT_BORDER"), Flatten(BorderTile(false), pal::navy));
    out.Add(QStringLiteral("MESSAGE_LEFT_TOP_CORNER"), Flatten(CornerJoint(true), pal::navy));
    out.Add(QStringLiteral("MESSAGE_RIGHT_TOP_CORNER"), Flatten(CornerJoint(false), pal::navy));

    // The work area: pale, with a faint weave so that large areas do not look flat.
    QImage holder(16, 16, QImage::Format_RGB32);
    holder.fill(pal::pale);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if ((x + y) % 4 == 0)
                holder.setPixelColor(x, y, Mix(pal::pale, pal::highlight, 0.06));
    out.Add(QStringLiteral("MESSAGE_HOLDER"), holder);

    const int bottomWidth = 2 * kBottomEnd + tile;
    const QImage bottom = CutToShape(BottomArt(bottomWidth), BottomShape(bottomWidth), pal::navyDeep);
    out.Add(QStringLiteral("MESSAGE_BOTTOM_LEFT"), SliceX(bottom, 0, kBottomEnd));
    out.Add(QStringLiteral("MESSAGE_BOTTOM_TILE"), SliceX(bottom, kBottomEnd, tile));
    out.Add(QStringLiteral("MESSAGE_BOTTOM_RIGHT"), SliceX(bottom, kBottomEnd + tile, kBottomEnd));
    out.Add(QStringLiteral("MESSAGE_CLOSE_PLATE"), ClosePlate(SliceX(bottom, kBottomEnd, tile)));

    DrawRoundButton(out, QStringLiteral("MESSAGE_CLOSE"), 36, [](QPointF c) {
        QPainterPath x;
        x.moveTo(c + QPointF(-5.5, -5.5));
        x.lineTo(c + QPointF(5.5, 5.5));
        x.moveTo(c + QPointF(5.5, -5.5));
        x.lineTo(c + QPointF(-5.5, 5.5));
        return x;
    });
    DrawRoundButton(out, QStringLiteral("MESSAGE_BACK"), 30, [](QPointF c) {
        QPainterPath a;
        a.moveTo(c + QPointF(2.5, -6));
        a.lineTo(c + QPointF(-3.5, 0));
        a.lineTo(c + QPointF(2.5, 6));
        return a;
    });
    DrawRoundButton(out, QStringLiteral("MESSAGE_FORWARD"), 30, [](QPointF c) {
        QPainterPath a;
        a.moveTo(c + QPointF(-2.5, -6));
        a.lineTo(c + QPointF(3.5, 0));
        a.lineTo(c + QPointF(-2.5, 6));
        return a;
    });

    // The resize grip: only its shape counts (the picture is never shown).
    constexpr int gripWidth = 129, gripHeight = 43;
    QImage grip = Canvas(gripWidth, gripHeight);
    grip.fill(pal::navy);
    QPainterPath triangle;
    triangle.moveTo(gripWidth, 0);
    triangle.lineTo(gripWidth, gripHeight);
    triangle.lineTo(gripWidth - gripHeight, gripHeight);
    triangle.closeSubpath();
    out.Add(QStringLiteral("MESSAGE_RESIZE_GRIP"), CutToShape(grip, triangle, pal::navy));
}

} // namespace skin
