// Bilinear resampling of bitmaps (see TFastDIB::ResizeBilinear for the rule).
//
// The result of the rule is computed in two exact steps: every needed source
// row is first interpolated horizontally into sums h = a (256 - wx) + b wx (at
// most 255 x 256), then two such rows are blended vertically with
// (h0 (256 - wy) + h1 wy + 32768) >> 16. Horizontal rows are kept while
// consecutive target rows read the same source rows.
//
// The sums are stored less 32768, as signed 16-bit values, so that the vector
// forms can weigh a pair of them with one multiply-add instruction; the bias
// comes back as 32768 x 256 in the vertical step.

#include "Bitmap.h"
#include "CpuPath.h"
#include "Workers.h"

#include <cstring>
#include <immintrin.h>
#include <vector>

namespace {

constexpr int Bias = 32768;

// Target rows a stripe of the worker threads takes at least.
constexpr int kMinStripeRows = 16;

struct Columns {
    std::vector<uint32_t> first;   // byte offset of the left source pixel
    std::vector<uint32_t> second;  // byte offset of the right source pixel
    std::vector<uint16_t> weight;  // wx, 0..255
    // For the vector form of 4-byte pixels: per group of four target pixels
    // the weight pairs (256 - wx, wx) of pixels 0, 2, 1, 3, each four times.
    std::vector<int32_t> pairs;
};

// 16.16 position of target index i: i x step, step = (source - 1) x 65536 / target.
int64_t StepFor(int sourceSize, int targetSize) {
    return (int64_t(sourceSize - 1) << 16) / targetSize;
}

// The four bytes of a pixel spread into four 16-bit lanes of one 64-bit word,
// so that one multiply weighs all of them (255 x 256 never carries over).
inline uint64_t Spread(uint32_t pixel) {
    uint64_t t = (uint64_t(pixel & 0xFFFF0000u) << 16) | (pixel & 0xFFFFu);
    return (t | (t << 8)) & 0x00FF00FF00FF00FFull;
}

void InterpolateRow4(const uint8_t* source, const Columns& columns, size_t from, int16_t* out) {
    const size_t n = columns.first.size();
    for (size_t x = from; x < n; ++x) {
        uint32_t a, b;
        std::memcpy(&a, source + columns.first[x], 4);
        std::memcpy(&b, source + columns.second[x], 4);
        const uint32_t wb = columns.weight[x];
        const uint64_t sum = (Spread(a) * (256u - wb) + Spread(b) * wb) ^ 0x8000800080008000ull;
        std::memcpy(out + 4 * x, &sum, 8);
    }
}

template <int N>
void InterpolateRow(const uint8_t* source, const Columns& columns, int16_t* out) {
    const size_t n = columns.first.size();
    for (size_t x = 0; x < n; ++x) {
        const uint32_t wb = columns.weight[x], wa = 256u - wb;
        const uint8_t* a = source + columns.first[x];
        const uint8_t* b = source + columns.second[x];
        for (int k = 0; k < N; ++k)
            out[N * x + k] = int16_t(int(a[k] * wa + b[k] * wb) - Bias);
    }
}

void BlendRowsPlain(const int16_t* top, const int16_t* bottom, uint32_t weight, uint8_t* out, size_t from,
                    size_t lanes) {
    const uint32_t upper = 256u - weight;
    for (size_t i = from; i < lanes; ++i)
        out[i] = uint8_t((uint32_t(top[i] + Bias) * upper + uint32_t(bottom[i] + Bias) * weight + 32768u) >> 16);
}

// Four target pixels a step: the two source pixels of each are one 8-byte load
// (the right one follows the left one when the source is at least 2 wide).
__attribute__((target("avx2"))) void InterpolateRow4Avx2(const uint8_t* source, const Columns& columns,
                                                            int16_t* out) {
    const size_t n = columns.first.size();
    const size_t whole = n / 4 * 4;
    // Pixel bytes a0..a3 b0..b3 into 16-bit pairs (a_c, b_c): first and second pixel of a lane.
    const __m256i firstPixel = _mm256_setr_epi8(0, -1, 4, -1, 1, -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1, 0, -1, 4, -1,
                                                1, -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1);
    const __m256i secondPixel = _mm256_setr_epi8(8, -1, 12, -1, 9, -1, 13, -1, 10, -1, 14, -1, 11, -1, 15, -1, 8,
                                                 -1, 12, -1, 9, -1, 13, -1, 10, -1, 14, -1, 11, -1, 15, -1);
    const __m256i bias = _mm256_set1_epi32(Bias);
    const uint32_t* first = columns.first.data();
    const __m256i* pairs = reinterpret_cast<const __m256i*>(columns.pairs.data());
    for (size_t x = 0; x < whole; x += 4, pairs += 2) {
        const auto load = [source](uint32_t offset) {
            return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + offset));
        };
        const __m128i p01 = _mm_unpacklo_epi64(load(first[x]), load(first[x + 1]));
        const __m128i p23 = _mm_unpacklo_epi64(load(first[x + 2]), load(first[x + 3]));
        const __m256i data = _mm256_inserti128_si256(_mm256_castsi128_si256(p01), p23, 1);
        const __m256i even = _mm256_madd_epi16(_mm256_shuffle_epi8(data, firstPixel), _mm256_loadu_si256(pairs));
        const __m256i odd = _mm256_madd_epi16(_mm256_shuffle_epi8(data, secondPixel), _mm256_loadu_si256(pairs + 1));
        // Pixels 0 and 2 with 1 and 3: the pack restores the order 0, 1, 2, 3.
        const __m256i sums = _mm256_packs_epi32(_mm256_sub_epi32(even, bias), _mm256_sub_epi32(odd, bias));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * x), sums);
    }
    InterpolateRow4(source, columns, whole, out);
}

__attribute__((target("avx2"))) void BlendRowsAvx2(const int16_t* top, const int16_t* bottom, uint32_t weight,
                                                      uint8_t* out, size_t lanes) {
    const size_t whole = lanes / 32 * 32;
    const __m256i pair = _mm256_set1_epi32(int((weight << 16) | (256u - weight)));
    // The two biases times (256 - wy) + wy = 256, plus the rounding half.
    const __m256i offset = _mm256_set1_epi32(Bias * 256 + 32768);
    for (size_t i = 0; i < whole; i += 32) {
        __m256i halves[2];
        for (int k = 0; k < 2; ++k) {
            const __m256i h0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + i + 16 * k));
            const __m256i h1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + i + 16 * k));
            const __m256i low = _mm256_madd_epi16(_mm256_unpacklo_epi16(h0, h1), pair);
            const __m256i high = _mm256_madd_epi16(_mm256_unpackhi_epi16(h0, h1), pair);
            halves[k] = _mm256_packus_epi32(_mm256_srli_epi32(_mm256_add_epi32(low, offset), 16),
                                            _mm256_srli_epi32(_mm256_add_epi32(high, offset), 16));
        }
        const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(halves[0], halves[1]), 0xD8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), bytes);
    }
    BlendRowsPlain(top, bottom, weight, out, whole, lanes);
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
    const bool vector = CurrentCpuPath() >= CpuPath::Avx2;

    Columns columns;
    columns.first.resize(size_t(tw));
    columns.second.resize(size_t(tw));
    columns.weight.resize(size_t(tw));
    const int64_t stepX = StepFor(sw, tw);
    for (int x = 0; x < tw; ++x) {
        const int64_t p = x * stepX;
        const int ix = int(p >> 16);
        columns.first[size_t(x)] = uint32_t(ix * n);
        columns.second[size_t(x)] = uint32_t(std::min(ix + 1, sw - 1) * n);
        columns.weight[size_t(x)] = uint16_t((p >> 8) & 0xFF);
    }
    const bool vectorRows = vector && n == 4 && sw >= 2;
    if (vectorRows) {
        columns.pairs.reserve(size_t(tw) * 4);
        for (int x = 0; x + 4 <= tw; x += 4)
            for (const int k : {0, 2, 1, 3}) {
                const int32_t w = columns.weight[size_t(x + k)];
                columns.pairs.insert(columns.pairs.end(), 4, (w << 16) | (256 - w));
            }
    }

    const size_t lanes = size_t(tw) * n;
    const int64_t stepY = StepFor(sh, th);
    // Target rows depend only on their source rows: stripes of them run on the
    // worker threads, each keeping its own pair of interpolated rows.
    Workers::forStripes(th, kMinStripeRows, tw, [&](int firstRow, int lastRow) {
        std::vector<int16_t> rowA(lanes), rowB(lanes);
        int16_t* top = rowA.data();
        int16_t* bottom = rowB.data();
        int topRow = -1, bottomRow = -1;
        const auto interpolate = [&](int sy, int16_t* out) {
            const uint8_t* s = source.ScanLine(sy);
            if (vectorRows)
                InterpolateRow4Avx2(s, columns, out);
            else if (n == 4)
                InterpolateRow4(s, columns, 0, out);
            else if (n == 3)
                InterpolateRow<3>(s, columns, out);
            else
                InterpolateRow<1>(s, columns, out);
        };
        for (int y = firstRow; y < lastRow; ++y) {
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
            // Without a vertical weight the lower row does not count.
            const int16_t* lower = top;
            if (wy != 0) {
                if (bottomRow != iy1) {
                    interpolate(iy1, bottom);
                    bottomRow = iy1;
                }
                lower = bottom;
            }
            if (vector)
                BlendRowsAvx2(top, lower, wy, ScanLine(y), lanes);
            else
                BlendRowsPlain(top, lower, wy, ScanLine(y), 0, lanes);
        }
    });
}
