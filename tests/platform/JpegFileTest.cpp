/*
 * Exercises the JPEG reader and writer on pictures built in memory. Gradients go through a save
 * and a load and are compared within a tolerance, since JPEG is lossy. Other tests cut a good file
 * short or overwrite the size in its frame header, to see which damage still gives a picture and
 * which raises an error. CMYK input is made directly with libjpeg, and is read both whole and
 * reduced.
 */
#include "platform/codecs/JpegFile.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

// A smooth colour picture that JPEG keeps closely.
TFastDIB Gradient(int w, int h, int bpp) {
    TFastDIB dib(w, h, bpp);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = dib.PixelAt(x, y);
            // The ramps run across for byte 0 and down for byte 1, so a mirrored or transposed
            // picture differs clearly. With w = 40 the last column holds 39 * 255 / 40 = 248.
            p[0] = uint8_t(x * 255 / w);
            if (bpp > 8) {
                p[1] = uint8_t(y * 255 / h);
                p[2] = 128;
            }
        }
    return dib;
}

// Compares three bytes per pixel, so both pictures must be 24-bit and b at least as large as a.
int LargestDifference(const TFastDIB& a, const TFastDIB& b) {
    int most = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int i = 0; i < a.Width() * 3; ++i)
            most = std::max(most, std::abs(a.ScanLine(y)[i] - b.ScanLine(y)[i]));
    return most;
}

// The offset of the frame header's height field in a baseline JPEG.
qsizetype FrameSizeOffset(const QByteArray& jpeg) {
    // The marker (2 bytes), the segment length (2) and the sample precision (1) precede the
    // height, hence 5. The width follows two bytes after the height, and both are big-endian.
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    return sof < 0 ? -1 : sof + 5;
}

// A CMYK JPEG as prepress programs write it (inks stored inverted, with
// Adobe's marker): the left half without ink, the right half full cyan.
QByteArray CmykJpeg(int w, int h) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // libjpeg needs its error handler in place before the compressor is created, because creating
    // it can already report an error.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    // The size and colour space are set before jpeg_set_defaults, which derives the file's colour
    // space and the Adobe marker from in_color_space.
    info.image_width = JDIMENSION(w);
    info.image_height = JDIMENSION(h);
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    // Inverted inks make 255 mean no ink, so a row of 255 is bare paper. The same row is written
    // for each scanline.
    std::vector<JSAMPLE> row(size_t(w) * 4, 255);
    for (int x = w / 2; x < w; ++x)
        row[size_t(x) * 4] = 0; // cyan, inverted
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // jpeg_mem_dest allocated the buffer with malloc and leaves it to the caller, so the bytes are
    // copied out before it is freed.
    QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

} // namespace

TEST(JpegFile, WritesAndReadsPicturesOfEveryDepth) {
    TestFolder folder;
    const TFastDIB picture = Gradient(40, 24, 24);
    SaveJpegFile(picture, folder.file("a.jpg"), 95, 300);
    TFastDIB back;
    LoadJpegFile(back, folder.file("a.jpg"));
    ASSERT_EQ(back.Size(), picture.Size());
    EXPECT_EQ(back.Bpp(), 24);
    EXPECT_LE(LargestDifference(back, picture), 10);
    const QImage qt(folder.file("a.jpg"));
    // 300 / 0.0254 = 11811.02 dots per metre, read back through Qt as a check independent of
    // LoadJpegFile.
    EXPECT_EQ(qt.dotsPerMeterX(), 11811);  // 300 dpi

    // A 32-bit picture drops its transparency; a grey one is written grey.
    TFastDIB transparent = picture.ConvertedTo(32);
    transparent.SetTransparency(255);
    EXPECT_LE(LargestDifference(ReadJpeg(WriteJpeg(transparent, 95)), picture), 10);
    const TFastDIB grey = Gradient(16, 16, 8);
    const TFastDIB greyBack = ReadJpeg(WriteJpeg(grey, 100));
    // The grey picture comes back with colour channels, so its single byte, 9 * 255 / 16 = 143
    // here, is compared with one of them; the next check shows that blue and red agree.
    EXPECT_LE(std::abs(greyBack.PixelAt(9, 3)[2] - grey.PixelAt(9, 3)[0]), 2);
    EXPECT_EQ(greyBack.PixelAt(9, 3)[0], greyBack.PixelAt(9, 3)[2]);

    // A lower quality makes a smaller file.
    EXPECT_LT(WriteJpeg(picture, 10).size(), WriteJpeg(picture, 95).size());
    EXPECT_THROW(WriteJpeg(TFastDIB(), 80), EInvalidGraphic);
    EXPECT_TRUE(JpegCodecWorks());
}

TEST(JpegFile, DamagedAndHugeFilesFailButShortFilesGiveTheWholePicture) {
    const QByteArray good = WriteJpeg(Gradient(64, 64, 24), 90);
    // A file that ends early still gives a picture of the declared size.
    const TFastDIB cut = ReadJpeg(good.left(good.size() * 2 / 3));
    EXPECT_EQ(cut.Size(), (TSize{64, 64}));

    EXPECT_THROW(ReadJpeg(QByteArray("not a jpeg")), EInvalidGraphic);
    EXPECT_THROW(ReadJpeg(good.left(10)), EInvalidGraphic);
    EXPECT_THROW(ReadJpeg(QByteArray()), EInvalidGraphic);
    QByteArray huge = good;
    const qsizetype at = FrameSizeOffset(huge);
    ASSERT_GT(at, 0);
    huge[at] = char(0x75);  // height 0x7540 = 30016
    huge[at + 1] = char(0x40);
    EXPECT_THROW(ReadJpeg(huge), EInvalidGraphic);

    TestFolder folder;
    // The 3 x 3 size is checked after both failures, to show that a failed load leaves its
    // target's size alone.
    TFastDIB untouched(3, 3, 32);
    EXPECT_THROW(LoadJpegFile(untouched, folder.write("bad.jpg", "junk")), EInvalidGraphic);
    EXPECT_THROW(LoadJpegFile(untouched, folder.file("missing.jpg")), EFOpenError);
    EXPECT_EQ(untouched.Size(), (TSize{3, 3}));
}

TEST(JpegFile, AFileTooShortForItsPictureIsRefusedAndThumbnailsKeepToTheirBudget) {
    const QByteArray good = WriteJpeg(Gradient(64, 64, 24), 90);
    QByteArray huge = good;
    const qsizetype at = FrameSizeOffset(huge);
    ASSERT_GT(at, 0);
    for (const qsizetype side : {at, at + 2}) {  // 20000 x 20000 from a few kilobytes
        huge[side] = char(20000 >> 8);
        huge[side + 1] = char(20000 & 0xFF);
    }
    EXPECT_THROW(ReadJpeg(huge), EInvalidGraphic);

    struct Case { int64_t budget; TSize size; };
    // The budget counts pixels, and 0 sets no limit here. For 40 * 40 = 1600 the full 4096 pixels
    // are too many, but half size gives 32 * 32 = 1024. An eighth, 8 * 8 = 64, is the last step,
    // so 49 below is refused.
    for (const Case c : {Case{0, {64, 64}}, Case{64 * 64, {64, 64}}, Case{40 * 40, {32, 32}}, Case{8 * 8, {8, 8}}}) {
        EXPECT_EQ(ReadJpeg(good, c.budget).Size(), c.size) << c.budget;
    }
    EXPECT_THROW(ReadJpeg(good, 7 * 7), EInvalidGraphic);
}

TEST(JpegFile, CmykPicturesReadAsTheirColoursWholeAndReduced) {
    const QByteArray jpeg = CmykJpeg(64, 32);
    for (const int reduction : {1, 2, 16}) {
        SCOPED_TRACE(reduction);
        const TFastDIB dib = reduction == 1 ? ReadJpeg(jpeg) : ReadJpegReduced(jpeg, reduction);
        ASSERT_EQ(dib.Size(), (TSize{64 / reduction, 32 / reduction}));
        ASSERT_EQ(dib.Bpp(), 24);
        // Both samples lie at the outer edges, away from the colour change in the middle. Reduced
        // by 16 the picture is 4 x 2, and columns 0 and 3 still cover a single colour each.
        const uint8_t* paper = dib.PixelAt(0, dib.Height() / 2);
        const uint8_t* cyan = dib.PixelAt(dib.Width() - 1, dib.Height() / 2);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(paper[i], 255, 6) << i;
        EXPECT_NEAR(cyan[0], 255, 6); // blue
        EXPECT_NEAR(cyan[1], 255, 6); // green
        EXPECT_NEAR(cyan[2], 0, 6);   // red
    }
}
