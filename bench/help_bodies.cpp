// Help pages a damaged or hostile site could carry, built and laid out in
// the page view as the help window shows them. The times say what the user
// waits before the page shows.
//  - One text holding a hostile body: tables nested deep (and nested by cells
//    without tables), a long list, elements nested deep, one long word, many
//    paragraphs.
//  - Many small texts stacked on top of each other: each turns out taller
//    than its box when the page is built, so it grows and pushes every text
//    below it down. The same texts spread apart (each as tall as it needs)
//    show what building the page costs without any growth.

#include "BenchMain.h"

#include "storage/help/HelpBodyViews.h"
#include "storage/help/HelpPageView.h"
#include "storage/help/HelpSite.h"
#include "storage/help/HelpSiteFiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

struct TBody {
    const char* name;
    std::function<QByteArray()> make;
};

// Each just under a page's text budget (kMaxHelpPageTextBytes, 64 KB), but
// the last two: beyond it, they are refused unread.
const TBody kBodies[] = {
    {"tables_20_deep", [] { return QByteArray("<table><tr><td>").repeated(20) + "deep"; }},
    {"tables_4000_deep", [] { return QByteArray("<table><tr><td>").repeated(4000) + "deep"; }},
    {"cells_without_tables_4500", [] { return QByteArray("<td></td></tr>").repeated(4500); }},
    {"tables_4_deep_many",
     [] {
         const QByteArray one =
             QByteArray("<table><tr><td>").repeated(4) + "x" + QByteArray("</td></tr></table>").repeated(4);
         return one.repeated(63 * 1024 / one.size());
     }},
    {"lists_of_100_items_many",
     [] {
         const QByteArray one = "<ul>" + QByteArray("<li>item").repeated(100) + "</ul>";
         return one.repeated(63 * 1024 / one.size());
     }},
    {"list_of_8000_items", [] { return "<ul>" + QByteArray("<li>item").repeated(8000) + "</ul>"; }},
    {"blockquotes_5000_deep", [] { return QByteArray("<blockquote>").repeated(5000) + "deep"; }},
    {"word_of_63_KB", [] { return QByteArray(63 * 1024, 'w'); }},
    {"paragraphs_of_63_KB", [] { return QByteArray("<p>Some words of a paragraph.</p>").repeated(63 * 1024 / 33); }},
    {"word_of_512_KB", [] { return QByteArray(512 * 1024, 'w'); }},
    {"paragraphs_of_4_MB",
     [] { return QByteArray("<p>Some words of a paragraph.</p>").repeated(4 * 1024 * 1024 / 33); }},
};

enum class TPlacing { Stacked, Apart };

// A page of texts 580 pixels wide, one below the other, each holding the
// body: stacked 10 pixels apart in boxes 10 pixels high, or apart in boxes 60
// pixels high. Each round builds the page view and shows it.
void ShowTexts(benchmark::State& state, int texts, TPlacing placing, const QByteArray& body) {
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
}

void BM_ShowHostileBody(benchmark::State& state) {
    const TBody& body = kBodies[state.range(0)];
    state.SetLabel(body.name);
    ShowTexts(state, 1, TPlacing::Stacked, body.make());
}

BENCHMARK(BM_ShowHostileBody)->DenseRange(0, std::size(kBodies) - 1)->Unit(benchmark::kMillisecond);

const QByteArray kTwoLines = "<p>A text that grows.</p><p>Its second line.</p>";

void BM_StackedEmptyTexts(benchmark::State& state) {
    ShowTexts(state, int(state.range(0)), TPlacing::Stacked, QByteArray());
}
void BM_StackedTexts(benchmark::State& state) {
    ShowTexts(state, int(state.range(0)), TPlacing::Stacked, kTwoLines);
}
void BM_TextsApart(benchmark::State& state) {
    ShowTexts(state, int(state.range(0)), TPlacing::Apart, kTwoLines);
}

BENCHMARK(BM_StackedEmptyTexts)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StackedTexts)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextsApart)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunBenchmarks(argc, argv);
}
