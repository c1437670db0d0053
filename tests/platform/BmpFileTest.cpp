/*
 * Checks the bitmap codec from both sides: files assembled here byte by byte are decoded and
 * compared with known pixels, and pictures the codec writes are inspected as raw bytes, opened
 * with Qt's own reader or loaded back from a temporary folder. MakeBmp joins headers, table and
 * pixel data, Bytes supplies the short literals, and Pixel turns a decoded pixel into a vector
 * that a failed check can print. Stored rows are padded to four bytes and run from the bottom up
 * unless the height is negative. Refused files must raise EInvalidGraphic, while some short ones
 * still give a picture with zero rows.
 */
#include "platform/codecs/BmpFile.h"

#include "tests/support/RandomPicture.h"
#include "tests/support/TestFolder.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <random>

namespace {

// A bitmap file made field by field: file header, a 40-byte info header (or the
// 12-byte core header), the given palette or masks, then the pixel bytes.
QByteArray MakeBmp(int width, int height, int bitCount, uint32_t compression, const QByteArray& table,
                   const QByteArray& pixels, bool core = false) {
    // The sizes are 14 bytes of file header plus 12 or 40. Fields not written below stay zero,
    // among them the colour count, where zero means the full palette for the depth.
    QByteArray header(core ? 26 : 54, '\0');
    auto* p = reinterpret_cast<uint8_t*>(header.data());
    p[0] = 'B';
    p[1] = 'M';
    const uint32_t offset = uint32_t(header.size() + table.size());
    qToLittleEndian<uint32_t>(offset + uint32_t(pixels.size()), p + 2);
    qToLittleEndian<uint32_t>(offset, p + 10);
    if (core) {
        qToLittleEndian<uint32_t>(12, p + 14);
        // The core header has only unsigned 16-bit sides and no compression field, so a negative
        // height cannot be expressed in it.
        qToLittleEndian<uint16_t>(uint16_t(width), p + 18);
        qToLittleEndian<uint16_t>(uint16_t(height), p + 20);
        qToLittleEndian<uint16_t>(1, p + 22);
        qToLittleEndian<uint16_t>(uint16_t(bitCount), p + 24);
    } else {
        qToLittleEndian<uint32_t>(40, p + 14);
        qToLittleEndian<int32_t>(width, p + 18);
        qToLittleEndian<int32_t>(height, p + 22);
        qToLittleEndian<uint16_t>(1, p + 26);
        qToLittleEndian<uint16_t>(uint16_t(bitCount), p + 28);
        qToLittleEndian<uint32_t>(compression, p + 30);
    }
    return header + table + pixels;
}

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// Gives the bytes in memory order: blue, green, red for a 24-bit picture, a single palette index
// for an 8-bit one.
std::vector<int> Pixel(const TFastDIB& dib, int x, int y) {
    const uint8_t* p = dib.PixelAt(x, y);
    return std::vector<int>(p, p + dib.BytesPerPixel());
}

} // namespace

TEST(BmpFile, FdibFilesKeepEveryDepthAndAllFourBytes) {
    TestFolder folder;
    for (const int bpp : {8, 24, 32}) {
        SCOPED_TRACE(bpp);
        // Seven pixels take 7 bytes at 8 bits and 21 at 24, so those rows need padding, while the
        // 28 bytes at 32 bits do not.
        TFastDIB picture = RandomPicture(7, 5, bpp, uint32_t(bpp));
        if (bpp == 8) {
            std::vector<uint32_t> palette(256);
            // Each entry differs from the others. The mask clears what overflows into the fourth
            // byte: 255 gives 0x10100FD, cut to 0x0100FD.
            for (int i = 0; i < 256; ++i)
                palette[i] = uint32_t(i * 0x010203) & 0xFFFFFF;
            picture.SetPalette(palette);
        }
        const QString path = folder.file(QStringLiteral("p%1.fdib").arg(bpp));
        SaveFdibFile(picture, path);
        TFastDIB back;
        LoadFdibFile(back, path);
        EXPECT_TRUE(back.SamePixels(picture));
    }
}

TEST(BmpFile, WritesTheWindowsLayoutBottomUp) {
    TFastDIB picture(3, 2, 24);
    picture.PixelAt(0, 0)[2] = 255;  // top-left red
    const QByteArray bytes = WriteBmp(picture, 254);
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
    // Three pixels take 9 bytes, padded to 12 a row. The check must stop the test on failure,
    // since the lines below index into these bytes.
    ASSERT_EQ(bytes.size(), 54 + 2 * 12);
    EXPECT_EQ(qFromLittleEndian<uint32_t>(p + 10), 54u);
    EXPECT_EQ(qFromLittleEndian<int32_t>(p + 22), 2);               // positive height: bottom-up
    EXPECT_EQ(qFromLittleEndian<uint32_t>(p + 38), 10000u);         // 254 dpi in pixels per metre
    EXPECT_EQ(p[54 + 12 + 2], 255);                                  // the top row is stored last
    // Qt's own reader sees the same picture.
    QImage image;
    ASSERT_TRUE(image.loadFromData(bytes, "BMP"));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(2, 1), qRgb(0, 0, 0));
    const TFastDIB grey = RandomPicture(5, 3, 8, 1);
    ASSERT_TRUE(image.loadFromData(WriteBmp(grey), "BMP"));
    // Qt answers with a palette colour, so its red equals the stored index only because the
    // palette is a grey ramp. The last pixel of a padded row also shows a wrong row length or
    // order.
    EXPECT_EQ(qRed(image.pixel(4, 2)), grey.PixelAt(4, 2)[0]);
}

TEST(BmpFile, ReadsPalettesBitFieldsRunLengthAndCoreHeaders) {
    // 1 bit, top-down (negative height), two palette colours.
    const QByteArray mono = MakeBmp(3, -2, 1, 0, Bytes({0, 0, 0, 0, 255, 255, 255, 0}),
                                    Bytes({0b10100000, 0, 0, 0, 0b01000000, 0, 0, 0}));
    // The highest bit is the leftmost pixel: 101 gives white, black, white in row 0 and 010 gives
    // black, white, black in row 1. Read bottom-up, the first pixel would be black.
    TFastDIB dib = ReadBmp(mono);
    ASSERT_EQ(dib.Bpp(), 8);
    EXPECT_EQ(Pixel(dib.ConvertedTo(24), 0, 0), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(Pixel(dib.ConvertedTo(24), 1, 0), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(dib.PixelAt(1, 1)[0], 1);

    // 4 bits.
    dib = ReadBmp(MakeBmp(3, 1, 4, 0, QByteArray(16 * 4, '\0'), Bytes({0x12, 0x30, 0, 0})));
    // The high half of a byte comes first: 0x12 0x30 gives 1, 2, 3, and the last half is unused.
    EXPECT_EQ(Pixel(dib, 0, 0)[0], 1);
    EXPECT_EQ(Pixel(dib, 2, 0)[0], 3);

    // 8-bit run-length: bottom row "5 5 5 0", top row "absolute 7 8 9" after a line end.
    dib = ReadBmp(MakeBmp(4, 2, 8, 1, QByteArray(256 * 4, '\0'),
                          Bytes({3, 5, 0, 0, 0, 3, 7, 8, 9, 0, 0, 1})));
    // Traced: 3 5 is a run of three fives, 0 0 ends the line, 0 3 announces three literal bytes,
    // and 0 1 ends the picture. The zero after 7 8 9 pads the literals to an even count; taken as
    // data, it would put the reader out of step.
    EXPECT_EQ((std::vector<int>(dib.ScanLine(1), dib.ScanLine(1) + 4)), (std::vector<int>{5, 5, 5, 0}));
    EXPECT_EQ((std::vector<int>(dib.ScanLine(0), dib.ScanLine(0) + 4)), (std::vector<int>{7, 8, 9, 0}));

    // 16 bits, 5-6-5 bit fields: pure red and pure green.
    QByteArray masks;
    for (uint32_t m : {0xF800u, 0x07E0u, 0x001Fu}) {
        uchar b[4];
        qToLittleEndian(m, b);
        masks.append(reinterpret_cast<const char*>(b), 4);
    }
    // 0xF800 is stored low byte first. Five set bits of red and six of green must both widen to
    // 255, not to 248 or 252.
    dib = ReadBmp(MakeBmp(2, 1, 16, 3, masks, Bytes({0x00, 0xF8, 0xE0, 0x07})));
    ASSERT_EQ(dib.Bpp(), 24);
    EXPECT_EQ(Pixel(dib, 0, 0), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(Pixel(dib, 1, 0), (std::vector<int>{0, 255, 0}));

    // The old 12-byte core header with a 24-bit picture.
    dib = ReadBmp(MakeBmp(1, 1, 24, 0, {}, Bytes({1, 2, 3, 0}), true));
    EXPECT_EQ(Pixel(dib, 0, 0), (std::vector<int>{1, 2, 3}));
}

TEST(BmpFile, DamagedOrHugeFilesFailAndShortFilesLeaveZeroRows) {
    EXPECT_THROW(ReadBmp(QByteArray("not a bitmap at all, really not")), EInvalidGraphic);
    EXPECT_THROW(ReadBmp(QByteArray("BM")), EInvalidGraphic);
    EXPECT_THROW(ReadBmp(MakeBmp(20001, 1, 24, 0, {}, {})), EInvalidGraphic);
    EXPECT_THROW(ReadBmp(MakeBmp(1, -20001, 24, 0, {}, {})), EInvalidGraphic);
    EXPECT_THROW(ReadBmp(MakeBmp(0, 5, 24, 0, {}, {})), EInvalidGraphic);
    // Sixteen bytes are enough for two rows in either file, so the depth of 7 and the compression
    // of 4 are the reasons for refusal, not missing pixels.
    EXPECT_THROW(ReadBmp(MakeBmp(2, 2, 7, 0, {}, QByteArray(16, 'x'))), EInvalidGraphic);
    EXPECT_THROW(ReadBmp(MakeBmp(2, 2, 24, 4, {}, QByteArray(16, 'x'))), EInvalidGraphic);  // embedded JPEG

    // Two rows declared, one stored: the stored one is the bottom row.
    const TFastDIB dib = ReadBmp(MakeBmp(1, 2, 24, 0, {}, Bytes({9, 9, 9, 0})));
    EXPECT_EQ(Pixel(dib, 0, 1), (std::vector<int>{9, 9, 9}));
    EXPECT_EQ(Pixel(dib, 0, 0), (std::vector<int>{0, 0, 0}));

    // A run-length picture cut short keeps what it had.
    const TFastDIB rle = ReadBmp(MakeBmp(4, 1, 8, 1, QByteArray(256 * 4, '\0'), Bytes({2, 6})));
    EXPECT_EQ((std::vector<int>(rle.ScanLine(0), rle.ScanLine(0) + 4)), (std::vector<int>{6, 6, 0, 0}));

    TestFolder folder;
    // The target holds a picture beforehand, so a load that fails halfway would show by a changed
    // size.
    TFastDIB untouched(2, 2, 32);
    EXPECT_THROW(LoadFdibFile(untouched, folder.file("missing.fdib")), EFOpenError);
    EXPECT_THROW(LoadBmpFile(untouched, folder.write("bad.bmp", "BM garbage")), EInvalidGraphic);
    EXPECT_EQ(untouched.Size(), (TSize{2, 2}));
}

TEST(BmpFile, BmpFilesReadTheirFourthByteAsNoTransparency) {
    TestFolder folder;
    TFastDIB picture = RandomPicture(3, 2, 32, 7);
    const QString path = folder.file("p.bmp");
    SaveFdibFile(picture, path);  // a 32-bit bitmap file
    TFastDIB back;
    LoadBmpFile(back, path);
    EXPECT_EQ(back.Bpp(), 24);
    EXPECT_TRUE(back.SamePixels(picture.ConvertedTo(24)));
    // SaveBmpFile drops the fourth byte on writing too. LoadFdibFile would give 32 bits back if
    // the file still had them.
    SaveBmpFile(picture, path, 300);
    LoadFdibFile(back, path);
    EXPECT_EQ(back.Bpp(), 24);
}

TEST(BmpFile, FilesFarTooShortForTheirPicturesAreRefusedBeforeAllocation) {
    const QByteArray palette(256 * 4, '\0');
    struct Case { const char* name; QByteArray file; };
    // The first picture would need 400,000,000 bytes. One row of three is refused here, whereas
    // one row of two was accepted above.
    for (const Case& c : {Case{"20000 x 20000 with 64 bytes of pixels", MakeBmp(20000, 20000, 8, 0, palette, QByteArray(64, 'x'))},
                          Case{"three rows declared, one stored", MakeBmp(1, 3, 24, 0, {}, Bytes({9, 9, 9, 0}))},
                          Case{"pixels offset past the end", MakeBmp(2, 2, 24, 0, {}, {})},
                          Case{"run-length data reaching one row of 20000",
                               MakeBmp(20000, 20000, 8, 1, palette, Bytes({255, 1, 0, 0}))}}) {
        EXPECT_THROW(ReadBmp(c.file), EInvalidGraphic) << c.name;
    }
    // Run-length data that ends with the end-of-picture mark describes every row.
    const TFastDIB blank = ReadBmp(MakeBmp(300, 200, 8, 1, palette, Bytes({3, 1, 0, 1})));
    EXPECT_EQ(blank.Size(), (TSize{300, 200}));
    EXPECT_EQ(blank.PixelAt(0, 199)[0], 1);
}

// Runs of 255 pixels across millions of packets once drove the column past the
// range of an int and the writes before the row. Each run stops at the row's end.
TEST(BmpFile, RunLengthRunsStopAtTheRowsEnd) {
    for (const bool fourBits : {false, true}) {
        SCOPED_TRACE(fourBits ? "4 bits" : "8 bits");
        // In 4-bit data a run byte holds two pixels used in turn, so both halves must be the same
        // to give a row of one value.
        const uint8_t value = fourBits ? 0x77 : 7, top = fourBits ? 0x99 : 9;
        QByteArray data;
        data.reserve(17'000'000 + 16);
        // 8,500,000 runs of 255 add up to 2,167,500,000 columns, just beyond the 2,147,483,647 an
        // int can hold.
        for (int i = 0; i < 8'500'000; ++i) {
            data.append(char(255));
            data.append(char(value));
        }
        // The line end must bring the column back to 0 for the run of four to fill the top row.
        // The delta then moves one to the right from a row already full and must write nothing.
        data += Bytes({0, 0, 4, top, 0, 2, 1, 0, 0, 1});  // line end, top row, a delta, end of picture
        const TFastDIB dib = ReadBmp(MakeBmp(4, 2, fourBits ? 4 : 8, fourBits ? 2 : 1,
                                             QByteArray((fourBits ? 16 : 256) * 4, '\0'), data));
        EXPECT_EQ((std::vector<int>(dib.ScanLine(1), dib.ScanLine(1) + 4)), (std::vector<int>(4, 7)));
        EXPECT_EQ((std::vector<int>(dib.ScanLine(0), dib.ScanLine(0) + 4)), (std::vector<int>(4, 9)));
    }
}
