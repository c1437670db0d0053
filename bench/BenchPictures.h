#pragma once
// Pictures the benchmarks draw with: a photograph-like picture and a shape.

#include "platform/Bitmap.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace bench {

// Smooth colour gradients with fine noise, as a photograph has; another seed
// gives another photograph.
inline TFastDIB Photo(int w, int h, int seed = 0) {
    TFastDIB dib(w, h, 24);
    std::mt19937 random(unsigned(7 + seed));
    for (int y = 0; y < h; ++y) {
        uint8_t* p = dib.ScanLine(y);
        for (int x = 0; x < w; ++x, p += 3) {
            const int noise = int(random() % 9) - 4;
            p[0] = uint8_t(std::clamp(int(128 + 100 * std::sin((x + seed * 40) / 150.0)) + noise, 0, 255));
            p[1] = uint8_t(std::clamp(int(128 + 100 * std::cos(y / 120.0)) + noise, 0, 255));
            p[2] = uint8_t(std::clamp((x + y) * 255 / (w + h) + noise, 0, 255));
        }
    }
    return dib;
}

// A black ellipse on white: the picture shows inside it.
inline TFastDIB Ellipse(int w, int h) {
    TFastDIB dib(w, h, 32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = (x + 0.5) / w * 2 - 1, dy = (y + 0.5) / h * 2 - 1;
            const uint8_t v = dx * dx + dy * dy <= 1 ? 0 : 255;
            uint8_t* p = dib.PixelAt(x, y);
            p[0] = p[1] = p[2] = v;
        }
    return dib;
}

// A large photograph as a JPEG file, written row by row (never whole in
// memory, so that a benchmark's peak is its own): smooth gradients with fine
// noise, as Photo.
inline void WritePhotoJpeg(const QString& path, int w, int h, int quality = 90) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(w);
    info.image_height = JDIMENSION(h);
    info.input_components = 3;
    info.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const TFastDIB strip = Photo(w, 1);
    std::mt19937 random(11);
    std::vector<uint8_t> row(size_t(w) * 3);
    for (int y = 0; y < h; ++y) {
        const uint8_t* s = strip.ScanLine(0);
        for (int x = 0; x < w; ++x, s += 3) {
            const int noise = int(random() % 9) - 4;
            row[size_t(x) * 3] = s[0];
            row[size_t(x) * 3 + 1] = uint8_t(std::clamp(int(128 + 100 * std::cos(y / 120.0)) + noise, 0, 255));
            row[size_t(x) * 3 + 2] = uint8_t(std::clamp((x + y) * 255 / (w + h) + noise, 0, 255));
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

// A PNG of side x side in bands of a few colours, which packs small, written
// row by row; the comment gives each file bytes of its own.
inline QByteArray BandsPng(int side, const QByteArray& comment) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    QByteArray out;
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            static_cast<QByteArray*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), qsizetype(n));
        },
        [](png_structp) {});
    png_set_IHDR(png, info, png_uint_32(side), png_uint_32(side), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<char*>("Comment");
    text.text = const_cast<char*>(comment.constData());
    png_set_text(png, info, &text, 1);
    png_write_info(png, info);
    std::vector<uint8_t> row(size_t(side) * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            row[size_t(x) * 4] = uint8_t(200);
            row[size_t(x) * 4 + 1] = uint8_t(y / 1024 * 30);
            row[size_t(x) * 4 + 2] = uint8_t(x / 1024 * 30);
            row[size_t(x) * 4 + 3] = 255;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace bench
