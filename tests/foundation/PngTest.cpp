/*
 * Converts pictures between TPngImage and TFastDIB, in memory and through files, and compares the
 * bytes. The two sides disagree on the fourth byte: alpha in the PNG, transparency in the DIB,
 * where 0 is opaque. Failing loads and saves must raise.
 */
#include "foundation/pictures/VelPNG.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <random>

TEST(Png, APngWithoutHeaderIsAWhiteOpaqueSquare) {
    TFastDIB dib;
    PngToDib(TPngImage(), dib);
    ASSERT_EQ(dib.Size(), (TSize{128, 128}));
    ASSERT_EQ(dib.Bpp(), 32);
    for (const auto& [x, y] : {std::pair{0, 0}, {127, 127}, {64, 3}}) {
        const uint8_t* p = dib.PixelAt(x, y);
        EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{255, 255, 255, 0}));
    }
}

TEST(Png, TransparencyIsTheInverseOfAlphaBothWays) {
    TPngImage png;
    png.SetSize(2, 1);
    // Fourth bytes turn into 255 minus themselves: 128 becomes 127 and 255 becomes 0. Colour bytes
    // keep their places.
    const uint8_t bytes[8] = {1, 2, 3, 128, 4, 5, 6, 255};
    std::copy(bytes, bytes + 8, png.Row(0));
    TFastDIB dib;
    PngToDib(png, dib);
    EXPECT_EQ(dib.PixelAt(0, 0)[3], 127);
    EXPECT_EQ(dib.PixelAt(1, 0)[3], 0);
    EXPECT_EQ(dib.PixelAt(1, 0)[2], 6);

    TPngImage back;
    DibToPng(dib, back);
    EXPECT_EQ(std::memcmp(back.Row(0), bytes, 8), 0);
    TFastDIB colour(1, 1, 24);  // no transparency byte: opaque
    DibToPng(colour, back);
    EXPECT_EQ(back.Row(0)[3], 255);
}

TEST(Png, SavedPicturesReadBackWithTheSameFourBytes) {
    TestFolder folder;
    TFastDIB picture(13, 9, 32);
    // A fixed seed gives the same bytes on each run.
    std::mt19937 random(3);
    for (int y = 0; y < 9; ++y)
        for (int i = 0; i < 13 * 4; ++i)
            picture.ScanLine(y)[i] = uint8_t(random());
    SavePngFile(picture, folder.file("p.png"));
    TFastDIB back;
    LoadPngFile(back, folder.file("p.png"));
    EXPECT_TRUE(back.SamePixels(picture));

    // A damaged file raises and leaves the picture as it was.
    const QByteArray file = folder.read("p.png");
    // The closing IEND chunk takes 12 bytes, so cutting 30 also damages what stands before it.
    EXPECT_THROW(LoadPngFile(back, folder.write("cut.png", file.left(file.size() - 30))), EInvalidGraphic);
    EXPECT_TRUE(back.SamePixels(picture));
    EXPECT_THROW(SavePngFile(picture, folder.file("missing/folder/p.png")), EFOpenError);
}
