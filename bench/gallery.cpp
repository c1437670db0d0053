// The gallery's grid on a folder of 2,000 pictures: listing the folder,
// showing it (the listing and the first paint of a 313-pixel window, the
// first time on a grid that has shown nothing, and again), and
// scrolling to the end; one thumbnail on a 4000 x 3000 JPEG and on a stored
// card (its thumbnail, size, marks), which must stay well below the 100 ms at
// which input is felt to stall; filling a folder of 2,000 photographs of
// 1024 x 768 with the event loop running, with the longest time the GUI
// thread stayed away from its loop meanwhile; switching between two such
// filled folders, each scrolled through, and from one to a folder of ten,
// with the same measure; the filled folder shown again after a file beside
// the photographs came or went, as a download or a sync tool makes it do,
// with the processor time of all threads; and a folder of thousands of
// sub-folders beside as many files, listed into the grid and refreshed in
// the tree.
//
// BRINDLE_THREADS sets the workers the thumbnails are made on.

#include "BenchMain.h"
#include "BenchPictures.h"

#include "foundation/controls/VelIGrid.h"
#include "foundation/controls/VelResourceStorage.h"
#include "foundation/controls/VelScrollbar.h"
#include "platform/Workers.h"
#include "platform/codecs/JpegFile.h"
#include "storage/gallery/GalleryBinding.h"
#include "storage/gallery/GalleryGrid.h"
#include "storage/gallery/GalleryTree.h"
#include "storage/gallery/GridThumbnailReader.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <map>

namespace {

constexpr int kPictures = 2000;

// Fills a temporary folder with `count` small JPEG files; returns its path.
QString FillWithSmallJpegs(const QTemporaryDir& dir, int count) {
    const QByteArray jpeg = WriteJpeg(bench::Photo(160, 120), 85);
    for (int i = 0; i < count; ++i) {
        QFile file(dir.filePath(QStringLiteral("photo %1.jpg").arg(i, 4, 10, QLatin1Char('0'))));
        file.open(QIODevice::WriteOnly);
        file.write(jpeg);
    }
    return dir.path();
}

// A folder of 2,000 small JPEG files, made once.
const QString& PictureFolder() {
    static QTemporaryDir dir;
    static const QString path = FillWithSmallJpegs(dir, kPictures);
    return path;
}

struct GalleryGrid {
    QWidget window;
    TVelCImagesGrid* grid;
    TVelCustomScroller* bar;
    TDirectoryGridHandler handler;

    GalleryGrid() {
        window.resize(313, 400);
        grid = new TVelCImagesGrid(&window);
        grid->SetBounds(0, 0, 293, 400);
        grid->SetBackground(GetResourcePicture(QStringLiteral("BACK")));
        grid->SetLeftMargin(4);
        bar = new TVelCustomScroller(&window);
        bar->SetResource(QStringLiteral("VSCROLL_GRID"));
        bar->SetUseLongThumb(true);
        bar->SetBounds(295, 0, 16, 400);
        grid->SetScroller(bar);
        handler.Attach(grid, LoadStorageGridItem);
        handler.SetColumnCount(3);
        window.show();
        for (int i = 0; i < 10 && !window.windowHandle()->isExposed(); ++i)
            QApplication::processEvents();
    }
};

void BM_ListFolder(benchmark::State& state) {
    const QString folder = PictureFolder();
    TFileInfoList entries;
    for (auto _ : state) {
        FillDirectoryGrid(nullptr, folder, entries, {});
        benchmark::DoNotOptimize(entries.size());
    }
    state.SetItemsProcessed(state.iterations() * kPictures);
}

// Showing the folder again and again; first_show_ms is the first showing,
// on a grid that has shown no folder yet.
void BM_ShowFolderFirstPaint(benchmark::State& state) {
    const QString folder = PictureFolder();
    GalleryGrid g;
    double firstShow = -1;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        g.handler.Fill(nullptr, folder);
        g.window.repaint();
        if (firstShow < 0)
            firstShow = double(clock.nsecsElapsed()) / 1e6;
    }
    state.counters["first_show_ms"] = firstShow;
}

void BM_ScrollToTheEnd(benchmark::State& state) {
    GalleryGrid g;
    g.handler.Fill(nullptr, PictureFolder());
    g.window.repaint();
    for (auto _ : state) {
        g.bar->SetPosition(0);
        while (g.bar->Position() < g.bar->Max())
            g.bar->SetPosition(g.bar->Position() + g.bar->LargeStep());
    }
}

void BM_ThumbnailLargeJpeg(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("large.jpg");
    SaveJpegFile(bench::Photo(4000, 3000), path, 90);
    GalleryGrid g;
    for (auto _ : state) {
        QSize size;
        benchmark::DoNotOptimize(ReadGridThumbnail(path, g.handler.ThumbnailSide(), size));
    }
}

// A folder of 2,000 photographs of 1024 x 768, made once.
const QString& PhotoFolder() {
    static QTemporaryDir dir;
    static const bool made = [] {
        const QString first = dir.filePath(QStringLiteral("photo 0000.jpg"));
        SaveJpegFile(bench::Photo(1024, 768), first, 90);
        for (int i = 1; i < kPictures; ++i)
            QFile::copy(first, dir.filePath(QStringLiteral("photo %1.jpg").arg(i, 4, 10, QLatin1Char('0'))));
        return true;
    }();
    (void)made;
    static const QString path = dir.path();
    return path;
}

// The processor time the calling thread has used, in milliseconds.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The longest time the GUI thread stayed away from its event loop, and the
// most processor time it used within one such stretch: the part that was its
// own work rather than waiting for a core on a busy machine.
struct GuiStretch {
    double wallMs = 0;
    double workMs = 0;
};

// Runs `start`, then the event loop until `done` holds. A timer of 1 ms notes
// each return of the GUI thread to its loop: the longest gap between two
// (counted from before `start`) is the longest time input would have waited,
// at most 1 ms more than the work that held it.
void RunLoopUntil(const std::function<void()>& start, const std::function<bool()>& done, GuiStretch& longest) {
    QEventLoop loop;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    QElapsedTimer gap;
    gap.start();
    double gapCpu = ThreadCpuMs();
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longest.wallMs = std::max(longest.wallMs, double(gap.nsecsElapsed()) / 1e6);
        gap.restart();
        const double cpu = ThreadCpuMs();
        longest.workMs = std::max(longest.workMs, cpu - gapCpu);
        gapCpu = cpu;
        if (done())
            loop.quit();
    });
    probe.start();
    if (start)
        start();
    loop.exec();
}

void ReportGuiStretch(benchmark::State& state, const GuiStretch& longest) {
    state.counters["threads"] = Workers::threadCount();
    state.counters["longest_gui_ms"] = longest.wallMs;
    state.counters["longest_gui_work_ms"] = longest.workMs;
}

// An empty folder, made once.
const QString& EmptyFolder() {
    static QTemporaryDir dir;
    static const QString path = dir.path();
    return path;
}

// From showing the folder until every thumbnail is placed, with the event
// loop running as for the user. Each time the grid comes from an empty
// folder, so that every thumbnail is made.
void BM_FillPhotoFolder(benchmark::State& state) {
    const QString folder = PhotoFolder();
    GalleryGrid g;
    GuiStretch longest;
    double showing = 0;
    for (auto _ : state) {
        g.handler.Fill(nullptr, EmptyFolder());
        QElapsedTimer clock;
        clock.start();
        g.handler.Fill(nullptr, folder);
        g.window.repaint();
        showing = std::max(showing, double(clock.nsecsElapsed()) / 1e6);
        RunLoopUntil({}, [&] { return g.handler.ThumbnailsDone(); }, longest);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    ReportGuiStretch(state, longest);
    state.counters["show_ms"] = showing;
}

// Shows the folder and waits for its thumbnails, then brings every cell into
// view a page at a time, as a user scrolling to the end, each page drawn and
// its thumbnails placed before the next.
void ShowAndScrollThrough(GalleryGrid& g, const QString& folder, GuiStretch& longest) {
    const auto done = [&] { return g.handler.ThumbnailsDone(); };
    RunLoopUntil(
        [&] {
            g.handler.Fill(nullptr, folder);
            g.window.repaint();
        },
        done, longest);
    while (g.bar->Position() < g.bar->Max())
        RunLoopUntil([&] { g.bar->SetPosition(g.bar->Position() + g.bar->LargeStep()); }, done, longest);
}

// Switching between two filled folders of 2,000 photographs: the first shown
// and scrolled through to its end, then the other shown and scrolled
// through, then the first again; the longest GUI stretch is that of the two
// switches and what follows them.
void BM_SwitchFilledFolder(benchmark::State& state) {
    const QString first = PhotoFolder();
    const QString other = PictureFolder();
    GalleryGrid g;
    GuiStretch longest;
    for (auto _ : state) {
        GuiStretch filling;
        ShowAndScrollThrough(g, first, filling);
        QElapsedTimer clock;
        clock.start();
        ShowAndScrollThrough(g, other, longest);
        ShowAndScrollThrough(g, first, longest);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    ReportGuiStretch(state, longest);
}

// A folder of ten small JPEG files, made once.
const QString& SmallFolder() {
    static QTemporaryDir dir;
    static const QString path = FillWithSmallJpegs(dir, 10);
    return path;
}

// Switching from a filled folder of 2,000 photographs, scrolled through to
// its end, to a folder of ten: the cells and entries of the first are freed
// meanwhile. The longest GUI stretch runs until the ten are shown and the
// loop has turned 200 times more.
void BM_SwitchToSmallFolder(benchmark::State& state) {
    GalleryGrid g;
    GuiStretch longest;
    for (auto _ : state) {
        GuiStretch filling;
        ShowAndScrollThrough(g, PhotoFolder(), filling);
        QElapsedTimer clock;
        clock.start();
        int turns = 0;
        RunLoopUntil(
            [&] {
                g.handler.Fill(nullptr, SmallFolder());
                g.window.repaint();
            },
            [&] { return g.handler.ThumbnailsDone() && ++turns > 200; }, longest);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    ReportGuiStretch(state, longest);
}

// The filled folder of 2,000 photographs shown again after a file beside
// them came or went, until every thumbnail is placed; the processor time
// counts the workers too.
void BM_RefreshChangingFolder(benchmark::State& state) {
    const QString folder = PhotoFolder();
    const QString passing = folder + QStringLiteral("/download.part");
    GalleryGrid g;
    const auto done = [&] { return g.handler.ThumbnailsDone(); };
    const auto show = [&] {
        g.handler.Fill(nullptr, folder);
        g.window.repaint();
    };
    GuiStretch filling;
    RunLoopUntil(show, done, filling);
    GuiStretch longest;
    bool there = false;
    for (auto _ : state) {
        if (there)
            QFile::remove(passing);
        else
            QFile(passing).open(QIODevice::WriteOnly);
        there = !there;
        QElapsedTimer clock;
        clock.start();
        RunLoopUntil(show, done, longest);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    QFile::remove(passing);
    ReportGuiStretch(state, longest);
}

// A folder of n sub-folders beside n files, made once per n.
QString CrowdedFolder(int n) {
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    auto& dir = folders[n];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        QDir root(dir->path());
        for (int i = 0; i < n; ++i) {
            root.mkdir(QStringLiteral("folder %1").arg(i, 6, 10, QLatin1Char('0')));
            QFile(root.filePath(QStringLiteral("file %1.txt").arg(i, 6, 10, QLatin1Char('0'))))
                .open(QIODevice::WriteOnly);
        }
    }
    return dir->path();
}

void BM_ListCrowdedFolder(benchmark::State& state) {
    const QString folder = CrowdedFolder(int(state.range(0)));
    QTreeWidget tree;
    QTreeWidgetItem* item = FillDirectoryTree(&tree, folder, {}, {});
    TFileInfoList entries;
    for (auto _ : state) {
        FillDirectoryGrid(item, folder, entries, {});
        benchmark::DoNotOptimize(entries.size());
    }
}

void BM_RefreshCrowdedTree(benchmark::State& state) {
    const QString folder = CrowdedFolder(int(state.range(0)));
    QTreeWidget tree;
    QTreeWidgetItem* item = FillDirectoryTree(&tree, folder, {}, {});
    for (auto _ : state)
        RefreshFolderChildren(item, {}, false, {});
}

void BM_ThumbnailTickStoredCard(benchmark::State& state) {
    QTemporaryDir dir;
    const QString card = dir.filePath("Card.card");
    QDir().mkpath(card + "/Source");
    QDir().mkpath(card + "/Saves/2024-1-2-3-4-5");
    QDir().mkpath(card + "/Shadows/1");
    const auto write = [](const QString& path, const QByteArray& text) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
    };
    for (const QString& folder : {card + "/Source", card + "/Saves/2024-1-2-3-4-5"}) {
        write(folder + "/element.lx", "class_name=TCard\r\nwidthmm=90\r\nheightmm=50\r\n");
        write(folder + "/card.lx", "kind=businesscard\r\nname=Harbour Cafe\r\n");
    }
    SaveJpegFile(bench::Photo(340, 189), card + "/Source/thumbnail.jpg", 100);
    GalleryGrid g;
    TFileInfo entry;
    entry.path = card;
    for (auto _ : state) {
        entry.thumbnail = QImage();
        LoadStorageGridItem(entry, QSize(g.handler.ThumbnailSide(), g.handler.ThumbnailSide()));
        benchmark::DoNotOptimize(entry.thumbnail.isNull());
    }
}

BENCHMARK(BM_ListFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowFolderFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollToTheEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThumbnailLargeJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillPhotoFolder)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_SwitchFilledFolder)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_SwitchToSmallFolder)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_RefreshChangingFolder)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MeasureProcessCPUTime()
    ->Iterations(3);
BENCHMARK(BM_ListCrowdedFolder)->Unit(benchmark::kMillisecond)->Arg(5000)->Arg(20000)->Iterations(1);
BENCHMARK(BM_RefreshCrowdedTree)->Unit(benchmark::kMillisecond)->Arg(5000)->Arg(20000)->Iterations(1);
BENCHMARK(BM_ThumbnailTickStoredCard)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
