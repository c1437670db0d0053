#pragma once
// A PNG picture in memory, decoded and encoded through libpng.
//
// Whatever its colour type and depth in the file, the picture is held as
// 8 bits per channel in the order blue, green, red, alpha (alpha 255 opaque):
// palette and grey pixels are expanded to their colours (grey levels of 1, 2
// and 4 bits scaled to 0..255), 16-bit samples scaled to 8 bits, and the
// file's transparency becomes the alpha: an alpha channel or palette alpha as
// it is, a single transparent colour as alpha 0 for pixels of exactly that
// colour and 255 for all others, no transparency as 255.

#include "platform/Bitmap.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

class TPngImage {
public:
    TPngImage() = default;

    // False until a picture has been decoded or sized: a PNG object without
    // an image header.
    bool HasHeader() const { return m_hasHeader; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // A picture of the size, every byte 0.
    void SetSize(int width, int height);
    // Blue, green, red, alpha bytes of a row, top row first.
    uint8_t* Row(int y) { return m_pixels.get() + size_t(y) * size_t(m_width) * 4; }
    const uint8_t* Row(int y) const { return m_pixels.get() + size_t(y) * size_t(m_width) * 4; }

    // Decodes a PNG picture. Raises EInvalidGraphic for data that is not a
    // complete PNG picture or that declares more pixels than the budget allows
    // (FitsPixelBudget), and EOutOfMemory when it cannot be allocated; the
    // object is then unchanged.
    void LoadFromBytes(const QByteArray& bytes, int64_t maxPixels = MaxPicturePixels);
    // Decodes a PNG picture reduced by the factor (a power of two;
    // PictureReduction.h): rows are reduced as they are decoded, so memory
    // beyond the file is the reduced picture and a few rows, whatever the
    // file's size up to MaxPictureSide a side. An interlaced picture is
    // decoded whole first and must fit maxWholePixels. The reduced picture
    // must fit MaxPicturePixels. Raises as LoadFromBytes does.
    void LoadReducedFromBytes(const QByteArray& bytes, int reduction, int64_t maxWholePixels = MaxPicturePixels);
    // Raises as ReadFileBytes and LoadFromBytes do.
    void LoadFromFile(const QString& path, int64_t maxPixels = MaxPicturePixels);

    // How hard the encoder packs the rows: as compactly as usual, or quickly
    // (for a large picture the user waits for, such as one pasted).
    enum class TCompression { Default, Fast };

    // Encodes the picture as an 8-bit RGBA PNG with all five row filters
    // enabled; a resolution above 0 is stored in pixels per metre.
    QByteArray SaveToBytes(int pixelsPerInch = 0, TCompression compression = TCompression::Default) const;
    // Writes the file whole or not at all; raises as WriteFileBytes does.
    void SaveToFile(const QString& path, int pixelsPerInch = 0, TCompression compression = TCompression::Default) const;

private:
    struct Free {
        void operator()(uint8_t* p) const;
    };
    void Load(const QByteArray& bytes, int64_t maxPixels, int reduction);
    bool m_hasHeader = false;
    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<uint8_t, Free> m_pixels;
};
