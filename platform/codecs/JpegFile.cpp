/*
 * Turns JPEG bytes into bitmaps and bitmaps into JPEG bytes with libjpeg, whose errors leave by a
 * long jump instead of a return. The jump points sit in Decode and Encode, which work on pointers
 * to objects their callers own; Read and WriteJpeg hold those objects and turn the result into a
 * picture, bytes or an exception. Decoding goes header, size checks, choice of scale, allocation,
 * rows, so that a refused picture costs no pixel memory. Rows go straight into the picture, or
 * through one spare row when inks must be converted or a TRowReducer has to shrink further.
 */
#include "JpegFile.h"

#include "FileBytes.h"
#include "PictureReduction.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace {

// libjpeg knows only the address of pub. It must stay the first member, because ExitWithError
// casts that address back to the whole struct to reach jump and message.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return. The text is formatted before the jump, while
// the error's parameters are still at hand in the error manager.
void ExitWithError(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (a file that ends early, for one) are not printed; decoding goes on.
void Silence(j_common_ptr) {}

// What Decode reports to Read, which returns the picture for Done and raises EInvalidGraphic with
// a text of its own for each of the others.
enum class Outcome { Done, Failed, TooLarge, TooShort };

// Huffman-coded data spends at least one bit on the DC value of every block of
// every component, so each bit describes at most one MCU's pixels. (Arithmetic
// coding has no such floor.)
bool DataCoversJpeg(const jpeg_decompress_struct& info, size_t bytes) {
    if (info.arith_code)
        return true;
    // With 2 x 2 sampling an MCU covers 16 x 16 = 256 pixels, so 1000 bytes (8000 bits) can
    // describe at most 2,048,000 pixels.
    const int64_t mcuPixels = int64_t(8 * info.max_h_samp_factor) * (8 * info.max_v_samp_factor);
    // Capping the byte count at 2^40 keeps the product within 64 bits: times 8 bits and at most 32
    // x 32 pixels it reaches 2^53.
    const int64_t describable = int64_t(std::min<size_t>(bytes, size_t(1) << 40)) * 8 * mcuPixels;
    return DataCoversPicture(describable, int64_t(info.image_width) * info.image_height);
}

// How large the decoder makes the picture: within a pixel budget (above 0,
// for thumbnails: 1/1 to 1/8, the first that fits), or reduced by a factor.
struct Request {
    // At 0 the budget is off and the reduction decides the scale; above 0 the budget decides and
    // the reduction stays 1.
    int64_t pixelBudget = 0;
    int reduction = 1;
};

// Where the decoded rows go: the target picture, or, for a reduction beyond
// what the decoder does itself, a reducer into it; a row of the decoder's
// output for CMYK pictures and for the reducer.
struct Output {
    TFastDIB* dib;
    TRowReducer* reducer;
    std::vector<uint8_t>* row;
};

// The decoder's part that runs under its error jump: no object with a
// destructor is made here after the jump point.
Outcome Decode(const uint8_t* data, size_t size, Request request, Output out, char* message) {
    // Both structs are plain C data, so a long jump past them skips no destructor. The info struct
    // must be destroyed by hand on every way out.
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.pub);
    // Set after jpeg_std_error, which fills in the default handlers; the default error_exit would
    // end the whole program.
    errors.pub.error_exit = ExitWithError;
    errors.pub.output_message = Silence;
    errors.message[0] = 0;
    // setjmp gives 0 on the first pass. A libjpeg error in any later call comes back here with 1,
    // and the message is copied out before errors goes out of scope.
    if (setjmp(errors.jump)) {
        std::strncpy(message, errors.message, JMSG_LENGTH_MAX);
        jpeg_destroy_decompress(&info);
        return Outcome::Failed;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    const TSize reduced = ReducedSize(int(info.image_width), int(info.image_height), request.reduction);
    // Without a budget the reduced size must fit MaxPicturePixels, so a huge file passes when its
    // factor is large enough. With a budget the pixel check waits until the scale is chosen below.
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > unsigned(MaxPictureSide) ||
        info.image_height > unsigned(MaxPictureSide) ||
        (request.pixelBudget <= 0 && !FitsPixelBudget(reduced.Width, reduced.Height))) {
        jpeg_destroy_decompress(&info);
        return Outcome::TooLarge;
    }
    // Done before any picture memory is taken, so a few bytes that declare enormous sides are
    // refused cheaply.
    if (!DataCoversJpeg(info, size)) {
        jpeg_destroy_decompress(&info);
        return Outcome::TooShort;
    }
    // The decoder scales by 1/2, 1/4 or 1/8 while it decodes.
    info.scale_num = 1;
    info.scale_denom = 1;
    if (request.pixelBudget > 0) {
        // Sides are rounded up as the decoder does. For 4000 x 3000 and a budget of 1,000,000, 1/1
        // gives 12,000,000 pixels and 1/2 gives 3,000,000; 1/4 gives 750,000 and is taken.
        const auto scaled = [&](unsigned denom) {
            return int64_t((info.image_width + denom - 1) / denom) * ((info.image_height + denom - 1) / denom);
        };
        while (info.scale_denom < 8 && scaled(info.scale_denom) > request.pixelBudget)
            info.scale_denom *= 2;
        if (scaled(info.scale_denom) > request.pixelBudget) {
            jpeg_destroy_decompress(&info);
            return Outcome::TooLarge;
        }
    } else {
        // A reduction of 32 becomes 8 in the decoder and 4 in the reducer.
        info.scale_denom = unsigned(std::min(request.reduction, 8));
    }
    // What is left of the reduction after the decoder's own.
    const int remaining = std::max(1, request.reduction / int(info.scale_denom));
    // libjpeg turns YCCK into CMYK but does not turn CMYK into colours, so such pictures are asked
    // for as four inks and converted in the row loop.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    const int w = int(info.output_width), h = int(info.output_height);
    const bool reducing = remaining > 1;
    // The allocations that can throw are gathered here, ahead of the row loop. A C++ exception
    // does not pass through the setjmp branch, so the decoder is destroyed here before it is
    // passed on.
    try {
        // Rounding up twice gives the same size as rounding up once by the whole factor: 1001 by 8
        // is 126, by 4 more 32, and 1001 by 32 is also 32.
        const TSize target = ReducedSize(w, h, remaining);
        out.dib->SetSize(target.Width, target.Height, 24);
        if (reducing)
            out.reducer->Start(w, h, 3, remaining, out.dib->ScanLine(0), out.dib->Stride());
        if (cmyk || reducing)
            out.row->resize(size_t(w) * 4);
    } catch (...) {
        jpeg_destroy_decompress(&info);
        throw;
    }
    // Adobe's CMYK pictures store the inks inverted.
    const bool inverted = info.saw_Adobe_marker;
    while (info.output_scanline < info.output_height) {
        // Taken before the read, since jpeg_read_scanlines advances output_scanline.
        const int y = int(info.output_scanline);
        JSAMPROW target = cmyk || reducing ? out.row->data() : out.dib->ScanLine(y);
        if (jpeg_read_scanlines(&info, &target, 1) != 1)
            break;
        if (cmyk) {
            // The inks become blue, green, red: in the row read when it is
            // reduced (each pixel written where its inks were), else in the
            // picture's own row.
            uint8_t* d = reducing ? out.row->data() : out.dib->ScanLine(y);
            const uint8_t* s = out.row->data();
            for (int x = 0; x < w; ++x, s += 4, d += 3) {
                // Both k and the ink values are brought to the sense "255 is no ink", then
                // multiplied: 200 with k = 128 gives (25600 + 127) / 255 = 100.
                const int k = inverted ? s[3] : 255 - s[3];
                const auto ink = [&](uint8_t v) { return uint8_t(((inverted ? v : 255 - v) * k + 127) / 255); };
                // All three are computed before the first write, because when reducing d and s
                // share a row and the first pixel's bytes overlap. Later writes stay behind the
                // reads, at 3 bytes a pixel against 4.
                const uint8_t blue = ink(s[2]), green = ink(s[1]), red = ink(s[0]);
                d[0] = blue;
                d[1] = green;
                d[2] = red;
            }
        }
        if (reducing)
            out.reducer->AddRow(y, out.row->data());
    }
    if (reducing)
        out.reducer->Finish();
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return Outcome::Done;
}

// Owns everything with a destructor, outside the reach of Decode's jump, so it is released
// normally on each outcome. A partly filled picture is dropped on failure.
TFastDIB Read(const QByteArray& bytes, Request request) {
    TFastDIB dib;
    TRowReducer reducer;
    std::vector<uint8_t> row;
    char message[JMSG_LENGTH_MAX] = {0};
    switch (Decode(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), request,
                   Output{&dib, &reducer, &row}, message)) {
    case Outcome::Done: return dib;
    case Outcome::TooLarge: throw EInvalidGraphic(QStringLiteral("JPEG picture is empty or too large"));
    case Outcome::TooShort: throw EInvalidGraphic(QStringLiteral("JPEG file too short for its picture"));
    case Outcome::Failed: break;
    }
    throw EInvalidGraphic(QStringLiteral("Invalid JPEG picture: %1").arg(QString::fromLocal8Bit(message)));
}

// Compresses rows given top to bottom, under the same jump arrangement as Decode. The row pointers
// are prepared by WriteJpeg, so no C++ object is needed here.
bool Encode(const uint8_t* const* rows, int width, int height, int components, J_COLOR_SPACE space, int quality,
            int pixelsPerInch, unsigned char** buffer, unsigned long* size, char* message) {
    jpeg_compress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = ExitWithError;
    errors.pub.output_message = Silence;
    errors.message[0] = 0;
    if (setjmp(errors.jump)) {
        std::strncpy(message, errors.message, JMSG_LENGTH_MAX);
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = space;
    // Needs in_color_space set beforehand, and resets the other parameters, so quality and density
    // must follow it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (pixelsPerInch > 0) {
        info.density_unit = 1;  // dots per inch
        // The density field has 16 bits; without the cap 70000 would be stored as 4464.
        info.X_density = info.Y_density = UINT16(std::min(pixelsPerInch, 65535));
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rows[info.next_scanline]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

TFastDIB ReadJpeg(const QByteArray& bytes, int64_t pixelBudget) {
    return Read(bytes, Request{std::max<int64_t>(pixelBudget, 0), 1});
}

// A budget of 0 selects the path by factor, and the lower bound of 1 keeps the divisions by it
// valid.
TFastDIB ReadJpegReduced(const QByteArray& bytes, int reduction) {
    return Read(bytes, Request{0, std::max(1, reduction)});
}

void LoadJpegFile(TFastDIB& dib, const QString& path, int64_t pixelBudget) {
    dib = ReadJpeg(ReadFileBytes(path), pixelBudget);
}

QByteArray WriteJpeg(const TFastDIB& dib, int quality, int pixelsPerInch) {
    if (dib.IsEmpty())
        throw EInvalidGraphic(QStringLiteral("An empty picture cannot be written as JPEG"));
    const TFastDIB* source = &dib;
    // Declared at this level because source may point to it until the encoding is over.
    TFastDIB converted;
    int components = 3;
    J_COLOR_SPACE space = JCS_EXT_BGR;
    if (dib.Bpp() == 32) {
        components = 4;
        space = JCS_EXT_BGRX;
    } else if (dib.Bpp() == 8) {
        // The palette indices are written directly as grey levels, one component a pixel; other
        // palettes must first become real colours.
        if (dib.HasGreyPalette()) {
            components = 1;
            space = JCS_GRAYSCALE;
        } else {
            converted = dib.ConvertedTo(24);
            source = &converted;
        }
    }
    std::vector<const uint8_t*> rows(size_t(source->Height()));
    for (int y = 0; y < source->Height(); ++y)
        rows[size_t(y)] = source->ScanLine(y);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {0};
    const bool done = Encode(rows.data(), source->Width(), source->Height(), components, space,
                             std::clamp(quality, 1, 100), pixelsPerInch, &buffer, &size, message);
    QByteArray out;
    if (done)
        out = QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    if (!done)
        throw EInvalidGraphic(QStringLiteral("Cannot write JPEG picture: %1").arg(QString::fromLocal8Bit(message)));
    return out;
}

void SaveJpegFile(const TFastDIB& dib, const QString& path, int quality, int pixelsPerInch) {
    WriteFileBytes(path, WriteJpeg(dib, quality, pixelsPerInch));
}

// Sends a flat colour through WriteJpeg and ReadJpeg and compares one pixel, stored as blue 90,
// green 40, red 200. JPEG is lossy, so a difference below 8 passes; an exception counts as
// failure.
bool JpegCodecWorks() {
    try {
        TFastDIB probe(16, 16, 24);
        probe.FillColor(RGBColor(200, 40, 90));
        const TFastDIB back = ReadJpeg(WriteJpeg(probe, 90));
        if (back.Width() != 16 || back.Height() != 16)
            return false;
        const uint8_t* p = back.PixelAt(8, 8);
        return std::abs(p[0] - 90) < 8 && std::abs(p[1] - 40) < 8 && std::abs(p[2] - 200) < 8;
    } catch (const std::exception&) {
        return false;
    }
}
