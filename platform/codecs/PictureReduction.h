#pragma once
// Decoding a picture smaller than its file: a picture far larger than it is
// shown (a phone's 108-megapixel photograph as a 5 cm picture on a card) is
// reduced while it is decoded, by a whole factor, each side divided by it and
// rounded up. A reduced pixel is the mean of the pixels of its cell, so the
// picture still looks right when it is resampled to the size shown.
//
// Factors are powers of two, so that the sizes a picture is shown at share a
// few reduced copies, and a JPEG picture is reduced by its decoder itself.

#include "platform/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The size of a picture of width x height reduced by the factor: each side
// divided by it, rounded up.
TSize ReducedSize(int width, int height, int factor);

// The factor a picture of width x height is decoded at when it is shown at
// the size needed: the largest power of two that keeps the reduced picture at
// least as wide and as high as needed (1 for a picture that is not larger
// than needed), raised until the reduced picture fits the pixel budget.
int ReductionFor(int width, int height, TSize needed, int64_t budget = MaxPicturePixels);

// Reduces a picture whose rows arrive one at a time, top to bottom or bottom
// to top, into the rows of a target: each target pixel the mean (rounded) of
// the pixels of its factor x factor cell, byte by byte, over the rows that
// arrived. Memory beyond the target: one row of sums.
//
// AddRow and Finish never raise, so decoders that leave by a long jump may
// call them.
class TRowReducer {
public:
    TRowReducer() = default;

    // Starts the reduction of a picture of width x height pixels of the given
    // bytes each (1 to 4) by the factor into the target rows (ReducedSize,
    // stride bytes apart, the same bytes a pixel). Raises EOutOfMemory when
    // the sums cannot be had.
    void Start(int width, int height, int bytesPerPixel, int factor, uint8_t* target, ptrdiff_t stride);
    // The pixels of row y (0 the top row).
    void AddRow(int y, const uint8_t* row) noexcept;
    // Writes the last cell row. Rows that never arrived stay as the target had them.
    void Finish() noexcept;

private:
    void Flush() noexcept;

    int m_width = 0;
    int m_height = 0;
    int m_bytes = 0;
    int m_factor = 1;
    uint8_t* m_target = nullptr;
    ptrdiff_t m_stride = 0;
    std::vector<uint64_t> m_sums;
    int m_cellRow = -1; // the target row being summed, -1 none
    int m_rowsSummed = 0;
};

// The picture reduced by the factor (a copy at 1). An 8-bit picture with a
// palette other than grey is reduced in its colours, at 24 bits.
TFastDIB ReducedPicture(const TFastDIB& picture, int factor);
