#include "VelGBlur2.h"

#include "platform/CpuPath.h"
#include "platform/Workers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <immintrin.h>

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

constexpr int Block = 32;  // pixels a step of a span

// Rows a stripe of the worker threads takes at least: fewer are not worth a thread.
constexpr int kMinStripeRows = 16;

// out[x] for x in 0..count (rounded up to Block) from the taps' rows: the sum
// over k of (sources[k][x] x M_k) >> S_k, rounded and clamped. Every source
// must be readable and out writable up to count rounded up to Block.
using SpanFunction = void (*)(const uint8_t* const*, const Tap*, int, uint8_t*, int);

// Round(sum / 65536), halves to the even neighbour, at most 255.
inline uint8_t RoundSum(uint32_t sum) {
    return uint8_t(std::min<uint32_t>((sum + 0x7FFF + ((sum >> 16) & 1)) >> 16, 255));
}

void BlurSpanPlain(const uint8_t* const* sources, const Tap* taps, int tapCount, uint8_t* out, int count) {
    for (int x = 0; x < count; x += Block) {
        uint32_t sums[Block] = {};
        for (int k = 0; k < tapCount; ++k) {
            const uint8_t* s = sources[k] + x;
            const uint32_t m = taps[k].multiplier, shift = taps[k].shift;
            for (int i = 0; i < Block; ++i)
                sums[i] += (s[i] * m) >> shift;
        }
        for (int i = 0; i < Block; ++i)
            out[x + i] = RoundSum(sums[i]);
    }
}

__attribute__((target("avx2"))) inline __m256i TermAvx2(const uint8_t* p, __m256i m, __m128i shift) {
    const __m256i v = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
    return _mm256_srl_epi32(_mm256_mullo_epi32(v, m), shift);
}

__attribute__((target("avx2"))) inline __m256i RoundAvx2(__m256i a) {
    const __m256i odd = _mm256_and_si256(_mm256_srli_epi32(a, 16), _mm256_set1_epi32(1));
    return _mm256_srli_epi32(_mm256_add_epi32(_mm256_add_epi32(a, _mm256_set1_epi32(0x7FFF)), odd), 16);
}

__attribute__((target("avx2"))) void BlurSpanAvx2(const uint8_t* const* sources, const Tap* taps, int tapCount,
                                                    uint8_t* out, int count) {
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    for (int x = 0; x < count; x += Block) {
        __m256i a0 = _mm256_setzero_si256(), a1 = a0, a2 = a0, a3 = a0;
        for (int k = 0; k < tapCount; ++k) {
            const uint8_t* s = sources[k] + x;
            const __m256i m = _mm256_set1_epi32(int(taps[k].multiplier));
            const __m128i shift = _mm_cvtsi32_si128(int(taps[k].shift));
            a0 = _mm256_add_epi32(a0, TermAvx2(s, m, shift));
            a1 = _mm256_add_epi32(a1, TermAvx2(s + 8, m, shift));
            a2 = _mm256_add_epi32(a2, TermAvx2(s + 16, m, shift));
            a3 = _mm256_add_epi32(a3, TermAvx2(s + 24, m, shift));
        }
        // Saturating packs clamp to 255; the permute undoes their lane order.
        const __m256i p01 = _mm256_packus_epi32(RoundAvx2(a0), RoundAvx2(a1));
        const __m256i p23 = _mm256_packus_epi32(RoundAvx2(a2), RoundAvx2(a3));
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(p01, p23), order);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), bytes);
    }
}

// GCC 12's AVX-512 headers start some intrinsics from an undefined register.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

__attribute__((target("avx512f"))) inline __m512i RoundAvx512(__m512i a) {
    const __m512i odd = _mm512_and_si512(_mm512_srli_epi32(a, 16), _mm512_set1_epi32(1));
    return _mm512_srli_epi32(_mm512_add_epi32(_mm512_add_epi32(a, _mm512_set1_epi32(0x7FFF)), odd), 16);
}

__attribute__((target("avx512f"))) void BlurSpanAvx512(const uint8_t* const* sources, const Tap* taps,
                                                         int tapCount, uint8_t* out, int count) {
    for (int x = 0; x < count; x += Block) {
        __m512i a0 = _mm512_setzero_si512(), a1 = a0;
        for (int k = 0; k < tapCount; ++k) {
            const uint8_t* s = sources[k] + x;
            const __m512i m = _mm512_set1_epi32(int(taps[k].multiplier));
            const __m128i shift = _mm_cvtsi32_si128(int(taps[k].shift));
            const __m512i v0 = _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)));
            const __m512i v1 = _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16)));
            a0 = _mm512_add_epi32(a0, _mm512_srl_epi32(_mm512_mullo_epi32(v0, m), shift));
            a1 = _mm512_add_epi32(a1, _mm512_srl_epi32(_mm512_mullo_epi32(v1, m), shift));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm512_cvtusepi32_epi8(RoundAvx512(a0)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x + 16), _mm512_cvtusepi32_epi8(RoundAvx512(a1)));
    }
}

#pragma GCC diagnostic pop

SpanFunction ChooseSpanFunction() {
    switch (CurrentCpuPath()) {
    case CpuPath::Avx512: return BlurSpanAvx512;
    case CpuPath::Avx2: return BlurSpanAvx2;
    default: return BlurSpanPlain;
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

    const SpanFunction BlurSpan = ChooseSpanFunction();
    const int w = dib.Width(), h = dib.Height();
    const int span = RoundUp(w);

    // Rows: each into a padded line with the edge pixels repeated, blurred into
    // the intermediate picture. Every row and every output row is computed on
    // its own, so stripes of them run on the worker threads with the very same
    // result (a small picture whole on the calling thread). The row pass
    // writes every byte of the intermediate picture (whole spans), so it is
    // not cleared first: clearing it took the calling thread half a
    // millisecond at 600 dpi before any worker could start.
    const auto rows = std::make_unique_for_overwrite<uint8_t[]>(size_t(span) * h);
    Workers::forStripes(h, kMinStripeRows, w, [&](int first, int last) {
        std::vector<const uint8_t*> sources(static_cast<size_t>(tapCount));
        std::vector<uint8_t> line(size_t(span + 2 * r));
        for (int y = first; y < last; ++y) {
            const uint8_t* row = dib.ScanLine(y);
            std::memset(line.data(), row[0], size_t(r));
            std::memcpy(line.data() + r, row, size_t(w));
            std::memset(line.data() + r + w, row[w - 1], line.size() - size_t(r + w));
            for (int k = 0; k < tapCount; ++k)
                sources[size_t(k)] = line.data() + k;
            BlurSpan(sources.data(), taps.data(), tapCount, rows.get() + size_t(y) * span, w);
        }
    });

    // Columns: every column at once, row by row, from the rows' results.
    Workers::forStripes(h, kMinStripeRows, w, [&](int first, int last) {
        std::vector<const uint8_t*> sources(static_cast<size_t>(tapCount));
        std::vector<uint8_t> out(static_cast<size_t>(span));
        for (int y = first; y < last; ++y) {
            for (int k = 0; k < tapCount; ++k)
                sources[size_t(k)] = rows.get() + size_t(std::clamp(y + k - r, 0, h - 1)) * span;
            BlurSpan(sources.data(), taps.data(), tapCount, out.data(), w);
            std::memcpy(dib.ScanLine(y), out.data(), size_t(w));
        }
    });
}
