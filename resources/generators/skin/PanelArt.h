#pragma once
// Pieces the start panel and the workbench share: the navy of their headers,
// the pale work area, sunken wells, captions, the small square buttons with
// their line icons. Both windows draw from here so that they match each other
// and the message window.

#include "SkinCanvas.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <functional>

namespace skin {

// The navy header bands, top to bottom (the message window's header has the same).
inline const QColor kHeaderTop{64, 86, 117};
inline const QColor kHeaderBottom{48, 66, 92};

void FillVertical(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom);

// StrokeIcon for a painter already at work on a picture.
void StrokeIcon(QPainter& p, const QPainterPath& path, const QColor& colour, double width = 2.0);

// A navy piece of a window's frame: the header gradient over its height, a
// light line along its top where asked, cut to the shape (none: a plain
// rectangle without red).
QImage NavyPiece(int width, int height, const QPainterPath& shape, bool lightTop = true);
// Plain frame navy, for pieces tiled downwards.
QImage FlatNavy(int width, int height);

// The pale work area tile: pale blue with a faint diagonal weave, 16 x 16.
QImage PaleWeave();

// The text face of the skin: Liberation Sans at a pixel height.
QFont SkinTextFont(int pixelHeight, bool bold = true);

// A sunken well in a navy frame (the plates buttons sit in): darker inside,
// shadowed along its upper rim, lit along its lower edge.
void PaintNavyWell(QPainter& p, const QRectF& well, double radius);

// A sunken well in a pale area (where thumbnails and plates sit): a little
// darker than the pale, shadowed along the top and left, lit along the
// bottom and right.
void PaintPaleWell(QPainter& p, const QRectF& well, double radius, const QColor& inside);

// Icon paths around a centre, drawn with StrokeIcon in one hand.
namespace icon {
QPainterPath Minimize(QPointF c, double half);       // a bar low in the face
QPainterPath Close(QPointF c, double half);          // a cross
QPainterPath Maximize(QPointF c, double half);       // a window frame with a heavy top
QPainterPath Restore(QPointF c, double half);        // two overlapping frames
QPainterPath Chevron(QPointF c, double half, Qt::ArrowType direction);
QPainterPath BackArrow(QPointF c, double half);      // an arrow pointing left, with a shaft
QPainterPath Gear(QPointF c, double radius);         // eight teeth and a hub
// A card with a folded top-right corner; `lines` draws two text lines on it.
QPainterPath FoldedCard(const QRectF& card, double fold, bool lines);
QPainterPath Plus(QPointF c, double half);
QPainterPath StorageBox(QPointF c, double half);      // a filing box with a label slot
} // namespace icon

// Draws a three-state button family (N, N_UP, N_DOWN) with rounded corners
// cut in red: the steel face of the program's buttons and an icon drawn in
// navy at the face's centre (moved 1 pixel down and right when pressed).
using FaceContent = std::function<void(QImage& art, QPointF centre, Face face)>;
void DrawSteelButtonFamily(SkinOutput& out, const QString& family, QSize size, double radius,
                           const FaceContent& content);
// The same with a round face.
void DrawRoundSteelButtonFamily(SkinOutput& out, const QString& family, int diameter, const FaceContent& content);

// A FaceContent that strokes one icon path in navy.
FaceContent NavyIcon(std::function<QPainterPath(QPointF centre)> path, double width = 2.0);

// The steel scheme of the program's buttons.
inline const FaceScheme kSteelButton{pal::steel, pal::slate};

} // namespace skin
