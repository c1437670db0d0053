/*
 * Blends pictures row by row in whole-number arithmetic, either mixing one flat colour into a
 * 24-bit picture through a mask or laying a 32-bit picture over a 24-bit background. Both entry
 * points check depths and equal sizes first, because the row loops index every buffer by the
 * target's width with no bounds test of their own. In both, a weight of 255 keeps the picture
 * underneath and 0 replaces it.
 */
#include "VelFastTrans.h"

// (a x + (255 - a) y) / 255 never falls on a half (255 is odd), so the rounded
// quotient is (n + 127) / 255, which fits 16 bits; the compiler turns the
// division by the constant into a multiply and keeps the loops vectorised.

namespace {

__attribute__((target_clones("avx2", "default")))
void BlendRowThroughMask(uint8_t* target, const uint8_t* mask, const uint8_t* colour, int width) {
    for (int x = 0; x < width; ++x) {
        const uint16_t m = mask[3 * x + 2];
        for (int c = 0; c < 3; ++c) {
            // The largest sum is 255 x 255 + 127 = 65152, so 16 bits hold it. With m = 100, target
            // 200 and colour 50, n = 27877 and the result is 109.
            const uint16_t n = uint16_t(m * target[3 * x + c] + (255 - m) * colour[c] + 127);
            target[3 * x + c] = uint8_t(n / 255);
        }
    }
}

__attribute__((target_clones("avx2", "default")))
void BlendRowOver(uint8_t* target, const uint8_t* background, const uint8_t* picture, int width) {
    for (int x = 0; x < width; ++x) {
        // The fourth byte counts as transparency, not opacity: 255 shows only the background.
        const uint16_t t = picture[4 * x + 3];
        for (int c = 0; c < 3; ++c) {
            const uint16_t n = uint16_t(t * background[3 * x + c] + (255 - t) * picture[4 * x + c] + 127);
            target[3 * x + c] = uint8_t(n / 255);
        }
    }
}

} // namespace

void BlendColorThroughMask(TFastDIB& target, const TFastDIB& mask, TColor color) {
    Check(target.Bpp() == 24 && mask.Bpp() == 24, "blended pictures have 24 bits");
    Check(target.Size() == mask.Size(), "mask has the target's size");
    const TColor rgb = ColorToRGB(color);
    // Blue first, to match the byte order of the pixels.
    const uint8_t colour[3] = {uint8_t(GetBValue(rgb)), uint8_t(GetGValue(rgb)), uint8_t(GetRValue(rgb))};
    for (int y = 0; y < target.Height(); ++y)
        BlendRowThroughMask(target.ScanLine(y), mask.ScanLine(y), colour, target.Width());
}

void BlendDibOverDib(TFastDIB& target, const TFastDIB& background, const TFastDIB& picture) {
    Check(target.Bpp() == 24 && background.Bpp() == 24 && picture.Bpp() == 32, "blended pictures have 24, 24 and 32 bits");
    Check(target.Size() == background.Size() && target.Size() == picture.Size(), "blended pictures have one size");
    for (int y = 0; y < target.Height(); ++y)
        BlendRowOver(target.ScanLine(y), background.ScanLine(y), picture.ScanLine(y), target.Width());
}
