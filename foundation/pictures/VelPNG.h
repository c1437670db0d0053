#pragma once
// PNG pictures with transparency, in the program's 32-bit convention: the
// fourth byte is the transparency, X = 255 - alpha.

#include "platform/Bitmap.h"
#include "platform/codecs/PngImage.h"

#include <QString>

// Decodes the file and converts it with PngToDib. Raises as
// TPngImage::LoadFromFile does; the picture is then unchanged.
void LoadPngFile(TFastDIB& dib, const QString& path, int64_t maxPixels = MaxPicturePixels);

// A PNG without an image header gives a white, opaque 128 x 128 picture;
// otherwise a 32-bit picture of the PNG's size and colours with X = 255 - alpha.
void PngToDib(const TPngImage& png, TFastDIB& dib);

// The PNG takes the colours of the picture and an alpha channel with
// alpha = 255 - X (pictures of 8 or 24 bits are opaque).
void DibToPng(const TFastDIB& dib, TPngImage& png);

// DibToPng, written with all five row filters enabled, whole or not at all.
// Raises as TPngImage::SaveToFile does.
void SavePngFile(const TFastDIB& dib, const QString& path,
                 TPngImage::TCompression compression = TPngImage::TCompression::Default);
