#pragma once
// Small pictures for thumbnails and buttons.

#include "platform/Bitmap.h"

// A 24-bit picture of the size, white.
TFastDIB CreateWhiteBitmap(int width, int height);

// The largest size with the aspect of a graphic of gw x gh that fits width x
// height, never larger than the graphic: the graphic's own size when it fits;
// otherwise, when width / height >= gw / gh, the height is kept and the width
// is Round(height / gh x gw), else the width is kept and the height
// Round(width / gw x gh), each at least 1. An empty graphic gives 0 x 0.
TSize FittedSize(int gw, int gh, int width, int height);

// The graphic fitted into width x height (FittedSize): copied as it is when it
// fits, else stretched smoothly to the fitted size. Keeps the graphic's depth
// (8-bit graphics become 24 bits when stretched). An empty graphic gives an
// empty picture.
TFastDIB FitGraphicToBitmap(const TFastDIB& graphic, int width, int height);

// A 24-bit picture of the picture fitted into width x height (FittedSize):
// drawn as it is when it fits, else resized by nearest-neighbour sampling at
// its own depth and drawn. An empty picture gives an empty result.
TFastDIB FitDibToBitmap(const TFastDIB& dib, int width, int height);
