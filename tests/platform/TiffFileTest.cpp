#include "platform/codecs/TiffFile.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>
#include <tiffio.h>

TEST(TiffFile, WritesRgbAtTheResolutionGiven) {
    TestFolder folder;
    TFastDIB picture(5, 3, 32);
    picture.FillColor(RGBColor(10, 20, 30));
    picture.PixelAt(4, 2)[2] = 250;  // bottom-right red
    picture.SetTransparency(255);    // dropped
    const QString path = folder.file("card.tif");
    SaveTiffFile(picture, path, 600);

    TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), "r");
    ASSERT_NE(tiff, nullptr);
    uint32_t w = 0, h = 0;
    uint16_t samples = 0, unit = 0, compression = 0;
    float xres = 0, yres = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &h);
    TIFFGetField(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &xres);
    TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &yres);
    TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compression);
    EXPECT_EQ(w, 5u);
    EXPECT_EQ(h, 3u);
    EXPECT_EQ(samples, 3);
    EXPECT_EQ(unit, RESUNIT_INCH);
    EXPECT_EQ(xres, 600.f);
    EXPECT_EQ(yres, 600.f);
    EXPECT_EQ(compression, COMPRESSION_LZW);
    std::vector<uint32_t> raster(15);
    ASSERT_EQ(TIFFReadRGBAImageOriented(tiff, 5, 3, raster.data(), ORIENTATION_TOPLEFT, 0), 1);
    TIFFClose(tiff);
    EXPECT_EQ(TIFFGetR(raster[0]), 10u);
    EXPECT_EQ(TIFFGetG(raster[0]), 20u);
    EXPECT_EQ(TIFFGetB(raster[0]), 30u);
    EXPECT_EQ(TIFFGetA(raster[0]), 255u);
    EXPECT_EQ(TIFFGetR(raster[14]), 250u);

    EXPECT_THROW(WriteTiff(TFastDIB(), 300), EInvalidGraphic);
    EXPECT_THROW(SaveTiffFile(picture, folder.file("no/such/folder/x.tif"), 300), EFOpenError);
}
