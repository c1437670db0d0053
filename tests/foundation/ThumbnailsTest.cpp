/*
 * Checks how pictures are shrunk into a box for thumbnails. FittedSize() works out the target
 * size, and the two fitting functions are expected to return a 24-bit bitmap of that size, one
 * picking nearest pixels and the other stretching smoothly. Pictures that already fit keep their
 * size, and empty ones give empty results.
 */
#include "foundation/pictures/lib_Thumbnails.h"

#include <gtest/gtest.h>

TEST(Thumbnails, FittedSizeKeepsTheAspectAndNeverEnlarges) {
    struct Case { int gw, gh, w, h; TSize fitted; };
    // 300x200 in a 100x100 box scales by a third, and 66.7 rounds to 67. 1000x1 would shrink to a
    // height of 0.01, which is raised to 1; only an empty graphic gives 0x0.
    for (const Case c : {Case{400, 100, 200, 200, {200, 50}}, {100, 50, 200, 200, {100, 50}},
                         {100, 400, 200, 200, {50, 200}}, {300, 200, 100, 100, {100, 67}},
                         {200, 300, 100, 100, {67, 100}}, {1000, 1, 10, 10, {10, 1}},
                         {50, 50, 0, 0, {1, 1}}, {0, 50, 10, 10, {0, 0}}, {50, 0, 10, 10, {0, 0}}})
        EXPECT_EQ(FittedSize(c.gw, c.gh, c.w, c.h), c.fitted) << c.gw << "x" << c.gh << " in " << c.w << "x" << c.h;
}

TEST(Thumbnails, FitDibSamplesNearestPixelsIntoTwentyFourBits) {
    TFastDIB picture(4, 2, 32);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            picture.PixelAt(x, y)[0] = uint8_t(10 * y + x + 1);
    picture.SetTransparency(255);
    const TFastDIB fitted = FitDibToBitmap(picture, 2, 2);
    ASSERT_EQ(fitted.Size(), (TSize{2, 1}));
    EXPECT_EQ(fitted.Bpp(), 24);
    // Each pixel's value names its source: 10 * 1 + 1 + 1 = 12 for column 1 of row 1, and 14 for
    // column 3.
    EXPECT_EQ(fitted.PixelAt(0, 0)[0], 12);  // the centres of source columns 1 and 3, row 1
    EXPECT_EQ(fitted.PixelAt(1, 0)[0], 14);
    // The box is larger than the picture, so only the depth may change.
    EXPECT_TRUE(FitDibToBitmap(picture, 10, 10).SamePixels(picture.ConvertedTo(24)));
    EXPECT_TRUE(FitDibToBitmap(TFastDIB(), 10, 10).IsEmpty());
    EXPECT_TRUE(FitDibToBitmap(TFastDIB(0, 5, 24), 10, 10).IsEmpty());
}

TEST(Thumbnails, FitGraphicStretchesSmoothlyAndWhiteBitmapsAreWhite) {
    TFastDIB graphic(400, 100, 24);
    graphic.FillColor(RGBColor(10, 200, 30));
    const TFastDIB fitted = FitGraphicToBitmap(graphic, 200, 200);
    ASSERT_EQ(fitted.Size(), (TSize{200, 50}));
    EXPECT_EQ(fitted.Bpp(), 24);
    // Blending pixels of one colour must give that colour again, so green stays 200.
    EXPECT_EQ(fitted.PixelAt(100, 25)[1], 200);
    EXPECT_TRUE(FitGraphicToBitmap(graphic, 400, 100).SamePixels(graphic));
    EXPECT_TRUE(FitGraphicToBitmap(TFastDIB(), 20, 20).IsEmpty());

    const TFastDIB white = CreateWhiteBitmap(3, 2);
    EXPECT_EQ(white.Size(), (TSize{3, 2}));
    EXPECT_EQ(white.PixelAt(2, 1)[0], 255);
    EXPECT_EQ(white.PixelAt(2, 1)[2], 255);
}
