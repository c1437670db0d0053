/*
 * Finds the size a picture file declares from a few header bytes, and decodes its pixels with the
 * reader of its kind. The kind comes from the file name alone; the size parsers then test the
 * bytes themselves. DecodePicture holds the declared size against the pixel budget before it calls
 * a reader that would keep the picture whole. The functions that take a path join these steps, and
 * measuring a file or choosing its reduction turns a failed read into a plain answer instead of an
 * exception.
 */
#include "PictureDecoding.h"

#include "VelFastFilesTGA.h"
#include "VelPNG.h"
#include "foundation/files/lib_Files.h"
#include "platform/codecs/BmpFile.h"
#include "platform/codecs/FileBytes.h"
#include "platform/codecs/GifFile.h"
#include "platform/codecs/JpegFile.h"
#include "platform/codecs/PictureReduction.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Enough for the header of a picture file, but for a JPEG file whose
// metadata stands before its frame header.
constexpr qsizetype kHeadBytes = 64 * 1024;

const uint8_t* Data(const QByteArray& bytes) {
    return reinterpret_cast<const uint8_t*>(bytes.constData());
}

// Takes 64-bit sides so that an unsigned 32-bit header field above INT32_MAX is refused here
// instead of turning negative in the cast to int.
std::optional<TSize> Positive(int64_t width, int64_t height) {
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX)
        return std::nullopt;
    return TSize{int(width), int(height)};
}

// The frame header of a JPEG file: the markers from the start of the file
// are walked to the first frame (SOF) marker.
std::optional<TSize> JpegSize(const QByteArray& bytes) {
    const uint8_t* p = Data(bytes);
    const qsizetype n = bytes.size();
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8)
        return std::nullopt;
    qsizetype at = 2;
    while (at + 1 < n) {
        if (p[at] != 0xFF)
            return std::nullopt;
        const uint8_t marker = p[at + 1];
        // Stepping one byte, not two, lets the next 0xFF open the marker: FF FF C0 is read as C0
        // on the second turn.
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        // These markers stand alone. Reading a length after them would take the next marker's
        // bytes for it and lose the place in the file.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) { // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) // the end, or a scan before any frame
            return std::nullopt;
        if (at + 4 > n)
            return std::nullopt;
        const int length = qFromBigEndian<quint16>(p + at + 2);
        // C4, C8 and CC lie among the frame markers but do not start a frame, so they are skipped
        // by their length like other segments.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Nine bytes reach the end of the width: marker 2, length 2, sample precision 1,
            // height 2, width 2. The height comes first, hence the swapped offsets below.
            if (at + 9 > n)
                return std::nullopt;
            return Positive(qFromBigEndian<quint16>(p + at + 7), qFromBigEndian<quint16>(p + at + 5));
        }
        // The length counts its own two bytes but not the marker. A segment at 2 with length 16
        // therefore leads to 20, and a length below 2 cannot be right.
        if (length < 2)
            return std::nullopt;
        at += 2 + length;
    }
    // Bytes that end before a frame header also come here, which is how DeclaredFileSize learns
    // that it may have to read on.
    return std::nullopt;
}

std::optional<TSize> PngSize(const QByteArray& bytes) {
    // The header chunk must come first: its name stands at 12, width at 16, height at 20. The 29
    // bytes asked for reach through the interlace method at 28.
    if (bytes.size() < 29 || !bytes.startsWith("\x89PNG\r\n\x1A\n") || bytes.mid(12, 4) != "IHDR")
        return std::nullopt;
    return Positive(qFromBigEndian<quint32>(Data(bytes) + 16), qFromBigEndian<quint32>(Data(bytes) + 20));
}

std::optional<TSize> BmpSize(const QByteArray& bytes) {
    if (bytes.size() < 26 || !bytes.startsWith("BM"))
        return std::nullopt;
    const uint8_t* p = Data(bytes);
    // A header size of 12 marks the old bitmap header, whose sides have 16 bits; the others read
    // here have 32.
    if (qFromLittleEndian<quint32>(p + 14) == 12)
        return Positive(qFromLittleEndian<quint16>(p + 18), std::abs(int64_t(qFromLittleEndian<qint16>(p + 20))));
    // A negative height only says that rows are stored top to bottom, so the sign is dropped.
    // Widening comes first because the lowest 32-bit value has no positive counterpart in an int;
    // Positive then refuses it.
    return Positive(qFromLittleEndian<qint32>(p + 18), std::abs(int64_t(qFromLittleEndian<qint32>(p + 22))));
}

// As the GIF reader measures it: the larger of the first frame and the
// logical screen.
std::optional<TSize> GifSize(const QByteArray& bytes) {
    if (bytes.size() < 10 || (!bytes.startsWith("GIF87a") && !bytes.startsWith("GIF89a")))
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QSize screen(qFromLittleEndian<quint16>(Data(bytes) + 6), qFromLittleEndian<quint16>(Data(bytes) + 8));
    // When the reader finds no size it answers -1 x -1, and expandedTo then leaves the logical
    // screen's size.
    const QSize size = QImageReader(&buffer, "gif").size().expandedTo(screen);
    return Positive(size.width(), size.height());
}

// The TGA reader makes a 1 x 1 picture of a header it refuses.
std::optional<TSize> TgaSize(const QByteArray& bytes) {
    if (bytes.size() < 18)
        return std::nullopt;
    const uint8_t* p = Data(bytes);
    const int width = qFromLittleEndian<quint16>(p + 12), height = qFromLittleEndian<quint16>(p + 14);
    // These are the header tests of ReadTgaStream; a change to what it accepts must be made here
    // too, or the declared size and the decoded one part ways.
    const bool read = p[1] == 0 && (p[2] == 2 || p[2] == 10) && (p[16] == 24 || p[16] == 32) && !(p[17] & 0x10) &&
                      FitsPixelBudget(width, height);
    return read ? TSize{width, height} : TSize{1, 1};
}

TFastDIB ReadTga(const QByteArray& bytes, int64_t maxPixels) {
    // QBuffer needs a byte array it may modify, so it gets a local one; the copy shares the
    // caller's bytes.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    TFastDIB dib;
    ReadTgaStream(dib, buffer, maxPixels);
    return dib;
}

TFastDIB Reduced(TFastDIB picture, int reduction) {
    if (reduction > 1)
        return ReducedPicture(picture, reduction);
    return picture;
}

} // namespace

std::optional<TPictureKind> PictureKindOf(const QString& path) {
    if (IsJpegFile(path))
        return TPictureKind::Jpeg;
    if (IsPngFile(path))
        return TPictureKind::Png;
    // One test covers both extensions, so the extension is looked at again to tell them apart.
    if (IsGifOrBmpFile(path))
        return GetFileExtension(path).toLower() == QLatin1String(".gif") ? TPictureKind::Gif : TPictureKind::Bmp;
    if (IsFdibFile(path))
        return TPictureKind::Fdib;
    if (IsTgaFile(path))
        return TPictureKind::Tga;
    return std::nullopt;
}

std::optional<TSize> DeclaredPictureSize(const QByteArray& bytes, TPictureKind kind) {
    switch (kind) {
    case TPictureKind::Jpeg: return JpegSize(bytes);
    case TPictureKind::Png: return PngSize(bytes);
    case TPictureKind::Gif: return GifSize(bytes);
    case TPictureKind::Bmp:
    case TPictureKind::Fdib: return BmpSize(bytes);
    case TPictureKind::Tga: return TgaSize(bytes);
    }
    return std::nullopt;
}

// An interlaced PNG spreads its rows over several passes, so it counts as decoded whole. So does
// one too short to hold the interlace byte.
bool ReducesWhileDecoding(const QByteArray& bytes, TPictureKind kind) {
    if (kind == TPictureKind::Jpeg)
        return true;
    // The PNG header's interlace method: 0 for none.
    return kind == TPictureKind::Png && bytes.size() > 28 && bytes.at(28) == 0;
}

TFastDIB DecodePicture(const QByteArray& bytes, TPictureKind kind, int reduction, int64_t maxWholePixels) {
    reduction = std::max(1, reduction);
    // A JPEG at factor 4 skips this check, while a GIF meets it at every factor because its reader
    // makes the whole picture first. When no size can be read from the header, the reader itself
    // decides.
    if (reduction == 1 || !ReducesWhileDecoding(bytes, kind)) {
        const std::optional<TSize> size = DeclaredPictureSize(bytes, kind);
        if (size && !FitsPixelBudget(size->Width, size->Height, maxWholePixels))
            throw EInvalidGraphic(QStringLiteral("Picture of %1 x %2 pixels is too large to be decoded whole")
                                      .arg(size->Width)
                                      .arg(size->Height));
    }
    switch (kind) {
    // This reader is given no pixel limit: for a JPEG at factor 1, maxWholePixels acts only
    // through the check above.
    case TPictureKind::Jpeg: return ReadJpegReduced(bytes, reduction);
    case TPictureKind::Png: {
        TPngImage png;
        png.LoadReducedFromBytes(bytes, reduction, maxWholePixels);
        TFastDIB dib;
        PngToDib(png, dib);
        return dib;
    }
    case TPictureKind::Gif: return Reduced(ReadGif(bytes, maxWholePixels), reduction);
    case TPictureKind::Bmp: {
        // The fourth byte of a bitmap file is not the program's transparency.
        TFastDIB dib = ReadBmp(bytes, maxWholePixels);
        if (dib.Bpp() == 32)
            dib.ConvertTo(24);
        return Reduced(std::move(dib), reduction);
    }
    // Uses the BMP reader but keeps a 32-bit picture's fourth byte, which the case above drops.
    case TPictureKind::Fdib: return Reduced(ReadBmp(bytes, maxWholePixels), reduction);
    case TPictureKind::Tga: return Reduced(ReadTga(bytes, maxWholePixels), reduction);
    }
    throw EInvalidGraphic(QStringLiteral("Unknown kind of picture"));
}

std::optional<TSize> MeasurePictureFile(const QString& path) {
    const std::optional<TPictureKind> kind = PictureKindOf(path);
    if (!kind || !IsExistingFile(path))
        return std::nullopt;
    try {
        const QByteArray bytes = ReadFileBytes(path);
        const std::optional<TSize> size = DeclaredPictureSize(bytes, *kind);
        if (!size)
            return std::nullopt;
        // Read at the smallest size the reader makes, only to know it can be.
        DecodePicture(bytes, *kind, ReductionFor(size->Width, size->Height, {1, 1}));
        return size;
    } catch (const std::exception&) {
        // A picture that cannot be read cannot be measured.
        return std::nullopt;
    }
}

std::optional<TSize> DeclaredFileSize(const QString& path, TPictureKind kind, int64_t maxBytes) {
    // Reading only the start keeps the question of size cheap for large files.
    const QByteArray head = ReadFileHead(path, kHeadBytes);
    if (const auto size = DeclaredPictureSize(head, kind))
        return size;
    // Only a JPEG file's header may stand further on, after its metadata.
    if (head.size() < kHeadBytes || kind != TPictureKind::Jpeg || !head.startsWith("\xFF\xD8"))
        return std::nullopt;
    // Reached only when the head was filled completely; a shorter head already was the whole file.
    return DeclaredPictureSize(ReadFileBytes(path, maxBytes), kind);
}

int ReductionOfFile(const QString& path, std::optional<TSize> needed) {
    const std::optional<TPictureKind> kind = PictureKindOf(path);
    if (!kind)
        return 1;
    std::optional<TSize> size;
    try {
        size = DeclaredFileSize(path, *kind);
    } catch (const std::exception&) {
        // The reader meets the same file and says what is wrong with it.
    }
    if (!size)
        return 1;
    // The product is taken in 64 bits, as two int sides can overflow an int. 2048 x 2048 still
    // counts as small, so the needed size is ignored; 3000 x 2000 is above the limit and uses it.
    const bool small = int64_t(size->Width) * size->Height <= kReducedFromPixels;
    return ReductionFor(size->Width, size->Height, needed && !small ? *needed : *size);
}
