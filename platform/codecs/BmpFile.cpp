/*
 * Converts between the bytes of a BMP file and a TFastDIB picture. Reading goes through a
 * bounds-checked view: the header is parsed and checked first, then the stored rows are counted,
 * and only then is the picture sized and filled, either by the run-length walker or row by row.
 * Anything unacceptable raises EInvalidGraphic. Writing builds the whole file in memory,
 * uncompressed and bottom-up. The load and save functions at the end add file access, and one pair
 * of them also reduces 32-bit pictures to 24 bits.
 */
#include "BmpFile.h"

#include "FileBytes.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

enum Compression : uint32_t { BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitFields = 3, BiAlphaBitFields = 6 };

[[noreturn]] void Refuse(const char* why) {
    throw EInvalidGraphic(QStringLiteral("Invalid bitmap: %1").arg(QString::fromLatin1(why)));
}

// A view of the caller's bytes, which must outlive it. The numeric reads give 0 past the end, so
// header and run-length code can read first and judge the value afterwards.
class Reader {
public:
    explicit Reader(const QByteArray& bytes)
        : m_data(reinterpret_cast<const uint8_t*>(bytes.constData())), m_size(size_t(bytes.size())) {}
    size_t Size() const { return m_size; }
    // Compares by subtraction because offset + count could wrap round. With 10 bytes, offset 8 and
    // count 4, it tests 4 <= 2 and answers false.
    bool Has(size_t offset, size_t count) const { return offset <= m_size && count <= m_size - offset; }
    uint32_t U32(size_t offset) const { return Has(offset, 4) ? qFromLittleEndian<uint32_t>(m_data + offset) : 0; }
    int32_t I32(size_t offset) const { return int32_t(U32(offset)); }
    uint16_t U16(size_t offset) const { return Has(offset, 2) ? qFromLittleEndian<uint16_t>(m_data + offset) : 0; }
    uint8_t U8(size_t offset) const { return offset < m_size ? m_data[offset] : 0; }
    // Makes no bounds check: call Has for the whole range before reading through the pointer.
    const uint8_t* At(size_t offset) const { return m_data + offset; }

private:
    const uint8_t* m_data;
    size_t m_size;
};

// One channel described by a bit mask, scaled to 0..255.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // Finds the lowest set bit and the length of the unbroken run of ones above it: 0x7C00 gives
    // shift 10 and bits 5. An empty mask leaves bits at 0, and returning early keeps the first
    // loop from running forever.
    explicit Channel(uint32_t m = 0) : mask(m) {
        if (!m)
            return;
        while (!((m >> shift) & 1))
            ++shift;
        // The bound stops the shift before it reaches 32, which is undefined; 0xFF000000 ends at
        // shift 24 with 8 bits.
        while (bits < 32 - shift && ((m >> (shift + bits)) & 1))
            ++bits;
    }
    uint8_t Of(uint32_t value) const {
        if (!bits)
            return 0;
        // Wide channels keep their top eight bits. Narrow ones are scaled with rounding so that
        // the largest value reaches 255: in five bits, 31 gives 255 and 16 gives (4080 + 15) / 31
        // = 132.
        const uint32_t v = (value & mask) >> shift;
        if (bits >= 8)
            return uint8_t(v >> (bits - 8));
        const uint32_t top = (1u << bits) - 1;
        return uint8_t((v * 255 + top / 2) / top);
    }
};

// Walks run-length data of 8 or 4 bits a pixel, handing every pixel it sets to
// put(x, fileRow, index). A run, an absolute run or a delta stops at the
// row's end, so the column never leaves the picture. Returns how many file
// rows the data reaches: all of them when it ends with the end-of-picture
// mark, fewer when the file ends first.
template <typename Put>
int WalkRle(const Reader& in, size_t offset, int w, int h, bool fourBits, Put put) {
    // The high half of a byte is the left pixel, so a run of three with the value 0x4A gives 4,
    // 10, 4.
    const auto nibble = [](uint8_t b, int i) { return uint8_t((i & 1) ? b & 0x0F : b >> 4); };
    int x = 0, y = 0;  // y counts file rows
    size_t p = offset;
    while (y < h) {
        // A row already begun counts as reached when the data runs out, hence the extra one.
        if (!in.Has(p, 2))
            return y + (x > 0 ? 1 : 0);
        const uint8_t count = in.U8(p), value = in.U8(p + 1);
        p += 2;
        if (count > 0) {
            const int n = std::min(int(count), w - x);
            for (int i = 0; i < n; ++i)
                put(x + i, y, fourBits ? nibble(value, i) : value);
            x += n;
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {  // end of picture
            return h;
        } else if (value == 2) {  // delta
            x = std::min(w, x + in.U8(p));
            // A delta may carry y past the last row; the loop condition then ends the walk before
            // anything is put there.
            y += in.U8(p + 1);
            p += 2;
        } else {  // absolute run of `value` pixels, padded to a word
            // The position moves on by the stored length, not by the clipped n, so the next code
            // is still found when a run is too long for its row. Five 4-bit pixels take 3 bytes
            // and one of padding.
            const int bytes = fourBits ? (value + 1) / 2 : value;
            const int n = std::min(int(value), w - x);
            for (int i = 0; i < n; ++i) {
                const uint8_t b = in.U8(p + size_t(fourBits ? i / 2 : i));
                put(x + i, y, fourBits ? nibble(b, i) : b);
            }
            x += n;
            p += size_t(bytes + (bytes & 1));
        }
    }
    return h;
}

// Run-length data into an 8-bit picture (top-down rows of the target,
// bottom-up in the file). Pixels the data skips stay 0.
void DecodeRle(const Reader& in, size_t offset, TFastDIB& dib, bool fourBits, bool bottomUp) {
    // The picture must already have its final size at 8 bits, since the walk takes its limits from
    // it and ScanLine is indexed on the strength of them.
    const int w = dib.Width(), h = dib.Height();
    WalkRle(in, offset, w, h, fourBits,
            [&](int x, int y, uint8_t index) { dib.ScanLine(bottomUp ? h - 1 - y : y)[x] = index; });
}

} // namespace

TFastDIB ReadBmp(const QByteArray& bytes, int64_t maxPixels) {
    const Reader in(bytes);
    if (!in.Has(0, 14 + 12) || in.U8(0) != 'B' || in.U8(1) != 'M')
        Refuse("no bitmap header");
    const uint32_t pixelOffset = in.U32(10);
    const uint32_t headerSize = in.U32(14);
    // The whole info header must lie in the file. Size 12 is the old core header; the others need
    // at least 16 bytes to hold the fields up to the bit count.
    if (!in.Has(14, headerSize) || (headerSize != 12 && headerSize < 16))
        Refuse("damaged info header");

    int64_t width, height;
    int bitCount;
    uint32_t compression = BiRgb, colorsUsed = 0;
    const bool core = headerSize == 12;
    if (core) {
        width = in.U16(18);
        height = int16_t(in.U16(20));
        bitCount = in.U16(24);
    } else {
        width = in.I32(18);
        height = in.I32(22);
        bitCount = in.U16(28);
        // Shorter headers lack these fields, so the defaults stand: no compression and a full
        // palette.
        if (headerSize >= 20)
            compression = in.U32(30);
        if (headerSize >= 36)
            colorsUsed = in.U32(46);
    }
    const bool bottomUp = height > 0;
    // A negative height marks rows stored top-down. The value is 64 bits wide, so even the
    // smallest 32-bit height can be negated.
    height = height < 0 ? -height : height;
    if (width <= 0 || height <= 0)
        Refuse("empty picture");
    if (!FitsPixelBudget(width, height, maxPixels))
        Refuse("picture too large");

    // Bit masks: in the header (version 2 and later) or after a 40-byte one.
    uint32_t masks[4] = {0, 0, 0, 0};
    size_t paletteOffset = 14 + headerSize;
    if (compression == BiBitFields || compression == BiAlphaBitFields) {
        const int count = compression == BiAlphaBitFields ? 4 : 3;
        // Headers of 52 bytes or more contain the masks. After a 40-byte header they follow at 54
        // and push the palette back, with three masks to 66.
        const size_t at = headerSize >= 52 ? 54 : 14 + headerSize;
        for (int i = 0; i < count; ++i)
            masks[i] = in.U32(at + 4 * i);
        if (headerSize < 52)
            paletteOffset += 4 * count;
    } else if (compression != BiRgb && compression != BiRle8 && compression != BiRle4) {
        Refuse("unsupported compression");
    }
    if ((compression == BiRle8 && bitCount != 8) || (compression == BiRle4 && bitCount != 4))
        Refuse("damaged run-length header");
    if ((compression == BiBitFields || compression == BiAlphaBitFields) && bitCount != 16 && bitCount != 32)
        Refuse("damaged bit-field header");

    // Must come before the row count below: a bit count of 0 would make the stride 0 and the
    // division by it fail.
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        Refuse("unsupported bit depth");
    // Before anything is allocated: the data must reach far enough.
    const int w = int(width), h = int(height);
    // Rows are padded to four bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 words, 12
    // bytes.
    const size_t fileStride = size_t((int64_t(w) * bitCount + 31) / 32 * 4);
    int rowsStored;
    // A dry run with a put that does nothing counts the rows the run-length data reaches, so no
    // picture memory is needed yet.
    if (compression == BiRle8 || compression == BiRle4)
        rowsStored = WalkRle(in, pixelOffset, w, h, compression == BiRle4, [](int, int, uint8_t) {});
    else
        rowsStored = pixelOffset > in.Size()
                         ? 0
                         : int(std::min<size_t>((in.Size() - pixelOffset) / fileStride, size_t(h)));
    if (!DataCoversPicture(int64_t(rowsStored) * w, int64_t(h) * w))
        Refuse("file too short for its picture");

    TFastDIB dib;
    if (bitCount == 1 || bitCount == 4 || bitCount == 8) {
        dib.SetSize(w, h, 8);
        const uint32_t maxColors = 1u << bitCount;
        // Zero means all colours of the depth, and a larger count is cut to that: at 4 bits both 0
        // and 300 give 16.
        const uint32_t colors = colorsUsed == 0 || colorsUsed > maxColors ? maxColors : colorsUsed;
        const int entrySize = core ? 3 : 4;
        // Always 256 entries, so an index beyond the stored colours finds black.
        std::vector<uint32_t> palette(256, 0);
        for (uint32_t i = 0; i < colors; ++i) {
            const size_t at = paletteOffset + size_t(i) * entrySize;
            if (in.Has(at, 3))
                palette[i] = uint32_t(in.U8(at)) | uint32_t(in.U8(at + 1)) << 8 | uint32_t(in.U8(at + 2)) << 16;
        }
        dib.SetPalette(palette);
        if (compression == BiRle8 || compression == BiRle4) {
            DecodeRle(in, pixelOffset, dib, compression == BiRle4, bottomUp);
            // Run-length data has no fixed stride, so it must not reach the row loop below.
            return dib;
        }
    } else if (bitCount == 16 || bitCount == 24 || (bitCount == 32 && compression != BiRgb)) {
        // Masked 32-bit pixels are unpacked to three bytes and lose any alpha; plain ones keep all
        // four bytes.
        dib.SetSize(w, h, 24);
    } else {
        dib.SetSize(w, h, 32);
    }

    // Uncompressed 16-bit files carry no masks and use five bits a channel. These must be set
    // before the channels are built from them.
    if (bitCount == 16 && compression == BiRgb) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    }
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
    for (int fy = 0; fy < h; ++fy) {
        const size_t at = size_t(pixelOffset) + size_t(fy) * fileStride;
        if (!in.Has(at, fileStride))
            break;  // a short file: the remaining rows stay 0
        const uint8_t* s = in.At(at);
        uint8_t* d = dib.ScanLine(bottomUp ? h - 1 - fy : fy);
        switch (bitCount) {
        case 1:
            // The highest bit is the leftmost pixel: x = 10 reads byte 1, shifted right by 5.
            for (int x = 0; x < w; ++x)
                d[x] = (s[x >> 3] >> (7 - (x & 7))) & 1;
            break;
        case 4:
            for (int x = 0; x < w; ++x)
                d[x] = (x & 1) ? s[x >> 1] & 0x0F : s[x >> 1] >> 4;
            break;
        case 8:
        case 24:
            // Copies the pixels without the row's padding, which the target need not have room
            // for.
            std::memcpy(d, s, size_t(w) * (bitCount / 8));
            break;
        case 16:
            for (int x = 0; x < w; ++x, d += 3) {
                const uint32_t v = qFromLittleEndian<uint16_t>(s + 2 * x);
                d[0] = blue.Of(v);
                d[1] = green.Of(v);
                d[2] = red.Of(v);
            }
            break;
        case 32:
            // The target's depth tells plain 32-bit data from masked data, as chosen above.
            if (dib.Bpp() == 32) {
                std::memcpy(d, s, size_t(w) * 4);
            } else {
                for (int x = 0; x < w; ++x, d += 3) {
                    const uint32_t v = qFromLittleEndian<uint32_t>(s + 4 * x);
                    d[0] = blue.Of(v);
                    d[1] = green.Of(v);
                    d[2] = red.Of(v);
                }
            }
            break;
        }
    }
    return dib;
}

// Stores the rows bottom-up behind a 40-byte info header, with 256 palette entries for 8-bit
// pictures only; their pixels start at 14 + 40 + 1024 = 1078. A resolution of 0 or less is written
// as 0, meaning none given.
QByteArray WriteBmp(const TFastDIB& dib, int pixelsPerInch) {
    const int w = dib.Width(), h = dib.Height(), bpp = dib.Bpp();
    const uint32_t paletteBytes = bpp == 8 ? 256 * 4 : 0;
    const uint32_t stride = uint32_t((int64_t(w) * bpp + 31) / 32 * 4);
    const uint32_t offset = 14 + 40 + paletteBytes;
    const uint64_t fileSize = offset + uint64_t(stride) * h;
    // The header holds sizes in 32 bits, so this check must precede the narrowing casts below.
    if (fileSize > 0xFFFFFFFFull)
        throw EInvalidGraphic(QStringLiteral("Picture too large for a bitmap file"));
    // Zero filling supplies the row padding and the header fields not set below.
    QByteArray out(qsizetype(fileSize), '\0');
    auto* p = reinterpret_cast<uint8_t*>(out.data());
    const auto put16 = [&](size_t at, uint16_t v) { qToLittleEndian(v, p + at); };
    const auto put32 = [&](size_t at, uint32_t v) { qToLittleEndian(v, p + at); };
    p[0] = 'B';
    p[1] = 'M';
    put32(2, uint32_t(fileSize));
    put32(10, offset);
    put32(14, 40);
    put32(18, uint32_t(w));
    put32(22, uint32_t(h));
    put16(26, 1);
    put16(28, uint16_t(bpp));
    put32(30, BiRgb);
    put32(34, stride * uint32_t(h));
    // An inch is 0.0254 metres; 96 pixels an inch become 3779.5, rounded to 3780.
    const uint32_t perMetre = pixelsPerInch > 0 ? uint32_t(pixelsPerInch * 10000 / 254.0 + 0.5) : 0;
    put32(38, perMetre);
    put32(42, perMetre);
    put32(46, bpp == 8 ? 256 : 0);
    for (uint32_t i = 0; i < paletteBytes / 4; ++i)
        put32(54 + 4 * i, dib.PaletteEntry(int(i)));
    const size_t rowBytes = size_t(w) * dib.BytesPerPixel();
    for (int y = 0; y < h; ++y)
        std::memcpy(p + offset + size_t(stride) * (h - 1 - y), dib.ScanLine(y), rowBytes);
    return out;
}

// Keeps the depth ReadBmp chose, 32 bits included. A failed read throws before the assignment, so
// dib keeps its old picture.
void LoadFdibFile(TFastDIB& dib, const QString& path, int64_t maxPixels) {
    dib = ReadBmp(ReadFileBytes(path), maxPixels);
}

void SaveFdibFile(const TFastDIB& dib, const QString& path) {
    WriteFileBytes(path, WriteBmp(dib));
}

// For callers that want no fourth byte: a 32-bit picture arrives as 24 bits. The work is done on a
// local picture, so dib changes only once everything has succeeded.
void LoadBmpFile(TFastDIB& dib, const QString& path, int64_t maxPixels) {
    TFastDIB read = ReadBmp(ReadFileBytes(path), maxPixels);
    if (read.Bpp() == 32)
        read.ConvertTo(24);
    dib = std::move(read);
}

// Writes a 32-bit picture from a 24-bit copy, leaving the caller's own as it was; other depths are
// written directly.
void SaveBmpFile(const TFastDIB& dib, const QString& path, int pixelsPerInch) {
    if (dib.Bpp() == 32)
        WriteFileBytes(path, WriteBmp(dib.ConvertedTo(24), pixelsPerInch));
    else
        WriteFileBytes(path, WriteBmp(dib, pixelsPerInch));
}
