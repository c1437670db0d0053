// Reading picture files of every kind by their bytes: the size their header
// declares, and their pixels at that size or reduced.

#include "foundation/pictures/PictureDecoding.h"

#include "foundation/pictures/VelPNG.h"
#include "platform/codecs/BmpFile.h"
#include "platform/codecs/JpegFile.h"
#include "platform/codecs/PictureReduction.h"
#include "tests/support/TestFolder.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

TFastDIB Picture(int w, int h) {
    TFastDIB picture(w, h, 24);
    picture.FillColor(RGBColor(200, 100, 50));
    return picture;
}

QByteArray Png(int w, int h) {
    TPngImage png;
    DibToPng(Picture(w, h), png);
    return png.SaveToBytes();
}

// The JPEG file with metadata segments (APP1) of 60000 bytes each after its
// start, before its frame header.
QByteArray WithMetadata(const QByteArray& jpeg, int segments) {
    QByteArray metadata;
    for (int i = 0; i < segments; ++i) {
        QByteArray segment("\xFF\xE1\0\0", 4);
        qToBigEndian(quint16(60000), segment.data() + 2);
        metadata += segment + QByteArray(60000 - 2, 'm');
    }
    return jpeg.left(2) + metadata + jpeg.mid(2);
}

QByteArray Tga(int w, int h, int type) {
    QByteArray tga(18, '\0');
    tga[2] = char(type);
    qToLittleEndian<quint16>(quint16(w), tga.data() + 12);
    qToLittleEndian<quint16>(quint16(h), tga.data() + 14);
    tga[16] = 24;
    return tga + QByteArray(w * h * 3, '\x40');
}

TEST(PictureDecoding, TheHeaderGivesTheSizeOfEachKind) {
    QByteArray topDownBmp = WriteBmp(Picture(7, 5));
    qToLittleEndian<qint32>(-5, topDownBmp.data() + 22);
    const QByteArray gif("GIF89a\x09\0\x04\0\0\0\0;", 14);
    const struct {
        const char* name;
        TPictureKind kind;
        QByteArray bytes;
        std::optional<TSize> size;
    } cases[] = {
        {"jpeg", TPictureKind::Jpeg, WriteJpeg(Picture(33, 17), 90), TSize{33, 17}},
        {"jpeg after its metadata", TPictureKind::Jpeg, WithMetadata(WriteJpeg(Picture(33, 17), 90), 1), TSize{33, 17}},
        {"jpeg cut before its frame", TPictureKind::Jpeg, WriteJpeg(Picture(33, 17), 90).left(30), std::nullopt},
        {"png", TPictureKind::Png, Png(12, 34), TSize{12, 34}},
        {"bmp", TPictureKind::Bmp, WriteBmp(Picture(7, 5)), TSize{7, 5}},
        {"bmp top down", TPictureKind::Fdib, topDownBmp, TSize{7, 5}},
        {"gif", TPictureKind::Gif, gif, TSize{9, 4}},
        {"tga", TPictureKind::Tga, Tga(6, 2, 2), TSize{6, 2}},
        {"tga of a kind refused", TPictureKind::Tga, Tga(6, 2, 1), TSize{1, 1}},
        {"png named jpeg", TPictureKind::Jpeg, Png(12, 34), std::nullopt},
        {"nothing", TPictureKind::Bmp, QByteArray(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeclaredPictureSize(c.bytes, c.kind), c.size) << c.name;
}

// A JPEG file's frame header may stand far on, after much metadata; the file
// is then read on, but never beyond the bytes allowed.
TEST(PictureDecoding, AJpegFileIsReadOnToItsFrameHeader) {
    TestFolder folder;
    const QString path = folder.write("photo.jpg", WithMetadata(WriteJpeg(Picture(33, 17), 90), 3));
    EXPECT_EQ(DeclaredFileSize(path, TPictureKind::Jpeg), (TSize{33, 17}));
    EXPECT_THROW(DeclaredFileSize(path, TPictureKind::Jpeg, 100000), EStreamError);
    EXPECT_EQ(MeasurePictureFile(path), (TSize{33, 17}));
}

// Kinds decoded whole are reduced afterwards, within the pixels allowed whole.
TEST(PictureDecoding, APictureDecodedWholeMustFitWhatIsAllowedWhole) {
    const QByteArray bmp = WriteBmp(Picture(40, 30));
    EXPECT_EQ(DecodePicture(bmp, TPictureKind::Bmp, 4).Size(), ReducedSize(40, 30, 4));
    EXPECT_THROW(DecodePicture(bmp, TPictureKind::Bmp, 4, 40 * 30 - 1), EInvalidGraphic);
    // A JPEG picture is reduced while it is decoded: never held whole.
    const QByteArray jpeg = WriteJpeg(Picture(40, 30), 90);
    EXPECT_EQ(DecodePicture(jpeg, TPictureKind::Jpeg, 4, 40 * 30 - 1).Size(), ReducedSize(40, 30, 4));
    EXPECT_THROW(DecodePicture(jpeg, TPictureKind::Jpeg, 1, 40 * 30 - 1), EInvalidGraphic);
}

TEST(PictureDecoding, APictureThatCannotBeReadIsNotMeasured) {
    TestFolder folder;
    QByteArray damaged = Png(12, 34);
    damaged.truncate(damaged.size() - 20);
    for (const auto& [name, bytes] : {std::pair{"damaged.png", damaged}, {"picture.jpeg", Png(12, 34)}})
        EXPECT_EQ(MeasurePictureFile(folder.write(name, bytes)), std::nullopt) << name;
    EXPECT_EQ(MeasurePictureFile(folder.write("picture.png", Png(12, 34))), (TSize{12, 34}));
}

} // namespace
