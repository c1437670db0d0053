// The Gaussian blur against libvips on one picture: a 2126 x 1181 one-band
// picture (a 90 x 50 mm card at 600 dpi), at sigma 2 and 8, on 1, 2 and all
// threads. libvips runs in this process on the same picture with the same
// taps (its mask cut where ours is, integer precision), its result written to
// memory. Built only where libvips is installed; the program never needs it.

#include "foundation/pictures/VelGBlur2.h"
#include "platform/Bitmap.h"
#include "platform/Workers.h"

#include <QThread>
#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 2126;
constexpr int kHeight = 1181;

// A shape mask as the shadows blur it, with fine noise.
TFastDIB Mask() {
    TFastDIB mask(kWidth, kHeight, 8);
    std::mt19937 random(5);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            mask.ScanLine(y)[x] = uint8_t(((x / 40 + y / 40) % 3 ? 0 : 200) + random() % 40);
    return mask;
}

// Our kernel's radius at the sigma.
int OurRadius(double sigma) {
    TGaussianKernel kernel;
    BuildGaussianKernel(kernel, sigma);
    return kernel.Radius;
}

// libvips keeps taps while exp(-x^2 / 2 sigma^2) stays at or above min_ampl:
// halfway between the last kept tap and the first cut one keeps our radius.
double VipsMinAmplitude(double sigma, int radius) {
    const double x = radius + 0.5;
    return std::exp(-x * x / (2 * sigma * sigma));
}

int VipsTaps(double sigma, double minAmplitude) {
    VipsImage* matrix = nullptr;
    if (vips_gaussmat(&matrix, sigma, minAmplitude, "separable", TRUE, "precision", VIPS_PRECISION_INTEGER,
                      nullptr))
        return -1;
    const int taps = matrix->Xsize;
    g_object_unref(matrix);
    return taps;
}

int ThreadsOf(const benchmark::State& state) {
    return state.range(1) > 0 ? int(state.range(1)) : QThread::idealThreadCount();
}

void BM_OurBlur(benchmark::State& state) {
    const double sigma = double(state.range(0));
    const int threads = ThreadsOf(state);
    Workers::setThreadCount(threads);
    const TFastDIB source = Mask();
    for (auto _ : state) {
        TFastDIB work = source.Clone();
        GaussianBlur(work, sigma);
        benchmark::DoNotOptimize(work.ScanLine(0));
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    state.counters["threads"] = threads;
    state.counters["taps"] = 2 * OurRadius(sigma) + 1;
    Workers::setThreadCount(0);
}

void BM_VipsBlur(benchmark::State& state) {
    const double sigma = double(state.range(0));
    const int threads = ThreadsOf(state);
    vips_concurrency_set(threads);
    const double minAmplitude = VipsMinAmplitude(sigma, OurRadius(sigma));
    const TFastDIB source = Mask();
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        std::copy_n(source.ScanLine(y), kWidth, pixels.begin() + ptrdiff_t(y) * kWidth);
    VipsImage* in = vips_image_new_from_memory(pixels.data(), pixels.size(), kWidth, kHeight, 1, VIPS_FORMAT_UCHAR);
    for (auto _ : state) {
        VipsImage* out = nullptr;
        if (vips_gaussblur(in, &out, sigma, "min_ampl", minAmplitude, "precision", VIPS_PRECISION_INTEGER,
                           nullptr)) {
            state.SkipWithError(vips_error_buffer());
            break;
        }
        size_t length = 0;
        void* memory = vips_image_write_to_memory(out, &length);
        benchmark::DoNotOptimize(memory);
        g_free(memory);
        g_object_unref(out);
    }
    g_object_unref(in);
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    state.counters["threads"] = threads;
    state.counters["taps"] = VipsTaps(sigma, minAmplitude);
}

// Sigma 2 and 8, on 1, 2 and all threads (0).
void Cases(benchmark::internal::Benchmark* benchmark) {
    for (const int sigma : {2, 8})
        for (const int threads : {1, 2, 0})
            benchmark->Args({sigma, threads});
}
BENCHMARK(BM_OurBlur)->Apply(Cases)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VipsBlur)->Apply(Cases)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (VIPS_INIT(argv[0]))
        return 1;
    // Every run computes the blur afresh.
    vips_cache_set_max(0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vips_shutdown();
    return 0;
}
