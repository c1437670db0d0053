// The page set-up: the preview of a ten-slot A4 page redrawn at 400 pixels
// (the thumbnails decoded once, as the preview keeps them), and a ten-card A4
// page saved for a print shop at 300 and 600 dpi as TIFF and JPEG, as one
// picture of the page and as ten pictures of the cards. Each run reports the
// process's peak resident memory.

#include "BenchCards.h"
#include "BenchMain.h"
#include "BenchPictures.h"

#include "foundation/files/br_StorageFolders.h"
#include "model/Card.h"
#include "model/CardThumbnail.h"
#include "model/elements/ElementFiles.h"
#include "platform/Printer.h"
#include "platform/codecs/JpegFile.h"
#include "workbench/makeup/MakeUp.h"
#include "workbench/pagesetup/MakeUpPageBitmap.h"
#include "workbench/pagesetup/PressFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Ten cards with photograph backgrounds and their thumbnails, made once.
struct Fixture {
    QTemporaryDir dir;
    QStringList cards;

    Fixture() {
        QDir().mkpath(dir.path() + "/Storage");
        SetMainStorageFolder(dir.path() + "/Storage");
        const QString background = dir.path() + QStringLiteral("/background.jpg");
        SaveJpegFile(bench::Photo(1600, 1000), background, 90);
        for (int i = 0; i < 10; ++i) {
            std::unique_ptr<TCard> card = bench::CardWithBackground(i, background);
            SaveElement(card.get());
            RenderCardThumbnail(*card, 96);
            cards << card->Folder();
        }
        TPrinter& printer = Printer();
        printer.SetPrinterIndex(printer.PdfPrinterIndex());
        printer.SetPaperSize(DMPAPER_A4);
        printer.SetResolution(600);
    }
};

Fixture& shared() {
    static Fixture fixture;
    return fixture;
}

TMakeUp& tenCardPage() {
    TMakeUp& makeUp = CreateMakeUp();
    for (const QString& folder : shared().cards)
        makeUp.AddCard(ReadMakeUpCardInfo(folder).value());
    return makeUp;
}

void BM_PreviewTenSlotPage(benchmark::State& state) {
    TMakeUp& makeUp = tenCardPage();
    TPreviewThumbnails thumbnails;
    for (auto _ : state) {
        const TFastDIB page = DrawMakeUpPage(makeUp, 0, 400, &thumbnails);
        benchmark::DoNotOptimize(page.ScanLine(0));
    }
    state.counters["peak_MB"] = peakResidentMegabytes();
    FreeMakeUp();
}
BENCHMARK(BM_PreviewTenSlotPage)->Unit(benchmark::kMillisecond);

// Arguments: resolution, format (0 TIFF, 1 JPEG), whole page (1) or cards (0).
void BM_SaveForPrintShop(benchmark::State& state) {
    TMakeUp& makeUp = tenCardPage();
    const QString desktop = shared().dir.path() + QStringLiteral("/Desktop");
    TPressRequest request{desktop, QStringLiteral("Ready"), state.range(2) != 0, TPressFormat(state.range(1)),
                          int(state.range(0)), true};
    for (auto _ : state) {
        const TPressResult result = SaveMakeUpForPress(makeUp, request);
        if (!result.Saved) {
            state.SkipWithError(result.Message.toStdString().c_str());
            break;
        }
        state.PauseTiming();
        QDir(result.Folder).removeRecursively();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peakResidentMegabytes();
    state.SetLabel(QStringLiteral("%1 dpi %2 %3")
                       .arg(state.range(0))
                       .arg(state.range(1) ? "JPEG" : "TIFF")
                       .arg(state.range(2) ? "page" : "cards")
                       .toStdString());
    FreeMakeUp();
}
BENCHMARK(BM_SaveForPrintShop)
    ->ArgsProduct({{300, 600}, {0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    // Registry hives, temp files and the home folder stay in a private place.
    const bench::PrivatePlaces places;
    return bench::RunBenchmarks(argc, argv);
}
