#include "platform/codecs/GifFile.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A GIF of four palette colours. Its LZW data uses 3-bit codes only: a clear
// code before every second pixel keeps the code table from growing.
QByteArray MakeGif(int width, int height, const std::vector<int>& indices, int transparentIndex) {
    QByteArray gif("GIF89a");
    const auto put16 = [&](int v) {
        gif.append(char(v & 0xFF));
        gif.append(char(v >> 8));
    };
    put16(width);
    put16(height);
    gif.append(char(0x81));  // global colour table of 4 entries
    gif.append('\0');
    gif.append('\0');
    gif.append(QByteArray("\xFF\x00\x00" "\x00\xFF\x00" "\x00\x00\xFF" "\xFF\xFF\xFF", 12));
    if (transparentIndex >= 0) {
        gif.append(QByteArray("\x21\xF9\x04\x01\x00\x00", 6));
        gif.append(char(transparentIndex));
        gif.append('\0');
    }
    gif.append(',');
    put16(0);
    put16(0);
    put16(width);
    put16(height);
    gif.append('\0');
    gif.append('\x02');  // minimum code size
    std::vector<int> codes;
    for (size_t i = 0; i < indices.size(); ++i) {
        if (i % 2 == 0)
            codes.push_back(4);  // clear
        codes.push_back(indices[i]);
    }
    codes.push_back(5);  // end of information
    QByteArray data;
    uint32_t bits = 0;
    int count = 0;
    for (int code : codes) {
        bits |= uint32_t(code) << count;
        count += 3;
        while (count >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0)
        data.append(char(bits & 0xFF));
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        gif.append(char(block.size()));
        gif.append(block);
    }
    gif.append('\0');
    gif.append(';');
    return gif;
}

std::vector<int> Pixel(const TFastDIB& dib, int x, int y) {
    const uint8_t* p = dib.PixelAt(x, y);
    return {p[0], p[1], p[2], p[3]};
}

} // namespace

TEST(GifFile, TheDeclaredTransparentColorBecomesFullyTransparent) {
    const QByteArray gif = MakeGif(3, 2, {0, 1, 2, 3, 1, 0}, 1);
    const TFastDIB dib = ReadGif(gif);
    ASSERT_EQ(dib.Size(), (TSize{3, 2}));
    ASSERT_EQ(dib.Bpp(), 32);
    EXPECT_EQ(Pixel(dib, 0, 0), (std::vector<int>{0, 0, 255, 0}));      // red, opaque
    EXPECT_EQ(Pixel(dib, 2, 0), (std::vector<int>{255, 0, 0, 0}));      // blue
    EXPECT_EQ(Pixel(dib, 0, 1), (std::vector<int>{255, 255, 255, 0}));  // white, opaque
    EXPECT_EQ(Pixel(dib, 1, 0)[3], 255);                                 // index 1: transparent
    EXPECT_EQ(Pixel(dib, 1, 1)[3], 255);

    // Without a transparent index every pixel is opaque, the green one included.
    const TFastDIB opaque = ReadGif(MakeGif(3, 2, {0, 1, 2, 3, 1, 0}, -1));
    EXPECT_EQ(Pixel(opaque, 1, 0), (std::vector<int>{0, 255, 0, 0}));

    TestFolder folder;
    TFastDIB loaded;
    LoadGifFile(loaded, folder.write("a.gif", gif));
    EXPECT_TRUE(loaded.SamePixels(dib));
}

TEST(GifFile, DamagedAndHugeFilesFail) {
    EXPECT_THROW(ReadGif(QByteArray("GIF89a")), EInvalidGraphic);
    EXPECT_THROW(ReadGif(QByteArray("PNG")), EInvalidGraphic);
    QByteArray huge = MakeGif(2, 2, {0, 1, 2, 3}, -1);
    // Logical screen and image both 30000 wide.
    for (const qsizetype at : {qsizetype(6), huge.indexOf(',') + 5}) {
        huge[at] = char(30000 & 0xFF);
        huge[at + 1] = char(30000 >> 8);
    }
    EXPECT_THROW(ReadGif(huge), EInvalidGraphic);
    // A file cut inside its pixel data fails or gives a whole picture; never a crash.
    const QByteArray good = MakeGif(3, 2, {0, 1, 2, 3, 1, 0}, 1);
    for (qsizetype n = 6; n < good.size(); ++n) {
        try {
            const TFastDIB dib = ReadGif(good.left(n));
            EXPECT_EQ(dib.Size(), (TSize{3, 2}));
        } catch (const EInvalidGraphic&) {
        }
    }
    // 20000 x 20000 declared by a file of a few dozen bytes: LZW cannot reach it.
    QByteArray tiny = MakeGif(2, 2, {0, 1, 2, 3}, -1);
    for (const qsizetype at : {qsizetype(6), qsizetype(8), tiny.indexOf(',') + 5, tiny.indexOf(',') + 7}) {
        tiny[at] = char(20000 & 0xFF);
        tiny[at + 1] = char(20000 >> 8);
    }
    EXPECT_THROW(ReadGif(tiny), EInvalidGraphic);
    // A small frame on a logical screen of 65534 x 2302, which the picture is made at.
    QByteArray wideScreen = MakeGif(2, 2, {0, 1, 2, 3}, -1);
    wideScreen[6] = char(0xFE);
    wideScreen[7] = char(0xFF);
    wideScreen[8] = char(0xFE);
    wideScreen[9] = char(0x08);
    EXPECT_THROW(ReadGif(wideScreen), EInvalidGraphic);
    TFastDIB untouched(1, 1, 32);
    EXPECT_THROW(LoadGifFile(untouched, QStringLiteral("/nonexistent/a.gif")), EFOpenError);
}
