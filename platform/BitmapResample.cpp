// Bilinear resampling of bitmaps (see TFastDIB::ResizeBilinear for the rule).
//
// The result of the rule is computed in two exact steps: every needed source
// row is first interpolated horizontally into 16-bit sums
// h = a (256 - wx) + b wx (at most 255 x 256), then two such rows are blended
// vertically with (h0 (256 - wy) + h1 wy + 32768) >> 16. Horizontal rows are
// kept while consecutive target rows read the same source rows.

#include "Bitmap.h"

#include <cstring>
#include <vector>

namespace {

struct Column {
    uint32_t first;   // byte offset of the left source pixel
    uint32_t second;  // byte offset of the right source pixel
    uint16_t weight;  // wx, 0..255
};

// 16.16 position of target index i: i x step, step = (source - 1) x 65536 / target.
int64_t StepFor(int sourceSize, int targetSize) {
    return (int64_t(sourceSize - 1) << 16) / targetSize;
}

// The horizontal step for pictures of four bytes a pixel: the four bytes of a
// pixel are spread into four 16-bit lanes of one 64-bit word, so one multiply
// weighs all of them (255 x 256 never carries into the next lane).
inline uint64_t Spread(uint32_t pixel) {
    uint64_t t = (uint64_t(pixel & 0xFFFF0000u) << 16) | (pixel & 0xFFFFu);
    return (t | (t << 8)) & 0x00FF00FF00FF00FFull;
}

void InterpolateRow4(const uint8_t* source, const std::vector<Column>& columns, uint16_t* out) {
    const size_t n = columns.size();
    for (size_t x = 0; x < n; ++x) {
        const Column& c = columns[x];
        uint32_t a, b;
        std::memcpy(&a, source + c.first, 4);
        std::memcpy(&b, source + c.second, 4);
        const uint64_t sum = Spread(a) * (256u - c.weight) + Spread(b) * c.weight;
        std::memcpy(out + 4 * x, &sum, 8);
    }
}

template <int N>
void InterpolateRow(const uint8_t* source, const std::vector<Column>& columns, uint16_t* out) {
    const size_t n = columns.size();
    for (size_t x = 0; x < n; ++x) {
        const Column& c = columns[x];
        const uint32_t wb = c.weight, wa = 256u - wb;
        for (int k = 0; k < N; ++k)
            out[N * x + k] = uint16_t(source[c.first + k] * wa + source[c.second + k] * wb);
    }
}

// The vertical step over one row of lanes.
__attribute__((target_clones("avx2", "default")))
void BlendRows(const uint16_t* top, const uint16_t* bottom, uint32_t weight, uint8_t* out, size_t lanes) {
    const uint32_t upper = 256u - weight;
    for (size_t i = 0; i < lanes; ++i)
        out[i] = uint8_t((top[i] * upper + bottom[i] * weight + 32768u) >> 16);
}

__attribute__((target_clones("avx2", "default")))
void RoundRow(const uint16_t* top, uint8_t* out, size_t lanes) {
    for (size_t i = 0; i < lanes; ++i)
        out[i] = uint8_t((top[i] + 128u) >> 8);
}

} // namespace

void TFastDIB::ResizeBilinear(const TFastDIB& source) {
    Check(source.Bpp() == m_bpp, "resized picture has the target's depth");
    if (IsEmpty())
        return;
    Check(!source.IsEmpty(), "resized picture is not empty");
    m_palette = source.m_palette;
    const int n = BytesPerPixel();
    const int sw = source.Width(), sh = source.Height();
    const int tw = m_width, th = m_height;
    if (sw == tw && sh == th) {
        Draw(source, 0, 0);
        return;
    }

    const int64_t stepX = StepFor(sw, tw);
    std::vector<Column> columns(tw);
    for (int x = 0; x < tw; ++x) {
        const int64_t p = x * stepX;
        const int ix = int(p >> 16);
        columns[x] = {uint32_t(ix * n), uint32_t(std::min(ix + 1, sw - 1) * n), uint16_t((p >> 8) & 0xFF)};
    }

    const size_t lanes = size_t(tw) * n;
    std::vector<uint16_t> rowA(lanes), rowB(lanes);
    uint16_t* top = rowA.data();
    uint16_t* bottom = rowB.data();
    int topRow = -1, bottomRow = -1;
    const auto interpolate = [&](int sy, uint16_t* out) {
        const uint8_t* s = source.ScanLine(sy);
        switch (n) {
        case 4: InterpolateRow4(s, columns, out); break;
        case 3: InterpolateRow<3>(s, columns, out); break;
        default: InterpolateRow<1>(s, columns, out); break;
        }
    };

    const int64_t stepY = StepFor(sh, th);
    for (int y = 0; y < th; ++y) {
        const int64_t p = y * stepY;
        const int iy = int(p >> 16);
        const int iy1 = std::min(iy + 1, sh - 1);
        const uint32_t wy = uint32_t((p >> 8) & 0xFF);
        if (topRow != iy) {
            if (bottomRow == iy) {
                std::swap(top, bottom);
                std::swap(topRow, bottomRow);
            } else {
                interpolate(iy, top);
                topRow = iy;
            }
        }
        if (wy == 0) {
            RoundRow(top, ScanLine(y), lanes);
            continue;
        }
        if (bottomRow != iy1) {
            interpolate(iy1, bottom);
            bottomRow = iy1;
        }
        BlendRows(top, bottom, wy, ScanLine(y), lanes);
    }
}
