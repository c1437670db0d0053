// The print-shop export of ten different cards on A4 sheets: each page as one
// 300-dpi TIFF picture with crop marks, for 1 page (each card once) and 100
// pages (each card a hundred times), against printing the same set-ups to a
// PDF document, and against pdftoppm rendering our own PDF at 300 dpi (where
// pdftoppm is installed). BRINDLE_THREADS sets the worker threads.

#include "BenchMain.h"
#include "BenchPrintCards.h"

#include "platform/Workers.h"
#include "workbench/pagesetup/PressFiles.h"
#include "workbench/printing/MakeUpPrintRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

namespace {

bench::TenPrintCards& shared() {
    static bench::TenPrintCards cards;
    return cards;
}

// The processor time of all threads since `cpuStart`, per iteration (a
// program run by the benchmark is not counted).
void report(benchmark::State& state, const TMakeUp& makeUp, double cpuStart) {
    state.counters["cpu_ms"] = (bench::ProcessCpuMilliseconds() - cpuStart) / double(state.iterations());
    state.counters["peak_MB"] = bench::PeakResidentMegabytes();
    state.counters["threads"] = Workers::threadCount();
    state.counters["pages"] = makeUp.PageCount();
}

void BM_ExportTiffPages(benchmark::State& state) {
    TMakeUp& makeUp = shared().MakeUp(int(state.range(0))); // ten cards a page
    const TPressRequest request{
        shared().dir.path() + QStringLiteral("/Desktop"), QStringLiteral("Ready"), true, TPressFormat::Tif, 300, true};
    const double cpuStart = bench::ProcessCpuMilliseconds();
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
    report(state, makeUp, cpuStart);
    FreeMakeUp();
}
BENCHMARK(BM_ExportTiffPages)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportTiffPages)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

QString printPdf(TMakeUp& makeUp) {
    const TPrintResult result = PrintMakeUp(&makeUp, true);
    return result.Outcome == TPrintOutcome::Printed ? result.PdfFile : QString();
}

void BM_PrintPdfPages(benchmark::State& state) {
    TMakeUp& makeUp = shared().MakeUp(int(state.range(0))); // ten cards a page
    const double cpuStart = bench::ProcessCpuMilliseconds();
    for (auto _ : state) {
        const QString pdf = printPdf(makeUp);
        if (pdf.isEmpty()) {
            state.SkipWithError("the set-up was not printed");
            break;
        }
        QFile::remove(pdf);
    }
    report(state, makeUp, cpuStart);
    FreeMakeUp();
}
BENCHMARK(BM_PrintPdfPages)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PrintPdfPages)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// pdftoppm -r 300 on the PDF we print of the same set-up (the PDF made
// before the clock runs).
void BM_PdftoppmOwnPdf(benchmark::State& state) {
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) {
        state.SkipWithError("pdftoppm is not installed");
        return;
    }
    TMakeUp& makeUp = shared().MakeUp(int(state.range(0))); // ten cards a page
    const QString pdf = printPdf(makeUp);
    const QString out = shared().dir.path() + QStringLiteral("/pdftoppm");
    const double cpuStart = bench::ProcessCpuMilliseconds();
    for (auto _ : state) {
        QDir().mkpath(out);
        const int status =
            QProcess::execute(pdftoppm, {QStringLiteral("-r"), QStringLiteral("300"), pdf, out + "/page"});
        if (status != 0) {
            state.SkipWithError("pdftoppm failed");
            break;
        }
        state.PauseTiming();
        QDir(out).removeRecursively();
        state.ResumeTiming();
    }
    QFile::remove(pdf);
    report(state, makeUp, cpuStart);
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    state.counters["pdftoppm_cpu_ms"] = ((children.ru_utime.tv_sec + children.ru_stime.tv_sec) * 1000.0 +
                                         (children.ru_utime.tv_usec + children.ru_stime.tv_usec) / 1000.0) /
                                        double(state.iterations());
    FreeMakeUp();
}
BENCHMARK(BM_PdftoppmOwnPdf)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PdftoppmOwnPdf)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Registry hives, temp files and the home folder stay in a private place.
    const bench::PrivatePlaces places;
    return bench::RunBenchmarks(argc, argv);
}
