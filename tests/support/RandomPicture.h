#pragma once
// A picture whose every byte comes from a seeded generator: the same seed gives
// the same picture on every machine.

#include "platform/Bitmap.h"

#include <cstdint>
#include <random>

inline TFastDIB RandomPicture(int w, int h, int bpp, uint32_t seed) {
    TFastDIB dib(w, h, bpp);
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < w * bpp / 8; ++i)
            dib.ScanLine(y)[i] = uint8_t(random());
    return dib;
}
