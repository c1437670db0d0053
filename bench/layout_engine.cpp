// Laying out 500 cards on A4 at 600 dpi: packed (mixed sizes, as few jobs with
// many copies or as 500 jobs of one copy each), the grid (one size) and the
// pre-cut sheet, and a whole recalculation of a page set-up. Each run reports
// the pages made and the process's peak resident memory.

#include "tests/support/A4PageMarks.h"
#include "workbench/makeup/SimpleMakeUp.h"
#include "workbench/makeup/CalculateMakeUp.h"
#include "workbench/makeup/CalculateMakeUpForMarkedPaper.h"
#include "workbench/makeup/MakeUp.h"
#include "workbench/makeup/PageMarks.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

constexpr int kCards = 500;
const TPrinterMetrics kA4At600{4961, 7016, 150, 150, 600, 600};

// Card sizes people make, in millimetres, some of them portrait.
constexpr double kSizes[][2] = {{85, 55}, {90, 50}, {55, 85}, {85, 54}, {88.9, 50.8}, {50, 90},
                                {70, 100}, {40, 40}, {100, 70}, {60, 35}, {54, 86}, {120, 80}};
constexpr int kSizeCount = int(std::size(kSizes));

TMakeUpCardInfo cardInfo(int n, double width, double height) {
    const QString folder = QStringLiteral("/cards/%1.card/Source").arg(n);
    return {folder, QStringLiteral("Card %1").arg(n), width, height, {}};
}

// jobCount jobs of mixed sizes sharing the 500 copies.
TMakeUpJobList mixedJobs(int jobCount) {
    TMakeUpJobList jobs;
    for (int j = 0; j < jobCount; ++j) {
        jobs.AddCard(cardInfo(j, kSizes[j % kSizeCount][0], kSizes[j % kSizeCount][1]));
        jobs.SetQuantity(j, kCards / jobCount + (j < kCards % jobCount ? 1 : 0));
    }
    return jobs;
}

TMakeUpJobList sameSizeJobs(int jobCount) {
    TMakeUpJobList jobs;
    for (int j = 0; j < jobCount; ++j) {
        jobs.AddCard(cardInfo(j, 85, 55));
        jobs.SetQuantity(j, kCards / jobCount);
    }
    return jobs;
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void report(benchmark::State& state, const TMakeUpPageList& pages) {
    size_t placed = 0;
    for (const TMakeUpPage& page : pages)
        placed += size_t(page.SlotCount());
    state.counters["pages"] = double(pages.size());
    state.counters["slots"] = double(placed);
    state.counters["peak_MB"] = peakResidentMegabytes();
}

void BM_PackedMixedSizes(benchmark::State& state) {
    const TMakeUpJobList jobs = mixedJobs(int(state.range(0)));
    TMakeUpPageList pages;
    for (auto _ : state) {
        pages = LayoutPackedPages(jobs, kA4At600);
        benchmark::DoNotOptimize(pages.data());
    }
    report(state, pages);
}
BENCHMARK(BM_PackedMixedSizes)->Arg(12)->Arg(kCards)->Unit(benchmark::kMicrosecond);

void BM_GridOneSize(benchmark::State& state) {
    const TMakeUpJobList jobs = sameSizeJobs(int(state.range(0)));
    TMakeUpPageList pages;
    for (auto _ : state) {
        pages = LayoutGridPages(jobs, kA4At600);
        benchmark::DoNotOptimize(pages.data());
    }
    report(state, pages);
}
BENCHMARK(BM_GridOneSize)->Arg(10)->Arg(kCards)->Unit(benchmark::kMicrosecond);

void BM_PreCutSheet(benchmark::State& state) {
    const TMakeUpJobList jobs = mixedJobs(int(state.range(0)));
    const TPaperMark mark = A4SheetMark();
    TMakeUpPageList pages;
    for (auto _ : state) {
        pages = LayoutMarkedPaperPages(jobs, kA4At600, mark);
        benchmark::DoNotOptimize(pages.data());
    }
    report(state, pages);
}
BENCHMARK(BM_PreCutSheet)->Arg(12)->Unit(benchmark::kMicrosecond);

// A whole recalculation of the current set-up: the printer's metrics are read
// at creation, the layout picked and NMakeUpChanged sent.
void BM_SetUpRecalculate(benchmark::State& state) {
    TMakeUp makeUp;
    for (int j = 0; j < 12; ++j)
        makeUp.AddCard(cardInfo(j, kSizes[j][0], kSizes[j][1]));
    for (int j = 0; j < 12; ++j)
        makeUp.SetQuantity(makeUp.Jobs().GetFolder(j), kCards / 12 + (j < kCards % 12 ? 1 : 0));
    for (auto _ : state)
        makeUp.Recalculate();
    state.counters["pages"] = makeUp.PageCount();
    state.counters["peak_MB"] = peakResidentMegabytes();
}
BENCHMARK(BM_SetUpRecalculate)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The printer object needs the GUI application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
