// The first print of a session: ten different cards on an A4 sheet printed to
// the PDF printer at 600 dpi with crop marks, in a process that has printed
// nothing yet, against the same print repeated in the warm process. Run each
// benchmark in a process of its own (--benchmark_filter) for the first print;
// the peak resident memory is the process's. BRINDLE_THREADS sets the worker
// threads.

#include "BenchMain.h"
#include "BenchPrintCards.h"

#include "platform/Workers.h"
#include "workbench/printing/MakeUpPrintRun.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

bench::TenPrintCards& shared() {
    static bench::TenPrintCards cards;
    return cards;
}

bool printOnce(benchmark::State& state, TMakeUp& makeUp) {
    const TPrintResult result = PrintMakeUp(&makeUp, true);
    if (result.Outcome != TPrintOutcome::Printed) {
        state.SkipWithError(result.Message.toStdString().c_str());
        return false;
    }
    QFile::remove(result.PdfFile);
    return true;
}

// The processor time of all threads since `cpuStart`, per iteration.
void report(benchmark::State& state, double cpuStart) {
    state.counters["cpu_ms"] = (bench::ProcessCpuMilliseconds() - cpuStart) / double(state.iterations());
    state.counters["peak_MB"] = bench::PeakResidentMegabytes();
    state.counters["threads"] = Workers::threadCount();
    FreeMakeUp();
}

void BM_FirstPrint(benchmark::State& state) {
    TMakeUp& makeUp = shared().MakeUp();
    const double cpuStart = bench::ProcessCpuMilliseconds();
    for (auto _ : state)
        printOnce(state, makeUp);
    report(state, cpuStart);
}
BENCHMARK(BM_FirstPrint)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_WarmRepeat(benchmark::State& state) {
    TMakeUp& makeUp = shared().MakeUp();
    if (!printOnce(state, makeUp))
        return;
    const double cpuStart = bench::ProcessCpuMilliseconds();
    for (auto _ : state)
        printOnce(state, makeUp);
    report(state, cpuStart);
}
BENCHMARK(BM_WarmRepeat)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Registry hives, temp files and the home folder stay in a private place.
    const bench::PrivatePlaces places;
    return bench::RunBenchmarks(argc, argv);
}
