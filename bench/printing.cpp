// Printing a full A4 sheet of ten 85 x 55 mm cards at 600 dpi to the PDF
// printer, with crop marks: ten copies of one card (rendered once), and ten
// different cards (each rendered once). Every card has a photograph-like
// background picture, a picture element and a two-line inscription. Each run
// reports the process's peak resident memory and the size of the PDF.
//
// A second pair renders the same sheet as a 600-dpi picture for a print shop.
// With BRINDLE_BENCH_PDF_DIR set, the printed documents are kept there.
// BRINDLE_THREADS sets the worker threads the cards are rendered on.

#include "BenchMain.h"
#include "BenchPrintCards.h"

#include "foundation/files/br_StorageFolders.h"
#include "model/Card.h"
#include "model/elements/ElementFiles.h"
#include "platform/Printer.h"
#include "platform/Workers.h"
#include "workbench/makeup/MakeUp.h"
#include "workbench/printing/MakeUpImages.h"
#include "workbench/printing/MakeUpPrintRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The ten cards and the PDF printer's A4 set-up, made once.
bench::TenPrintCards& shared() {
    static bench::TenPrintCards fixture;
    return fixture;
}

TMakeUp& sheetOf(bool distinct) {
    TMakeUp& makeUp = CreateMakeUp();
    const QStringList& cards = shared().cards;
    if (distinct) {
        for (const QString& folder : cards)
            makeUp.AddCard(ReadMakeUpCardInfo(folder).value());
    } else {
        makeUp.AddCard(ReadMakeUpCardInfo(cards.first()).value());
        makeUp.SetQuantity(cards.first(), 10);
    }
    return makeUp;
}

// With BRINDLE_BENCH_PDF_DIR set, the documents printed are kept there to be looked at.
void keepForLooking(const QString& pdf, int64_t distinct) {
    const QString folder = qEnvironmentVariable("BRINDLE_BENCH_PDF_DIR");
    if (folder.isEmpty())
        return;
    const QString copy = folder + (distinct ? "/ten-different-cards.pdf" : "/one-card-ten-times.pdf");
    QFile::remove(copy);
    QFile::copy(pdf, copy);
}

void BM_PrintA4SheetToPdf(benchmark::State& state) {
    TMakeUp& makeUp = sheetOf(state.range(0) != 0);
    if (makeUp.PageCount() != 1 || makeUp.GetPage(0).SlotCount() != 10) {
        state.SkipWithError("the sheet does not hold ten cards");
        return;
    }
    double pdfMegabytes = 0;
    for (auto _ : state) {
        const TPrintResult result = PrintMakeUp(&makeUp, true);
        if (result.Outcome != TPrintOutcome::Printed) {
            state.SkipWithError(result.Message.toStdString().c_str());
            break;
        }
        pdfMegabytes = QFileInfo(result.PdfFile).size() / 1048576.0;
        keepForLooking(result.PdfFile, state.range(0));
        QFile::remove(result.PdfFile);
    }
    state.counters["peak_MB"] = bench::PeakResidentMegabytes();
    state.counters["threads"] = Workers::threadCount();
    state.counters["pdf_MB"] = pdfMegabytes;
    state.SetLabel(state.range(0) ? "ten different cards" : "one card ten times");
    FreeMakeUp();
}
BENCHMARK(BM_PrintA4SheetToPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RenderA4SheetPicture(benchmark::State& state) {
    TMakeUp& makeUp = sheetOf(state.range(0) != 0);
    for (auto _ : state) {
        TMakeUpImages images(makeUp, 600);
        const TFastDIB sheet = images.RenderPage(0, true);
        benchmark::DoNotOptimize(sheet.ScanLine(0));
    }
    state.counters["peak_MB"] = bench::PeakResidentMegabytes();
    state.counters["threads"] = Workers::threadCount();
    state.SetLabel(state.range(0) ? "ten different cards" : "one card ten times");
    FreeMakeUp();
}
BENCHMARK(BM_RenderA4SheetPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // Registry hives, temp files and the home folder stay in a private place.
    const bench::PrivatePlaces places;
    return bench::RunBenchmarks(argc, argv);
}
