// A card of 85 x 55 mm with 1, 50 or 500 picture elements made from ten
// photographs of 800 x 600 pixels (each element keeps its own copy of its
// file, as every picture element does): the card rendered at 300 and 600 dpi
// as printing renders it, and the card opened (read from its folder and shown in
// a card window at 96 pixels per inch, every picture drawn). Each run reports
// the process's peak resident memory. BRINDLE_THREADS sets the worker threads.

#include "BenchMain.h"
#include "BenchMeasures.h"
#include "BenchPictures.h"

#include "foundation/files/br_StorageFolders.h"
#include "foundation/pictures/DecodedPictures.h"
#include "model/Card.h"
#include "model/CardThumbnail.h"
#include "model/CardsList.h"
#include "model/ModelHooks.h"
#include "model/WindowsList.h"
#include "model/cardwindow/CardWindow.h"
#include "model/elements/ElementFiles.h"
#include "model/pictures/PictureElement.h"
#include "platform/ProcessObjects.h"
#include "platform/codecs/JpegFile.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

struct Fixture {
    QTemporaryDir dir;
    std::map<int, QString> cards; // by the number of pictures
    std::unique_ptr<QWidget> area = std::make_unique<QWidget>();

    Fixture() {
        qputenv("BRINDLE_SCREEN_PPI", "96");
        SetMainStorageFolder(dir.path() + "/storage");
        for (int i = 0; i < 10; ++i)
            SaveJpegFile(bench::Photo(800, 600, i), Photo(i), 90);
        for (const int count : {1, 50, 500})
            cards[count] = MakeCard(count);
        area->resize(1000, 700);
        area->show();
        ModelHooks().workbench.workArea = [this] { return area.get(); };
        CreateWindowsList(CardsList());
    }
    ~Fixture() { ModelHooks().workbench.workArea = nullptr; }

    QString Photo(int i) const { return dir.path() + QStringLiteral("/photo%1.jpg").arg(i); }

    // The pictures in a grid over the card, the photographs in turn.
    QString MakeCard(int count) {
        std::unique_ptr<TCard> card =
            CreateNewCard(QStringLiteral("Pictures %1").arg(count), QStringLiteral("businesscard"));
        card->SetBounds(0, 0, 85, 55);
        const int across = count == 1 ? 1 : 25;
        const double width = 85.0 / across;
        const double height = count == 1 ? 55.0 : 55.0 / ((count + across - 1) / across);
        for (int i = 0; i < count; ++i) {
            auto* picture =
                static_cast<TPictureElement*>(card->AddChild(std::make_unique<TPictureElement>(), 0, false));
            picture->SetOriginalPicture(Photo(i % 10));
            picture->SetBounds((i % across) * width, (i / across) * height, width, height);
        }
        SaveElement(card.get());
        return card->Folder();
    }
};

// Made on first use; its widget ends with the other process-wide objects,
// before the application object goes.
Fixture& shared() {
    return TProcessObject<Fixture>::Get();
}

void BM_RenderCardWithPictures(benchmark::State& state) {
    std::unique_ptr<TCard> card = LoadCard(shared().cards.at(int(state.range(0))));
    TDecodedPictures::Shared().Clear();
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderCardPicture(*card, int(state.range(1))));
    state.counters["peak_MB"] = bench::PeakResidentMegabytes();
}
BENCHMARK(BM_RenderCardWithPictures)
    ->ArgsProduct({{1, 50, 500}, {300, 600}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// From the folder to a window with every picture drawn; the pictures decoded
// before are forgotten first, as in a new session.
void BM_OpenCardWithPictures(benchmark::State& state) {
    const QString folder = shared().cards.at(int(state.range(0)));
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
    return bench::RunBenchmarks(argc, argv, "offscreen", [] {
        if (TWindowsList* windows = WindowsList())
            windows->CloseAll();
        ReleaseCardsList();
    });
}
