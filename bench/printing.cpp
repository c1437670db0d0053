// Printing a full A4 sheet of ten 85 x 55 mm cards at 600 dpi to the PDF
// printer, with crop marks: ten copies of one card (rendered once), and ten
// different cards (each rendered once). Every card has a photograph-like
// background picture, a picture element and a two-line inscription. Each run
// reports the process's peak resident memory and the size of the PDF.
//
// A second pair renders the same sheet as a 600-dpi picture for a print shop.
// With BRINDLE_BENCH_PDF_DIR set, the printed documents are kept there.
// BRINDLE_THREADS sets the worker threads the cards are rendered on.

#include "BenchCards.h"
#include "BenchMain.h"

#include "foundation/files/br_StorageFolders.h"
#include "model/Card.h"
#include "model/ElementFiles.h"
#include "model/InscriptionElement.h"
#include "model/PictureElement.h"
#include "platform/Printer.h"
#include "platform/Workers.h"
#include "platform/codecs/JpegFile.h"
#include "workbench/makeup/MakeUp.h"
#include "workbench/printing/MakeUpImages.h"
#include "workbench/printing/MakeUpPrintRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Smooth colour gradients with fine noise, as a photograph has.
TFastDIB photo(int width, int height, int seed) {
    TFastDIB dib(width, height, 24);
    std::mt19937 random{unsigned(seed)};
    for (int y = 0; y < height; ++y) {
        uint8_t* p = dib.ScanLine(y);
        for (int x = 0; x < width; ++x, p += 3) {
            const int noise = int(random() % 9) - 4;
            p[0] = uint8_t(std::clamp(int(128 + 100 * std::sin((x + seed * 40) / 150.0)) + noise, 0, 255));
            p[1] = uint8_t(std::clamp(int(128 + 100 * std::cos(y / 120.0)) + noise, 0, 255));
            p[2] = uint8_t(std::clamp((x + y) * 255 / (width + height) + noise, 0, 255));
        }
    }
    return dib;
}

// The cards, their set-ups and a private place for everything, made once.
struct Fixture {
    QTemporaryDir dir;
    QString oneCard;
    QStringList tenCards;

    Fixture() {
        QDir().mkpath(dir.path() + "/Storage");
        QDir().mkpath(dir.path() + "/Documents");
        QDir().mkpath(dir.path() + "/Pictures");
        SetMainStorageFolder(dir.path() + "/Storage");
        qputenv("BRINDLE_DOCUMENTS_DIR", (dir.path() + "/Documents").toUtf8());
        for (int i = 0; i < 10; ++i)
            tenCards.append(makeCard(i));
        oneCard = tenCards.first();

        TPrinter& printer = Printer();
        printer.SetPrinterIndex(printer.PdfPrinterIndex());
        printer.SetPaperSize(DMPAPER_A4);
        printer.SetOrientation(TPrinterOrientation::poPortrait);
        printer.SetResolution(600);
    }

    QString makeCard(int i) {
        const QString background = dir.path() + QStringLiteral("/Pictures/background%1.jpg").arg(i);
        const QString logo = dir.path() + QStringLiteral("/Pictures/logo%1.jpg").arg(i);
        SaveJpegFile(photo(1600, 1000, i), background, 90);
        SaveJpegFile(photo(800, 800, 100 + i), logo, 90);

        std::unique_ptr<TCard> card = bench::CardWithBackground(i, background);

        auto picture = std::make_unique<TPictureElement>();
        auto* pictureElement = static_cast<TPictureElement*>(card->AddChild(std::move(picture), 0, false));
        pictureElement->SetOriginalPicture(logo);
        pictureElement->SetBounds(5, 5, 20, 20);

        auto inscription = std::make_unique<TInscriptionElement>();
        auto* text = static_cast<TInscriptionElement*>(card->AddChild(std::move(inscription), 0, false));
        text->SetBounds(30, 10, 50, 20);
        text->SetFontSize(12);
        text->TypeText(QStringLiteral("Jane Doe %1\nDesigner, Quillon & Sons").arg(i));

        SaveElement(card.get());
        return card->Folder();
    }
};

Fixture& shared() {
    static Fixture fixture;
    return fixture;
}

TMakeUp& sheetOf(bool distinct) {
    TMakeUp& makeUp = CreateMakeUp();
    const Fixture& fixture = shared();
    if (distinct) {
        for (const QString& folder : fixture.tenCards)
            makeUp.AddCard(ReadMakeUpCardInfo(folder).value());
    } else {
        makeUp.AddCard(ReadMakeUpCardInfo(fixture.oneCard).value());
        makeUp.SetQuantity(fixture.oneCard, 10);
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
    state.counters["peak_MB"] = peakResidentMegabytes();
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
    state.counters["peak_MB"] = peakResidentMegabytes();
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
