#pragma once
// GIF pictures (the first frame), decoded through Qt's GIF reader.

#include "platform/Bitmap.h"

#include <QByteArray>
#include <QString>

// Decodes a GIF picture into a 32-bit picture: the pixels of the transparent
// colour the file declares get X = 255 (and white colour), all others are
// opaque. Raises EInvalidGraphic for data that is not a GIF picture, that
// cannot be decoded or that declares more pixels than the budget allows
// (FitsPixelBudget), EOutOfMemory when the picture cannot be allocated.
TFastDIB ReadGif(const QByteArray& bytes, int64_t maxPixels = MaxPicturePixels);
// Reads the file as ReadGif does (raising as ReadFileBytes does for the file
// itself); the target is only replaced when the file was read.
void LoadGifFile(TFastDIB& dib, const QString& path, int64_t maxPixels = MaxPicturePixels);
