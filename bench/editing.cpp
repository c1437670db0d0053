// Editing on a card window of 50 elements, at 100 % and at 400 %:
//  - resizing a 60 x 40 mm picture with every effect on by its bottom-right
//    handle: each of 200 mouse moves with its repaint, and the full rendering
//    at the release;
//  - typing into a 12-line inscription of mixed formats: each of 200
//    characters with its undo state and its repaint.
// Target: a move or a key stroke under 16 ms at 100 %.

#include "BenchCardWindow.h"
#include "BenchMain.h"

#include "model/cardwindow/InscriptionController.h"
#include "model/cardwindow/ResizeController.h"

#include <QWindow>

#include <benchmark/benchmark.h>

namespace {

struct EditingFixture : bench::CardWindowFixture {
    TPictureView* picture = nullptr;
    TInscriptionView* text = nullptr;

    EditingFixture() {
        TCard* card = window->Card();
        auto* element = static_cast<TPictureElement*>(card->AddChild(std::make_unique<TPictureElement>(), 0, true));
        element->SetOriginalPicture(dir.path() + "/photo.jpg");
        element->SetFormPicture(dir.path() + "/ellipse.png");
        element->SetBounds(5, 5, 60, 40);
        bench::SetEveryEffect(*element);
        auto* inscription =
            static_cast<TInscriptionElement*>(card->AddChild(std::make_unique<TInscriptionElement>(), 0, true));
        inscription->SetBounds(20, 2, 65, 46);
        QStringList lines;
        for (int i = 1; i <= 12; ++i)
            lines << QStringLiteral("Line %1 of the mixed text").arg(i);
        inscription->TypeText(lines.join(QLatin1Char('\n')));
        for (int i = 0; i < 12; i += 2) {
            inscription->SetSelection(i, 5, i, 12);
            inscription->SetFontSize(8 + i);
            inscription->SetBold(i % 4 == 0);
            inscription->SetItalic(i % 3 == 0);
        }
        inscription->ClearSelection();
        for (auto* view : window->CardView()->findChildren<TPictureView*>())
            if (view->Element() == element)
                picture = view;
        for (auto* view : window->CardView()->findChildren<TInscriptionView*>())
            if (view->Element() == inscription)
                text = view;
        // Repaints reach the screen only once the window is exposed.
        for (int tries = 0; tries < 100 && !(area->windowHandle() && area->windowHandle()->isExposed()); ++tries)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
};

EditingFixture& Shared() {
    return bench::Shared<EditingFixture>();
}

void BM_ResizeMove(benchmark::State& state) {
    EditingFixture& f = Shared();
    f.window->SetZoom(state.range(0) / 100.0);
    TPictureView* view = f.picture;
    const int w = view->width(), h = view->height();
    StartResize(view, kHandleBottomRight);
    TResizeController* controller = CurrentResizeController();
    int i = 0;
    for (auto _ : state) {
        const int step = i++ % 40;
        controller->MouseMove(view, {}, w + step * 3 - 60, h + step * 2 - 40);
    }
    controller->MouseUp(view, Qt::LeftButton, {}, w, h);
    f.window->SetZoom(1.0);
}
BENCHMARK(BM_ResizeMove)->Arg(100)->Arg(400)->Iterations(200)->Unit(benchmark::kMillisecond);

// The full rendering when the button is released, with its repaint.
void BM_ResizeRelease(benchmark::State& state) {
    EditingFixture& f = Shared();
    f.window->SetZoom(state.range(0) / 100.0);
    TPictureView* view = f.picture;
    for (auto _ : state) {
        state.PauseTiming();
        view->SetLiveResize(true);
        state.ResumeTiming();
        view->SetLiveResize(false);
        view->repaint();
    }
    f.window->SetZoom(1.0);
}
BENCHMARK(BM_ResizeRelease)->Arg(100)->Arg(400)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_TypeCharacter(benchmark::State& state) {
    EditingFixture& f = Shared();
    f.window->SetZoom(state.range(0) / 100.0);
    TInscriptionView* view = f.text;
    TInscriptionElement* element = view->InscriptionElement();
    element->SetCaretLine(6);
    element->SetCaretColumn(10);
    TStep3InscriptionController* controller = GetStep3InscriptionController();
    int i = 0;
    for (auto _ : state) {
        QChar character(i++ % 10 == 9 ? QLatin1Char(' ') : QLatin1Char('a' + i % 26));
        controller->KeyPress(view, character);
        view->repaint();
    }
    f.window->SetZoom(1.0);
}
BENCHMARK(BM_TypeCharacter)->Arg(100)->Arg(400)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const bench::PrivatePlaces places;
    return bench::RunBenchmarks(argc, argv);
}
