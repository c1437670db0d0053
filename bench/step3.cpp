// Step III. Measured: the font film filled, painted and scrolled from the
// first page to the last, with the fonts installed on this machine and with
// 500 families; and a 4000 x 3000 picture on the clipboard pasted onto a
// card (written as the clipboard's PNG, copied into the new element's folder,
// measured, and drawn in the card window at 100 %).

#include "model/ElementClasses.h"
#include "workbench/steps/step3/InstalledFonts.h"
#include "workbench/steps/step3/Font.h"
#include "workbench/steps/step3/Step3.h"

#include "foundation/controls/VelListBox.h"
#include "foundation/files/br_StorageFolders.h"
#include "model/Card.h"
#include "model/CardsList.h"
#include "model/ModelHooks.h"
#include "model/WindowsList.h"
#include "model/cardwindow/CardWindow.h"
#include "model/elements/ElementFiles.h"
#include "model/pictures/PictureElement.h"

#include "BenchPictures.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Puts both registries, the temp files and the main storage under one temporary folder. The folder
// member is made before the constructor body runs, so the paths already have a real root, and
// QTemporaryDir removes it all when the sandbox is destroyed.
struct Sandbox {
    QTemporaryDir dir;
    Sandbox() {
        qputenv("BRINDLE_SCREEN_PPI", "96");
        qputenv("BRINDLE_USER_REGISTRY", (dir.path() + "/user").toUtf8());
        qputenv("BRINDLE_MACHINE_REGISTRY", (dir.path() + "/machine").toUtf8());
        qputenv("BRINDLE_TEMP_DIR", (dir.path() + "/temp").toUtf8());
        SetMainStorageFolder(dir.path() + "/storage");
    }
};

// Built on the first call only, so a later call changes neither the environment nor the storage
// folder.
Sandbox& TheSandbox() {
    static Sandbox sandbox;
    return sandbox;
}

// Needs at least one installed font when count is not 0, because the names are taken round and
// round by the index modulo the list's size. With three fonts A, B and C, index 4 gives "B 004";
// the number keeps repeated names distinct.
std::vector<TInstalledFont> FontsFor(int count) {
    if (count == 0)
        return InstalledFonts();
    std::vector<TInstalledFont> fonts;
    const std::vector<TInstalledFont> installed = InstalledFonts();
    for (int i = 0; i < count; ++i) {
        const TInstalledFont& real = installed[size_t(i) % installed.size()];
        fonts.push_back({QStringLiteral("%1 %2").arg(real.name).arg(i, 3, 10, QLatin1Char('0')), false});
    }
    return fonts;
}

// Argument 0: the installed fonts; otherwise that many families.
void BM_FontFilmFilledPaintedScrolled(benchmark::State& state) {
    TheSandbox();
    const std::vector<TInstalledFont> fonts = FontsFor(int(state.range(0)));
    // Declared outside the loop because both callbacks hold it by reference and must not outlive
    // it; a choice made in one iteration carries over to the next.
    QString current = QStringLiteral("DejaVu Sans");
    for (auto _ : state) {
        // A new panel for each iteration, so that filling the list is part of the measured time.
        TStep3FontPanel film;
        film.FilmBase()->show();
        film.Start([&](const QString& name) { current = name; }, [&] { return current; }, fonts);
        TVelCustListBox* list = film.FontList();
        // grab() paints at once into a pixmap, so the cost falls inside the loop without an event
        // loop running.
        benchmark::DoNotOptimize(list->grab());
        // At least 1, or a list reporting no visible rows would leave the loop below stepping by
        // zero for ever.
        const int page = std::max(1, list->VisibleCount());
        // With 500 families and 12 visible rows the positions are 0, 12, and so on to 492, which
        // makes 42 paintings.
        for (int first = 0; first < list->Count(); first += page) {
            list->Scroller()->SetPosition(first);
            benchmark::DoNotOptimize(list->grab());
        }
    }
    state.counters["families"] = double(fonts.size());
}
BENCHMARK(BM_FontFilmFilledPaintedScrolled)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond);

struct CardFixture {
    std::unique_ptr<QWidget> area = std::make_unique<QWidget>();
    TCard* card = nullptr;
    TCardWindow* window = nullptr;
    TStep3Panel film;

    CardFixture() {
        TheSandbox();
        RegisterElementClasses();
        std::unique_ptr<TCard> made = CreateNewCard(QStringLiteral("Bench"), QStringLiteral("businesscard"));
        made->SetBounds(0, 0, 90, 50);
        SaveElement(made.get());
        // Taken before the move: the list owns the card from the next line on, and this pointer is
        // good only while the list keeps it.
        card = made.get();
        CardsList().Add(std::move(made));
        area->resize(1000, 700);
        area->show();
        // The hook captures this fixture, so it may be called only while the fixture lives.
        ModelHooks().workbench.workArea = [this] { return area.get(); };
        CreateWindowsList(CardsList());
        window = OpenCardWindow(card);
        window->SetZoom(1.0);
        // The clipboard takes ownership of the mime data, so it is not freed here.
        auto* mime = new QMimeData;
        mime->setImageData(bench::Photo(4000, 3000).ToQImage());
        QGuiApplication::clipboard()->setMimeData(mime);
    }
};

// One windows list for the process, gone before the application.
std::unique_ptr<CardFixture> g_cardFixture;

void BM_PasteClipboardPicture4000x3000(benchmark::State& state) {
    // Made on first use, so a run filtered to the font film builds no card window, and the set-up
    // stays outside the timed loop.
    if (!g_cardFixture)
        g_cardFixture = std::make_unique<CardFixture>();
    CardFixture& fixture = *g_cardFixture;
    for (auto _ : state) {
        fixture.film.PasteClick();
        benchmark::DoNotOptimize(fixture.window->grab());
        state.PauseTiming();
        if (fixture.card->ChildCount() != 1)
            state.SkipWithError("the picture was not pasted");
        // Emptying the card lets the next iteration again expect exactly one child.
        while (fixture.card->ChildCount() > 0)
            fixture.card->DeleteChild(fixture.card->GetChild(0));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasteClipboardPicture4000x3000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform while it is being constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Widgets must go while the application still exists; left to itself, this global would be
    // destroyed only after main had returned.
    g_cardFixture.reset();
    return 0;
}
