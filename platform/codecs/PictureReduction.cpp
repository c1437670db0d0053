/*
 * Chooses a whole reduction factor and shrinks pictures by averaging square cells of pixels.
 * TRowReducer takes Start, then AddRow for each row, then Finish; it keeps sums for one target row
 * and writes them out when a row of another cell arrives. ReducedPicture drives it over a picture
 * already in memory.
 */
#include "PictureReduction.h"

#include <algorithm>
#include <new>

// A side of 1001 by 4 gives (1001 + 3) / 4 = 251. The 64-bit sum cannot overflow for sides near
// the int limit.
TSize ReducedSize(int width, int height, int factor) {
    factor = std::max(1, factor);
    return {int((int64_t(width) + factor - 1) / factor), int((int64_t(height) + factor - 1) / factor)};
}

// For 12000 x 9000 shown at 1000 x 700, 8 gives 1500 x 1125 and 16 would be too narrow, so 8 is
// chosen. A budget of 1,000,000 then raises it to 16 (750 x 563): the budget wins over the needed
// size.
int ReductionFor(int width, int height, TSize needed, int64_t budget) {
    if (width <= 0 || height <= 0)
        return 1;
    const int neededWidth = std::max(1, needed.Width), neededHeight = std::max(1, needed.Height);
    const int longest = std::max(width, height);
    int factor = 1;
    for (;;) {
        const TSize next = ReducedSize(width, height, 2 * factor);
        // The test against longest ends the loop when 1 x 1 is needed, as rounded-up sides never
        // fall below 1.
        if (2 * factor > longest || next.Width < neededWidth || next.Height < neededHeight)
            break;
        factor *= 2;
    }
    const auto pixels = [&](int f) {
        const TSize size = ReducedSize(width, height, f);
        return int64_t(size.Width) * size.Height;
    };
    while (pixels(factor) > std::max<int64_t>(budget, 1) && factor < longest)
        factor *= 2;
    return factor;
}

// Keeps only the target's address, so the target must stay in place until Finish.
void TRowReducer::Start(int width, int height, int bytesPerPixel, int factor, uint8_t* target, ptrdiff_t stride) {
    m_width = width;
    m_height = height;
    m_bytes = bytesPerPixel;
    m_factor = std::max(1, factor);
    m_target = target;
    m_stride = stride;
    m_cellRow = -1;
    m_rowsSummed = 0;
    try {
        m_sums.assign(size_t(ReducedSize(width, height, m_factor).Width) * size_t(bytesPerPixel), 0);
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory(
            QStringLiteral("Not enough memory to reduce a picture of %1 x %2 pixels").arg(width).arg(height));
    }
}

void TRowReducer::AddRow(int y, const uint8_t* row) noexcept {
    if (y < 0 || y >= m_height)
        return;
    const int cellRow = y / m_factor;
    // The rows of one cell must arrive together: returning to a cell already flushed would
    // overwrite its means.
    if (cellRow != m_cellRow) {
        Flush();
        m_cellRow = cellRow;
    }
    const int n = m_bytes;
    uint64_t* sum = m_sums.data();
    for (int x = 0; x < m_width; x += m_factor, sum += n) {
        // The last cell may be narrower: width 10 by 4 leaves columns 8 and 9.
        const int last = std::min(m_width, x + m_factor);
        for (const uint8_t* p = row + ptrdiff_t(x) * n; p < row + ptrdiff_t(last) * n; p += n)
            for (int c = 0; c < n; ++c)
                sum[c] += p[c];
    }
    ++m_rowsSummed;
}

void TRowReducer::Flush() noexcept {
    if (m_cellRow < 0 || m_rowsSummed == 0)
        return;
    const int n = m_bytes;
    uint8_t* out = m_target + ptrdiff_t(m_cellRow) * m_stride;
    uint64_t* sum = m_sums.data();
    for (int x = 0; x < m_width; x += m_factor, sum += n, out += n) {
        // Counts the pixels really summed, so edge cells are not darkened. Two columns over four
        // rows make 8; a sum of 1005 gives (1005 + 4) / 8 = 126.
        const uint64_t count = uint64_t(std::min(m_factor, m_width - x)) * uint64_t(m_rowsSummed);
        for (int c = 0; c < n; ++c) {
            out[c] = uint8_t((sum[c] + count / 2) / count);
            sum[c] = 0;
        }
    }
    // With no row pending, a further Flush does nothing.
    m_rowsSummed = 0;
    m_cellRow = -1;
}

void TRowReducer::Finish() noexcept {
    Flush();
}

TFastDIB ReducedPicture(const TFastDIB& picture, int factor) {
    if (factor <= 1 || picture.IsEmpty())
        return picture.Clone();
    TFastDIB converted;
    const TFastDIB* source = &picture;
    // Averaging palette indices would give unrelated colours.
    if (picture.Bpp() == 8 && !picture.HasGreyPalette()) {
        converted = picture.ConvertedTo(24);
        source = &converted;
    }
    const TSize size = ReducedSize(source->Width(), source->Height(), factor);
    TFastDIB reduced(size.Width, size.Height, source->Bpp());
    TRowReducer reducer;
    reducer.Start(source->Width(), source->Height(), source->BytesPerPixel(), factor, reduced.ScanLine(0),
                  reduced.Stride());
    for (int y = 0; y < source->Height(); ++y)
        reducer.AddRow(y, source->ScanLine(y));
    reducer.Finish();
    return reduced;
}
