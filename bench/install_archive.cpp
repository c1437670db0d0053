// The installer's archive: the size scan and the unpacking of the whole
// "Install.z" the build packs (build/setup-package), as the install thread
// does them, with the progress callback counting its calls.

#include "storage/RarExtraction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Measures reading the total unpacked size of a built archive and unpacking it into a temporary
// folder. Both benchmarks first load the unpacking module and look for the archive, and end with
// an error if either is absent. The archive is found relative to the program's own folder, so the
// application object has to exist before they run.
QString InstallArchive() {
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../setup-package/Install.z"));
}

// On false the error is already reported, and the caller has to return before its loop.
bool Ready(benchmark::State& state) {
    LoadUnrar(UnrarModulePath());
    if (!UnrarLoaded() || !QFileInfo(InstallArchive()).isFile()) {
        state.SkipWithError("build the setup package first (target brindle_setup_package)");
        return false;
    }
    return true;
}

void ScanInstallArchive(benchmark::State& state) {
    if (!Ready(state))
        return;
    int32_t total = 0;
    for (auto _ : state) {
        const int code = ScanArchive(InstallArchive(), total, ArchivePassword());
        if (code != 0)
            state.SkipWithError("the scan failed");
        benchmark::DoNotOptimize(total);
    }
    state.counters["unpacked_MB"] = double(total) / 1e6;
    state.counters["archive_MB"] = double(QFileInfo(InstallArchive()).size()) / 1e6;
}
BENCHMARK(ScanInstallArchive)->Unit(benchmark::kMillisecond);

void ExtractInstallArchive(benchmark::State& state) {
    if (!Ready(state))
        return;
    // Adds up over all passes and is averaged at the end: 150 calls in 3 passes report 50. As it
    // counts up from 0, the callback answers true each time.
    int64_t calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir target;
        state.ResumeTiming();
        const int code = ExtractArchive(InstallArchive(), target.path(), ArchivePassword(),
                                        [&calls](const QString&, int32_t) { return ++calls > 0; });
        if (code != 0)
            state.SkipWithError("the extraction failed");
        state.PauseTiming();
        // Removed here while the clock stands; left to the destructor, the deletion would run
        // after ResumeTiming and be timed.
        target.remove();
        state.ResumeTiming();
    }
    state.counters["callbacks"] = benchmark::Counter(double(calls), benchmark::Counter::kAvgIterations);
    int32_t total = 0;
    // An untimed scan supplies the unpacked size, so the rate is in bytes written, not bytes of
    // the archive.
    ScanArchive(InstallArchive(), total, ArchivePassword());
    state.SetBytesProcessed(int64_t(state.iterations()) * total);
}
BENCHMARK(ExtractInstallArchive)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
