#pragma once
// The program's in-memory picture: a device-independent bitmap of 8, 24 or 32
// bits per pixel.
//
//  - 32 bits: bytes blue, green, red, X per pixel, where X is the
//    transparency (0 fully opaque, 255 fully transparent; X = 255 - alpha).
//  - 24 bits: blue, green, red.
//  - 8 bits: one byte per pixel through a 256-entry palette (a grey ramp unless
//    set otherwise); masks and single channels use it with the grey ramp.
//
// Coordinates are measured from the top-left corner; ScanLine(0) is the top row.
// Rows are padded to a multiple of four bytes, as in Windows bitmaps. New pixels
// are always zero.
//
// A window (Window()) is a bitmap that shows a rectangle of another one and
// shares its pixels: writing through either is seen by both. A window keeps the
// pixels alive even when the bitmap it came from is gone.
//
// Pictures are converted to QImage only at the edge where they are drawn.

#include "Color.h"
#include "Errors.h"
#include "Geometry.h"

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

// The largest width or height a picture file may declare; anything larger is
// refused before memory is allocated for it. It takes the photographs of
// today's cameras and phones, 200 megapixels (16320 x 12240) among them.
constexpr int MaxPictureSide = 20000;

// The most pixels a picture is decoded at, whatever it is shown for: one
// picture never asks for more than 256 MB at 32 bits. A file declaring more
// (within MaxPictureSide) is decoded reduced where its reader reduces while
// it decodes (JPEG, and PNG without interlacing: platform/codecs/
// PictureReduction.h), and refused by the other readers before memory is
// spent on it. It takes every photo a card or the gallery reasonably holds at
// its own size, a 50-megapixel camera's 8688 x 5792 among them.
constexpr int64_t MaxPicturePixels = int64_t(8192) * 8192;
static_assert(int64_t(8688) * 5792 <= MaxPicturePixels);
static_assert(16320 <= MaxPictureSide);

// True when a picture of width x height may be decoded within the pixel
// budget (never above MaxPicturePixels).
constexpr bool FitsPixelBudget(int64_t width, int64_t height, int64_t budget = MaxPicturePixels) {
    return width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide &&
           width * height <= std::min(budget, MaxPicturePixels);
}

// A picture file whose data can describe fewer than half of the pixels it
// declares (at the densest its encoding allows) is refused before memory is
// allocated for it: a short file still shows what it holds, but a few bytes
// never cost gigabytes. True when the file may be decoded.
constexpr bool DataCoversPicture(int64_t describablePixels, int64_t declaredPixels) {
    return describablePixels >= declaredPixels - declaredPixels / 2;
}

// A picture file could not be decoded, or declares a size the program refuses.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// Memory for a picture could not be had.
class EOutOfMemory : public Exception {
public:
    using Exception::Exception;
};

class TFastDIB {
public:
    // An empty 32-bit picture of 0 x 0 pixels.
    TFastDIB() = default;
    // A picture of the given size and depth (8, 24 or 32), every byte 0.
    TFastDIB(int width, int height, int bpp);

    // A picture moved from is empty.
    TFastDIB(TFastDIB&& other) noexcept;
    TFastDIB& operator=(TFastDIB&& other) noexcept;
    // Pictures are large: copies are explicit (Clone, Assign).
    TFastDIB(const TFastDIB&) = delete;
    TFastDIB& operator=(const TFastDIB&) = delete;

    // A picture of its own with the same size, depth, palette and pixels.
    TFastDIB Clone() const;
    // Becomes a copy of the other picture (own pixels, even when it was a window).
    void Assign(const TFastDIB& other);

    // New size and depth; every byte 0 and a grey palette. Throws EOutOfMemory
    // when the memory cannot be had. A window stops sharing its pixels.
    void SetSize(int width, int height, int bpp);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Bpp() const { return m_bpp; }
    int BytesPerPixel() const { return m_bpp / 8; }
    // Bytes from one row to the next.
    int Stride() const { return m_stride; }
    bool IsEmpty() const { return m_width <= 0 || m_height <= 0; }
    TSize Size() const { return {m_width, m_height}; }

    uint8_t* ScanLine(int y) { return m_bits + ptrdiff_t(y) * m_stride; }
    const uint8_t* ScanLine(int y) const { return m_bits + ptrdiff_t(y) * m_stride; }
    uint8_t* PixelAt(int x, int y) { return ScanLine(y) + ptrdiff_t(x) * BytesPerPixel(); }
    const uint8_t* PixelAt(int x, int y) const { return ScanLine(y) + ptrdiff_t(x) * BytesPerPixel(); }

    // The palette of an 8-bit picture as Windows colour-table entries
    // (blue in the lowest byte, then green, red and a reserved 0).
    uint32_t PaletteEntry(int index) const;
    void SetPalette(const std::vector<uint32_t>& entries);
    // True when the palette is the grey ramp (entry i = grey i).
    bool HasGreyPalette() const { return m_palette.empty(); }

    // Every byte of every pixel.
    void Fill(uint8_t value);
    // Every pixel of a 24 or 32-bit picture the colour (a Windows colour value),
    // opaque; an 8-bit picture gets the colour's grey.
    void FillColor(TColor color);
    // Every fourth byte of a 32-bit picture.
    void SetTransparency(uint8_t value);

    // The picture at another depth: 8 to 24 or 32 through the palette, 24 to 32
    // opaque (X = 0), 32 to 24 dropping X, 24 or 32 to 8 by the grey conversion.
    // The same depth gives a copy.
    TFastDIB ConvertedTo(int bpp) const;
    void ConvertTo(int bpp);

    // Greyscale conversion to 8 bits: grey = T[red] + T[green] + T[blue], where
    // T scales 0..255 to 0..85 (T[c] = c / 3 rounded). Transparency is ignored.
    TFastDIB ToGreyscale() const;

    // Copies the source (same depth) into this picture with its top-left corner
    // at (x, y); what falls outside is clipped.
    void Draw(const TFastDIB& source, int x, int y);
    // A new picture holding the rectangle of this one (clipped to the picture).
    TFastDIB Copy(const TRect& rect) const;
    // A picture sharing the pixels of the rectangle, which must lie inside.
    TFastDIB Window(const TRect& rect);
    // Repeats the unit (same depth) over this picture from the top-left corner:
    // copies at (i x unit width, j x unit height), clipped at the right and bottom.
    void Tile(const TFastDIB& unit);

    // Bilinear resampling of the source (same depth) into this picture's size.
    // Per axis the step is (source size - 1) x 65536 / target size (truncated);
    // target position p reads the source at p x step (16.16 fixed point), between
    // the pixel at its integer part and the next one (the last pixel repeated),
    // with the top 8 bits of the fraction as weight w: every byte is
    // (a (256-wx)(256-wy) + b wx (256-wy) + c (256-wx) wy + d wx wy + 32768) >> 16.
    void ResizeBilinear(const TFastDIB& source);
    // Nearest-neighbour resizing of the source (same depth) into this picture's
    // size: target x reads source x' = ((2x + 1) x source width) div (2 x target width),
    // the pixel whose span holds the target pixel's centre; rows likewise.
    void ResizeNearest(const TFastDIB& source);

    // Quarter turns and mirrors.
    TFastDIB TurnedLeft() const;   // anticlockwise
    TFastDIB TurnedRight() const;  // clockwise
    void MirrorHorizontal();       // left-right
    void MirrorVertical();         // top-bottom

    // The picture for drawing or saving with Qt: 32 bits become ARGB32 with
    // alpha = 255 - X, 24 bits BGR888 (opaque), 8 bits an indexed picture.
    QImage ToQImage() const;
    // A picture from Qt: 32 bits with X = 255 - alpha (opaque when the image has
    // no alpha). A null image gives an empty picture.
    static TFastDIB FromQImage(const QImage& image);

    // True when both have the same size, depth and pixels (row padding ignored;
    // palettes compared for 8 bits).
    bool SamePixels(const TFastDIB& other) const;

private:
    static int StrideFor(int width, int bpp);

    std::shared_ptr<uint8_t> m_storage;  // the pixel memory, shared by windows
    uint8_t* m_bits = nullptr;           // top-left pixel
    int m_width = 0;
    int m_height = 0;
    int m_bpp = 32;
    int m_stride = 0;
    std::vector<uint32_t> m_palette;  // empty: the grey ramp
};

// The grey level of the greyscale conversion for a blue, green, red triple.
uint8_t GreyOf(uint8_t blue, uint8_t green, uint8_t red);
