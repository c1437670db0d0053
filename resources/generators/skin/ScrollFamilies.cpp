// Scroll bars: a pale track, steel arrow buttons and a steel thumb. Scroll
// bars are never cropped, so these pictures hold no red: what lies outside a
// rounded shape shows the track.

#include "Families.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>

namespace skin {

namespace {

struct ScrollLook {
    const char* name; // family name, e.g. "VSCROLL_GRID"
    bool vertical;
    int thickness;
    bool hasMain;         // the long thumb's centre mark (_SLIDER_MAIN)
    bool hasSliderButton; // the fixed thumb (_SLIDER_BUTTON, _SLIDER_BUTTON_PRESS)
};

const FaceScheme kThumb{pal::steel, pal::slate};
constexpr int kThumbCap = 6;
constexpr int kThumbTile = 4;
constexpr int kThumbMain = 9;

// Pictures are drawn for a vertical bar; a horizontal bar takes them mirrored
// over the diagonal, which keeps the light on the top-left.
QImage Transposed(const QImage& picture) { return picture.transformed(QTransform(0, 1, 1, 0, 0, 0)); }

QImage TrackTile(int thickness, int length, const QColor& track) {
    QImage tile(thickness, length, QImage::Format_RGB32);
    tile.fill(track);
    QPainter p(&tile);
    p.fillRect(QRect(0, 0, 1, length), Mix(track, pal::steelMid, 0.35));
    p.fillRect(QRect(thickness - 1, 0, 1, length), Lighter(track, 0.5));
    return tile;
}

// Arrow button: `direction` 0 up, 1 down, 2 left, 3 right.
QImage ArrowButton(int size, const QImage& background, int direction, Face face) {
    QImage art = background.copy(0, 0, size, size).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QPainterPath shape = RoundedRect(QRectF(1, 1, size - 2, size - 2), 4, 4, 4, 4);
    PaintButtonBody(art, shape, kThumb, face);
    const QPointF c = QPointF(size / 2.0, size / 2.0) + QPointF(FaceShift(face));
    const double a = size * 0.2, b = size * 0.11;
    QPainterPath chevron;
    switch (direction) {
    case 0:
        chevron.moveTo(c + QPointF(-a, b));
        chevron.lineTo(c + QPointF(0, -b));
        chevron.lineTo(c + QPointF(a, b));
        break;
    case 1:
        chevron.moveTo(c + QPointF(-a, -b));
        chevron.lineTo(c + QPointF(0, b));
        chevron.lineTo(c + QPointF(a, -b));
        break;
    case 2:
        chevron.moveTo(c + QPointF(b, -a));
        chevron.lineTo(c + QPointF(-b, 0));
        chevron.lineTo(c + QPointF(b, a));
        break;
    default:
        chevron.moveTo(c + QPointF(-b, -a));
        chevron.lineTo(c + QPointF(b, 0));
        chevron.lineTo(c + QPointF(-b, a));
        break;
    }
    StrokeIcon(art, chevron, pal::navy);
    return Flatten(art, pal::steel);
}

// Engraved grip lines across a vertical thumb, centred on `centreY`.
void PaintGrip(QImage& art, int thickness, double centreY, QPoint shift) {
    QPainter p(&art);
    const int half = std::max(2, thickness / 2 - 4);
    for (int i = -1; i <= 1; ++i) {
        const int y = int(centreY) + 3 * i + shift.y();
        const int x0 = thickness / 2 - half + shift.x();
        p.fillRect(QRect(x0, y, 2 * half, 1), pal::slateBlue);
        p.fillRect(QRect(x0, y + 1, 2 * half, 1), Lighter(pal::steel, 0.6));
    }
}

// A vertical thumb of the given length over the track.
QImage Thumb(int thickness, int length, const QImage& track, Face face, bool grip) {
    QImage art(thickness, length, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&art);
        for (int y = 0; y < length; y += track.height())
            p.drawImage(0, y, track);
    }
    const double radius = std::min(4.0, (thickness - 4) / 2.0);
    const QPainterPath shape = RoundedRect(QRectF(2, 0, thickness - 4, length), radius, radius, radius, radius);
    PaintButtonBody(art, shape, kThumb, face, Qt::Horizontal);
    if (grip)
        PaintGrip(art, thickness, length / 2.0 - 1, FaceShift(face));
    return Flatten(art, pal::steel);
}

void DrawScroll(SkinOutput& out, const ScrollLook& look, const QColor& trackColor) {
    const QString n = QString::fromLatin1(look.name);
    const int w = look.thickness;
    const QImage track = TrackTile(w, 16, trackColor);
    const auto oriented = [&](const QImage& vertical) { return look.vertical ? vertical : Transposed(vertical); };

    out.Add(n + QStringLiteral("_BACKGROUND"), oriented(track));

    const QImage buttonGround = oriented(track.copy(0, 0, w, w));
    const int prev = look.vertical ? 0 : 2, next = look.vertical ? 1 : 3;
    out.Add(n + QStringLiteral("_UP_BUTTON"), ArrowButton(w, buttonGround, prev, Face::Normal));
    out.Add(n + QStringLiteral("_UP_BUTTON_OVER"), ArrowButton(w, buttonGround, prev, Face::Over));
    out.Add(n + QStringLiteral("_UP_BUTTON_PRESS"), ArrowButton(w, buttonGround, prev, Face::Down));
    out.Add(n + QStringLiteral("_DOWN_BUTTON"), ArrowButton(w, buttonGround, next, Face::Normal));
    out.Add(n + QStringLiteral("_DOWN_BUTTON_OVER"), ArrowButton(w, buttonGround, next, Face::Over));
    out.Add(n + QStringLiteral("_DOWN_BUTTON_PRESS"), ArrowButton(w, buttonGround, next, Face::Down));

    // The long thumb: caps, a body tile and the centre mark, all cut from one
    // thumb so that they join without a seam.
    constexpr int length = 40;
    const QImage plain = Thumb(w, length, track, Face::Normal, false);
    out.Add(n + QStringLiteral("_SLIDER_TOP"), oriented(SliceY(plain, 0, kThumbCap)));
    out.Add(n + QStringLiteral("_SLIDER_BG"), oriented(SliceY(plain, 10, kThumbTile)));
    out.Add(n + QStringLiteral("_SLIDER_BOTTOM"), oriented(SliceY(plain, length - kThumbCap, kThumbCap)));
    if (look.hasMain) {
        QImage marked = plain.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        PaintGrip(marked, w, 20 + kThumbMain / 2 - 1, QPoint());
        out.Add(n + QStringLiteral("_SLIDER_MAIN"), oriented(SliceY(marked, 20, kThumbMain)));
    }
    if (look.hasSliderButton) {
        out.Add(n + QStringLiteral("_SLIDER_BUTTON"), oriented(Thumb(w, 24, track, Face::Normal, true)));
        out.Add(n + QStringLiteral("_SLIDER_BUTTON_PRESS"), oriented(Thumb(w, 24, track, Face::Down, true)));
    }
}

// Where a vertical and a horizontal bar meet.
QImage Corner(int size, const QColor& trackColor) {
    QImage corner(size, size, QImage::Format_RGB32);
    corner.fill(trackColor);
    QPainter p(&corner);
    p.fillRect(QRect(0, 0, 1, size), Mix(trackColor, pal::steelMid, 0.35));
    p.fillRect(QRect(0, 0, size, 1), Mix(trackColor, pal::steelMid, 0.35));
    // A few dots towards the corner, the usual sign of a corner piece.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j <= i; ++j) {
            const int x = size - 4 - 3 * (i - j), y = size - 4 - 3 * j;
            p.fillRect(QRect(x, y, 1, 1), pal::steelMid);
        }
    return corner;
}

} // namespace

void DrawScrollFamilies(SkinOutput& out) {
    const ScrollLook looks[] = {
        {"VSCROLL_BR_WORK_WINDOW", true, 16, true, false},
        {"HSCROLL_BR_WORK_WINDOW", false, 16, true, false},
        {"VSCROLL_GRID", true, 16, false, false},
        {"HSCROLL_GRID", false, 16, false, false},
        {"VSCROLL_TREE", true, 14, false, false},
        {"HSCROLL_TREE", false, 14, false, false},
        {"VSCROLL_NEW_WORKS", true, 14, false, false},
        {"HSCROLL_NEW_WORKS", false, 14, false, false},
        {"SCROLL", true, 16, true, true},
    };
    for (const ScrollLook& look : looks)
        DrawScroll(out, look, pal::paleTrack);
    out.Add(QStringLiteral("SCROLL_BR_WORK_WINDOW_UGOLOK"), Corner(16, pal::paleTrack));
    out.Add(QStringLiteral("SCROLL_NEW_WORKS_UGOLOK"), Corner(14, pal::paleTrack));

    // The scroller's own pictures before a family is given, and the list
    // box's background: plain pale (it is tiled behind the list's items),
    // with the same buttons and thumb.
    QImage back(16, 16, QImage::Format_RGB32);
    back.fill(pal::pale);
    out.Add(QStringLiteral("BACK"), back);
    out.Add(QStringLiteral("BT_UP"), ArrowButton(16, back, 0, Face::Normal));
    out.Add(QStringLiteral("BT_DOWN"), ArrowButton(16, back, 1, Face::Normal));
    out.Add(QStringLiteral("SLIDER"), Thumb(16, 24, back, Face::Normal, true));
}

} // namespace skin
