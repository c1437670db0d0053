// A right-button drag of a 30 x 20 mm picture with every effect on across a
// card window of 50 elements, at 100 % and at 400 %: each of 200 mouse moves
// with the floating window moved, the place under the mouse classified and
// the floating window repainted over the screen under it.
// Target: a move under 16 ms at 100 %. Offscreen by default; under xvfb-run
// with QT_QPA_PLATFORM=xcb it measures the real X11 window.

#include "BenchCardWindow.h"
#include "BenchMain.h"

#include "model/cardwindow/MoveDrag.h"
#include "model/cardwindow/Step3Controller.h"

#include <QWindow>

#include <benchmark/benchmark.h>

namespace {

struct DragFixture : bench::CardWindowFixture {
    TPictureView* picture = nullptr;
    TStep3Controller controller;

    DragFixture() {
        TCard* card = window->Card();
        auto* element = static_cast<TPictureElement*>(card->AddChild(std::make_unique<TPictureElement>(), 0, true));
        element->SetOriginalPicture(dir.path() + "/photo.jpg");
        element->SetFormPicture(dir.path() + "/ellipse.png");
        element->SetBounds(10, 10, 30, 20);
        bench::SetEveryEffect(*element);
        for (auto* view : window->CardView()->findChildren<TPictureView*>())
            if (view->Element() == element)
                picture = view;
        window->PushController(&controller);
        for (int tries = 0; tries < 100 && !(area->windowHandle() && area->windowHandle()->isExposed()); ++tries)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    ~DragFixture() { RemoveControllerFromWindows(&controller); }
};

DragFixture& Shared() {
    return bench::Shared<DragFixture>();
}

void BM_DragMove(benchmark::State& state) {
    DragFixture& f = Shared();
    f.window->SetZoom(state.range(0) / 100.0);
    QCoreApplication::processEvents();
    TPictureView* view = f.picture;
    const QPoint grab(view->width() / 2, view->height() / 2);
    f.controller.MouseDown(view, Qt::RightButton, {}, grab.x(), grab.y());
    TMoveController* move = CurrentMoveController();
    TCardView* card = f.window->CardView();
    // Back and forth across the visible part of the card view.
    const QRect visible = card->visibleRegion().boundingRect();
    int i = 0;
    for (auto _ : state) {
        const int step = i++ % 40;
        const int along = step < 20 ? step : 40 - step;
        const QPoint target =
            card->mapToGlobal(visible.topLeft() + QPoint(visible.width() * along / 20, visible.height() * along / 20));
        const QPoint local = view->mapFromGlobal(target);
        move->MouseMove(view, {}, local.x(), local.y());
        // The floating window's repaint, as the event loop does it.
        QCoreApplication::processEvents();
    }
    const QPoint home = view->mapFromGlobal(card->mapToGlobal(QPoint(-50, -50)));
    move->MouseUp(view, Qt::RightButton, {}, home.x(), home.y());
    f.window->SetZoom(1.0);
    if (f.controller.DropKind() != TDropKind::Nowhere)
        state.SkipWithError("the drag did not end");
}
BENCHMARK(BM_DragMove)->Arg(100)->Arg(400)->Iterations(200)->Unit(benchmark::kMillisecond);

// The press that lifts the view into its floating window (the screen under it
// read, its shape found) and the release that puts it back.
void BM_DragStartAndEnd(benchmark::State& state) {
    DragFixture& f = Shared();
    f.window->SetZoom(state.range(0) / 100.0);
    QCoreApplication::processEvents();
    TPictureView* view = f.picture;
    const QPoint grab(view->width() / 2, view->height() / 2);
    for (auto _ : state) {
        f.controller.MouseDown(view, Qt::RightButton, {}, grab.x(), grab.y());
        CurrentMoveController()->MouseUp(view, Qt::RightButton, {}, grab.x(), grab.y());
        QCoreApplication::processEvents();
    }
    f.window->SetZoom(1.0);
}
BENCHMARK(BM_DragStartAndEnd)->Arg(100)->Arg(400)->Iterations(50)->Unit(benchmark::kMillisecond);

} // namespace

// Offscreen unless a platform is asked for: with QT_QPA_PLATFORM=xcb under
// xvfb-run the floating window is a real X11 window, shaped and moved by the
// server.
int main(int argc, char** argv) {
    return bench::RunBenchmarks(argc, argv);
}
