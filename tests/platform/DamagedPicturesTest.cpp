// Damaged picture files: every decoder either gives a picture or raises the
// program's exception; none crashes or reads outside its data.

#include "platform/codecs/BmpFile.h"
#include "platform/codecs/GifFile.h"
#include "platform/codecs/JpegFile.h"
#include "platform/codecs/PngImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

TFastDIB Sample(int bpp) {
    TFastDIB dib(23, 17, bpp);
    for (int y = 0; y < 17; ++y)
        for (int i = 0; i < 23 * bpp / 8; ++i)
            dib.ScanLine(y)[i] = uint8_t(i * 5 + y * 9);
    return dib;
}

// Decodes the file with bytes changed at random places, and every prefix of it.
void Batter(const QByteArray& good, const std::function<void(const QByteArray&)>& decode) {
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        QByteArray bad = good;
        const int changes = 1 + int(random() % 4);
        for (int i = 0; i < changes; ++i)
            bad[qsizetype(random() % uint32_t(bad.size()))] = char(random());
        try {
            decode(bad);
        } catch (const Exception&) {
        }
    }
    for (qsizetype n = 0; n < good.size(); n += 1 + n / 16) {
        try {
            decode(good.left(n));
        } catch (const Exception&) {
        }
    }
}

} // namespace

TEST(DamagedPictures, NoDecoderCrashesOnBatteredFiles) {
    Batter(WriteBmp(Sample(24)), [](const QByteArray& b) { ReadBmp(b); });
    Batter(WriteBmp(Sample(8)), [](const QByteArray& b) { ReadBmp(b); });
    Batter(WriteJpeg(Sample(24), 80), [](const QByteArray& b) { ReadJpeg(b); });
    TPngImage png;
    png.SetSize(23, 17);
    Batter(png.SaveToBytes(), [](const QByteArray& b) {
        TPngImage decoded;
        decoded.LoadFromBytes(b);
    });
    // A GIF made by Qt is not possible (no writer); a small handmade one is in GifFileTest.
    const QByteArray gif("GIF89a\x02\x00\x02\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                         "\x21\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x02\x00\x02\x00\x00\x02\x02\x44\x54\x00;",
                         44);
    ASSERT_NO_THROW(ReadGif(gif));
    Batter(gif, [](const QByteArray& b) { ReadGif(b); });
}
