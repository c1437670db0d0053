// The image grid with 2,000 cells (5 columns, 400 rows of 96-pixel
// thumbnails) in a 500 x 400 window: making the cells, and scrolling the
// grid from its top to its end one row at a time and one page at a time,
// every step painted at once with the newly visible cells drawn by their
// owner.

#include "BenchMain.h"

#include "foundation/controls/VelIGrid.h"
#include "foundation/controls/VelResourceStorage.h"
#include "foundation/controls/VelScrollbar.h"

#include <QApplication>
#include <QPainter>
#include <QWindow>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kColumns = 5;
constexpr int kRows = 400;
constexpr int kSide = 96;

// A window with a grid and its bar, the owner drawing each cell from one
// thumbnail and a caption, as the gallery does.
struct GridWindow {
    QWidget window;
    TVelCImagesGrid* grid;
    TVelCustomScroller* bar;
    QImage thumbnail;
    long drawn = 0;

    GridWindow() : thumbnail(80, 56, QImage::Format_RGB32) {
        thumbnail.fill(QColor(52, 120, 196));
        window.resize(520, 400);
        grid = new TVelCImagesGrid(&window);
        grid->SetBounds(0, 0, 500, 400);
        grid->SetBackground(GetResourcePicture(QStringLiteral("BACK")));
        grid->SetLeftMargin(10);
        bar = new TVelCustomScroller(&window);
        bar->SetResource(QStringLiteral("VSCROLL_GRID"));
        bar->SetUseLongThumb(true);
        bar->SetBounds(502, 0, 16, 400);
        grid->SetScroller(bar);
        grid->OnCanSelectCell = [](TVelCImagesGrid*, int, int, bool& allowed) { allowed = true; };
        grid->OnDrawCell = [this](TVelCImagesGrid* g, int column, int row, QImage& bitmap, int, QString& hint) {
            ++drawn;
            QPainter p(&bitmap);
            p.drawImage(8, 6, thumbnail);
            p.setFont(g->font());
            hint = QStringLiteral("Card %1.card").arg(row * kColumns + column + 1);
            p.drawText(QRect(0, 66, bitmap.width(), 24), Qt::AlignCenter, hint);
        };
        window.show();
        // Until the window is exposed nothing is painted.
        for (int i = 0; i < 10 && !window.windowHandle()->isExposed(); ++i)
            QApplication::processEvents();
    }
};

void BM_FillGrid(benchmark::State& state) {
    for (auto _ : state) {
        GridWindow w;
        w.grid->SetGridSize(kColumns, kRows, kSide, kSide);
        w.window.repaint();
        benchmark::DoNotOptimize(w.grid->CellCount());
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}

void ScrollEndToEnd(benchmark::State& state, bool byPage) {
    GridWindow w;
    w.grid->SetGridSize(kColumns, kRows, kSide, kSide);
    w.window.repaint();
    long steps = 0;
    for (auto _ : state) {
        w.bar->SetPosition(0);
        const int step = byPage ? w.bar->LargeStep() : w.bar->Step();
        while (w.bar->Position() < w.bar->Max()) {
            w.bar->SetPosition(w.bar->Position() + step);
            ++steps;
        }
    }
    state.counters["steps"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate);
    state.counters["cells drawn per pass"] = double(w.drawn) / double(state.iterations());
}

void BM_ScrollEndToEndByRow(benchmark::State& state) { ScrollEndToEnd(state, false); }
void BM_ScrollEndToEndByPage(benchmark::State& state) { ScrollEndToEnd(state, true); }

BENCHMARK(BM_FillGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollEndToEndByRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollEndToEndByPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
