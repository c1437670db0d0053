// Steps II and the colour films. Measured: one released slider of the
// background's colour settings on a card with a 2000 x 1200 background
// picture (the whole-card undo state, the setter, the background drawn again
// in the card window at 100 %), and one redraw of the extra-tools colour
// film's palette and bar in the hue mode.

#include "workbench/steps/BackgroundColors.h"
#include "workbench/steps/SelectColor2.h"

#include "foundation/controls/VelSlider.h"

#include "BenchCardWindow.h"
#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A card with a 2000 x 1200 background picture in its window at 100 %, and
// Step II's colour film.
struct CardFixture : bench::CardWindowPlace {
    std::unique_ptr<TStep2BackgroundWorkWithColorPanel> film;

    CardFixture() {
        SaveJpegFile(bench::Photo(2000, 1200), dir.path() + "/background.jpg", 90);
        std::unique_ptr<TCard> card = CreateNewCard(QStringLiteral("Bench"), QStringLiteral("businesscard"));
        card->SetBounds(0, 0, 90, 50);
        card->SetBackgroundPicture(dir.path() + "/background.jpg");
        card->SetBackgroundEnabled(true);
        card->SetBackgroundStretch(true);
        SaveElement(card.get());
        Open(std::move(card));
        window->SetZoom(1.0);
        film = std::make_unique<TStep2BackgroundWorkWithColorPanel>();
        film->UpdateFilm();
    }
};

void BM_ReleasedBackgroundSlider(benchmark::State& state) {
    CardFixture& fixture = bench::Shared<CardFixture>(); // one windows list for the process
    TVelSlider* slider = fixture.film->BrightnessSlider();
    int value = 10;
    for (auto _ : state) {
        value = value == 10 ? 20 : 10;
        slider->SetValue(value);
        slider->OnFinished(slider);
        benchmark::DoNotOptimize(fixture.window->grab());
    }
}
BENCHMARK(BM_ReleasedBackgroundSlider)->Unit(benchmark::kMillisecond);

void BM_PaletteAndBarInHueMode(benchmark::State& state) {
    TStep3_0_3_1__SelectColor2Panel film;
    film.ChannelClick(cmHue);
    TColor color = RGBColor(153, 102, 51);
    for (auto _ : state) {
        color = color == RGBColor(153, 102, 51) ? RGBColor(40, 160, 90) : RGBColor(153, 102, 51);
        film.ShowColor(color);
        benchmark::DoNotOptimize(film.PaletteField()->Image().constBits());
    }
}
BENCHMARK(BM_PaletteAndBarInHueMode)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    const bench::PrivatePlaces places;
    return bench::RunBenchmarks(argc, argv);
}
