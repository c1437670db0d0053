// Check boxes, selection buttons and the sizable text buttons.

#include "Families.h"

#include <QPainter>
#include <QRadialGradient>

#include <functional>

namespace skin {

namespace {

constexpr Face kFaces[] = {Face::Normal, Face::Over, Face::Down};

// Face schemes of the buttons: steel at rest is the program's button; the
// "1" variants are pale, the "2" variants carry the highlight blue. All take
// navy captions.
const FaceScheme kSteel{pal::steel, pal::slate};
// The second colour of a scheme is its outline, which the drawing functions also hand to
// CutToShape, so body and edge change together when a scheme is edited.
const FaceScheme kPale{Lighter(pal::pale, 0.25), pal::steelMid};
const FaceScheme kAccent{pal::highlight, pal::slateBlue};
const FaceScheme kBox{Lighter(pal::pale, 0.45), pal::slate};

// The points are fractions of the box side, so the mark scales with it. For size 20 at origin 0
// they are (4.4, 10.4), (8.4, 14.4) and (15.6, 6).
QPainterPath CheckMark(QPointF origin, double size) {
    QPainterPath path;
    path.moveTo(origin + QPointF(size * 0.22, size * 0.52));
    path.lineTo(origin + QPointF(size * 0.42, size * 0.72));
    path.lineTo(origin + QPointF(size * 0.78, size * 0.30));
    return path;
}

} // namespace

// Each face is built in layers: the body, then the ring or the mark, then the cut to the rounded
// shape. The mark appears on the Down face alone, so that picture also serves as the checked look.
void DrawCheckBoxFamily(SkinOutput& out) {
    constexpr int size = 20;
    for (Face face : kFaces) {
        QImage art = Canvas(size, size);
        const QPainterPath shape = RoundedRect(QRectF(0, 0, size, size), 5, 5, 5, 5);
        PaintButtonBody(art, shape, kBox, face);
        if (face == Face::Over) {
            // A soft ring of highlight shows where the click will land.
            QPainter p(&art);
            // The painter lives inside this branch, so it has ended before StrokeIcon or
            // CutToShape works on the same picture.
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(pal::highlight, 1.0));
            p.drawPath(RoundedRect(QRectF(2.5, 2.5, size - 5, size - 5), 3, 3, 3, 3));
        }
        // The face's shift is used as the mark's origin, so the mark moves together with the
        // pressed body.
        if (face == Face::Down)
            StrokeIcon(art, CheckMark(QPointF(FaceShift(face)), size), pal::navy, 2.4);
        out.Add(QStringLiteral("CHECKBOXBRBUTTON") + FaceSuffix(face), CutToShape(art, shape, kBox.outline));
    }
}

void DrawSelectFamily(SkinOutput& out) {
    constexpr int size = 20;
    for (Face face : kFaces) {
        QImage art = Canvas(size, size);
        QPainterPath shape;
        shape.addEllipse(QRectF(0, 0, size, size));
        PaintButtonBody(art, shape, kBox, face);
        // Made after PaintButtonBody has finished, because an image can have one active painter at
        // a time.
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        if (face == Face::Over) {
            p.setPen(QPen(pal::highlight, 1.0));
            // Edges at 2.5 and 17.5 put the pen of width 1 on whole pixels, which keeps the ring
            // crisp where it runs straight.
            p.drawEllipse(QRectF(2.5, 2.5, size - 5, size - 5));
        }
        if (face == Face::Down) {
            // The dot is centred at (10, 10) plus the face's shift. Its radius of 4.5 makes it 9
            // across.
            const QPointF centre = QPointF(size / 2.0, size / 2.0) + QPointF(FaceShift(face));
            p.setPen(Qt::NoPen);
            p.setBrush(pal::navy);
            p.drawEllipse(centre, 4.5, 4.5);
        }
        // The painter is still in scope here, so it is ended by hand before the picture is cut and
        // stored.
        p.end();
        out.Add(QStringLiteral("SELECTBRBUTTON") + FaceSuffix(face), CutToShape(art, shape, kBox.outline));
    }
}

namespace {

// The table below fills this by position, so reordering the fields would change the meaning of its
// rows. The last three fields have defaults and can be left out, but a row with an icon must spell
// out both rounding flags first.
struct SizableLook {
    const char* name;
    int height;
    int leftCap;
    int rightCap;
    FaceScheme scheme;
    // Applies to each corner that is rounded. A false roundTop or roundBottom makes that pair of
    // corners square instead.
    double radius;
    bool roundTop = true;
    bool roundBottom = true;
    // Draws an icon into the left cap (origin = the cap's top-left corner).
    std::function<void(QImage&, QPointF origin, int capWidth, int height)> icon = {};
};

constexpr int kTile = 8;

// Draws the button whole, once for each face, and cuts it afterwards, so outline, shading and icon
// run on across the joins.
void DrawSizable(SkinOutput& out, const SizableLook& look) {
    // SIZEUPBRBUTTON gives 24 + 8 + 8 = 40: the left cap is columns 0 to 23, the tile 24 to 31 and
    // the right cap 32 to 39.
    const int width = look.leftCap + kTile + look.rightCap;
    const double top = look.roundTop ? look.radius : 0;
    const double bottom = look.roundBottom ? look.radius : 0;
    const QPainterPath shape = RoundedRect(QRectF(0, 0, width, look.height), top, top, bottom, bottom);
    for (Face face : kFaces) {
        QImage art = Canvas(width, look.height);
        PaintButtonBody(art, shape, look.scheme, face);
        // Most looks have no icon, and calling an empty std::function throws. The icon has to stay
        // within the left cap, since anything in the tile would be repeated along the button.
        if (look.icon)
            look.icon(art, QPointF(FaceShift(face)), look.leftCap, look.height);
        const QImage picture = CutToShape(art, shape, look.scheme.outline);
        const QString base = QString::fromLatin1(look.name);
        const QString suffix = face == Face::Normal ? QString()
                               : face == Face::Over ? QStringLiteral("UP")
                                                    : QStringLiteral("DOWN");
        // The part comes before the face in the name, as in SMALLBRBUTTON1_LEFTUP, and the resting
        // face ends with the part.
        out.Add(base + QStringLiteral("_LEFT") + suffix, SliceX(picture, 0, look.leftCap));
        out.Add(base + QStringLiteral("_TILE") + suffix, SliceX(picture, look.leftCap, kTile));
        out.Add(base + QStringLiteral("_RIGHT") + suffix, SliceX(picture, look.leftCap + kTile, look.rightCap));
    }
}

void PlusMinusIcon(QImage& art, QPointF origin, int capWidth, int height, bool plus) {
    // The sign sits one unit right of the cap's middle. A cap of 24 by 24 puts it at (13, 12),
    // with arms reaching from 8.5 to 17.5 across.
    const QPointF c = origin + QPointF(capWidth / 2.0 + 1, height / 2.0);
    QPainterPath path;
    path.moveTo(c + QPointF(-4.5, 0));
    path.lineTo(c + QPointF(4.5, 0));
    if (plus) {
        path.moveTo(c + QPointF(0, -4.5));
        path.lineTo(c + QPointF(0, 4.5));
    }
    StrokeIcon(art, path, pal::navy);
}

} // namespace

// The columns are name, height, left cap, right cap, scheme and radius. A new row needs caps at
// least as wide as its radius, here 8 or more against 6, or the corner curve would reach into the
// repeated tile. COMMONBRBUTTON has the same values as SMALLBRBUTTON, so it is the same look under
// a second name.
void DrawSizableButtonFamilies(SkinOutput& out) {
    const SizableLook looks[] = {
        {"SMALLBRBUTTON", 24, 8, 8, kSteel, 6},
        {"SMALLBRBUTTON1", 24, 8, 8, kPale, 6},
        {"SMALLBRBUTTON2", 24, 8, 8, kAccent, 6},
        {"MIDDLEBRBUTTON", 44, 10, 10, kSteel, 6},
        {"MIDDLEBRBUTTON1", 44, 10, 10, kPale, 6},
        {"MIDDLEBRBUTTON2", 44, 10, 10, kAccent, 6},
        {"BIGBRBUTTON", 56, 10, 10, kSteel, 6},
        {"BIGBRBUTTON1", 56, 10, 10, kPale, 6},
        {"BIGBRBUTTON2", 56, 10, 10, kAccent, 6},
        {"COMMONBRBUTTON", 24, 8, 8, kSteel, 6},
        // Compact buttons of a toolbar strip (Step III's row on the control panel).
        {"STRIPBRBUTTON", 20, 8, 8, kSteel, 6},
        {"SIZEUPBRBUTTON", 24, 24, 8, kSteel, 6, true, true,
         [](QImage& art, QPointF o, int w, int h) { PlusMinusIcon(art, o, w, h, true); }},
        {"SIZEDOWNBRBUTTON", 24, 24, 8, kSteel, 6, true, true,
         [](QImage& art, QPointF o, int w, int h) { PlusMinusIcon(art, o, w, h, false); }},
        // Tabs of the address panel: one opens upwards, one downwards.
        {"ADDPANEL1BRBUTTON", 28, 10, 10, kPale, 6, true, false},
        {"ADDPANEL2BRBUTTON", 28, 10, 10, kPale, 6, false, true},
    };
    for (const SizableLook& look : looks)
        DrawSizable(out, look);
}

} // namespace skin
