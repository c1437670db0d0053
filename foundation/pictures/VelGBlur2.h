#pragma once
// Gaussian blur of 8-bit pictures, used for the soft shadows, the relief and
// the help pages' pictures. The kernel, its cut-off and its fixed-point tables
// decide the look of every shadow, so the blur is exact to them.

#include "platform/Bitmap.h"

#include <array>
#include <cstdint>
#include <vector>

struct TGaussianKernel {
    // Kept taps on each side of the centre: 1..99 (0 until built).
    int Radius = 0;
    // The Gaussian sampled at (i - 100) / sigma for i = 0..200, normalised so
    // that all 201 sum to 1; after the cut the kept ones are normalised again.
    std::array<float, 201> Samples{};
    // One table per kept tap, tap -Radius first: Tables[j][v] = Trunc(v x w x 65536)
    // for the tap's weight w (16.16 fixed point).
    std::vector<std::array<int32_t, 256>> Tables;
};

// Samples, normalises and cuts the kernel: the outermost pairs whose combined
// weight stays below half a grey level (1/510) are dropped, at least one pair
// and at most 99 taps a side kept. False when no kernel can be built (a sigma
// of 0, or one that is not a number).
bool BuildGaussianKernel(TGaussianKernel& kernel, double sigma);
// Fills the kernel's lookup tables.
void BuildGaussianTables(TGaussianKernel& kernel);

// Blurs the 8-bit picture in place: every row, then every column, each output
// byte Round(sum / 65536) (halves to even, at most 255) of the table values of
// its taps, pixels beyond the ends repeating the edge pixel. Leaves the picture
// unchanged when no kernel can be built.
void GaussianBlur(TFastDIB& dib, double sigma);
