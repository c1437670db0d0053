#include "TiffFile.h"

#include "FileBytes.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <tiffio.h>

namespace {

// A growing file in memory for libtiff's client interface.
struct MemoryFile {
    std::vector<uint8_t> data;
    toff_t position = 0;
};

tsize_t ReadNothing(thandle_t, tdata_t, tsize_t) {
    return 0;
}

tsize_t WriteMemory(thandle_t handle, tdata_t buffer, tsize_t size) {
    auto* file = static_cast<MemoryFile*>(handle);
    const size_t end = size_t(file->position) + size_t(size);
    if (end > file->data.size())
        file->data.resize(end);
    std::memcpy(file->data.data() + file->position, buffer, size_t(size));
    file->position = end;
    return size;
}

toff_t SeekMemory(thandle_t handle, toff_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(handle);
    switch (whence) {
    case SEEK_SET: file->position = offset; break;
    case SEEK_CUR: file->position += offset; break;
    case SEEK_END: file->position = file->data.size() + offset; break;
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

} // namespace

QByteArray WriteTiff(const TFastDIB& dib, int pixelsPerInch) {
    if (dib.IsEmpty())
        throw EInvalidGraphic(QStringLiteral("An empty picture cannot be written as TIFF"));
    TIFFSetErrorHandler(Quiet);
    TIFFSetWarningHandler(Quiet);
    MemoryFile file;
    TIFF* tiff = TIFFClientOpen("picture.tif", "w", &file, ReadNothing, WriteMemory, SeekMemory, CloseMemory,
                                SizeMemory, MapNothing, UnmapNothing);
    if (!tiff)
        throw EInvalidGraphic(QStringLiteral("Cannot write TIFF picture"));
    const int w = dib.Width(), h = dib.Height();
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(w));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(h));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    if (pixelsPerInch > 0) {
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, float(pixelsPerInch));
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, float(pixelsPerInch));
    }
    const TFastDIB* source = &dib;
    TFastDIB converted;
    if (dib.Bpp() != 24) {
        converted = dib.ConvertedTo(24);
        source = &converted;
    }
    std::vector<uint8_t> row(size_t(w) * 3);
    bool written = true;
    for (int y = 0; y < h && written; ++y) {
        const uint8_t* s = source->ScanLine(y);
        for (int x = 0; x < w; ++x) {
            row[3 * size_t(x)] = s[3 * x + 2];
            row[3 * size_t(x) + 1] = s[3 * x + 1];
            row[3 * size_t(x) + 2] = s[3 * x];
        }
        written = TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0) == 1;
    }
    if (written)
        written = TIFFWriteDirectory(tiff) == 1;
    TIFFClose(tiff);
    if (!written)
        throw EInvalidGraphic(QStringLiteral("Cannot write TIFF picture"));
    return QByteArray(reinterpret_cast<const char*>(file.data.data()), qsizetype(file.data.size()));
}

void SaveTiffFile(const TFastDIB& dib, const QString& path, int pixelsPerInch) {
    WriteFileBytes(path, WriteTiff(dib, pixelsPerInch));
}
