#include "VelFastTrans.h"

#include "platform/CpuPath.h"

#include <immintrin.h>

// (a x + (255 - a) y) / 255 never falls on a half (255 is odd), so the rounded
// quotient is (n + 127) / 255, which fits 16 bits; the compiler turns the
// division by the constant into a multiply and keeps the loops vectorised.

namespace {

// The processor's best form is chosen when the program is loaded, by a
// resolver that runs before ThreadSanitizer's runtime is ready: a build with
// it keeps the default form.
#if defined(__SANITIZE_THREAD__)
#define BRINDLE_AVX2_CLONES
#else
#define BRINDLE_AVX2_CLONES __attribute__((target_clones("avx2", "default")))
#endif

BRINDLE_AVX2_CLONES
void BlendRowThroughMask(uint8_t* target, const uint8_t* mask, const uint8_t* colour, int width) {
    for (int x = 0; x < width; ++x) {
        const uint16_t m = mask[3 * x + 2];
        for (int c = 0; c < 3; ++c) {
            const uint16_t n = uint16_t(m * target[3 * x + c] + (255 - m) * colour[c] + 127);
            target[3 * x + c] = uint8_t(n / 255);
        }
    }
}

void BlendRowOver(uint8_t* target, const uint8_t* background, const uint8_t* picture, int from, int width) {
    for (int x = from; x < width; ++x) {
        const uint16_t t = picture[4 * x + 3];
        for (int c = 0; c < 3; ++c) {
            const uint16_t n = uint16_t(t * background[3 * x + c] + (255 - t) * picture[4 * x + c] + 127);
            target[3 * x + c] = uint8_t(n / 255);
        }
    }
}

// Eight pixels a step, in 16-bit lanes: the 24-bit background is spread to the
// picture's 4-byte layout, blended, and packed back to 3 bytes a pixel. n / 255
// is (n x 0x8081) >> 23, exact for every n below 65536.
__attribute__((target("avx2"))) void BlendRowOverAvx2(uint8_t* target, const uint8_t* background,
                                                         const uint8_t* picture, int width) {
    const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 0, 1, 2, -1, 3, 4,
                                            5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m256i spreadLanes = _mm256_setr_epi32(0, 1, 2, 2, 3, 4, 5, 5);
    const __m256i compact = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4, 5,
                                             6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    const __m256i compactLanes = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7);
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i half = _mm256_set1_epi16(127);
    const __m256i reciprocal = _mm256_set1_epi16(short(0x8081));
    const __m256i zero = _mm256_setzero_si256();
    int x = 0;
    // The background is read 32 bytes at a time: stay 8 bytes inside its row.
    for (; 3 * (x + 8) + 8 <= 3 * width; x += 8) {
        const __m256i pic = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(picture + 4 * x));
        const __m256i raw = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(background + 3 * x));
        const __m256i back = _mm256_shuffle_epi8(_mm256_permutevar8x32_epi32(raw, spreadLanes), spread);
        __m256i halves[2];
        for (int k = 0; k < 2; ++k) {
            const __m256i p = k ? _mm256_unpackhi_epi8(pic, zero) : _mm256_unpacklo_epi8(pic, zero);
            const __m256i b = k ? _mm256_unpackhi_epi8(back, zero) : _mm256_unpacklo_epi8(back, zero);
            const __m256i t = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(p, 0xFF), 0xFF);
            const __m256i n = _mm256_add_epi16(
                _mm256_add_epi16(_mm256_mullo_epi16(t, b), _mm256_mullo_epi16(_mm256_sub_epi16(full, t), p)), half);
            halves[k] = _mm256_srli_epi16(_mm256_mulhi_epu16(n, reciprocal), 7);
        }
        const __m256i bytes = _mm256_permutevar8x32_epi32(
            _mm256_shuffle_epi8(_mm256_packus_epi16(halves[0], halves[1]), compact), compactLanes);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + 3 * x), _mm256_castsi256_si128(bytes));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(target + 3 * x + 16), _mm256_extracti128_si256(bytes, 1));
    }
    BlendRowOver(target, background, picture, x, width);
}

} // namespace

void BlendColorThroughMask(TFastDIB& target, const TFastDIB& mask, TColor color) {
    Check(target.Bpp() == 24 && mask.Bpp() == 24, "blended pictures have 24 bits");
    Check(target.Size() == mask.Size(), "mask has the target's size");
    const TColor rgb = ColorToRGB(color);
    const uint8_t colour[3] = {uint8_t(GetBValue(rgb)), uint8_t(GetGValue(rgb)), uint8_t(GetRValue(rgb))};
    for (int y = 0; y < target.Height(); ++y)
        BlendRowThroughMask(target.ScanLine(y), mask.ScanLine(y), colour, target.Width());
}

void BlendDibOverDib(TFastDIB& target, const TFastDIB& background, const TFastDIB& picture) {
    Check(target.Bpp() == 24 && background.Bpp() == 24 && picture.Bpp() == 32, "blended pictures have 24, 24 and 32 bits");
    Check(target.Size() == background.Size() && target.Size() == picture.Size(), "blended pictures have one size");
    const bool vector = CurrentCpuPath() >= CpuPath::Avx2;
    for (int y = 0; y < target.Height(); ++y) {
        if (vector)
            BlendRowOverAvx2(target.ScanLine(y), background.ScanLine(y), picture.ScanLine(y), target.Width());
        else
            BlendRowOver(target.ScanLine(y), background.ScanLine(y), picture.ScanLine(y), 0, target.Width());
    }
}
