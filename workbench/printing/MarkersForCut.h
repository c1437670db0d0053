#pragma once
// Crop marks: an L of two 2-mm strokes at every corner of every card of a
// page, pointing from the corner along the card's edges, to cut the cards out
// along.
//
// The marks at the left and top lie 3 pixels outside the card's left and top
// edges; those at the right and bottom lie on the lines just past the card
// (x = left + placed width, y = top + placed height). Cards on plain paper are
// 3 pixels apart, so the right mark of one card and the left mark of its
// neighbour fall on the same line.
//
// Drawing is in the set-up's device pixels on a canvas whose point (0, 0) is
// the page point `origin` (the printer's physical offset on a printer canvas,
// the paper's corner on a picture of the whole sheet).

#include "platform/Geometry.h"

#include <QRect>

#include <vector>

class QPainter;
class TMakeUp;
class TMakeUpPage;

// Width of the strokes in device pixels (odd, so a stroke is centred on its line).
constexpr int kCutMarkPenWidth = 3;
// How far the left and top marks lie outside the card, in device pixels.
constexpr int kCutMarkOutset = 3;
// Length of the strokes in millimetres.
constexpr double kCutMarkLengthMm = 2;

// Two black strokes from (x, y): one to (x + dx, y), one to (x, y + dy), as
// a printer driver draws lines with a pen of kCutMarkPenWidth: centred on the
// pixel row or column, from the start pixel up to but not including the end
// pixel, joined in a square corner at (x, y).
void DrawCutCorner(QPainter& canvas, int x, int dx, int y, int dy);

// The black rectangles the crop marks of every slot of the page cover, two a
// corner, as DrawCutMarks fills them.
std::vector<QRect> CutMarkRects(const TMakeUp& makeUp, const TMakeUpPage& page, TPoint origin);

// The crop marks of every slot of the page.
void DrawCutMarks(QPainter& canvas, const TMakeUp& makeUp, const TMakeUpPage& page, TPoint origin);
