/*
 * Turns PNG bytes into rows of blue, green, red and alpha bytes and back, with libpng reading from
 * and writing to memory. Load passes Decode the input, the limits and a row reducer; Decode checks
 * the header before it allocates pixels, then reduces rows as they arrive or fills the whole
 * picture, which Load reduces afterwards if asked. SaveToBytes makes an array of row pointers for
 * Encode. A libpng error jumps back into Decode or Encode, so the vectors, the reducer and the
 * message buffer belong to their callers, which turn a failure into an exception.
 */
#include "PngImage.h"

#include "FileBytes.h"
#include "PictureReduction.h"
#include "platform/Bitmap.h"

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <png.h>

namespace {

// A view of bytes owned by the caller, which must outlive the decoding. position stays at or below
// size, so size - position is the number of bytes left and cannot wrap.
struct MemoryInput {
    const uint8_t* data;
    size_t size;
    size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
    // Comparing with what is left avoids a sum that could overflow: at position 90 of 100 bytes, a
    // request for 11 is refused. png_error does not return, so the copy below runs only when the
    // bytes are there.
    if (count > input->size - input->position)
        png_error(png, "file ends early");
    std::memcpy(out, input->data + input->position, count);
    input->position += count;
}

void WriteToMemory(png_structp png, png_bytep data, png_size_t count) {
    auto* output = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    output->insert(output->end(), data, data + count);
}

// Nothing is buffered, but libpng has to be given a function: without one it uses its stdio flush,
// and the pointer set here is a vector, not a FILE.
void FlushNothing(png_structp) {}

struct ErrorState {
    char message[200];
};

// libpng requires that an error handler does not return. The text is copied first, cut to 199
// characters and a zero, because the jump abandons the stack frames it may live in.
void ExitWithError(png_structp png, png_const_charp message) {
    auto* state = static_cast<ErrorState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message);
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

enum class Outcome { Done, Failed, TooLarge, TooShort, NoMemory };

// Deflate gives at most 1032 bytes for each byte it stores.
constexpr uint64_t kDeflateMostRatio = 1032;

// How the decoder makes the picture: at its size within a pixel budget, or
// reduced by a factor (PictureReduction.h). A picture the decoder must hold
// whole before it is reduced (an interlaced one) must fit maxPixels.
struct Request {
    int64_t maxPixels = MaxPicturePixels;
    int reduction = 1;
};

// What the decoder made: the pixels (plain C allocations, which the error
// jump frees), their size, and whether they still have to be reduced.
struct Decoded {
    uint8_t* pixels = nullptr;
    png_bytep* rows = nullptr;
    uint8_t* row = nullptr;
    int width = 0;
    int height = 0;
    bool toReduce = false; // decoded whole, as interlaced pictures are

    void Free() {
        std::free(pixels);
        std::free(rows);
        std::free(row);
        pixels = row = nullptr;
        rows = nullptr;
    }
};

// The decoder's part that runs under libpng's error jump: no object with a
// destructor is made here after the jump point.
Outcome Decode(MemoryInput* input, Request request, TRowReducer* reducer, Decoded* out, ErrorState* state) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, state, ExitWithError, IgnoreWarning);
    if (!png)
        return Outcome::NoMemory;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return Outcome::NoMemory;
    }
    // An error in a later libpng call lands here with a nonzero value. The buffers are reached
    // through out, which lies in the caller's frame, so pointers stored after this point are still
    // valid to free; local variables changed after setjmp would not be dependable.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        out->Free();
        return Outcome::Failed;
    }
    png_set_read_fn(png, input, ReadFromMemory);
    // libpng itself rejects a longer side while it reads the header, so such a file ends as Failed
    // with libpng's message, not as TooLarge.
    png_set_user_limits(png, MaxPictureSide, MaxPictureSide);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colorType, &interlace, nullptr, nullptr);
    // Rows are reduced as they come, but for an interlaced picture, whose
    // rows come in passes over the whole picture.
    const bool reduceRows = request.reduction > 1 && interlace == PNG_INTERLACE_NONE;
    const TSize reduced = ReducedSize(int(w), int(h), request.reduction);
    const bool sidesFit = w > 0 && h > 0 && w <= png_uint_32(MaxPictureSide) && h <= png_uint_32(MaxPictureSide);
    // The picture that results must fit the general budget in both cases. The size in the file
    // counts against maxPixels only if the picture is held whole; when rows are reduced on
    // arrival, one full row is enough.
    const bool fits = sidesFit && FitsPixelBudget(reduced.Width, reduced.Height) &&
                      (reduceRows || FitsPixelBudget(w, h, request.maxPixels));
    if (!fits) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Outcome::TooLarge;
    }
    // The filtered rows as stored (a filter byte and the row) must fit in what
    // the rest of the file can inflate to.
    const uint64_t storedRow = uint64_t(png_get_rowbytes(png, info)) + 1;
    // An upper bound on the rows the remaining bytes can hold. With 1000 bytes left and 8-bit RGBA
    // rows 1000 pixels wide, it is 1000 * 1032 / 4001 = 257 rows. The row size is taken before the
    // transformations below, which change what png_get_rowbytes reports.
    const uint64_t rowsDescribable = (input->size - input->position) * kDeflateMostRatio / storedRow;
    if (!DataCoversPicture(int64_t(std::min<uint64_t>(rowsDescribable, h)), int64_t(h))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Outcome::TooShort;
    }
    // Everything to 8-bit blue, green, red, alpha.
    png_set_expand(png);  // palette to colours, low grey depths to 8 bits, tRNS to alpha
    if (depth == 16)
        png_set_scale_16(png);
    if (!(colorType & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
    png_set_bgr(png);
    // Rows with an alpha channel, or with a tRNS chunk that png_set_expand turns into alpha,
    // already have their fourth byte. The others get 255 after the colours.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Lets png_read_image run the passes of an interlaced picture by itself. It must come before
    // png_read_update_info, which fixes the row layout.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The buffers below have four bytes a pixel, so a row of another length must not reach them.
    if (png_get_rowbytes(png, info) != size_t(w) * 4)
        png_error(png, "unexpected row layout");

    const int width = reduceRows ? reduced.Width : int(w);
    const int height = reduceRows ? reduced.Height : int(h);
    out->pixels = static_cast<uint8_t*>(std::calloc(size_t(width) * size_t(height), 4));
    if (reduceRows)
        out->row = static_cast<uint8_t*>(std::calloc(w, 4));
    else
        out->rows = static_cast<png_bytep*>(std::calloc(h, sizeof(png_bytep)));
    if (!out->pixels || (reduceRows ? !out->row : !out->rows)) {
        png_destroy_read_struct(&png, &info, nullptr);
        out->Free();
        return Outcome::NoMemory;
    }
    if (reduceRows) {
        // An exception must not leave before the libpng structures and buffers are released;
        // whatever Start throws is reported as lack of memory.
        try {
            reducer->Start(int(w), int(h), 4, request.reduction, out->pixels, ptrdiff_t(width) * 4);
        } catch (...) {
            png_destroy_read_struct(&png, &info, nullptr);
            out->Free();
            return Outcome::NoMemory;
        }
        for (png_uint_32 y = 0; y < h; ++y) {
            png_read_row(png, out->row, nullptr);
            reducer->AddRow(int(y), out->row);
        }
        reducer->Finish();
    } else {
        for (png_uint_32 y = 0; y < h; ++y)
            out->rows[y] = out->pixels + size_t(y) * w * 4;
        png_read_image(png, out->rows);
    }
    // The pixels stay in out for Load to take over. The row buffers are finished with, and their
    // pointers are cleared so that a later Free would not release them twice.
    png_destroy_read_struct(&png, &info, nullptr);
    std::free(out->rows);
    std::free(out->row);
    out->rows = nullptr;
    out->row = nullptr;
    out->width = width;
    out->height = height;
    out->toReduce = !reduceRows && request.reduction > 1;
    return Outcome::Done;
}

bool Encode(const TPngImage& image, int pixelsPerInch, TPngImage::TCompression compression,
            std::vector<uint8_t>* out, std::vector<png_bytep>* rows, ErrorState* state) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, state, ExitWithError, IgnoreWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, WriteToMemory, FlushNothing);
    png_set_IHDR(png, info, png_uint_32(image.Width()), png_uint_32(image.Height()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    if (compression == TPngImage::TCompression::Fast)
        png_set_compression_level(png, 1);
    if (pixelsPerInch > 0) {
        // An inch is 0.0254 m, so 300 pixels per inch gives 11811.02, stored as 11811 pixels per
        // metre.
        const auto perMetre = png_uint_32(pixelsPerInch * 10000 / 254.0 + 0.5);
        png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    }
    png_write_info(png, info);
    // The memory holds blue first and PNG stores red first; libpng swaps them in its own copy of
    // the row, so the picture is unchanged.
    png_set_bgr(png);
    png_write_image(png, rows->data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

void TPngImage::Free::operator()(uint8_t* p) const {
    std::free(p);
}

void TPngImage::SetSize(int width, int height) {
    if (width < 0 || height < 0 || width > MaxPictureSide || height > MaxPictureSide)
        throw EOutOfMemory(QStringLiteral("PNG picture of %1 x %2 pixels is refused").arg(width).arg(height));
    // The extra byte keeps the request above zero for an empty picture, so a null result means
    // lack of memory.
    auto* memory = static_cast<uint8_t*>(std::calloc(size_t(width) * size_t(height) * 4 + 1, 1));
    if (!memory)
        throw EOutOfMemory(QStringLiteral("Not enough memory for a PNG picture of %1 x %2 pixels").arg(width).arg(height));
    m_pixels.reset(memory);
    m_width = width;
    m_height = height;
    m_hasHeader = true;
}

void TPngImage::LoadFromBytes(const QByteArray& bytes, int64_t maxPixels) {
    Load(bytes, maxPixels, 1);
}

void TPngImage::LoadReducedFromBytes(const QByteArray& bytes, int reduction, int64_t maxWholePixels) {
    Load(bytes, maxWholePixels, std::max(1, reduction));
}

void TPngImage::Load(const QByteArray& bytes, int64_t maxPixels, int reduction) {
    MemoryInput input{reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), 0};
    Decoded decoded;
    TRowReducer reducer;
    ErrorState state{};
    switch (Decode(&input, Request{maxPixels, reduction}, &reducer, &decoded, &state)) {
    case Outcome::Done: break;
    case Outcome::TooLarge:
        throw EInvalidGraphic(QStringLiteral("PNG picture is empty or too large"));
    case Outcome::TooShort:
        throw EInvalidGraphic(QStringLiteral("PNG file too short for its picture"));
    case Outcome::NoMemory:
        throw EOutOfMemory(QStringLiteral("Not enough memory for a PNG picture"));
    case Outcome::Failed:
        throw EInvalidGraphic(QStringLiteral("Invalid PNG picture: %1").arg(QString::fromLatin1(state.message)));
    }
    // Ownership passes to a smart pointer at once, so the block is released if the reduction below
    // throws. The members are set only at the end, which leaves the old picture in place after a
    // failure.
    std::unique_ptr<uint8_t, Free> pixels(decoded.pixels);
    int width = decoded.width, height = decoded.height;
    if (decoded.toReduce) {
        // An interlaced picture, decoded whole, reduced now.
        const TSize size = ReducedSize(width, height, reduction);
        std::unique_ptr<uint8_t, Free> reduced(static_cast<uint8_t*>(std::calloc(size_t(size.Width) * size.Height, 4)));
        if (!reduced)
            throw EOutOfMemory(QStringLiteral("Not enough memory for a PNG picture"));
        reducer.Start(width, height, 4, reduction, reduced.get(), ptrdiff_t(size.Width) * 4);
        for (int y = 0; y < height; ++y)
            reducer.AddRow(y, pixels.get() + size_t(y) * size_t(width) * 4);
        reducer.Finish();
        pixels = std::move(reduced);
        width = size.Width;
        height = size.Height;
    }
    m_pixels = std::move(pixels);
    m_width = width;
    m_height = height;
    m_hasHeader = true;
}

void TPngImage::LoadFromFile(const QString& path, int64_t maxPixels) {
    LoadFromBytes(ReadFileBytes(path), maxPixels);
}

QByteArray TPngImage::SaveToBytes(int pixelsPerInch, TCompression compression) const {
    if (!m_hasHeader || m_width == 0 || m_height == 0)
        throw EInvalidGraphic(QStringLiteral("An empty picture cannot be written as PNG"));
    std::vector<png_bytep> rows(static_cast<size_t>(m_height));
    for (int y = 0; y < m_height; ++y)
        rows[size_t(y)] = const_cast<png_bytep>(Row(y));
    std::vector<uint8_t> out;
    ErrorState state{};
    if (!Encode(*this, pixelsPerInch, compression, &out, &rows, &state))
        throw EInvalidGraphic(QStringLiteral("Cannot write PNG picture: %1").arg(QString::fromLatin1(state.message)));
    return QByteArray(reinterpret_cast<const char*>(out.data()), qsizetype(out.size()));
}

void TPngImage::SaveToFile(const QString& path, int pixelsPerInch, TCompression compression) const {
    WriteFileBytes(path, SaveToBytes(pixelsPerInch, compression));
}
