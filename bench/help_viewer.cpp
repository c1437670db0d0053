// ShowHelp of the heaviest page of the program's help site (the start page:
// wallpaper, a title picture with a shadow, a long text that grows its box)
// with the pictures' caches absent (calculated and written) and present.
// Runs over a copy of the site built beside this program.

#include "storage/help/HelpWindow.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QTemporaryDir* g_program = nullptr;

QString SiteCopy() {
    return g_program->path() + QStringLiteral("/Storage/Help.site");
}

void CopyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(path, target);
    }
}

// The calculated pictures and wallpaper tiles the viewer keeps beside a page.
void RemoveCaches() {
    QDirIterator it(SiteCopy(), {QStringLiteral("*rp.jpg"), QStringLiteral("*vp.jpg")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        QFile::remove(it.next());
}

void BM_ShowHelpStartWithoutCaches(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        CloseHelp();
        RemoveCaches();
        state.ResumeTiming();
        ShowHelp(QStringLiteral("Start"), true);
        QApplication::processEvents();
    }
    CloseHelp();
}

void BM_ShowHelpStartWithCaches(benchmark::State& state) {
    ShowHelp(QStringLiteral("Start"), true); // writes the caches
    for (auto _ : state) {
        state.PauseTiming();
        CloseHelp();
        state.ResumeTiming();
        ShowHelp(QStringLiteral("Start"), true);
        QApplication::processEvents();
    }
    CloseHelp();
}

BENCHMARK(BM_ShowHelpStartWithoutCaches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowHelpStartWithCaches)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Storage/Help.site");
    if (!QFile::exists(built + QStringLiteral("/internet_page_names.lx"))) {
        std::fprintf(stderr, "build the help site first (target brindle_help_site)\n");
        return 1;
    }
    QTemporaryDir program;
    g_program = &program;
    CopyTree(built, SiteCopy());
    qputenv("BRINDLE_PROGRAM_DIR", program.path().toUtf8());
    QWidget workbench;
    workbench.setGeometry(0, 0, 1000, 700);
    workbench.show();
    SetHelpReferenceWindow(&workbench);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SetHelpReferenceWindow(nullptr);
    return 0;
}
