#include "VelGBlur2.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Each table entry Trunc(v x w x 65536) equals (v x M) >> S exactly, where w is
// the single-precision weight M x 2^-(S + 16) with its 24-bit mantissa M: the
// blur multiplies and shifts instead of reading tables, 16 or more pixels at a
// time, and gets the very same sums.

namespace {

constexpr double Threshold = 1.0 / (2 * 255);  // half a grey level

struct Tap {
    uint32_t multiplier;
    uint32_t shift;
};

Tap TapFor(float weight) {
    if (!(weight > 0))
        return {0, 0};
    int exponent = 0;
    const double fraction = std::frexp(double(weight), &exponent);  // weight = fraction x 2^exponent
    const auto mantissa = uint32_t(std::ldexp(fraction, 24));       // weight = mantissa x 2^(exponent - 24)
    const int shift = 24 - exponent - 16;
    if (shift >= 32)
        return {0, 0};  // v x mantissa < 2^32: every entry is 0
    Check(shift >= 0, "blur weight below 1");
    return {mantissa, uint32_t(shift)};
}

using u8x16 = uint8_t __attribute__((vector_size(16)));
using u32x16 = uint32_t __attribute__((vector_size(64)));

constexpr int Block = 32;  // pixels a step of BlurSpan

// out[x] for x in 0..count (rounded up to Block) from the taps' rows: the sum
// over k of (sources[k][x] x M_k) >> S_k, rounded and clamped. Every source
// must be readable and out writable up to count rounded up to Block.
__attribute__((target_clones("avx512f", "avx2", "default")))
void BlurSpan(const uint8_t* const* sources, const Tap* taps, int tapCount, uint8_t* out, int count) {
    for (int x = 0; x < count; x += Block) {
        u32x16 a = {}, b = {};
        for (int k = 0; k < tapCount; ++k) {
            const uint8_t* s = sources[k] + x;
            u8x16 first, second;
            std::memcpy(&first, s, 16);
            std::memcpy(&second, s + 16, 16);
            const uint32_t m = taps[k].multiplier, shift = taps[k].shift;
            a += (__builtin_convertvector(first, u32x16) * m) >> shift;
            b += (__builtin_convertvector(second, u32x16) * m) >> shift;
        }
        // Round(sum / 65536), halves to the even neighbour, at most 255.
        a = (a + 0x7FFF + ((a >> 16) & 1)) >> 16;
        b = (b + 0x7FFF + ((b >> 16) & 1)) >> 16;
        a = a > 255 ? 255 : a;
        b = b > 255 ? 255 : b;
        const u8x16 ra = __builtin_convertvector(a, u8x16);
        const u8x16 rb = __builtin_convertvector(b, u8x16);
        std::memcpy(out + x, &ra, 16);
        std::memcpy(out + x + 16, &rb, 16);
    }
}

int RoundUp(int n) {
    return (n + Block - 1) / Block * Block;
}

} // namespace

bool BuildGaussianKernel(TGaussianKernel& kernel, double sigma) {
    kernel = TGaussianKernel{};
    if (sigma == 0 || std::isnan(sigma))
        return false;
    double sum = 0;
    for (int i = 0; i <= 200; ++i) {
        const double x = (i - 100) / sigma;
        kernel.Samples[i] = float(std::exp(-x * x / 2));
        sum += kernel.Samples[i];
    }
    if (!(sum > 0) || !std::isfinite(sum))
        return false;
    for (float& sample : kernel.Samples)
        sample = float(sample / sum);

    int j = 100;
    double tail = 0;
    while (tail < Threshold && j > 1) {
        tail += 2.0 * kernel.Samples[100 + j];
        --j;
    }
    kernel.Radius = j;

    double kept = 0;
    for (int i = 100 - j; i <= 100 + j; ++i)
        kept += kernel.Samples[i];
    for (int i = 100 - j; i <= 100 + j; ++i)
        kernel.Samples[i] = float(kernel.Samples[i] / kept);
    return true;
}

void BuildGaussianTables(TGaussianKernel& kernel) {
    const int r = kernel.Radius;
    kernel.Tables.assign(size_t(2 * r + 1), {});
    for (int i = -r; i <= r; ++i) {
        const double w = kernel.Samples[100 + i];
        auto& table = kernel.Tables[size_t(i + r)];
        for (int v = 0; v < 256; ++v)
            table[v] = int32_t(std::trunc(v * w * 65536.0));
    }
}

void GaussianBlur(TFastDIB& dib, double sigma) {
    Check(dib.Bpp() == 8, "blurred picture has 8 bits");
    if (dib.IsEmpty())
        return;
    TGaussianKernel kernel;
    if (!BuildGaussianKernel(kernel, sigma))
        return;
    BuildGaussianTables(kernel);
    const int r = kernel.Radius;
    const int tapCount = 2 * r + 1;

    // Tap k of a span reads the pixel k - r places to the right, that is tap
    // i = r - k of the kernel; each is checked against its table.
    std::vector<Tap> taps(static_cast<size_t>(tapCount));
    for (int k = 0; k < tapCount; ++k) {
        const Tap tap = TapFor(kernel.Samples[100 + r - k]);
        const auto& table = kernel.Tables[size_t(r - k + r)];
        for (uint32_t v = 0; v < 256; ++v)
            Check(int32_t((v * tap.multiplier) >> tap.shift) == table[v], "blur tap matches its table");
        taps[size_t(k)] = tap;
    }

    const int w = dib.Width(), h = dib.Height();
    const int span = RoundUp(w);
    std::vector<const uint8_t*> sources(static_cast<size_t>(tapCount));

    // Rows: each into a padded line with the edge pixels repeated, blurred into
    // the intermediate picture.
    std::vector<uint8_t> line(size_t(span + 2 * r));
    std::vector<uint8_t> rows(size_t(span) * h);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = dib.ScanLine(y);
        std::memset(line.data(), row[0], size_t(r));
        std::memcpy(line.data() + r, row, size_t(w));
        std::memset(line.data() + r + w, row[w - 1], line.size() - size_t(r + w));
        for (int k = 0; k < tapCount; ++k)
            sources[size_t(k)] = line.data() + k;
        BlurSpan(sources.data(), taps.data(), tapCount, rows.data() + size_t(y) * span, w);
    }

    // Columns: every column at once, row by row, from the rows' results.
    std::vector<uint8_t> out(static_cast<size_t>(span));
    for (int y = 0; y < h; ++y) {
        for (int k = 0; k < tapCount; ++k)
            sources[size_t(k)] = rows.data() + size_t(std::clamp(y + k - r, 0, h - 1)) * span;
        BlurSpan(sources.data(), taps.data(), tapCount, out.data(), w);
        std::memcpy(dib.ScanLine(y), out.data(), size_t(w));
    }
}
