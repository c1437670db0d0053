// The gallery's grid on a folder of 2,000 pictures: listing the folder,
// showing it (the listing and the first paint of a 313-pixel window), and
// scrolling to the end; and one thumbnail tick on a 4000 x 3000 JPEG and on a
// stored card (its thumbnail, size, marks). A tick must stay well below the
// 100 ms at which input is felt to stall.

#include "BenchMain.h"
#include "BenchPictures.h"

#include "foundation/controls/VelIGrid.h"
#include "foundation/controls/VelResourceStorage.h"
#include "foundation/controls/VelScrollbar.h"
#include "platform/codecs/JpegFile.h"
#include "storage/gallery/GalleryBinding.h"
#include "storage/gallery/GalleryGrid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPictures = 2000;

// A folder of 2,000 small JPEG files, made once.
const QString& PictureFolder() {
    static QTemporaryDir dir;
    static const bool made = [] {
        const QByteArray jpeg = WriteJpeg(bench::Photo(160, 120), 85);
        for (int i = 0; i < kPictures; ++i) {
            QFile file(dir.filePath(QStringLiteral("photo %1.jpg").arg(i, 4, 10, QLatin1Char('0'))));
            file.open(QIODevice::WriteOnly);
            file.write(jpeg);
        }
        return true;
    }();
    (void)made;
    static const QString path = dir.path();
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

void BM_ShowFolderFirstPaint(benchmark::State& state) {
    const QString folder = PictureFolder();
    GalleryGrid g;
    for (auto _ : state) {
        g.handler.Fill(nullptr, folder);
        g.window.repaint();
    }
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

void BM_ThumbnailTickLargeJpeg(benchmark::State& state) {
    QTemporaryDir dir;
    SaveJpegFile(bench::Photo(4000, 3000), dir.filePath("large.jpg"), 90);
    GalleryGrid g;
    for (auto _ : state) {
        state.PauseTiming();
        g.handler.Fill(nullptr, dir.path());
        state.ResumeTiming();
        g.handler.LoadNextThumbnail();
    }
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
BENCHMARK(BM_ThumbnailTickLargeJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThumbnailTickStoredCard)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
