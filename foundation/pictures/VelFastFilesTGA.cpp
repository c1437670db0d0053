/*
 * Turns a TGA stream into a 32-bit picture in one pass. The header is checked first, the rest of
 * the stream is read into memory, and both the uncompressed and the run-length loop hand their
 * pixels to one step that keeps the column and row. Each loop ends at the last row or when the
 * data runs out.
 */
#include "VelFastFilesTGA.h"

#include "platform/codecs/FileBytes.h"

#include <QBuffer>

namespace {

constexpr int HeaderSize = 18;

} // namespace

void LoadTgaFile(TFastDIB& dib, const QString& path, int64_t maxPixels) {
    QByteArray bytes = ReadFileBytes(path);
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    ReadTgaStream(dib, file, maxPixels);
}

void ReadTgaStream(TFastDIB& dib, QIODevice& stream, int64_t maxPixels) {
    uint8_t header[HeaderSize];
    if (stream.read(reinterpret_cast<char*>(header), HeaderSize) != HeaderSize)
        throw EStreamError(QStringLiteral("TGA picture ends inside its header"));
    // Set before any test, so that every early return below leaves a valid picture.
    dib.SetSize(1, 1, 32);

    const int idLength = header[0];
    const int colorMapType = header[1];
    const int imageType = header[2];
    const int width = header[12] | header[13] << 8;
    const int height = header[14] | header[15] << 8;
    const int depth = header[16];
    const int descriptor = header[17];
    if (colorMapType != 0 || (imageType != 2 && imageType != 10) || (depth != 24 && depth != 32) ||
        (descriptor & 0x10) || !FitsPixelBudget(width, height, maxPixels))
        return;

    // The identification field, up to 255 bytes, stands before the pixels; with no colour map they
    // follow it directly.
    stream.read(idLength);
    const QByteArray data = stream.readAll();
    const auto* in = reinterpret_cast<const uint8_t*>(data.constData());
    const size_t size = size_t(data.size());
    const size_t pixelBytes = size_t(depth / 8);
    // At its densest, a run-length packet of 1 + pixelBytes bytes gives 128 pixels.
    const int64_t describable = imageType == 2 ? int64_t(size / pixelBytes) : int64_t(size / (1 + pixelBytes)) * 128;
    // Tested before the allocation, so a tiny file cannot claim a huge picture. For 24-bit runs,
    // 400 bytes describe at most 100 x 128 = 12800 pixels.
    if (!DataCoversPicture(describable, int64_t(width) * height))
        return;
    try {
        dib.SetSize(width, height, 32);
    } catch (const EOutOfMemory&) {
        dib.SetSize(1, 1, 32);
        return;
    }
    const bool topDown = descriptor & 0x20;
    const bool hasAlpha = depth == 32;

    // Pixels in file order: x along the row, fileRow counting rows as stored.
    int x = 0, fileRow = 0;
    uint8_t* row = dib.ScanLine(topDown ? 0 : height - 1);
    const auto put = [&](const uint8_t* p) {
        uint8_t* d = row + 4 * x;
        d[0] = p[0];
        d[1] = p[1];
        d[2] = p[2];
        d[3] = hasAlpha ? uint8_t(255 - p[3]) : 0;
        if (++x == width) {
            x = 0;
            // No row is fetched after the last one, so the loops must test fileRow before each
            // put.
            if (++fileRow < height)
                row = dib.ScanLine(topDown ? fileRow : height - 1 - fileRow);
        }
    };

    size_t at = 0;
    if (imageType == 2) {
        while (fileRow < height && at + pixelBytes <= size) {
            put(in + at);
            at += pixelBytes;
        }
        return;
    }
    while (fileRow < height && at < size) {
        const uint8_t packet = in[at++];
        // The low seven bits hold the count less one: 0x83 repeats one pixel 4 times, 0x03 is
        // followed by 4 separate pixels.
        const int count = (packet & 0x7F) + 1;
        if (packet & 0x80) {
            if (at + pixelBytes > size)
                return;
            for (int i = 0; i < count && fileRow < height; ++i)
                put(in + at);
            // A run stores its pixel once, so the position moves on after the loop, not inside it.
            at += pixelBytes;
        } else {
            for (int i = 0; i < count && fileRow < height && at + pixelBytes <= size; ++i) {
                put(in + at);
                at += pixelBytes;
            }
        }
    }
}
