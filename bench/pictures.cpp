// Picture routines at print resolution: a 90 x 50 mm card at 600 dpi is
// 2126 x 1181 pixels. Throughput is counted in pixels of the result
// (items per second = pixels per second).
//
// BRINDLE_CPU_PATH=plain or avx2 limits the loops to that form, to measure
// what a processor without the wider vector units gets.

#include "foundation/pictures/VelFastTrans.h"
#include "foundation/pictures/VelGBlur2.h"
#include "platform/Bitmap.h"
#include "platform/CpuPath.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int CardWidth = 2126;
constexpr int CardHeight = 1181;

TFastDIB RandomPicture(int w, int h, int bpp, uint32_t seed) {
    TFastDIB dib(w, h, bpp);
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < w * bpp / 8; ++i)
            dib.ScanLine(y)[i] = uint8_t(random());
    return dib;
}

// A shape mask as the shadows blur it: opaque inside, transparent outside.
TFastDIB Mask() {
    TFastDIB mask(CardWidth, CardHeight, 8);
    mask.Fill(255);
    for (int y = 100; y < CardHeight - 100; ++y)
        for (int x = 150; x < CardWidth - 150; ++x)
            mask.ScanLine(y)[x] = ((x / 40 + y / 40) % 3) ? 0 : 128;
    return mask;
}

void BM_GaussianBlur(benchmark::State& state) {
    const double sigma = double(state.range(0));
    const TFastDIB source = Mask();
    TFastDIB work = source.Clone();
    for (auto _ : state) {
        state.PauseTiming();
        work.Draw(source, 0, 0);
        state.ResumeTiming();
        GaussianBlur(work, sigma);
        benchmark::DoNotOptimize(work.ScanLine(0));
    }
    state.SetItemsProcessed(state.iterations() * CardWidth * CardHeight);
}
BENCHMARK(BM_GaussianBlur)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ResizeBilinear32(benchmark::State& state) {
    // Scale by 1.7 up (range 0 = 1) or down (range 0 = 0).
    const bool up = state.range(0) == 1;
    const TFastDIB source = up ? RandomPicture(CardWidth, CardHeight, 32, 1)
                               : RandomPicture(int(CardWidth * 1.7), int(CardHeight * 1.7), 32, 1);
    TFastDIB target(up ? int(CardWidth * 1.7) : CardWidth, up ? int(CardHeight * 1.7) : CardHeight, 32);
    for (auto _ : state) {
        target.ResizeBilinear(source);
        benchmark::DoNotOptimize(target.ScanLine(0));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(target.Width()) * target.Height());
    state.SetLabel(up ? "2126x1181 to 3614x2007" : "3614x2007 to 2126x1181");
}
BENCHMARK(BM_ResizeBilinear32)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BlendDibOverDib(benchmark::State& state) {
    const TFastDIB background = RandomPicture(CardWidth, CardHeight, 24, 2);
    const TFastDIB picture = RandomPicture(CardWidth, CardHeight, 32, 3);
    TFastDIB target(CardWidth, CardHeight, 24);
    for (auto _ : state) {
        BlendDibOverDib(target, background, picture);
        benchmark::DoNotOptimize(target.ScanLine(0));
    }
    state.SetItemsProcessed(state.iterations() * CardWidth * CardHeight);
}
BENCHMARK(BM_BlendDibOverDib)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const QByteArray path = qgetenv("BRINDLE_CPU_PATH");
    if (path == "plain")
        LimitCpuPath(CpuPath::Plain);
    else if (path == "avx2")
        LimitCpuPath(CpuPath::Avx2);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
