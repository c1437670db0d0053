// A card of 85 x 55 mm with 1, 50 or 500 picture elements made from ten
// photographs of 800 x 600 pixels (each element keeps its own copy of its
// file, as every picture element does): the card rendered at 300 and 600 dpi
// as printing renders it, and the card opened (read from its folder and shown in
// a card window at 96 pixels per inch, every picture drawn). The card of 500
// is rendered again with a shadow on every picture, and with a shadow and an
// elliptic shape. Each run reports the process's peak resident memory.
// BRINDLE_THREADS sets the worker threads.

#include "BenchCardWindow.h"
#include "BenchCards.h"
#include "BenchMain.h"
#include "BenchMeasures.h"
#include "BenchPictures.h"

#include "foundation/pictures/DecodedPictures.h"
#include "foundation/pictures/VelPNG.h"
#include "model/Card.h"
#include "model/CardThumbnail.h"
#include "model/CardsList.h"
#include "model/WindowsList.h"
#include "model/cardwindow/CardWindow.h"
#include "model/elements/ElementFiles.h"
#include "model/pictures/PictureElement.h"
#include "platform/codecs/JpegFile.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <utility>

namespace {

// What every picture of a card has on.
enum Effects { kPlain, kShadow, kShadowAndShape };

struct Fixture : bench::CardWindowPlace {
    std::map<std::pair<int, int>, QString> cards; // by the number of pictures and their effects

    Fixture() {
        for (int i = 0; i < 10; ++i)
            SaveJpegFile(bench::Photo(800, 600, i), Photo(i), 90);
        SavePngFile(bench::Ellipse(200, 150), Ellipse());
        for (const int count : {1, 50, 500})
            cards[{count, kPlain}] = MakeCard(count, kPlain);
        for (const Effects effects : {kShadow, kShadowAndShape})
            cards[{500, effects}] = MakeCard(500, effects);
    }

    QString Photo(int i) const { return dir.path() + QStringLiteral("/photo%1.jpg").arg(i); }
    QString Ellipse() const { return dir.path() + QStringLiteral("/ellipse.png"); }

    // The pictures in a grid over the card, the photographs in turn.
    QString MakeCard(int count, Effects effects) {
        std::unique_ptr<TCard> card =
            CreateNewCard(QStringLiteral("Pictures %1 %2").arg(count).arg(effects), QStringLiteral("businesscard"));
        card->SetBounds(0, 0, 85, 55);
        const int across = count == 1 ? 1 : 25;
        const double width = 85.0 / across;
        const double height = count == 1 ? 55.0 : 55.0 / ((count + across - 1) / across);
        for (int i = 0; i < count; ++i) {
            auto* picture =
                static_cast<TPictureElement*>(card->AddChild(std::make_unique<TPictureElement>(), 0, false));
            picture->SetOriginalPicture(Photo(i % 10));
            picture->SetBounds((i % across) * width, (i / across) * height, width, height);
            if (effects != kPlain) {
                picture->SetShadow(true);
                picture->SetShadowChain(false);
                picture->SetShadowLength(0.4);
                picture->SetShadowBlur(0.3);
            }
            if (effects == kShadowAndShape) {
                picture->SetFormPicture(Ellipse());
                picture->SetFormed(true);
            }
        }
        SaveElement(card.get());
        return card->Folder();
    }
};

Fixture& shared() {
    return bench::Shared<Fixture>();
}

void BM_RenderCardWithPictures(benchmark::State& state) {
    bench::RenderCardEachTime(state, shared().cards.at({int(state.range(0)), kPlain}), int(state.range(1)));
}
BENCHMARK(BM_RenderCardWithPictures)
    ->ArgsProduct({{1, 50, 500}, {300, 600}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// 500 pictures with a shadow (1), or a shadow and a shape (2).
void BM_RenderCardWithSmallEffectPictures(benchmark::State& state) {
    bench::RenderCardEachTime(state, shared().cards.at({500, int(state.range(1))}), int(state.range(0)));
}
BENCHMARK(BM_RenderCardWithSmallEffectPictures)
    ->ArgsProduct({{300, 600}, {kShadow, kShadowAndShape}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// From the folder to a window with every picture drawn; the pictures decoded
// before are forgotten first, as in a new session.
void BM_OpenCardWithPictures(benchmark::State& state) {
    const QString folder = shared().cards.at({int(state.range(0)), kPlain});
    for (auto _ : state) {
        state.PauseTiming();
        TDecodedPictures::Shared().Clear();
        state.ResumeTiming();
        std::unique_ptr<TCard> card = LoadCard(folder);
        TCard* raw = card.get();
        CardsList().Add(std::move(card));
        TCardWindow* window = OpenCardWindow(raw);
        benchmark::DoNotOptimize(window->grab());
        state.PauseTiming();
        WindowsList()->CloseAll();
        CardsList().DestroyCard(raw);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = bench::PeakResidentMegabytes();
}
BENCHMARK(BM_OpenCardWithPictures)->Arg(1)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Registry hives, temp files and the home folder stay in a private place.
    const bench::PrivatePlaces places;
    return bench::RunBenchmarks(argc, argv);
}
