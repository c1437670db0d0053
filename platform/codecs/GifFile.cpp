#include "GifFile.h"

#include "FileBytes.h"

#include <QBuffer>
#include <QImageReader>

namespace {

// An LZW code of 12 bits stands for at most 4096 pixels, so one byte of a GIF
// file describes at most 4096 * 8 / 12 of them.
constexpr int64_t kLzwMostPixelsPerByte = 4096 * 8 / 12 + 1;

} // namespace

TFastDIB ReadGif(const QByteArray& bytes, int64_t maxPixels) {
    if (!bytes.startsWith("GIF87a") && !bytes.startsWith("GIF89a"))
        throw EInvalidGraphic(QStringLiteral("Invalid GIF picture: no GIF header"));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    // The declared sizes are checked before anything is decoded: the frame's,
    // and the logical screen's of the header, which the picture is made at.
    const auto side = [&](int at) { return uint8_t(bytes.at(at)) | uint8_t(bytes.at(at + 1)) << 8; };
    const QSize screen = bytes.size() >= 10 ? QSize(side(6), side(8)) : QSize();
    const QSize size = reader.size().expandedTo(screen);
    if (!size.isValid() || !FitsPixelBudget(size.width(), size.height(), maxPixels))
        throw EInvalidGraphic(QStringLiteral("GIF picture is empty or too large"));
    if (!DataCoversPicture(int64_t(bytes.size()) * kLzwMostPixelsPerByte, int64_t(size.width()) * size.height()))
        throw EInvalidGraphic(QStringLiteral("GIF file too short for its picture"));
    // A backstop for what Qt allocates beyond the sizes checked above.
    QImageReader::setAllocationLimit(int(MaxPicturePixels * 4 / (1024 * 1024)) + 1);
    const QImage image = reader.read();
    if (image.isNull())
        throw EInvalidGraphic(QStringLiteral("Invalid GIF picture: %1").arg(reader.errorString()));
    TFastDIB dib = TFastDIB::FromQImage(image);
    // GIF transparency is all or nothing: a transparent pixel shows white paper.
    for (int y = 0; y < dib.Height(); ++y) {
        uint8_t* p = dib.ScanLine(y);
        for (int x = 0; x < dib.Width(); ++x, p += 4) {
            if (p[3] != 0) {
                p[0] = p[1] = p[2] = 255;
                p[3] = 255;
            }
        }
    }
    return dib;
}

void LoadGifFile(TFastDIB& dib, const QString& path, int64_t maxPixels) {
    dib = ReadGif(ReadFileBytes(path), maxPixels);
}
