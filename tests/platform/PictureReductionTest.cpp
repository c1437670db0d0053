// Decoding pictures reduced: the factor chosen for a size shown, the mean of
// each cell, and the JPEG and PNG readers reducing as they decode, pictures
// beyond the pixel budget included.

#include "platform/codecs/JpegFile.h"
#include "platform/codecs/PictureReduction.h"
#include "platform/codecs/PngImage.h"
#include "tests/support/CaseNames.h"
#include "tests/support/PictureFiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ReductionCase {
    const char* name;
    int width, height;
    TSize needed;
    int factor;
};

class ReductionFor_ : public testing::TestWithParam<ReductionCase> {};

TEST_P(ReductionFor_, KeepsAtLeastTheSizeNeededWithinTheBudget) {
    const ReductionCase& c = GetParam();
    EXPECT_EQ(ReductionFor(c.width, c.height, c.needed), c.factor);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReductionFor_,
                         testing::Values(
                             // 1500 x 1125 still covers 1181 x 874; 750 x 563 would not.
                             ReductionCase{"photo_108mp_at_600dpi", 12000, 9000, {1181, 874}, 8},
                             ReductionCase{"exactly_half", 4, 2, {2, 1}, 2},
                             ReductionCase{"rounded_up_sides_still_cover", 9, 9, {3, 3}, 4},
                             ReductionCase{"the_higher_side_decides", 1000, 100, {50, 50}, 2},
                             ReductionCase{"not_larger_than_needed", 100, 100, {100, 100}, 1},
                             ReductionCase{"smaller_than_needed", 100, 100, {400, 400}, 1},
                             ReductionCase{"own_size_beyond_the_budget", 12000, 9000, {12000, 9000}, 2},
                             ReductionCase{"largest_file_beyond_the_budget", 20000, 20000, {20000, 20000}, 4},
                             ReductionCase{"one_pixel", 20000, 100, {1, 1}, 16384}),
                         CaseNameFrom(&ReductionCase::name));

// Rows of 3 pixels of one byte each.
std::vector<uint8_t> Rows(std::initializer_list<uint8_t> bytes) {
    return bytes;
}

TEST(RowReducer, EachPixelIsTheMeanOfItsCellWhicheverWayTheRowsCome) {
    // 5 x 3 pixels by 2: cells of 2 x 2, 1 x 2, 2 x 1 and 1 x 1 at the edges.
    const std::vector<uint8_t> picture = Rows({0, 10, 20, 30, 40, //
                                               2, 12, 22, 32, 42, //
                                               100, 101, 200, 201, 7});
    for (const bool bottomUp : {false, true}) {
        std::vector<uint8_t> target(3 * 2, 0);
        TRowReducer reducer;
        reducer.Start(5, 3, 1, 2, target.data(), 3);
        for (int i = 0; i < 3; ++i) {
            const int y = bottomUp ? 2 - i : i;
            reducer.AddRow(y, picture.data() + 5 * y);
        }
        reducer.Finish();
        // (0+10+2+12)/4 = 6, (20+30+22+32)/4 = 26, (40+42)/2 = 41; (100+101)/2 rounds up.
        EXPECT_EQ(target, (std::vector<uint8_t>{6, 26, 41, 101, 201, 7})) << (bottomUp ? "bottom up" : "top down");
    }
}

TEST(RowReducer, APictureIsReducedByteByByteInItsDepth) {
    TFastDIB picture(4, 2, 32);
    for (int x = 0; x < 4; ++x) {
        uint8_t* top = picture.PixelAt(x, 0);
        uint8_t* bottom = picture.PixelAt(x, 1);
        top[0] = bottom[0] = 200; // blue
        top[3] = x < 2 ? 0 : 255; // transparency
        bottom[3] = 0;
    }
    const TFastDIB reduced = ReducedPicture(picture, 2);
    ASSERT_EQ(reduced.Size(), (TSize{2, 1}));
    EXPECT_EQ(reduced.Bpp(), 32);
    EXPECT_EQ(reduced.PixelAt(0, 0)[0], 200);
    EXPECT_EQ(reduced.PixelAt(0, 0)[3], 0);
    EXPECT_EQ(reduced.PixelAt(1, 0)[3], 128);
}

TFastDIB Quadrants(int w, int h) {
    TFastDIB picture(w, h, 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = picture.PixelAt(x, y);
            p[0] = x < w / 2 ? 220 : 20;
            p[1] = y < h / 2 ? 200 : 40;
            p[2] = 120;
        }
    return picture;
}

TEST(ReducedJpeg, TheDecoderAndTheReducerGiveTheReducedSizeAndColors) {
    const QByteArray jpeg = WriteJpeg(Quadrants(400, 300), 95);
    for (const int factor : {1, 2, 8, 16, 64}) {
        const TFastDIB picture = ReadJpegReduced(jpeg, factor);
        EXPECT_EQ(picture.Size(), ReducedSize(400, 300, factor)) << factor;
        const uint8_t* p = picture.PixelAt(picture.Width() / 4, picture.Height() / 4);
        EXPECT_NEAR(p[0], 220, 8) << factor;
        EXPECT_NEAR(p[1], 200, 8) << factor;
        EXPECT_NEAR(p[2], 120, 8) << factor;
    }
}

TEST(ReducedPng, RowsAreReducedAsTheyComeInterlacedOrNot) {
    const TFastDIB picture = Quadrants(40, 30);
    for (const bool interlaced : {false, true}) {
        TPngImage png;
        png.LoadReducedFromBytes(WritePngRows(40, 30, interlaced, &picture), 4);
        ASSERT_EQ(png.Width(), 10);
        ASSERT_EQ(png.Height(), 8);
        // The cells across the middle: rows 12 to 14 of green 200, row 15 of 40.
        EXPECT_EQ(png.Row(3)[1], 160) << interlaced;
        EXPECT_EQ(png.Row(0)[0], 220) << interlaced;
        EXPECT_EQ(png.Row(7)[0], 220) << interlaced;
        EXPECT_EQ(png.Row(7)[4 * 9], 20) << interlaced;
        EXPECT_EQ(png.Row(0)[3], 255) << interlaced; // opaque
    }
}

// 16000 x 16000 pixels, 256 megapixels, in a file of a few tens of kilobytes:
// decoded whole it is refused for the budget; reduced it is read row by row.
TEST(ReducedPng, APictureBeyondTheBudgetIsReadReducedNotRefused) {
    const QByteArray file = WritePngRows(16000, 16000, false);
    TPngImage png;
    EXPECT_THROW(png.LoadFromBytes(file), EInvalidGraphic);
    EXPECT_THROW(png.LoadReducedFromBytes(file, 1), EInvalidGraphic);
    png.LoadReducedFromBytes(file, 64);
    EXPECT_EQ(png.Width(), 250);
    EXPECT_EQ(png.Height(), 250);
    EXPECT_EQ(png.Row(100)[0], 0);
    EXPECT_EQ(png.Row(100)[3], 255);
    // Interlaced, the picture would have to be held whole first: refused.
    EXPECT_THROW(png.LoadReducedFromBytes(WritePngRows(16000, 16000, true), 64), EInvalidGraphic);
}

} // namespace
