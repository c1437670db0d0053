#pragma once
// TGA pictures, read into 32-bit pictures (X = 255 - alpha; 24-bit files are
// opaque). Uncompressed and run-length true-colour files of 24 or 32 bits are
// read; any other kind is refused and gives a 1 x 1 picture.

#include "platform/Bitmap.h"

#include <QIODevice>
#include <QString>

// Reads the file (raising as ReadFileBytes does when it cannot) with
// ReadTgaStream.
void LoadTgaFile(TFastDIB& dib, const QString& path, int64_t maxPixels = MaxPicturePixels);

// Reads the 18-byte header (raising EStreamError when the stream ends before
// it), makes the picture 1 x 1 at 32 bits and returns when the header is
// refused: a colour map, an image type other than 2 (true colour) or 10 (run-
// length true colour), a depth other than 24 or 32, right-to-left pixels, a size
// beyond the pixel budget (FitsPixelBudget), data too short for the pixels the header
// declares (DataCoversPicture), or a size that cannot be allocated. Otherwise
// the picture gets the header's size and the pixels in file order, rows top to
// bottom when bit 5 of the descriptor is set, else bottom to top; a run may
// continue into the next row, pixels beyond the last row are dropped, and
// pixels missing at the end of a short file stay 0.
void ReadTgaStream(TFastDIB& dib, QIODevice& stream, int64_t maxPixels = MaxPicturePixels);
