/*
 * Checks the TIFF writer in two ways. The first test saves a small picture and reads tags and
 * pixels back through libtiff, then tries an empty picture and an unwritable path. The second
 * compares the writer's bytes with a reference file that libtiff writes scanline by scanline, for
 * several picture sizes and several splits over the workers. The reference must therefore set the
 * same tags and default strip height as the writer, and a change to either side has to be matched
 * in the other.
 */
#include "platform/codecs/TiffFile.h"

#include "platform/Workers.h"
#include "tests/support/TestFolder.h"

#include <QFile>
#include <gtest/gtest.h>
#include <tiffio.h>

#include <random>
#include <vector>

TEST(TiffFile, WritesRgbAtTheResolutionGiven) {
    TestFolder folder;
    TFastDIB picture(5, 3, 32);
    picture.FillColor(RGBColor(10, 20, 30));
    // Pixels are stored blue, green, red, so index 2 is red. Marking one corner makes a flipped or
    // mirrored picture show up.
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
    // The raster holds 5 x 3 = 15 pixels. With the top-left orientation asked for, row 0 comes
    // first and the marked pixel (4, 2) lands at 2 * 5 + 4 = 14; libtiff's default would put the
    // bottom row first.
    ASSERT_EQ(TIFFReadRGBAImageOriented(tiff, 5, 3, raster.data(), ORIENTATION_TOPLEFT, 0), 1);
    TIFFClose(tiff);
    EXPECT_EQ(TIFFGetR(raster[0]), 10u);
    EXPECT_EQ(TIFFGetG(raster[0]), 20u);
    EXPECT_EQ(TIFFGetB(raster[0]), 30u);
    // The file has three samples and no alpha, so libtiff fills in full opacity.
    EXPECT_EQ(TIFFGetA(raster[0]), 255u);
    EXPECT_EQ(TIFFGetR(raster[14]), 250u);

    EXPECT_THROW(WriteTiff(TFastDIB(), 300), EInvalidGraphic);
    EXPECT_THROW(SaveTiffFile(picture, folder.file("no/such/folder/x.tif"), 300), EFOpenError);
}

namespace {

// A TIFF written in one piece, scanline by scanline, with the tags WriteTiff
// sets: the file the print shop got before the strips were encoded apart.
QByteArray WrittenInOnePiece(const TFastDIB& picture, int pixelsPerInch) {
    TestFolder folder;
    const QString path = folder.file("one-piece.tif");
    TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), "w");
    const int w = picture.Width(), h = picture.Height();
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(w));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(h));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // The predictor belongs to the LZW codec, so libtiff knows this tag only once the compression
    // is set.
    TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    // The default height is worked out from the bytes of a row, so width, samples and bits must be
    // set before. At libtiff's usual 8192 bytes a strip, a picture 30 pixels wide has 90 bytes a
    // row and 91 rows a strip; 1000 rows then make ten full strips and a last one of 90.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, float(pixelsPerInch));
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, float(pixelsPerInch));
    std::vector<uint8_t> row(size_t(w) * 3);
    for (int y = 0; y < h; ++y) {
        const uint8_t* s = picture.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            // Swaps blue and red, as TIFF wants red first. The step of three bytes means that the
            // picture must have 24 bits a pixel.
            row[3 * size_t(x)] = s[3 * x + 2];
            row[3 * size_t(x) + 1] = s[3 * x + 1];
            row[3 * size_t(x) + 2] = s[3 * x];
        }
        // Rows go in from top to bottom, because a compressed strip can only be written in
        // sequence.
        TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0);
    }
    // Closing writes out the last strip and the tag directory, so it has to come before the file
    // is read back.
    TIFFClose(tiff);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Noise over gradients, so that the codes of every strip differ.
TFastDIB Noisy(int w, int h) {
    TFastDIB picture(w, h, 24);
    // The fixed seed gives the same picture on every run, so a mismatch can be reproduced.
    std::mt19937 random(3);
    for (int y = 0; y < h; ++y) {
        uint8_t* p = picture.ScanLine(y);
        for (int x = 0; x < w * 3; ++x)
            p[x] = uint8_t((x + y) / 4 + random() % 7);
    }
    return picture;
}

} // namespace

TEST(TiffFile, StripsEncodedApartMakeTheFileOfOnePiece) {
    // One strip, many strips of one row, and strips of several rows with a
    // short last one; split over the workers in several ways.
    for (const QSize size : {QSize(1, 1), QSize(700, 301), QSize(1000, 97), QSize(30, 1000)}) {
        const TFastDIB picture = Noisy(size.width(), size.height());
        const QByteArray expected = WrittenInOnePiece(picture, 300);
        for (const int stripes : {1, 3, 8}) {
            const Workers::ScopedStripeCount split(stripes);
            // Whole files are compared, so the order of the strips, their offsets and the tags
            // must match as well as the pixels.
            EXPECT_EQ(WriteTiff(picture, 300), expected) << size.width() << " x " << size.height() << ", " << stripes;
        }
    }
}
