/*
 * Checks the two blending routines channel by channel against one plain formula, Blend, on random
 * pictures with fixed seeds. Both weigh what lies below by a byte: the transparency of the picture
 * on top, or the red channel of a mask. At 255 the lower picture stays, at 0 it is replaced. Bad
 * sizes or depths must throw EAssertionFailed.
 */
#include "foundation/pictures/VelFastTrans.h"

#include "platform/CpuPath.h"
#include "tests/support/RandomPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// The weight a belongs to x: with a = 128, x = 100 and y = 50 the sum is 12800 + 6350 = 19150, and
// 19150 / 255 = 75.1 gives 75.
int Blend(int a, int x, int y) {  // Round((a x + (255 - a) y) / 255), halves to even
    return int(std::nearbyint((a * x + (255 - a) * y) / 255.0));
}

void CheckDibOverDib() {
    const int w = 67, h = 5;  // odd widths cross the vector steps
    const TFastDIB background = RandomPicture(w, h, 24, 1);
    TFastDIB picture = RandomPicture(w, h, 32, 2);
    // Random bytes might miss both ends of the range, so full cover, full transparency and a
    // middle value are set by hand.
    picture.PixelAt(0, 0)[3] = 0;
    picture.PixelAt(1, 0)[3] = 255;
    picture.PixelAt(2, 0)[3] = 128;
    TFastDIB target(w, h, 24);
    BlendDibOverDib(target, background, picture);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(target.PixelAt(x, y)[c],
                          Blend(picture.PixelAt(x, y)[3], background.PixelAt(x, y)[c], picture.PixelAt(x, y)[c]))
                    << x << "," << y << " channel " << c;
    EXPECT_EQ(target.PixelAt(0, 0)[1], picture.PixelAt(0, 0)[1]);
    EXPECT_EQ(target.PixelAt(1, 0)[1], background.PixelAt(1, 0)[1]);

    // The background may be the target itself.
    TFastDIB inPlace = background.Clone();
    BlendDibOverDib(inPlace, inPlace, picture);
    EXPECT_TRUE(inPlace.SamePixels(target));
    EXPECT_THROW(BlendDibOverDib(target, TFastDIB(w, h + 1, 24), picture), EAssertionFailed);
    // The picture on top must have 32 bits, since its fourth byte is the weight.
    EXPECT_THROW(BlendDibOverDib(target, background, background), EAssertionFailed);
}

} // namespace

TEST(Blend, DibOverDibWeighsBackgroundByTransparency) {
    for (const CpuPath path : {CpuPath::Plain, CpuPath::Avx2}) {
        if (path > WidestCpuPath())
            continue;
        SCOPED_TRACE(int(path));
        LimitCpuPath(path);
        // A failed ASSERT in the helper returns from the helper only, so the limit is still put
        // back after the loop.
        CheckDibOverDib();
    }
    LimitCpuPath(CpuPath::Avx512);
}

TEST(Blend, ColorThroughMaskKeepsWhiteAndPaintsBlack) {
    const int w = 45, h = 4;
    TFastDIB target = RandomPicture(w, h, 24, 3);
    const TFastDIB original = target.Clone();
    TFastDIB mask = RandomPicture(w, h, 24, 4);
    mask.PixelAt(0, 0)[2] = 255;
    mask.PixelAt(1, 0)[2] = 0;
    const TColor colour = RGBColor(200, 100, 7);
    BlendColorThroughMask(target, mask, colour);
    // Pixels are stored blue first, so the colour's parts are listed in reverse.
    const int k[3] = {7, 100, 200};  // blue, green, red
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(target.PixelAt(x, y)[c], Blend(mask.PixelAt(x, y)[2], original.PixelAt(x, y)[c], k[c]));
    EXPECT_EQ(target.PixelAt(0, 0)[0], original.PixelAt(0, 0)[0]);
    EXPECT_EQ(target.PixelAt(1, 0)[2], 200);
    EXPECT_THROW(BlendColorThroughMask(target, TFastDIB(w, h, 32), colour), EAssertionFailed);
}
