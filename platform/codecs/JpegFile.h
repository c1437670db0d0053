#pragma once
// JPEG pictures through libjpeg-turbo.

#include "platform/Bitmap.h"

#include <QByteArray>
#include <QString>

// Decodes a JPEG picture into a 24-bit picture; greyscale and CMYK pictures
// are converted to blue, green, red. A picture whose data ends early keeps
// what was decoded, the rest filled by the decoder. Raises EInvalidGraphic for
// data that is not a JPEG picture or declares a side above MaxPictureSide,
// EOutOfMemory when the picture cannot be allocated.
TFastDIB ReadJpeg(const QByteArray& bytes);
// Reads the file as ReadJpeg does (raising as ReadFileBytes does for the file
// itself); the target is only replaced when the file was read.
void LoadJpegFile(TFastDIB& dib, const QString& path);

// Encodes the picture (any depth; the transparency of 32-bit pictures is
// dropped, a grey 8-bit picture is written as greyscale) at the quality
// (1 to 100); a resolution above 0 is stored in dots per inch.
QByteArray WriteJpeg(const TFastDIB& dib, int quality, int pixelsPerInch = 0);
// Writes the file whole or not at all; raises as WriteFileBytes does, and
// EInvalidGraphic when the picture cannot be encoded.
void SaveJpegFile(const TFastDIB& dib, const QString& path, int quality, int pixelsPerInch = 0);

// True when the codec encodes and decodes a small picture correctly; the
// program checks it once at start.
bool JpegCodecWorks();
