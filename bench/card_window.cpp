// A card window showing a card of 90 x 50 mm with 50 elements: 25 pictures
// with shadow and an elliptic shape, 25 inscriptions. Measured: a full repaint
// of the window at 100 % and at 400 %, the same with every element drawn
// anew, rebuilding the card view, one zoom step (views re-laid out and drawn),
// and the thumbnail written from the screen at 800 %.

#include "BenchCardWindow.h"
#include "BenchMain.h"

#include <benchmark/benchmark.h>

namespace {

using Fixture = bench::CardWindowFixture;

Fixture& Shared() {
    return bench::Shared<Fixture>();
}

// The whole window painted again (as after it was uncovered): every view
// draws the picture it keeps.
void BM_FullRepaint(benchmark::State& state) {
    Fixture& f = Shared();
    f.window->SetZoom(state.range(0) / 100.0);
    f.Grab();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.Grab());
    f.window->SetZoom(1.0);
}
BENCHMARK(BM_FullRepaint)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

// Every element drawn anew as well (as after all of them changed at once).
void BM_RecalculateAllAndRepaint(benchmark::State& state) {
    Fixture& f = Shared();
    f.window->SetZoom(state.range(0) / 100.0);
    for (auto _ : state) {
        f.Invalidate();
        benchmark::DoNotOptimize(f.Grab());
    }
    f.window->SetZoom(1.0);
}
BENCHMARK(BM_RecalculateAllAndRepaint)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_RebuildCardView(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        f.window->RebuildCardView();
        benchmark::DoNotOptimize(f.Grab());
    }
}
BENCHMARK(BM_RebuildCardView)->Unit(benchmark::kMillisecond);

void BM_ZoomStep(benchmark::State& state) {
    Fixture& f = Shared();
    bool in = true;
    for (auto _ : state) {
        in ? f.window->ZoomIn() : f.window->ZoomOut();
        in = !in;
        benchmark::DoNotOptimize(f.Grab());
    }
    f.window->SetZoom(1.0);
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond);

void BM_ScreenThumbnailAt800(benchmark::State& state) {
    Fixture& f = Shared();
    f.window->SetZoom(8.0);
    for (auto _ : state)
        f.window->CardView()->SaveThumbnail();
    f.window->SetZoom(1.0);
}
BENCHMARK(BM_ScreenThumbnailAt800)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const bench::PrivatePlaces places;
    return bench::RunBenchmarks(argc, argv);
}
