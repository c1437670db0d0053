/*
 * Manages the pixel memory of a picture and does the work that reads or rewrites it: depth
 * conversion, clipped copying, tiling, nearest resizing, turns, mirrors and the exchange with
 * QImage. SetSize allocates the zeroed block, and the constructor goes through it, so Clone, Copy,
 * the conversions and the turns start from zeros. Window shares the block through m_storage
 * instead, with its own m_bits and the parent's stride; that is why loops here find rows with
 * ScanLine and touch just the pixel bytes. Turning, mirroring sideways and resizing pick a
 * template for 1, 3 or 4 bytes per pixel. An empty m_palette stands for the grey ramp throughout.
 */
#include "Bitmap.h"

#include "MemorySettings.h"
#include "Workers.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace {

// Rows a stripe of the worker threads takes at least.
constexpr int kMinStripeRows = 32;

bool ValidDepth(int bpp) {
    return bpp == 8 || bpp == 24 || bpp == 32;
}

// T[c] of the greyscale conversion: c scaled to 0..85, rounded.
constexpr std::array<uint8_t, 256> MakeGreyThirds() {
    std::array<uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = uint8_t((c + 1) / 3);  // c / 3 rounded (thirds never tie)
    return table;
}
// The largest entry is (255 + 1) / 3 = 85, so a sum of three entries is at most 255 and fits a
// byte.
constexpr std::array<uint8_t, 256> GreyThirds = MakeGreyThirds();

// Copies one pixel of n bytes.
template <int N>
inline void CopyPixel(uint8_t* to, const uint8_t* from) {
    std::memcpy(to, from, N);
}

// Builds the turned picture pixel by pixel with width and height exchanged. In a source 3 wide and
// 2 high, a clockwise turn sends (0, 0) to (1, 0) and (2, 1) to (0, 2). The palette is not carried
// over; TurnedLeft and TurnedRight set it afterwards.
template <int N>
TFastDIB Turn(const TFastDIB& source, bool clockwise) {
    const int w = source.Width();
    const int h = source.Height();
    TFastDIB result(h, w, source.Bpp());
    for (int y = 0; y < h; ++y) {
        const uint8_t* from = source.ScanLine(y);
        for (int x = 0; x < w; ++x, from += N) {
            // Clockwise: (x, y) goes to (h - 1 - y, x); anticlockwise to (y, w - 1 - x).
            uint8_t* to = clockwise ? result.PixelAt(h - 1 - y, x) : result.PixelAt(y, w - 1 - x);
            CopyPixel<N>(to, from);
        }
    }
    return result;
}

// Swaps pixels in place from both ends of a row until the indices meet, so the middle pixel of an
// odd width stays put and a width of 0 or 1 does nothing. Windows on the same pixels see the
// change.
template <int N>
void MirrorRows(TFastDIB& dib) {
    const int w = dib.Width();
    for (int y = 0; y < dib.Height(); ++y) {
        uint8_t* row = dib.ScanLine(y);
        for (int a = 0, b = w - 1; a < b; ++a, --b) {
            uint8_t t[N];
            std::memcpy(t, row + a * N, N);
            std::memcpy(row + a * N, row + b * N, N);
            std::memcpy(row + b * N, t, N);
        }
    }
}

// Looks up the source column of every target column once, then lets the stripes share that table
// read-only. Going from 4 to 2 columns, x = 0 gives 1 x 4 / 4 = 1 and x = 1 gives 3 x 4 / 4 = 3.
// As 2x + 1 is below 2 x target width, the result stays below the source width and needs no clamp.
// Both pictures must have N bytes per pixel and the source must not be empty.
template <int N>
void ResizeNearestRows(const TFastDIB& source, TFastDIB& target) {
    const int sw = source.Width(), sh = source.Height();
    const int tw = target.Width(), th = target.Height();
    std::vector<int> columns(tw);
    for (int x = 0; x < tw; ++x)
        columns[x] = int(((2 * int64_t(x) + 1) * sw) / (2 * int64_t(tw)));
    // Rows are independent: stripes of them run on the worker threads (a
    // small picture whole on the calling thread).
    Workers::forStripes(th, kMinStripeRows, tw, [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            // The 64-bit product keeps (2y + 1) x source height from overflowing an int before the
            // division brings it back into range.
            const int sy = int(((2 * int64_t(y) + 1) * sh) / (2 * int64_t(th)));
            const uint8_t* from = source.ScanLine(sy);
            uint8_t* to = target.ScanLine(y);
            for (int x = 0; x < tw; ++x)
                CopyPixel<N>(to + x * N, from + columns[x] * N);
        }
    });
}

} // namespace

uint8_t GreyOf(uint8_t blue, uint8_t green, uint8_t red) {
    return uint8_t(GreyThirds[blue] + GreyThirds[green] + GreyThirds[red]);
}

int TFastDIB::StrideFor(int width, int bpp) {
    return int(((int64_t(width) * bpp + 31) / 32) * 4);
}

TFastDIB::TFastDIB(int width, int height, int bpp) {
    SetSize(width, height, bpp);
}

// The member defaults are set before the body runs, so the assignment starts from a valid empty
// picture.
TFastDIB::TFastDIB(TFastDIB&& other) noexcept {
    *this = std::move(other);
}

// Hands over the pixel block without copying it. The self check matters because the exchanges
// would otherwise reset this picture's own fields.
TFastDIB& TFastDIB::operator=(TFastDIB&& other) noexcept {
    if (&other != this) {
        m_storage = std::move(other.m_storage);
        // A raw pointer is not cleared by a move, so it is reset by hand; left alone, it would
        // still point into a block the other picture no longer holds.
        m_bits = std::exchange(other.m_bits, nullptr);
        m_width = std::exchange(other.m_width, 0);
        m_height = std::exchange(other.m_height, 0);
        m_bpp = std::exchange(other.m_bpp, 32);
        m_stride = std::exchange(other.m_stride, 0);
        m_palette = std::move(other.m_palette);
        // A vector moved from has no promised content; clearing it makes the emptied picture
        // report the grey ramp.
        other.m_palette.clear();
    }
    return *this;
}

// Members change only after the checks and the allocation have succeeded, so an EOutOfMemory
// leaves the picture as it was. Windows taken earlier keep the old block and no longer share
// pixels with this picture.
void TFastDIB::SetSize(int width, int height, int bpp) {
    Check(ValidDepth(bpp), "bitmap depth is 8, 24 or 32");
    if (width < 0 || height < 0)
        throw EOutOfMemory(QStringLiteral("Picture size %1 x %2 is negative").arg(width).arg(height));
    // Computed in 64 bits so that the size can be tested before it is narrowed to int. A row of 5
    // pixels at 24 bits is 120 bits: (120 + 31) / 32 = 4 words, or 16 bytes, the last one padding.
    const int64_t stride = (int64_t(width) * bpp + 31) / 32 * 4;
    const int64_t bytes = stride * height;
    if (stride > INT32_MAX || bytes > (int64_t(1) << 40))
        throw EOutOfMemory(QStringLiteral("Picture of %1 x %2 pixels is too large").arg(width).arg(height));
    // Stays null when either side is 0; m_bits is then null too, while the given width and height
    // are still recorded.
    std::shared_ptr<uint8_t> storage;
    if (bytes > 0) {
        // calloc: zero pages come from the system lazily for large pictures.
        auto* memory = static_cast<uint8_t*>(std::calloc(size_t(bytes), 1));
        if (!memory)
            throw EOutOfMemory(QStringLiteral("Not enough memory for a picture of %1 x %2 pixels")
                                   .arg(width)
                                   .arg(height));
        // Memory from calloc must go back through free, not delete. The deleter runs when the last
        // picture or window sharing the block lets go.
        storage.reset(memory, [](uint8_t* p) { std::free(p); });
        AdviseLargePictureBlock(memory, size_t(bytes));
    }
    m_storage = std::move(storage);
    m_bits = m_storage.get();
    m_width = width;
    m_height = height;
    m_bpp = bpp;
    m_stride = int(stride);
    m_palette.clear();
}

// Copies row by row because the strides can differ: a window has its parent's stride, the copy one
// fitted to its own width.
TFastDIB TFastDIB::Clone() const {
    TFastDIB copy(m_width, m_height, m_bpp);
    const size_t rowBytes = size_t(m_width) * BytesPerPixel();
    for (int y = 0; y < m_height; ++y)
        std::memcpy(copy.ScanLine(y), ScanLine(y), rowBytes);
    copy.m_palette = m_palette;
    return copy;
}

void TFastDIB::Assign(const TFastDIB& other) {
    if (&other == this)
        return;
    *this = other.Clone();
}

// The index is reduced to 0..255, and a stored palette has exactly 256 entries, so the lookup
// stays in bounds. With the grey ramp, index 128 gives 0x808080.
uint32_t TFastDIB::PaletteEntry(int index) const {
    index &= 0xFF;
    if (m_palette.empty())
        return uint32_t(index) * 0x010101u;
    return m_palette[index];
}

// Stores the grey ramp as an empty vector, which HasGreyPalette and the palette comparison in
// SamePixels depend on. Missing entries count as black and entries past 256 are ignored, so an
// empty list yields an all-black palette, not the ramp.
void TFastDIB::SetPalette(const std::vector<uint32_t>& entries) {
    bool grey = true;
    for (size_t i = 0; i < 256; ++i) {
        // The reserved top byte is masked off, so a ramp with something in that byte is still
        // recognised.
        const uint32_t e = i < entries.size() ? entries[i] & 0xFFFFFF : 0;
        if (e != uint32_t(i) * 0x010101u) {
            grey = false;
            break;
        }
    }
    if (grey) {
        m_palette.clear();
        return;
    }
    m_palette.assign(256, 0);
    for (size_t i = 0; i < 256 && i < entries.size(); ++i)
        m_palette[i] = entries[i] & 0xFFFFFF;
}

// Works a row at a time because in a window the bytes between two rows belong to the surrounding
// picture.
void TFastDIB::Fill(uint8_t value) {
    const size_t rowBytes = size_t(m_width) * BytesPerPixel();
    for (int y = 0; y < m_height; ++y)
        std::memset(ScanLine(y), value, rowBytes);
}

void TFastDIB::FillColor(TColor color) {
    const TColor rgb = ColorToRGB(color);
    // Bytes in memory order: blue, green, red, then X = 0 for opaque. A 24-bit picture takes the
    // first three. Pure red is 0, 0, 255, 0, and its grey level in an 8-bit picture is 85.
    const uint8_t pixel[4] = {uint8_t(GetBValue(rgb)), uint8_t(GetGValue(rgb)), uint8_t(GetRValue(rgb)), 0};
    if (m_bpp == 8) {
        Fill(GreyOf(pixel[0], pixel[1], pixel[2]));
        return;
    }
    const int n = BytesPerPixel();
    for (int y = 0; y < m_height; ++y) {
        uint8_t* row = ScanLine(y);
        for (int x = 0; x < m_width; ++x)
            std::memcpy(row + x * n, pixel, n);
    }
}

void TFastDIB::SetTransparency(uint8_t value) {
    if (m_bpp != 32)
        return;
    for (int y = 0; y < m_height; ++y) {
        uint8_t* row = ScanLine(y);
        for (int x = 0; x < m_width; ++x)
            row[4 * x + 3] = value;
    }
}

// The same-depth test comes first, so an 8-bit picture asked for 8 bits keeps its indices and
// palette instead of passing through ToGreyscale.
TFastDIB TFastDIB::ConvertedTo(int bpp) const {
    Check(ValidDepth(bpp), "bitmap depth is 8, 24 or 32");
    if (bpp == m_bpp)
        return Clone();
    if (bpp == 8)
        return ToGreyscale();
    // The new pixels are zero, and the loops below write just three bytes of each, which is what
    // leaves X = 0 (opaque) in a 32-bit result.
    TFastDIB result(m_width, m_height, bpp);
    const int to = bpp / 8;
    for (int y = 0; y < m_height; ++y) {
        const uint8_t* s = ScanLine(y);
        uint8_t* d = result.ScanLine(y);
        if (m_bpp == 8) {
            for (int x = 0; x < m_width; ++x, d += to) {
                const uint32_t e = PaletteEntry(s[x]);
                d[0] = uint8_t(e);
                d[1] = uint8_t(e >> 8);
                d[2] = uint8_t(e >> 16);
            }
        } else {
            const int from = BytesPerPixel();
            for (int x = 0; x < m_width; ++x, s += from, d += to) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
            }
        }
    }
    return result;
}

// A change of depth replaces the pixel block, so a window stops sharing with its parent here; at
// an equal depth it goes on sharing.
void TFastDIB::ConvertTo(int bpp) {
    if (bpp != m_bpp)
        *this = ConvertedTo(bpp);
}

// The result has the grey ramp as its palette. Rounding happens per channel, so even a grey input
// can shift: level 100 gives 33 + 33 + 33 = 99.
TFastDIB TFastDIB::ToGreyscale() const {
    TFastDIB result(m_width, m_height, 8);
    if (m_bpp == 8) {
        // An 8-bit source has at most 256 different colours, so the grey of every index is worked
        // out once and the pixels become plain lookups.
        std::array<uint8_t, 256> grey;
        for (int i = 0; i < 256; ++i) {
            const uint32_t e = PaletteEntry(i);
            grey[i] = GreyOf(uint8_t(e), uint8_t(e >> 8), uint8_t(e >> 16));
        }
        for (int y = 0; y < m_height; ++y) {
            const uint8_t* s = ScanLine(y);
            uint8_t* d = result.ScanLine(y);
            for (int x = 0; x < m_width; ++x)
                d[x] = grey[s[x]];
        }
        return result;
    }
    const int n = BytesPerPixel();
    for (int y = 0; y < m_height; ++y) {
        const uint8_t* s = ScanLine(y);
        uint8_t* d = result.ScanLine(y);
        for (int x = 0; x < m_width; ++x, s += n)
            d[x] = GreyOf(s[0], s[1], s[2]);
    }
    return result;
}

// Clips to the overlap and shifts back to find the source pixel: drawn at x = -3, target column 0
// reads source column 3. Pixels of 8 bits are copied as indices, and this picture's palette stays
// as it is.
void TFastDIB::Draw(const TFastDIB& source, int x, int y) {
    Check(source.m_bpp == m_bpp, "drawn picture has the target's depth");
    const TRect target = TRect(0, 0, m_width, m_height).Intersect(TRect::FromSize(x, y, source.m_width, source.m_height));
    if (target.IsEmpty())
        return;
    const int n = BytesPerPixel();
    // The source may be a window on these same pixels, so the two ranges of a row can overlap;
    // memmove allows that, memcpy does not.
    const size_t rowBytes = size_t(target.Width()) * n;
    for (int ty = target.Top; ty < target.Bottom; ++ty)
        std::memmove(PixelAt(target.Left, ty), source.PixelAt(target.Left - x, ty - y), rowBytes);
}

TFastDIB TFastDIB::Copy(const TRect& rect) const {
    const TRect r = TRect(0, 0, m_width, m_height).Intersect(rect);
    TFastDIB result(r.Width(), r.Height(), m_bpp);
    result.m_palette = m_palette;
    const size_t rowBytes = size_t(r.Width()) * BytesPerPixel();
    for (int y = r.Top; y < r.Bottom; ++y)
        std::memcpy(result.ScanLine(y - r.Top), PixelAt(r.Left, y), rowBytes);
    return result;
}

// Points into the shared block and keeps the parent's stride, since the next row is still a full
// parent row away. In a 24-bit picture 100 wide (stride 300), a window at (10, 5) starts 5 x 300 +
// 10 x 3 = 1530 bytes in. The palette is a copy, so later palette changes on one side do not reach
// the other.
TFastDIB TFastDIB::Window(const TRect& rect) {
    Check(rect.Left >= 0 && rect.Top >= 0 && rect.Right <= m_width && rect.Bottom <= m_height &&
              rect.Width() >= 0 && rect.Height() >= 0,
          "window lies inside the picture");
    TFastDIB window;
    window.m_storage = m_storage;
    // An empty rectangle may sit on the far edge or in a picture without pixels, so no offset is
    // computed for it.
    window.m_bits = rect.IsEmpty() ? m_bits : PixelAt(rect.Left, rect.Top);
    window.m_width = rect.Width();
    window.m_height = rect.Height();
    window.m_bpp = m_bpp;
    window.m_stride = m_stride;
    window.m_palette = m_palette;
    return window;
}

void TFastDIB::Tile(const TFastDIB& unit) {
    Check(unit.m_bpp == m_bpp, "tile has the target's depth");
    if (unit.IsEmpty() || IsEmpty())
        return;
    const int n = BytesPerPixel();
    // The first row of tiles is built column by column, then copied down.
    for (int y = 0; y < std::min(unit.m_height, m_height); ++y) {
        // The last tile of a row is cut to what remains: a unit 40 wide fills a width of 100 as
        // 40, 40 and 20.
        uint8_t* row = ScanLine(y);
        const uint8_t* from = unit.ScanLine(y);
        for (int x = 0; x < m_width; x += unit.m_width)
            std::memcpy(row + size_t(x) * n, from, size_t(std::min(unit.m_width, m_width - x)) * n);
    }
    const size_t rowBytes = size_t(m_width) * n;
    // The row copied from always lies in the finished first band, above y: with a unit 3 high, row
    // 7 repeats row 1.
    for (int y = unit.m_height; y < m_height; ++y)
        std::memcpy(ScanLine(y), ScanLine(y % unit.m_height), rowBytes);
}

void TFastDIB::ResizeNearest(const TFastDIB& source) {
    Check(source.m_bpp == m_bpp, "resized picture has the target's depth");
    if (IsEmpty())
        return;
    Check(!source.IsEmpty(), "resized picture is not empty");
    // Nearest resizing copies 8-bit indices unblended, so they keep their meaning only together
    // with the source's palette.
    m_palette = source.m_palette;
    switch (m_bpp) {
    case 8: ResizeNearestRows<1>(source, *this); break;
    case 24: ResizeNearestRows<3>(source, *this); break;
    default: ResizeNearestRows<4>(source, *this); break;
    }
}

TFastDIB TFastDIB::TurnedLeft() const {
    TFastDIB result;
    switch (m_bpp) {
    case 8: result = Turn<1>(*this, false); break;
    case 24: result = Turn<3>(*this, false); break;
    default: result = Turn<4>(*this, false); break;
    }
    // Turn returns a picture with the grey ramp, so the indices of an 8-bit picture need their
    // palette put back.
    result.m_palette = m_palette;
    return result;
}

TFastDIB TFastDIB::TurnedRight() const {
    TFastDIB result;
    switch (m_bpp) {
    case 8: result = Turn<1>(*this, true); break;
    case 24: result = Turn<3>(*this, true); break;
    default: result = Turn<4>(*this, true); break;
    }
    result.m_palette = m_palette;
    return result;
}

void TFastDIB::MirrorHorizontal() {
    switch (m_bpp) {
    case 8: MirrorRows<1>(*this); break;
    case 24: MirrorRows<3>(*this); break;
    default: MirrorRows<4>(*this); break;
    }
}

// Exchanges rows from the outside in through a one-row buffer; the middle row of an odd height
// stays. Padding is not moved, so a window leaves its neighbours' pixels alone.
void TFastDIB::MirrorVertical() {
    const size_t rowBytes = size_t(m_width) * BytesPerPixel();
    std::vector<uint8_t> t(rowBytes);
    for (int a = 0, b = m_height - 1; a < b; ++a, --b) {
        std::memcpy(t.data(), ScanLine(a), rowBytes);
        std::memcpy(ScanLine(a), ScanLine(b), rowBytes);
        std::memcpy(ScanLine(b), t.data(), rowBytes);
    }
}

namespace {

// Copies a row of 32-bit pixels, turning opacity (Qt's alpha, 255 opaque)
// into transparency (ours, 0 opaque) or back: 255 - a is a ^ 0xFF. Whole
// pixels at a time, so the compiler runs it in vector registers.
void FlipTransparency(const uint8_t* source, uint8_t* target, int pixels) {
    for (int x = 0; x < pixels; ++x) {
        // Going through memcpy avoids any demand on the alignment of the row. On a little-endian
        // machine the top byte of the word is the fourth byte in memory, so the XOR leaves the
        // colours alone and turns an alpha of 200 into a transparency of 55.
        uint32_t pixel;
        std::memcpy(&pixel, source + 4 * size_t(x), 4);
        pixel ^= 0xFF000000u;
        std::memcpy(target + 4 * size_t(x), &pixel, 4);
    }
}

} // namespace

// Rows are copied one by one because QImage chooses its own row length, which need not equal this
// stride. The image owns its pixels and does not depend on this picture afterwards.
QImage TFastDIB::ToQImage() const {
    if (IsEmpty())
        return {};
    if (m_bpp == 8) {
        QImage image(m_width, m_height, QImage::Format_Indexed8);
        // Palette entries carry 0 in the top byte, which Qt would read as fully transparent; the
        // loop sets alpha to 255.
        QList<QRgb> table(256);
        for (int i = 0; i < 256; ++i)
            table[i] = 0xFF000000u | PaletteEntry(i);
        image.setColorTable(table);
        for (int y = 0; y < m_height; ++y)
            std::memcpy(image.scanLine(y), ScanLine(y), size_t(m_width));
        return image;
    }
    if (m_bpp == 24) {
        QImage image(m_width, m_height, QImage::Format_BGR888);
        for (int y = 0; y < m_height; ++y)
            std::memcpy(image.scanLine(y), ScanLine(y), size_t(m_width) * 3);
        return image;
    }
    // ARGB32 is stored as blue, green, red, alpha bytes on this platform.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "pixel layout assumes a little-endian machine");
    QImage image(m_width, m_height, QImage::Format_ARGB32);
    for (int y = 0; y < m_height; ++y)
        FlipTransparency(ScanLine(y), image.scanLine(y), m_width);
    return image;
}

TFastDIB TFastDIB::FromQImage(const QImage& image) {
    if (image.isNull())
        return {};
    // Brings every Qt format to one layout: premultiplied colours are divided out again, and
    // images without alpha get 255, which becomes X = 0. The result is 32 bits even for an indexed
    // or grey image.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int width = argb.width();
    TFastDIB result(width, argb.height(), 32);
    for (int y = 0; y < argb.height(); ++y)
        FlipTransparency(argb.constScanLine(y), result.ScanLine(y), width);
    return result;
}

// Comparing the palette vectors is enough because SetPalette reduces any spelling of the grey ramp
// to an empty one. At 32 bits the transparency byte counts as well, so equal colours with
// different X are not the same.
bool TFastDIB::SamePixels(const TFastDIB& other) const {
    if (m_width != other.m_width || m_height != other.m_height || m_bpp != other.m_bpp)
        return false;
    if (m_bpp == 8 && m_palette != other.m_palette)
        return false;
    const size_t rowBytes = size_t(m_width) * BytesPerPixel();
    for (int y = 0; y < m_height; ++y)
        if (std::memcmp(ScanLine(y), other.ScanLine(y), rowBytes) != 0)
            return false;
    return true;
}
