// Every picture reader decodes within a pixel budget: the program's own
// (MaxPicturePixels) unless the caller gives a smaller one, and a file that
// declares more is refused before its pixels are decoded.

#include "foundation/pictures/VelFastFilesTGA.h"
#include "platform/Bitmap.h"
#include "platform/codecs/BmpFile.h"
#include "platform/codecs/GifFile.h"
#include "platform/codecs/JpegFile.h"
#include "platform/codecs/PngImage.h"

#include <QBuffer>
#include <QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>

namespace {

constexpr int kW = 40;
constexpr int kH = 30;

TFastDIB Picture() {
    TFastDIB picture(kW, kH, 24);
    picture.FillColor(0x3366CC);
    return picture;
}

QByteArray Png() {
    TPngImage png;
    png.SetSize(kW, kH);
    return png.SaveToBytes();
}

QByteArray Tga() {
    QByteArray tga(18, '\0');
    tga[2] = 2; // uncompressed true colour
    qToLittleEndian<quint16>(kW, tga.data() + 12);
    qToLittleEndian<quint16>(kH, tga.data() + 14);
    tga[16] = 24;
    return tga + QByteArray(kW * kH * 3, '\x40');
}

// A file's declared size replaced: each writer keeps it in its own place.
QByteArray PngDeclaring(int w, int h) {
    QByteArray file = Png();
    auto* p = reinterpret_cast<uchar*>(file.data());
    qToBigEndian(quint32(w), p + 16);
    qToBigEndian(quint32(h), p + 20);
    qToBigEndian(quint32(crc32(0, p + 12, 17)), p + 29);
    return file;
}
QByteArray JpegDeclaring(int w, int h) {
    QByteArray file = WriteJpeg(Picture(), 90);
    const qsizetype sof = file.indexOf(QByteArray("\xFF\xC0", 2));
    qToBigEndian(quint16(h), file.data() + sof + 5);
    qToBigEndian(quint16(w), file.data() + sof + 7);
    return file;
}
QByteArray BmpDeclaring(int w, int h) {
    QByteArray file = WriteBmp(Picture());
    qToLittleEndian(qint32(w), file.data() + 18);
    qToLittleEndian(qint32(h), file.data() + 22);
    return file;
}
QByteArray GifDeclaring(int w, int h) {
    QByteArray file("GIF89a\0\0\0\0\0\0\0;", 14);
    qToLittleEndian(quint16(w), file.data() + 6);
    qToLittleEndian(quint16(h), file.data() + 8);
    return file;
}

struct Reader {
    const char* name;
    std::function<TFastDIB(const QByteArray&, int64_t)> read;
    std::function<QByteArray(int, int)> declaring; // none: only the budget given is tried
    QByteArray file;
};

std::vector<Reader> Readers() {
    const auto tga = [](const QByteArray& bytes, int64_t budget) {
        QByteArray data = bytes;
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        TFastDIB dib;
        ReadTgaStream(dib, buffer, budget);
        if (dib.Width() == 1 && dib.Height() == 1)
            throw EInvalidGraphic(QStringLiteral("TGA refused: picture too large")); // its refusal is 1 x 1
        return dib;
    };
    const auto png = [](const QByteArray& bytes, int64_t budget) {
        TPngImage image;
        image.LoadFromBytes(bytes, budget);
        return TFastDIB(image.Width(), image.Height(), 32);
    };
    return {
        {"png", png, PngDeclaring, Png()},
        // Without a budget of its own (0), a JPEG picture is read at its size or refused.
        {"jpeg",
         [](const QByteArray& b, int64_t budget) { return ReadJpeg(b, budget < MaxPicturePixels ? budget : 0); },
         JpegDeclaring, WriteJpeg(Picture(), 90)},
        {"bmp", ReadBmp, BmpDeclaring, WriteBmp(Picture())},
        {"gif", ReadGif, GifDeclaring, {}},
        {"tga", tga, {}, Tga()},
    };
}

// A picture of the budget's size is read; one pixel less refuses it (a JPEG
// with a budget comes smaller instead, as thumbnails are decoded).
TEST(PixelBudget, EachReaderTakesAPictureUpToItsBudget) {
    for (const Reader& r : Readers()) {
        if (r.file.isEmpty())
            continue;
        const TFastDIB whole = r.read(r.file, int64_t(kW) * kH);
        EXPECT_EQ(whole.Width(), kW) << r.name;
        if (QByteArray(r.name) == "jpeg") {
            EXPECT_EQ(r.read(r.file, int64_t(kW) * kH - 1).Width(), kW / 2) << r.name;
            continue;
        }
        EXPECT_THROW(r.read(r.file, int64_t(kW) * kH - 1), EInvalidGraphic) << r.name;
    }
}

// A file declaring a picture beyond the program's budget is refused for its
// size, before the reader looks whether its data could describe it; one
// within the budget, as large as a 50-megapixel photo, is not refused for it.
TEST(PixelBudget, APictureBeyondTheProgramsBudgetIsRefusedForItsSize) {
    EXPECT_TRUE(FitsPixelBudget(8688, 5792));
    EXPECT_TRUE(FitsPixelBudget(8192, 8192));
    EXPECT_FALSE(FitsPixelBudget(8192, 8193));
    EXPECT_FALSE(FitsPixelBudget(20000, 20000));
    EXPECT_FALSE(FitsPixelBudget(0, 10));
    EXPECT_FALSE(FitsPixelBudget(40, 30, 1199));
    for (const Reader& r : Readers()) {
        if (!r.declaring)
            continue;
        for (const auto& [w, h, tooLarge] : {std::tuple{8192, 8193, true}, {20000, 20000, true}, {8688, 5792, false}}) {
            try {
                r.read(r.declaring(w, h), MaxPicturePixels);
                ADD_FAILURE() << r.name << " decoded " << w << " x " << h << " from a small file";
            } catch (const EInvalidGraphic& e) {
                const bool refusedForSize = QString::fromUtf8(e.what()).contains(QStringLiteral("too large"));
                EXPECT_EQ(refusedForSize, tooLarge) << r.name << " " << w << " x " << h << ": " << e.what();
            }
        }
    }
}

} // namespace
