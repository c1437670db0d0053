#include "TiffFile.h"

#include "FileBytes.h"
#include "platform/Workers.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <tiffio.h>

namespace {

// A growing file in memory for libtiff's client interface.
struct MemoryFile {
    QByteArray data;
    toff_t position = 0;
};

tsize_t ReadMemory(thandle_t handle, tdata_t buffer, tsize_t size) {
    auto* file = static_cast<MemoryFile*>(handle);
    const size_t length = size_t(file->data.size());
    const size_t available = file->position < length ? size_t(length - file->position) : 0;
    const size_t count = std::min(size_t(size), available);
    std::memcpy(buffer, file->data.constData() + file->position, count);
    file->position += count;
    return tsize_t(count);
}

tsize_t WriteMemory(thandle_t handle, tdata_t buffer, tsize_t size) {
    auto* file = static_cast<MemoryFile*>(handle);
    const size_t end = size_t(file->position) + size_t(size);
    if (end > size_t(file->data.size()))
        file->data.resize(qsizetype(end));
    std::memcpy(file->data.data() + file->position, buffer, size_t(size));
    file->position = end;
    return size;
}

toff_t SeekMemory(thandle_t handle, toff_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(handle);
    switch (whence) {
    case SEEK_SET: file->position = offset; break;
    case SEEK_CUR: file->position += offset; break;
    case SEEK_END: file->position = toff_t(file->data.size()) + offset; break;
    }
    return file->position;
}

int CloseMemory(thandle_t) {
    return 0;
}

toff_t SizeMemory(thandle_t handle) {
    return static_cast<MemoryFile*>(handle)->data.size();
}

int MapNothing(thandle_t, tdata_t*, toff_t*) {
    return 0;
}

void UnmapNothing(thandle_t, tdata_t, toff_t) {}

void Quiet(const char*, const char*, va_list) {}

// Bytes beyond the strips and their offsets and sizes (8 bytes a strip) for
// the file's directory and tag values.
constexpr qsizetype kDirectoryRoom = 4096;

// Strips a part of the encoding takes at least.
constexpr int kMinStripsPerPart = 16;

[[noreturn]] void CannotWrite() {
    throw EInvalidGraphic(QStringLiteral("Cannot write TIFF picture"));
}

TIFF* OpenMemory(MemoryFile& file, const char* mode) {
    return TIFFClientOpen("picture.tif", mode, &file, ReadMemory, WriteMemory, SeekMemory, CloseMemory, SizeMemory,
                          MapNothing, UnmapNothing);
}

// A TIFF being written into the memory file: the picture's tags for `height`
// rows, the rows per strip as given (0: libtiff's choice).
TIFF* OpenForWriting(MemoryFile& file, int width, int height, uint32_t rowsPerStrip, int pixelsPerInch) {
    TIFF* tiff = OpenMemory(file, "w");
    if (!tiff)
        CannotWrite();
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rowsPerStrip > 0 ? rowsPerStrip : TIFFDefaultStripSize(tiff, 0));
    if (pixelsPerInch > 0) {
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, float(pixelsPerInch));
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, float(pixelsPerInch));
    }
    return tiff;
}

// The encoded strips of rows [first, last) of the 24-bit picture, each strip
// exactly as a TIFF of the whole picture holds it: every strip is encoded on
// its own (the LZW codes and the predictor start anew in each), so a run of
// strips is written as a TIFF of its own and its strips are read back raw.
std::vector<QByteArray> EncodeStrips(const TFastDIB& source, int first, int last, uint32_t rowsPerStrip) {
    MemoryFile file;
    TIFF* tiff = OpenForWriting(file, source.Width(), last - first, rowsPerStrip, 0);
    std::vector<uint8_t> row(size_t(source.Width()) * 3);
    bool written = true;
    for (int y = first; y < last && written; ++y) {
        const uint8_t* s = source.ScanLine(y);
        for (int x = 0; x < source.Width(); ++x) {
            row[3 * size_t(x)] = s[3 * x + 2];
            row[3 * size_t(x) + 1] = s[3 * x + 1];
            row[3 * size_t(x) + 2] = s[3 * x];
        }
        written = TIFFWriteScanline(tiff, row.data(), uint32_t(y - first), 0) == 1;
    }
    TIFFClose(tiff); // writes the directory
    if (!written)
        CannotWrite();

    file.position = 0;
    tiff = OpenMemory(file, "r");
    if (!tiff)
        CannotWrite();
    std::vector<QByteArray> strips(size_t(TIFFNumberOfStrips(tiff)));
    for (uint32_t strip = 0; strip < strips.size(); ++strip) {
        const tmsize_t size = TIFFRawStripSize(tiff, strip);
        QByteArray& data = strips[strip];
        data.resize(qsizetype(std::max<tmsize_t>(size, 0)));
        if (size < 0 || TIFFReadRawStrip(tiff, strip, data.data(), size) != size) {
            TIFFClose(tiff);
            CannotWrite();
        }
    }
    TIFFClose(tiff);
    return strips;
}

} // namespace

QByteArray WriteTiff(const TFastDIB& dib, int pixelsPerInch) {
    if (dib.IsEmpty())
        throw EInvalidGraphic(QStringLiteral("An empty picture cannot be written as TIFF"));
    TIFFSetErrorHandler(Quiet);
    TIFFSetWarningHandler(Quiet);
    const TFastDIB* source = &dib;
    TFastDIB converted;
    if (dib.Bpp() != 24) {
        converted = dib.ConvertedTo(24);
        source = &converted;
    }
    const int h = dib.Height();
    MemoryFile file;
    TIFF* tiff = OpenForWriting(file, dib.Width(), h, 0, pixelsPerInch);
    uint32_t rowsPerStrip = 0;
    TIFFGetField(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    rowsPerStrip = std::clamp(rowsPerStrip, 1u, uint32_t(h));
    const int stripCount = int((uint32_t(h) + rowsPerStrip - 1) / rowsPerStrip);

    // The strips are encoded in runs on the worker threads, then written in order.
    std::vector<QByteArray> strips(static_cast<size_t>(stripCount));
    try {
        Workers::forStripes(stripCount, kMinStripsPerPart, [&](int firstStrip, int lastStrip) {
            const int first = int(int64_t(firstStrip) * rowsPerStrip);
            const int last = int(std::min<int64_t>(int64_t(lastStrip) * rowsPerStrip, h));
            std::vector<QByteArray> encoded = EncodeStrips(*source, first, last, rowsPerStrip);
            if (int(encoded.size()) != lastStrip - firstStrip)
                CannotWrite();
            std::move(encoded.begin(), encoded.end(), strips.begin() + firstStrip);
        });
    } catch (...) {
        TIFFClose(tiff);
        throw;
    }
    // Room for every strip at once, so that the file is never copied to grow.
    qsizetype stripBytes = 0;
    for (const QByteArray& data : strips)
        stripBytes += data.size();
    file.data.reserve(file.data.size() + stripBytes + 8 * qsizetype(stripCount) + kDirectoryRoom);
    bool written = true;
    for (int strip = 0; strip < stripCount && written; ++strip) {
        QByteArray& data = strips[size_t(strip)];
        written = TIFFWriteRawStrip(tiff, uint32_t(strip), data.data(), data.size()) == data.size();
        data = QByteArray();
    }
    if (written)
        written = TIFFWriteDirectory(tiff) == 1;
    TIFFClose(tiff);
    if (!written)
        CannotWrite();
    return std::move(file.data);
}

void SaveTiffFile(const TFastDIB& dib, const QString& path, int pixelsPerInch) {
    WriteFileBytes(path, WriteTiff(dib, pixelsPerInch));
}
