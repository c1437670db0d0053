#pragma once
// Shared tools of the skin generator: the one palette, the collector of the
// pictures drawn, and the drawing helpers every family uses, so that all the
// pictures come from one hand.
//
// Shapes: a picture whose control may be cropped marks the parts cut away in
// pure red. A pixel is either pure red (outside the shape) or fully opaque
// (inside it); the anti-aliased rim of a shape is blended into the shape's own
// edge colour, never into the red.

#include "foundation/controls/SkinPalette.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QRectF>
#include <QString>

#include <map>

namespace skin {

// The palette: the colours the program's forms use, and their kin (values
// in the shared palette).
namespace pal {
inline const QColor navy = SkinPalette::kNavy.QtColor();
inline const QColor navyEdge = SkinPalette::kNavyEdge.QtColor();
inline const QColor navyDeep = SkinPalette::kNavyDeep.QtColor();
inline const QColor navyLight = SkinPalette::kNavyLight.QtColor();
inline const QColor slate = SkinPalette::kSlate.QtColor();
inline const QColor slateBlue = SkinPalette::kSlateBlue.QtColor();
inline const QColor steel = SkinPalette::kSteel.QtColor();
inline const QColor steelMid = SkinPalette::kSteelMid.QtColor();
inline const QColor steelLight = SkinPalette::kSteelLight.QtColor();
inline const QColor pale = SkinPalette::kPale.QtColor();
inline const QColor pale2 = SkinPalette::kPale2.QtColor();
inline const QColor paleTrack = SkinPalette::kPaleTrack.QtColor();
inline const QColor highlight = SkinPalette::kHighlight.QtColor();
inline const QColor paper = SkinPalette::kPaper.QtColor();
inline const QColor white{255, 255, 255};
inline const QColor key{255, 0, 0}; // cut away, never on screen
} // namespace pal

QColor Mix(const QColor& a, const QColor& b, double t);
QColor Lighter(const QColor& c, double amount); // towards white
QColor Darker(const QColor& c, double amount);  // towards black

// Everything drawn, by resource name (upper case).
class SkinOutput {
public:
    void Add(const QString& name, const QImage& picture);
    void AddCursor(const QString& name, const QImage& picture, QPoint hotSpot);
    // Writes <folder>/skin/*.png, <folder>/cursors/*.png and <folder>/skin.qrc.
    bool Write(const QString& folder) const;
    int Count() const { return int(m_pictures.size() + m_cursors.size()); }

private:
    std::map<QString, QImage> m_pictures;
    std::map<QString, QImage> m_cursors;
};

// A transparent ARGB canvas of the given size.
QImage Canvas(int width, int height);

// Turns anti-aliased art into a keyed picture: pixels whose centre lies
// outside `shape` become pure red; pixels inside are made opaque over `rim`.
QImage CutToShape(const QImage& art, const QPainterPath& shape, const QColor& rim);

// Makes every pixel of art opaque over a background colour (pictures of
// controls that are never cropped must not hold red).
QImage Flatten(const QImage& art, const QColor& background);

// The part [x, x + width) of a picture, full height / [y, y + height), full width.
QImage SliceX(const QImage& picture, int x, int width);
QImage SliceY(const QImage& picture, int y, int height);

// Rounded rectangle path with separate radii for its four corners.
QPainterPath RoundedRect(const QRectF& r, double topLeft, double topRight, double bottomRight,
                         double bottomLeft);

// The three looks of every button: at rest, under the mouse, pressed or down.
enum class Face { Normal, Over, Down };

// The colour scheme of one kind of button face.
struct FaceScheme {
    QColor body;    // the face at rest, middle of the gradient
    QColor outline; // the one-pixel line around the shape
};

// Fills a button body of the given shape: gentle vertical gradient, lighter
// line along the top and left inside edge, darker along bottom and right
// (light from below when pressed), outline around.
void PaintButtonBody(QImage& canvas, const QPainterPath& shape, const FaceScheme& scheme, Face face,
                     Qt::Orientation gradient = Qt::Vertical);

// The offset of a button's content in a face: pressed content moves 1 pixel
// down and right.
inline QPoint FaceShift(Face face) { return face == Face::Down ? QPoint(1, 1) : QPoint(0, 0); }

// The suffix of a face in the families of three-state buttons ("", "_UP", "_DOWN").
QString FaceSuffix(Face face);

// Line icons: 2-pixel round-capped strokes.
void StrokeIcon(QImage& canvas, const QPainterPath& path, const QColor& colour, double width = 2.0);

} // namespace skin
