#pragma once
// TIFF picture files through libtiff, as the print shop receives them.

#include "platform/Bitmap.h"

#include <QByteArray>
#include <QString>

// Encodes the picture as an RGB TIFF (8 bits a channel, LZW with the
// horizontal predictor; the transparency of 32-bit pictures is dropped), with
// the resolution in dots per inch when it is above 0.
QByteArray WriteTiff(const TFastDIB& dib, int pixelsPerInch);
// Writes the file whole or not at all; raises as WriteFileBytes does, and
// EInvalidGraphic when the picture cannot be encoded.
void SaveTiffFile(const TFastDIB& dib, const QString& path, int pixelsPerInch);
