/*
 * Converts pictures between TPngImage and TFastDIB row by row, with loading and saving built as
 * thin wrappers around a temporary TPngImage. Both directions copy three bytes of each pixel
 * unchanged and invert the fourth, so a 32-bit picture survives the trip there and back exactly.
 */
#include "VelPNG.h"

#include <cstring>

void LoadPngFile(TFastDIB& dib, const QString& path, int64_t maxPixels) {
    // Decoding into a local image first means an exception leaves before dib is touched.
    TPngImage png;
    png.LoadFromFile(path, maxPixels);
    PngToDib(png, dib);
}

void PngToDib(const TPngImage& png, TFastDIB& dib) {
    if (!png.HasHeader()) {
        dib.SetSize(128, 128, 32);
        dib.FillColor(clWhite);
        return;
    }
    dib.SetSize(png.Width(), png.Height(), 32);
    for (int y = 0; y < png.Height(); ++y) {
        const uint8_t* s = png.Row(y);
        uint8_t* d = dib.ScanLine(y);
        for (int x = 0; x < 4 * png.Width(); x += 4) {
            d[x] = s[x];
            d[x + 1] = s[x + 1];
            d[x + 2] = s[x + 2];
            d[x + 3] = uint8_t(255 - s[x + 3]);
        }
    }
}

void DibToPng(const TFastDIB& dib, TPngImage& png) {
    // Points at the caller's picture or at converted, which is declared outside the branch so that
    // it outlives the copy loop.
    const TFastDIB* source = &dib;
    TFastDIB converted;
    if (dib.Bpp() != 32) {
        converted = dib.ConvertedTo(32);
        source = &converted;
    }
    png.SetSize(source->Width(), source->Height());
    for (int y = 0; y < source->Height(); ++y) {
        const uint8_t* s = source->ScanLine(y);
        uint8_t* d = png.Row(y);
        for (int x = 0; x < 4 * source->Width(); x += 4) {
            d[x] = s[x];
            d[x + 1] = s[x + 1];
            d[x + 2] = s[x + 2];
            d[x + 3] = uint8_t(255 - s[x + 3]);
        }
    }
}

void SavePngFile(const TFastDIB& dib, const QString& path, TPngImage::TCompression compression) {
    TPngImage png;
    DibToPng(dib, png);
    png.SaveToFile(path, 0, compression);
}
