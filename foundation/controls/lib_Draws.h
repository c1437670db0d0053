#pragma once
// Drawing helpers of the skinned windows.

#include "SkinPicture.h"

class QPainter;

// Draws a frame of nine pictures over width x height: the centre tiled, the
// four edges tiled, the four corners last. Nothing is drawn unless all nine
// pictures are given. Tiles are drawn whole; what is drawn later covers a
// tile's overrun. The centre covers everything between the edges, whatever
// the sizes of the corners and edges.
void DrawNinePartFrame(QPainter& canvas, int width, int height, const TPicture& leftTop, const TPicture& top,
                       const TPicture& rightTop, const TPicture& left, const TPicture& centre,
                       const TPicture& right, const TPicture& leftBottom, const TPicture& bottom,
                       const TPicture& rightBottom);
