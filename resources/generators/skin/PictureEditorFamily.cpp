// The picture editor's buttons: the six tools of the art-tools menu and the
// two turns, navy line icons on the steel face of the program's buttons.

#include "Families.h"
#include "PanelArt.h"
#include "workbench/steps/pictureeditor/PictureEditorSkin.h"

#include <QPainterPath>

#include <cmath>

namespace skin {

namespace PE = PictureEditorSkin;

namespace {

// Three overlapping discs, as colours mix on a palette.
QPainterPath Discs(QPointF c) {
    QPainterPath path;
    path.addEllipse(c + QPointF(-4, -3), 6, 6);
    path.addEllipse(c + QPointF(4, -3), 6, 6);
    path.addEllipse(c + QPointF(0, 4), 6, 6);
    return path;
}

// A square with its shadow falling to the lower right.
QPainterPath CastShadow(QPointF c) {
    QPainterPath path;
    path.addRect(QRectF(c + QPointF(-9, -9), QSizeF(13, 13)));
    path.moveTo(c + QPointF(-5, 7));
    path.lineTo(c + QPointF(8, 7));
    path.lineTo(c + QPointF(8, -6));
    return path;
}

// A five-pointed star: a picture cut to a shape.
QPainterPath Star(QPointF c) {
    QPainterPath path;
    constexpr double kPi = 3.14159265358979;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 ? 4.5 : 10.5;
        const double angle = -kPi / 2 + i * kPi / 5;
        const QPointF point = c + QPointF(radius * std::cos(angle), radius * std::sin(angle) + 1);
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

// An arc of three quarters around the centre with its arrow head along the
// arc's end, turning left (counter-clockwise) or right.
QPainterPath TurnArrow(QPointF c, double radius, bool left) {
    constexpr double kPi = 3.14159265358979;
    const double start = left ? 60 : 120;
    const double sweep = left ? 270 : -270;
    QPainterPath path;
    const QRectF circle(c - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    path.arcMoveTo(circle, start);
    path.arcTo(circle, start, sweep);
    const QPointF end = path.currentPosition();
    // The direction of travel at the end (angles run counter-clockwise, y down).
    const double a = (start + sweep) * kPi / 180;
    const double s = left ? 1 : -1;
    const QPointF along(-std::sin(a) * s, -std::cos(a) * s);
    const double head = radius * 0.6;
    for (double turn : {0.6, -0.6}) {
        const QPointF back(-(along.x() * std::cos(turn) - along.y() * std::sin(turn)),
                           -(along.x() * std::sin(turn) + along.y() * std::cos(turn)));
        path.moveTo(end);
        path.lineTo(end + back * head);
    }
    return path;
}

// A picture turning: a frame with an arrow around its corner.
QPainterPath FrameAndTurn(QPointF c) {
    QPainterPath path;
    path.addRect(QRectF(c + QPointF(-9, -3), QSizeF(12, 12)));
    path.addPath(TurnArrow(c + QPointF(4, -3), 6, false));
    return path;
}

// The crop marks: two right angles crossing at the corners of the part kept.
QPainterPath CropMarks(QPointF c) {
    QPainterPath path;
    path.moveTo(c + QPointF(-6, -11));
    path.lineTo(c + QPointF(-6, 6));
    path.lineTo(c + QPointF(11, 6));
    path.moveTo(c + QPointF(-11, -6));
    path.lineTo(c + QPointF(6, -6));
    path.lineTo(c + QPointF(6, 11));
    return path;
}

// Four tiles of a mosaic.
QPainterPath Tiles(QPointF c) {
    QPainterPath path;
    for (double x : {-9.0, 1.0})
        for (double y : {-9.0, 1.0})
            path.addRect(QRectF(c + QPointF(x, y), QSizeF(8, 8)));
    return path;
}

} // namespace

void DrawPictureEditorFamilies(SkinOutput& out) {
    const QSize tool = PE::kToolButton;
    DrawSteelButtonFamily(out, PE::kColors, tool, 6, NavyIcon(Discs));
    DrawSteelButtonFamily(out, PE::kShadow, tool, 6, NavyIcon(CastShadow));
    DrawSteelButtonFamily(out, PE::kShape, tool, 6, NavyIcon(Star));
    DrawSteelButtonFamily(out, PE::kTurns, tool, 6, NavyIcon(FrameAndTurn));
    DrawSteelButtonFamily(out, PE::kCrop, tool, 6, NavyIcon(CropMarks));
    DrawSteelButtonFamily(out, PE::kMosaic, tool, 6, NavyIcon(Tiles));
    const QSize turn = PE::kTurnButton;
    DrawSteelButtonFamily(out, PE::kTurnLeft, turn, 6, NavyIcon([](QPointF c) { return TurnArrow(c, 11, true); }, 2.4));
    DrawSteelButtonFamily(out, PE::kTurnRight, turn, 6,
                          NavyIcon([](QPointF c) { return TurnArrow(c, 11, false); }, 2.4));
}

} // namespace skin
