// The first-card journey (tests/journeys/FirstCardJourney.h) from the
// program's start in a new home to the PDF written: the whole way a user
// takes, driven by the journey's synthetic clicks and keys on the offscreen
// platform, each run in a world of its own.
//
// Reported: the wall time to the PDF (the manual time), the processor time of
// the whole run and the process's peak resident memory. The wall time
// includes the journey's own waits for what does not show (a step's help window
// on a later visit); the processor time does not.

#include "tests/journeys/FirstCardJourney.h"
#include "tests/journeys/JourneyWorld.h"

#include "BenchMain.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_FirstCardJourneyToThePdf(benchmark::State& state) {
    double cpu = 0;
    for (auto _ : state) {
        JourneyWorld world;
        const double cpuBefore = CpuSeconds();
        const FirstCardOutcome outcome = RunFirstCardJourney({}, false);
        cpu += CpuSeconds() - cpuBefore;
        if (testing::UnitTest::GetInstance()->Failed() || outcome.msToPdf < 0 || !QFile::exists(outcome.pdf)) {
            state.SkipWithError("the journey did not get to the PDF");
            break;
        }
        state.SetIterationTime(double(outcome.msToPdf) / 1000.0);
    }
    state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_FirstCardJourneyToThePdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    // The journey's screen and the tests' fixed screen resolution.
    qputenv("BRINDLE_SCREEN_PPI", "96");
    qputenv("BRINDLE_ADMIN", "0");
    return bench::RunBenchmarks(argc, argv, BRINDLE_JOURNEY_PLATFORM);
}
