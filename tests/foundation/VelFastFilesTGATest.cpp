/*
 * Checks the TGA reader against files built in memory, byte by byte. A Tga holds the header fields
 * and the data, Bytes joins them into a file, Read passes that file through ReadTgaStream, and the
 * tests compare single pixels or whole pictures. The fourth byte of a pixel is alpha in the file
 * but transparency in the picture, so the expected values are inverted. LoadTgaFile is tried only
 * at the end, with a missing path and a real file.
 */
#include "foundation/pictures/VelFastFilesTGA.h"

#include "tests/support/TestFolder.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <vector>

namespace {

// The defaults describe an uncompressed 2 x 2 picture of 32 bits stored bottom row first, so a
// test sets only the fields it is about.
struct Tga {
    int type = 2, depth = 32, descriptor = 0, colorMap = 0, width = 2, height = 2;
    QByteArray id;
    QByteArray data;

    // Sizes take two bytes, low byte first: a width of 20001 (0x4E21) is stored as 0x21, 0x4E.
    // Header bytes not set here stay zero. The id lies between header and pixels, so a reader has
    // to skip as many bytes as header[0] says.
    QByteArray Bytes() const {
        QByteArray header(18, '\0');
        header[0] = char(id.size());
        header[1] = char(colorMap);
        header[2] = char(type);
        header[12] = char(width & 0xFF);
        header[13] = char(width >> 8);
        header[14] = char(height & 0xFF);
        header[15] = char(height >> 8);
        header[16] = char(depth);
        header[17] = char(descriptor);
        return header + id + data;
    }
};

TFastDIB Read(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // Starts as 3 x 3 with 8 bits, which no test expects back, so a size or depth left unchanged
    // by the reader shows up.
    TFastDIB dib(3, 3, 8);
    ReadTgaStream(dib, buffer);
    return dib;
}

std::vector<int> Pixel(const TFastDIB& dib, int x, int y) {
    const uint8_t* p = dib.PixelAt(x, y);
    return {p[0], p[1], p[2], p[3]};
}

QByteArray Pixels(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes)
        out.append(char(b));
    return out;
}

} // namespace

TEST(Tga, ReadsTransparencyAsTheInverseOfAlphaAndTwentyFourBitsAsOpaque) {
    Tga file;
    file.width = 2;
    file.height = 1;
    // Bit 0x20 of the descriptor means the top row is stored first.
    file.descriptor = 0x20;
    file.data = Pixels({1, 2, 3, 255, 4, 5, 6, 0});
    TFastDIB dib = Read(file.Bytes());
    ASSERT_EQ(dib.Bpp(), 32);
    EXPECT_EQ(Pixel(dib, 0, 0), (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(Pixel(dib, 1, 0), (std::vector<int>{4, 5, 6, 255}));

    file.depth = 24;
    // The five id bytes shift the pixel data; a reader that ignored them would take the letters
    // for colours.
    file.id = "an id";
    file.data = Pixels({7, 8, 9, 10, 11, 12});
    dib = Read(file.Bytes());
    EXPECT_EQ(Pixel(dib, 0, 0), (std::vector<int>{7, 8, 9, 0}));
    EXPECT_EQ(Pixel(dib, 1, 0), (std::vector<int>{10, 11, 12, 0}));
}

TEST(Tga, RowOrderAndRunLengthGiveTheSamePicture) {
    // 3 x 2, top row A A B, bottom row B C C, with alpha 255.
    const QByteArray a = Pixels({10, 0, 0, 255}), b = Pixels({0, 20, 0, 255}), c = Pixels({0, 0, 30, 255});
    Tga topDown;
    topDown.width = 3;
    topDown.descriptor = 0x20;
    topDown.data = a + a + b + b + c + c;
    Tga bottomUp = topDown;
    bottomUp.descriptor = 0;
    // With the descriptor bit clear the bottom row B C C comes first in the data, then A A B.
    bottomUp.data = b + c + c + a + a + b;
    // Run-length, top-down: a run of two A, a raw packet of B B (across the row end), a run of two C.
    Tga rle = topDown;
    rle.type = 10;
    // A packet byte with the high bit set is a run, otherwise raw pixels follow; the low seven
    // bits hold the count less one. So 0x81 repeats one pixel twice and 0x01 is followed by two
    // pixels.
    rle.data = Pixels({0x81}) + a + Pixels({0x01}) + b + b + Pixels({0x81}) + c;

    const TFastDIB expected = Read(topDown.Bytes());
    EXPECT_EQ(Pixel(expected, 0, 0), (std::vector<int>{10, 0, 0, 0}));
    EXPECT_EQ(Pixel(expected, 2, 1), (std::vector<int>{0, 0, 30, 0}));
    EXPECT_TRUE(Read(bottomUp.Bytes()).SamePixels(expected));
    EXPECT_TRUE(Read(rle.Bytes()).SamePixels(expected));
    // A run longer than the picture is cut at its end.
    rle.data = Pixels({0xFF}) + a;
    // 0xFF asks for 128 pixels where the picture has 6; the last of the six must still be painted.
    EXPECT_EQ(Pixel(Read(rle.Bytes()), 2, 1), (std::vector<int>{10, 0, 0, 0}));
}

TEST(Tga, RefusedHeadersGiveOnePixelAndShortFilesLeaveZeros) {
    struct Case { const char* name; int type, depth, descriptor, colorMap, width, height; };
    for (const Case c : {Case{"colour-mapped", 1, 32, 0, 0, 2, 2}, {"16 bits", 2, 16, 0, 0, 2, 2},
                         {"colour map present", 2, 32, 0, 1, 2, 2}, {"right to left", 2, 32, 0x10, 0, 2, 2},
                         {"no width", 2, 32, 0, 0, 0, 2}, {"too wide", 2, 24, 0, 0, 20001, 2},
                         {"too high", 10, 24, 0, 0, 2, 65535}, {"grey", 3, 8, 0, 0, 2, 2}}) {
        Tga file;
        file.type = c.type;
        file.depth = c.depth;
        file.descriptor = c.descriptor;
        file.colorMap = c.colorMap;
        file.width = c.width;
        file.height = c.height;
        // 64 bytes are more than the 16 a 2 x 2 picture of 32 bits needs, so the cases of that
        // size are refused for their header, not for lack of data.
        file.data = QByteArray(64, char(0x77));
        const TFastDIB dib = Read(file.Bytes());
        EXPECT_EQ(dib.Size(), (TSize{1, 1})) << c.name;
        EXPECT_EQ(dib.Bpp(), 32) << c.name;
    }

    // Two pixels of four stored: the rest stays zero (opaque black).
    Tga shortFile;
    shortFile.descriptor = 0x20;
    // Nine bytes give two whole pixels and one stray byte. Eight of the sixteen bytes needed is
    // just half, enough for the file to be accepted.
    shortFile.data = Pixels({1, 2, 3, 255, 4, 5, 6, 255, 9});
    const TFastDIB dib = Read(shortFile.Bytes());
    EXPECT_EQ(Pixel(dib, 0, 0), (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(Pixel(dib, 1, 0), (std::vector<int>{4, 5, 6, 0}));
    EXPECT_EQ(Pixel(dib, 1, 1), (std::vector<int>{0, 0, 0, 0}));
    shortFile.type = 10;
    // The first run fills the top row. The second has one byte of its four-byte pixel, so nothing
    // is painted from it and the bottom row stays zero.
    shortFile.data = Pixels({0x81, 1, 2, 3, 4, 0x81, 1});  // the second run's pixel is cut
    EXPECT_EQ(Pixel(Read(shortFile.Bytes()), 0, 1), (std::vector<int>{0, 0, 0, 0}));

    // Data that cannot hold half of the declared pixels is refused before
    // anything is allocated, whatever the encoding's densest form gives.
    Tga tooShort;
    // One pixel of four is below the half.
    tooShort.data = Pixels({1, 2, 3, 255});
    EXPECT_EQ(Read(tooShort.Bytes()).Size(), (TSize{1, 1}));
    tooShort.width = tooShort.height = 20000;
    tooShort.data = QByteArray(64, char(0xFF));
    EXPECT_EQ(Read(tooShort.Bytes()).Size(), (TSize{1, 1}));
    tooShort.type = 10;
    // Each run takes five bytes, so 1000 bytes give at most 200 x 128 = 25,600 pixels, far from
    // half of the 400 million declared.
    tooShort.data = QByteArray(1000, char(0xFF));  // runs of 128 pixels: 200 of them
    EXPECT_EQ(Read(tooShort.Bytes()).Size(), (TSize{1, 1}));

    // One byte short of the 18-byte header: this throws instead of giving the one-pixel picture.
    EXPECT_THROW(Read(QByteArray(17, '\0')), EStreamError);
    TFastDIB untouched;
    EXPECT_THROW(LoadTgaFile(untouched, QStringLiteral("/nonexistent/a.tga")), EFOpenError);
    TestFolder folder;
    Tga ok;
    ok.data = QByteArray(16, char(0));
    LoadTgaFile(untouched, folder.write("a.tga", ok.Bytes()));
    EXPECT_EQ(untouched.Size(), (TSize{2, 2}));
}
