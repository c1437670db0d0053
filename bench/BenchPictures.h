#pragma once
// Pictures the benchmarks draw with: a photograph-like picture and a shape.

#include "platform/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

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

} // namespace bench
