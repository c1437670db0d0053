#include "PictureTestSupport.h"
#include "model/pictures/PictureLoading.h"

#include "platform/codecs/BmpFile.h"
#include "platform/codecs/JpegFile.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kGreyFallback = 0x00808080;

// A 2 x 1 GIF whose second colour (blue) is the transparent one the file
// declares, while its bottom-left pixel is red.
QByteArray TwoPixelGif() {
    return QByteArray::fromHex("474946383961"       // GIF89a
                               "020001008000 00"    // 2 x 1, a table of 2 colours
                               "ff0000 0000ff"      // red, blue
                               "21f904 01 0000 01 00" // transparent index 1
                               "2c 0000 0000 0200 0100 00"
                               "02 02 440a 00"      // LZW: clear, 0, 1, end
                               "3b");
}

// A 2 x 1 top-down TGA of 32 bits: an opaque red pixel and a half-transparent
// blue one (alpha 64).
QByteArray TwoPixelTga() {
    return QByteArray::fromHex("000002 0000000000 00000000 0200 0100 20 28"
                               "0000ffff ff000040");
}

} // namespace

TEST(PictureLoading, EachKindOfFileGivesItsTransparency) {
    TestFolder folder;
    const TFastDIB picture = Dib(2, 1, {0x00FF0000, 0x7F0000FF}); // opaque red, blue with alpha 128
    SavePngFile(picture, folder.file("a.png"));
    SaveBmpFile(picture, folder.file("a.bmp"));
    SaveFdibFile(picture, folder.file("a32.fdib"));
    SaveFdibFile(picture.ConvertedTo(24), folder.file("a24.fdib"));
    folder.write("a.gif", TwoPixelGif());
    folder.write("a.tga", TwoPixelTga());

    struct Case {
        const char* file;
        std::vector<uint32_t> pixels;
    };
    const std::vector<Case> cases = {
        {"a.png", {0x00FF0000, 0x7F0000FF}},  // alpha 128 is transparency 127
        {"a.bmp", {0x00FF0000, 0x000000FF}},  // opaque
        {"a32.fdib", {0x00FF0000, 0x7F0000FF}},
        {"a24.fdib", {0x00FF0000, 0x000000FF}},
        {"a.gif", {0x00FF0000, 0xFFFFFFFF}},  // the declared colour, not the bottom-left one
        {"a.tga", {0x00FF0000, 0xBF0000FF}},
    };
    for (const Case& c : cases) {
        TFastDIB target;
        LoadPictureBitmap(folder.file(c.file), target);
        EXPECT_EQ(target.Bpp(), 32) << c.file;
        EXPECT_EQ(Pixels(target), c.pixels) << c.file;
    }
}

TEST(PictureLoading, JpegIsChosenByItsThreeLetterExtensionInAnyCase) {
    TestFolder folder;
    SaveJpegFile(Solid(8, 4, 0x00204060), folder.file("photo.JPG"), 95);
    QFile::copy(folder.file("photo.JPG"), folder.file("photo.jpeg"));

    TFastDIB jpeg;
    LoadPictureBitmap(folder.file("photo.JPG"), jpeg);
    EXPECT_EQ(jpeg.Size(), (TSize{8, 4}));
    for (uint32_t pixel : Pixels(jpeg))
        EXPECT_EQ(pixel >> 24, 0u); // opaque

    for (const char* other : {"photo.jpeg", "missing.png"}) {
        TFastDIB target(5, 5, 32);
        LoadPictureBitmap(folder.file(other), target);
        EXPECT_EQ(Pixels(target), std::vector<uint32_t>{kGreyFallback}) << other;
    }
}

TEST(PictureLoading, ADamagedFileRaisesAndLeavesTheTargetAsItWas) {
    TestFolder folder;
    folder.write("bad.png", "\x89PNG not really");
    TFastDIB picture = Solid(2, 2, 0x00123456);
    EXPECT_ANY_THROW(LoadPictureBitmap(folder.file("bad.png"), picture));
    EXPECT_EQ(Pixels(picture), std::vector<uint32_t>(4, 0x00123456));

    TFastDIB form = Grey(1, 1, {7});
    EXPECT_ANY_THROW(LoadFormBitmap(folder.file("bad.png"), form));
    EXPECT_EQ(Bytes(form), std::vector<int>{7});
}

TEST(PictureLoading, AFormIsTheGreyOfItsColorsWhateverItsAlpha) {
    TestFolder folder;
    // Grey 90 fully transparent, white, and red (grey 85).
    SavePngFile(Dib(3, 1, {0xFF5A5A5A, 0x00FFFFFF, 0x00FF0000}), folder.file("form.png"));
    folder.write("form.gif", TwoPixelGif());
    TFastDIB form;
    LoadFormBitmap(folder.file("form.png"), form);
    EXPECT_EQ(form.Bpp(), 8);
    EXPECT_EQ(Bytes(form), (std::vector<int>{90, 255, 85}));
    // A GIF's transparent pixels read as white: hidden.
    LoadFormBitmap(folder.file("form.gif"), form);
    EXPECT_EQ(Bytes(form), (std::vector<int>{85, 255}));

    for (const char* other : {"missing.png", "form.jpeg"}) {
        TFastDIB unchanged = Grey(1, 1, {3});
        LoadFormBitmap(folder.file(other), unchanged);
        EXPECT_EQ(Bytes(unchanged), std::vector<int>{3}) << other;
    }
}

TEST(PictureLoading, TheNaturalSizeIsMeasuredAtTheScreenResolution) {
    TestFolder folder;
    SavePngFile(Solid(300, 150, 0), folder.file("wide.png"));
    folder.write("bad.png", "damaged");
    double w = 0, h = 0;
    GetPictureSizeMm(folder.file("wide.png"), w, h); // the tests' screen has 96 PPI
    EXPECT_DOUBLE_EQ(w, 79.375);
    EXPECT_DOUBLE_EQ(h, 39.6875);
    // What cannot be read measures as the default tile, a usable size.
    for (const char* other : {"bad.png", "missing.png", "wide.jpeg"}) {
        GetPictureSizeMm(folder.file(other), w, h);
        EXPECT_EQ(w, kUnreadablePictureSizeMm) << other;
        EXPECT_EQ(h, kUnreadablePictureSizeMm) << other;
    }
}
