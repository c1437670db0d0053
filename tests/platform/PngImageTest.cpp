/*
 * Tests PNG reading and writing against files that libpng encodes on the spot. A fixture holds
 * packed rows and header settings, Encode turns it into file bytes, and TPngImage decodes those
 * into rows of four bytes per pixel, which Bgra picks apart. For the failure tests, WithSize
 * rewrites the dimensions of a finished file and renews the header checksum, so that the reader
 * meets the false size itself and not merely a checksum error.
 */
#include "platform/codecs/PngImage.h"

#include "platform/Bitmap.h"
#include "tests/support/TestFolder.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <optional>
#include <vector>

namespace {

// A PNG file of any colour type and depth, written with libpng from packed rows.
struct PngFixture {
    int width = 1, height = 1, colorType = PNG_COLOR_TYPE_RGB, depth = 8;
    bool interlaced = false;
    // Holds one entry per picture row, packed as PNG stores it: samples below 8 bits fill each
    // byte from the high end, and 16-bit samples are big-endian. There must be as many rows as
    // height says, because png_write_image reads that many pointers.
    std::vector<std::vector<uint8_t>> rows;
    std::vector<png_color> palette;
    // May be shorter than the palette; entries beyond its end count as opaque.
    std::vector<uint8_t> paletteAlpha;
    bool hasTransparentColor = false;
    png_color_16 transparentColor{};

    QByteArray Encode() const {
        std::vector<uint8_t> out;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        // libpng hands over the file in pieces; the callback appends each to out, which it gets
        // back through the io pointer.
        png_set_write_fn(
            png, &out,
            [](png_structp p, png_bytep data, png_size_t n) {
                auto* o = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
                o->insert(o->end(), data, data + n);
            },
            nullptr);
        // The header, palette and transparency must all be set before png_write_info, which writes
        // them out ahead of the pixel data.
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), depth, colorType,
                     interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        if (!palette.empty())
            png_set_PLTE(png, info, palette.data(), int(palette.size()));
        if (!paletteAlpha.empty())
            png_set_tRNS(png, info, paletteAlpha.data(), int(paletteAlpha.size()), nullptr);
        if (hasTransparentColor)
            png_set_tRNS(png, info, nullptr, 0, const_cast<png_color_16*>(&transparentColor));
        png_write_info(png, info);
        std::vector<png_bytep> pointers;
        for (const auto& row : rows)
            pointers.push_back(const_cast<png_bytep>(row.data()));
        // Takes all rows at once, because an interlaced file needs several passes over the
        // picture; libpng runs those passes itself here.
        png_write_image(png, pointers.data());
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        return QByteArray(reinterpret_cast<const char*>(out.data()), qsizetype(out.size()));
    }
};

PngFixture Fixture(int width, int height, int colorType, int depth, std::vector<std::vector<uint8_t>> rows = {}) {
    PngFixture f;
    f.width = width;
    f.height = height;
    f.colorType = colorType;
    f.depth = depth;
    f.rows = std::move(rows);
    return f;
}

// Blue, green, red, alpha of pixel x of row y.
std::vector<int> Bgra(const TPngImage& png, int x, int y) {
    const uint8_t* p = png.Row(y) + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

// Replaces the width in the IHDR chunk and mends its checksum.
QByteArray WithSize(QByteArray file, uint32_t width, std::optional<uint32_t> height = std::nullopt) {
    auto* p = reinterpret_cast<uchar*>(file.data());
    // The width sits at 16, after the 8-byte signature, the 4-byte chunk length and the 4-byte
    // type, and the height follows at 20. The checksum at 29 covers the type and the 13 data
    // bytes, 17 bytes from offset 12.
    qToBigEndian(width, p + 16);
    if (height)
        qToBigEndian(*height, p + 20);
    qToBigEndian(uint32_t(crc32(0, p + 12, 17)), p + 29);
    return file;
}

} // namespace

TEST(PngImage, ExpandsEveryColorTypeToEightBitBgra) {
    struct Case {
        const char* name;
        PngFixture fixture;
        std::vector<std::vector<int>> pixels;  // first pixels of row 0
    };
    // The high bits 1, 0, 1 are the three pixels; the remaining five bits are padding.
    PngFixture grey1 = Fixture(3, 1, PNG_COLOR_TYPE_GRAY, 1, {{0b10100000}});
    // The samples 0, 1, 2, 3 are scaled by 85, so that the highest becomes 255. Four-bit samples
    // are scaled by 17 in the same way: 5 gives 85.
    PngFixture grey2 = Fixture(4, 1, PNG_COLOR_TYPE_GRAY, 2, {{0b00011011}});
    PngFixture grey4 = Fixture(2, 1, PNG_COLOR_TYPE_GRAY, 4, {{0x5F}});
    PngFixture grey16 = Fixture(1, 1, PNG_COLOR_TYPE_GRAY, 16, {{0x80, 0x7F}});
    PngFixture rgb16 = Fixture(1, 1, PNG_COLOR_TYPE_RGB, 16, {{0xFF, 0xFF, 0x00, 0x00, 0x12, 0x34}});
    PngFixture greyAlpha = Fixture(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {{200, 128}});
    // Two bits per pixel give the indices 0, 1, 2, and the last two bits are padding.
    PngFixture palette = Fixture(3, 1, PNG_COLOR_TYPE_PALETTE, 2, {{0b00011000}});
    palette.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    palette.paletteAlpha = {128, 0};  // entry 2 has no alpha value: opaque
    PngFixture keyed = Fixture(2, 1, PNG_COLOR_TYPE_RGB, 8, {{10, 20, 30, 10, 20, 31}});
    keyed.hasTransparentColor = true;
    keyed.transparentColor.red = 10;
    keyed.transparentColor.green = 20;
    keyed.transparentColor.blue = 30;
    // The key is given in the file's own 4-bit scale. Sample 3 matches it and turns into 51 with
    // alpha 0, while sample 10 turns into 170 and stays opaque.
    PngFixture keyedGrey = Fixture(2, 1, PNG_COLOR_TYPE_GRAY, 4, {{0x3A}});
    keyedGrey.hasTransparentColor = true;
    keyedGrey.transparentColor.gray = 3;

    const std::vector<Case> cases = {
        {"grey 1 bit", grey1, {{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}}},
        {"grey 2 bits", grey2, {{0, 0, 0, 255}, {85, 85, 85, 255}, {170, 170, 170, 255}, {255, 255, 255, 255}}},
        {"grey 4 bits", grey4, {{85, 85, 85, 255}, {255, 255, 255, 255}}},
        {"grey 16 bits", grey16, {{128, 128, 128, 255}}},
        {"colour 16 bits", rgb16, {{0x12, 0x00, 0xFF, 255}}},
        {"grey and alpha", greyAlpha, {{200, 200, 200, 128}}},
        {"palette with alpha", palette, {{0, 0, 255, 128}, {0, 255, 0, 0}, {255, 0, 0, 255}}},
        {"transparent colour", keyed, {{30, 20, 10, 0}, {31, 20, 10, 255}}},
        {"transparent grey", keyedGrey, {{51, 51, 51, 0}, {170, 170, 170, 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPngImage png;
        png.LoadFromBytes(c.fixture.Encode());
        ASSERT_EQ(png.Width(), c.fixture.width);
        for (size_t x = 0; x < c.pixels.size(); ++x)
            EXPECT_EQ(Bgra(png, int(x), 0), c.pixels[x]) << "pixel " << x;
    }
}

TEST(PngImage, InterlacedPicturesAndRoundTripsKeepEveryByte) {
    PngFixture fixture = Fixture(9, 7, PNG_COLOR_TYPE_RGB_ALPHA, 8);
    fixture.interlaced = true;
    for (int y = 0; y < 7; ++y) {
        std::vector<uint8_t> row;
        for (int x = 0; x < 9; ++x)
            for (int k = 0; k < 4; ++k)
                row.push_back(uint8_t(y * 37 + x * 11 + k * 60));
        fixture.rows.push_back(row);
    }
    TPngImage png;
    png.LoadFromBytes(fixture.Encode());
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) {
            const auto& r = fixture.rows[size_t(y)];
            // The fixture's rows are in RGBA order and the decoded ones in BGRA, so bytes 0 and 2
            // change places.
            EXPECT_EQ(Bgra(png, x, y), (std::vector<int>{r[4 * x + 2], r[4 * x + 1], r[4 * x], r[4 * x + 3]}));
        }

    TestFolder folder;
    png.SaveToFile(folder.file("a.png"), 300);
    TPngImage back;
    back.LoadFromFile(folder.file("a.png"));
    ASSERT_EQ(back.Height(), 7);
    for (int y = 0; y < 7; ++y)
        EXPECT_EQ(std::memcmp(back.Row(y), png.Row(y), 9 * 4), 0);
    const QImage qt(folder.file("a.png"));
    EXPECT_EQ(qt.dotsPerMeterX(), 11811);
}

TEST(PngImage, DamagedTruncatedAndHugeFilesFailAndLeaveTheObjectAsItWas) {
    PngFixture fixture = Fixture(64, 64, PNG_COLOR_TYPE_RGB, 8);
    for (int y = 0; y < 64; ++y) {
        std::vector<uint8_t> row(64 * 3);
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = uint8_t(i * 7 + y * 13);
        fixture.rows.push_back(row);
    }
    const QByteArray good = fixture.Encode();
    TPngImage png;
    EXPECT_FALSE(png.HasHeader());
    // Gives the object a known size, which each failed load below must leave in place.
    png.SetSize(2, 2);
    // Twenty bytes end just after the width field, so that file breaks off inside its header,
    // while the half file breaks off later. WithSize keeps the checksum valid for the widths 20001
    // and 0.
    for (const QByteArray& bad : {good.left(good.size() / 2), good.left(20), QByteArray("\x89PNG\r\n\x1a\nxx"),
                                  QByteArray("GIF89a"), WithSize(good, 20001), WithSize(good, 0),
                                  QByteArray()}) {
        EXPECT_THROW(png.LoadFromBytes(bad), EInvalidGraphic) << bad.size();
        EXPECT_EQ(png.Width(), 2);
    }
    EXPECT_THROW(png.LoadFromFile(QStringLiteral("/nonexistent/x.png")), EFOpenError);
    EXPECT_THROW(TPngImage().SaveToBytes(), EInvalidGraphic);
}

TEST(PngImage, AFileTooShortForItsPictureIsRefusedBeforeAllocation) {
    // Four 16-bit channels take 8 bytes per pixel, so 8000 x 8000 would need 512000000 bytes.
    // Deflate expands by at most about 1032 to 1, far too little for a file this small.
    PngFixture fixture = Fixture(64, 64, PNG_COLOR_TYPE_RGB_ALPHA, 16);
    fixture.rows.assign(64, std::vector<uint8_t>(64 * 8, 0));
    const QByteArray small = fixture.Encode();  // a few hundred bytes
    TPngImage png;
    // Catches the exception by hand because the message matters: other kinds of damage raise the
    // same type.
    try {
        png.LoadFromBytes(WithSize(small, 8000, 8000));
        ADD_FAILURE() << "a picture of 8000 x 8000 was decoded from " << small.size() << " bytes";
    } catch (const EInvalidGraphic& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("too short"))) << e.what();
    }
    // The same data declaring a size deflate can reach still decodes as far as it goes.
    EXPECT_THROW(png.LoadFromBytes(WithSize(small, 64, 128)), EInvalidGraphic);
    // The same object loads the intact file after two failures, so a refused file does not spoil
    // it for later use.
    png.LoadFromBytes(small);
    EXPECT_EQ(png.Width(), 64);
}
