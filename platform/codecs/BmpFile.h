#pragma once
// Pictures in the Windows bitmap layout: ".bmp" files, and ".fdib", the
// bitmap layer's own file form (the same layout, with 32-bit pictures keeping
// all four bytes, transparency included).

#include "platform/Bitmap.h"

#include <QByteArray>
#include <QString>

// Decodes the Windows bitmap layout: the file header, an info header of any
// known version (the 12-byte core header included), a palette, bit fields and
// run-length data. 1, 4 and 8-bit pictures come as 8 bits with their palette,
// 16 and 24-bit ones and 32-bit ones with bit fields as 24 bits, plain 32-bit
// ones as 32 bits with all four bytes kept. Rows missing at the end of a short
// file stay 0. Raises EInvalidGraphic for data that is not such a picture or
// declares more pixels than the budget allows (FitsPixelBudget), EOutOfMemory
// when the picture cannot be allocated.
TFastDIB ReadBmp(const QByteArray& bytes, int64_t maxPixels = MaxPicturePixels);

// Encodes the picture at its own depth: file header, 40-byte info header, the
// palette for 8 bits, bottom-up rows padded to four bytes. A resolution above 0
// is stored in pixels per metre.
QByteArray WriteBmp(const TFastDIB& dib, int pixelsPerInch = 0);

// ".fdib": the picture as stored, 32 bits keeping all four bytes. Raise as
// ReadFileBytes, ReadBmp and WriteFileBytes do; the target is only replaced
// when the file was read.
void LoadFdibFile(TFastDIB& dib, const QString& path, int64_t maxPixels = MaxPicturePixels);
void SaveFdibFile(const TFastDIB& dib, const QString& path);

// ".bmp": as ReadBmp, except that a 32-bit picture comes as 24 bits (the
// fourth byte of a bitmap file is not the program's transparency).
void LoadBmpFile(TFastDIB& dib, const QString& path, int64_t maxPixels = MaxPicturePixels);
// Writes a 24-bit file (an 8-bit picture keeps its palette), at the given
// resolution when it is above 0.
void SaveBmpFile(const TFastDIB& dib, const QString& path, int pixelsPerInch = 0);
