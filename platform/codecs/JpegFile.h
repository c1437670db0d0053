#pragma once
// JPEG pictures through libjpeg-turbo.

#include "platform/Bitmap.h"

#include <QByteArray>
#include <QString>

// Decodes a JPEG picture into a 24-bit picture; greyscale and CMYK pictures
// are converted to blue, green, red. A picture whose data ends early keeps
// what was decoded, the rest filled by the decoder. Without a pixel budget
// (0), the picture is decoded at its size, and refused above MaxPicturePixels.
// With a budget above 0 (thumbnails), a larger picture is decoded at 1/2, 1/4
// or 1/8 of its size, the first that fits the budget. Raises EInvalidGraphic
// for data that is not a JPEG picture, declares a side above MaxPictureSide, is
// too short for its picture (DataCoversPicture) or does not fit the budget (at
// 1/8); EOutOfMemory when the picture cannot be allocated.
TFastDIB ReadJpeg(const QByteArray& bytes, int64_t pixelBudget = 0);
// Decodes a JPEG picture as ReadJpeg does, reduced by the factor (a power of
// two; PictureReduction.h): the decoder itself reduces by up to 8, a reducer
// the rest row by row, so memory beyond the file is the reduced picture and
// a few rows. The reduced picture must fit MaxPicturePixels, the file's
// sides MaxPictureSide; raises as ReadJpeg does.
TFastDIB ReadJpegReduced(const QByteArray& bytes, int reduction);
// Reads the file as ReadJpeg does (raising as ReadFileBytes does for the file
// itself); the target is only replaced when the file was read.
void LoadJpegFile(TFastDIB& dib, const QString& path, int64_t pixelBudget = 0);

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
