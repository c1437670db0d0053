// Laying out and drawing a 12-line inscription with mixed formats on a business
// card (85 x 55 mm) at print resolution, and at screen resolution for scale.

#include "BenchMain.h"

#include "model/inscriptions/CalculateImageExt.h"
#include "model/inscriptions/InscriptionHost.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// Times the layout of a formatted text, with or without drawing it, through a host that keeps
// text, font, caret and selection in plain memory. The lines are written into the host first, then
// a calculator is made over it and given formats by line and column, so the texts and the ranges
// have to change together. One path keeps a single calculator and only discards its layout before
// each pass; the other builds and formats a new one each time. Drawing goes to an image sized from
// the calculator's own box.
struct CardInscription : TInscriptionHost {
    QStringList lines;
    TInscriptionFont font{QStringLiteral("Arial"), 9, 0, 0, 0, 0};
    int caretLine = 0;
    int caretColumn = 0;
    TTextRange selection;

    const QStringList& Lines() const override { return lines; }
    const TInscriptionFont& Font() const override { return font; }
    TInscriptionFont& Font() override { return font; }
    int HAlign() const override { return haCenter; }
    int VAlign() const override { return vaCenter; }
    TBoxMm Box() const override { return {5, 5, 75, 45}; }
    std::optional<QSizeF> ParentSizeMm() const override { return QSizeF(85, 55); }
    // Changes to the box are dropped, so each pass lays out in the same space.
    void SetBox(const TBoxMm&) override {}
    int CaretLine() const override { return caretLine; }
    int CaretColumn() const override { return caretColumn; }
    void SetCaretLine(int line) override { caretLine = line; }
    void SetCaretColumn(int column) override { caretColumn = column; }
    bool HasSelection() const override { return false; }
    TTextRange Selection() const override { return selection; }
    void SetSelection(int sl, int sc, int el, int ec) override { selection = {sl, sc, el, ec}; }
};

// Name, title, company and contact lines in three fonts, sizes from 7 to 16
// points, bold, italic, underlined and coloured runs.
void WriteCard(CardInscription& card) {
    card.lines = {
        QStringLiteral("Margaret Ellison-Hart"),
        QStringLiteral("Senior Partner, Print & Design"),
        QStringLiteral("Quillon Workshop Ltd."),
        QString(),
        QStringLiteral("14 Harbour Lane, Suite 210"),
        QStringLiteral("Port Elmsworth, PE4 7QR"),
        QStringLiteral("Phone: +44 1632 960 418"),
        QStringLiteral("Mobile: +44 7700 900 077"),
        QStringLiteral("margaret@quillon.example"),
        QStringLiteral("www.quillon.example"),
        QString(),
        QStringLiteral("Cards \u2022 Passes \u2022 Badges"),
    };
}

void FormatCard(TCalculateImageExt& calc) {
    calc.SetFontName(QStringLiteral("Times New Roman"), {0, 0, 0, 21});
    calc.SetSize(16, {0, 0, 0, 21});
    calc.AddStyle(0, {0, 0, 0, 21});
    calc.AddStyle(1, {1, 0, 1, 30});
    calc.SetSize(10, {1, 0, 1, 30});
    calc.SetColor(RGBColor(40, 70, 140), {2, 0, 2, 21});
    calc.SetSize(12, {2, 0, 2, 21});
    calc.AddStyle(0, {2, 0, 2, 8});
    calc.SetSize(7, {6, 0, 7, 7});
    calc.AddStyle(2, {8, 0, 9, 19});
    calc.SetColor(RGBColor(40, 70, 140), {8, 0, 9, 19});
    calc.SetFontName(QStringLiteral("DejaVu Sans"), {11, 0, 11, 25});
    calc.SetSize(8, {11, 0, 11, 25});
    calc.SetColor(RGBColor(150, 20, 30), {11, 6, 11, 7});
}

void LayoutAndDraw(benchmark::State& state, int resolution, bool draw) {
    CardInscription card;
    WriteCard(card);
    TCalculateImageExt calc(card);
    FormatCard(calc);
    // Two extra pixels each way leave a border of one pixel around the box, as the text is drawn
    // at (1, 1).
    const QSize size = calc.LineLayout().BoxPixels(resolution) + QSize(2, 2);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Discards the layout of the pass before, so that Layout has work to do each time; the
        // calculator and its formats stay.
        calc.InvalidateLayout(false);
        calc.Layout(resolution);
        if (draw) {
            // Wipes the last pass's text, which would otherwise show under the new one; the fill
            // counts in the time.
            image.fill(Qt::white);
            QPainter painter(&image);
            calc.DrawText(painter, 1, 1, resolution);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

// A calculator made anew each time, as for a card just loaded: its font
// metrics are looked up again.
void BM_FirstLayout600(benchmark::State& state) {
    CardInscription card;
    WriteCard(card);
    for (auto _ : state) {
        // Making and formatting the calculator are timed too, so this figure covers more than the
        // layout alone.
        TCalculateImageExt calc(card);
        FormatCard(calc);
        calc.Layout(600);
        benchmark::DoNotOptimize(calc.LineLayout().LineInfo(11, 600).Width);
    }
}

void BM_Layout600(benchmark::State& state) { LayoutAndDraw(state, 600, false); }
void BM_LayoutAndDraw600(benchmark::State& state) { LayoutAndDraw(state, 600, true); }
void BM_LayoutAndDraw300(benchmark::State& state) { LayoutAndDraw(state, 300, true); }
void BM_LayoutAndDraw96(benchmark::State& state) { LayoutAndDraw(state, 96, true); }

BENCHMARK(BM_FirstLayout600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Layout600)->Unit(benchmark::kMicrosecond);
// From 96 to 600 dpi the box grows 6.25 times each way, to about 39 times the pixels.
BENCHMARK(BM_LayoutAndDraw600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutAndDraw300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutAndDraw96)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks<QGuiApplication>(argc, argv); }
