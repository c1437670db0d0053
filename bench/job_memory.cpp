// The memory a print or a print-shop export takes and gives back: ten
// different cards, each 1, 10 or 100 times (10, 100 and 1,000 cards, ten to
// an A4 sheet), printed to the PDF printer at 600 dpi with crop marks, and
// saved for a print shop as one TIFF picture a page at 300 and 600 dpi. Each
// run reports the resident memory before the job (rest_MB), its peak during the
// job (peak_MB) and the resident memory two seconds after it (after_MB).
//
// The peak is measured from the job's start, but what an earlier job left
// behind counts in it: run each benchmark in a process of its own
// (--benchmark_filter) to compare them. BRINDLE_THREADS sets the worker
// threads.

#include "BenchMain.h"
#include "BenchPrintCards.h"

#include "platform/Workers.h"
#include "workbench/pagesetup/PressFiles.h"
#include "workbench/printing/MakeUpPrintRun.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <string>

namespace {

bench::TenPrintCards& shared() {
    static bench::TenPrintCards cards;
    return cards;
}

// A field of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double statusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
    }
    return 0;
}

// The peak resident memory starts again from what is resident now.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Runs the job once and reports its memory. What making the cards and the
// set-up left in the heap goes back first, so that the figures are the job's.
template <class Job>
void measure(benchmark::State& state, Job job) {
    TMakeUp& makeUp = shared().MakeUp(int(state.range(0)));
    malloc_trim(0);
    const double rest = statusMegabytes("VmRSS");
    resetPeak();
    for (auto _ : state) {
        if (!job(makeUp)) {
            state.SkipWithError("the job failed");
            break;
        }
    }
    const double peak = statusMegabytes("VmHWM");
    // Two seconds of the program's life after the job.
    QEventLoop idle;
    QTimer::singleShot(2000, &idle, &QEventLoop::quit);
    idle.exec();
    state.counters["rest_MB"] = rest;
    state.counters["peak_MB"] = peak;
    state.counters["after_MB"] = statusMegabytes("VmRSS");
    state.counters["cards"] = double(state.range(0)) * shared().cards.size();
    state.counters["pages"] = makeUp.PageCount();
    state.counters["threads"] = Workers::threadCount();
    FreeMakeUp();
}

void BM_PrintToPdf(benchmark::State& state) {
    measure(state, [](TMakeUp& makeUp) {
        const TPrintResult result = PrintMakeUp(&makeUp, true);
        QFile::remove(result.PdfFile);
        return result.Outcome == TPrintOutcome::Printed;
    });
}
BENCHMARK(BM_PrintToPdf)->Arg(1)->Arg(10)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportTiffPages(benchmark::State& state) {
    const int resolution = int(state.range(1));
    measure(state, [resolution](TMakeUp& makeUp) {
        const TPressRequest request{shared().dir.path() + QStringLiteral("/Desktop"),
                                    QStringLiteral("Ready"),
                                    true,
                                    TPressFormat::Tif,
                                    resolution,
                                    true};
        const TPressResult result = SaveMakeUpForPress(makeUp, request);
        QDir(result.Folder).removeRecursively();
        return result.Saved;
    });
}
BENCHMARK(BM_ExportTiffPages)
    ->ArgsProduct({{1, 10, 100}, {300, 600}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Registry hives, temp files and the home folder stay in a private place.
    const bench::PrivatePlaces places;
    return bench::RunBenchmarks(argc, argv);
}
