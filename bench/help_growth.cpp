// A help page of many small texts stacked on top of each other, as a damaged
// or hostile site could carry: each text turns out taller than its box when
// the page is built, so it grows and pushes every text below it down. The
// times say what the user waits before the page shows; the texts spread apart
// (each as tall as it needs) show what building the same page costs without
// any growth.

#include "BenchMain.h"

#include "storage/help/HelpPageView.h"
#include "storage/help/HelpSite.h"
#include "storage/help/HelpSiteFiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

enum class TPlacing { Stacked, Apart };

// Texts 580 pixels wide, one below the other: stacked 10 pixels apart in
// boxes 10 pixels high, or apart in boxes as high as their bodies need.
void ShowTexts(benchmark::State& state, TPlacing placing, const QByteArray& body) {
    const int texts = int(state.range(0));
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("p0001"));
    QWidget holder;
    holder.resize(620, 400);
    holder.show();
    for (auto _ : state) {
        state.PauseTiming();
        DestroyPageView();
        std::unique_ptr<TLSite> site;
        OpenSite(folder.path(), site);
        for (int i = 0; i < texts; ++i) {
            TLText& text = CreateElement<TLText>(*site->RootPage());
            TLFrame& frame = text.ChangeFrame();
            frame.Left = 20;
            frame.Width = 580;
            frame.Top = placing == TPlacing::Stacked ? 10 * i : 60 * i;
            frame.Height = placing == TPlacing::Stacked ? 10 : 60;
            QFile file(TextBodyPath(text));
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(body) < 0)
                state.SkipWithError("cannot write the body");
        }
        state.ResumeTiming();
        CreatePageView(&holder, nullptr, 0, 0, 620, 400, *site->RootPage());
        QApplication::processEvents();
        state.PauseTiming();
        DestroyPageView();
        state.ResumeTiming();
    }
    state.SetComplexityN(texts);
}

const QByteArray kTwoLines = "<p>A text that grows.</p><p>Its second line.</p>";

void BM_StackedEmptyTexts(benchmark::State& state) {
    ShowTexts(state, TPlacing::Stacked, QByteArray());
}
void BM_StackedTexts(benchmark::State& state) {
    ShowTexts(state, TPlacing::Stacked, kTwoLines);
}
void BM_TextsApart(benchmark::State& state) {
    ShowTexts(state, TPlacing::Apart, kTwoLines);
}

BENCHMARK(BM_StackedEmptyTexts)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StackedTexts)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextsApart)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunBenchmarks(argc, argv);
}
