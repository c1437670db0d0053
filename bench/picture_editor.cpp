// The picture editor's changes on a card window of 50 elements with a second
// window of the same card, both at 200 %: a 60 x 40 mm picture from a
// 2400 x 1600 JPEG with every effect on (hue, colour removal, shape, relief,
// shadow) is the current element.
//  - a released slider of the colours film (brightness): one element undo
//    state, the new rendering in both windows and their repaint;
//  - a turn to the left: one card undo state, the picture and shape files
//    turned and written (PNG), the new rendering in both windows and their
//    repaint.

#include "BenchCardWindow.h"

#include "workbench/steps/pictureeditor/WorkWithColors.h"
#include "workbench/steps/pictureeditor/TurnsAndReflections.h"

#include "foundation/controls/VelSlider.h"
#include "model/cardwindow/CurrentElement.h"

#include <QWindow>

#include <benchmark/benchmark.h>

namespace {

struct PictureEditorFixture : bench::CardWindowFixture {
    TCardWindow* second = nullptr;
    TPictureElement* element = nullptr;
    std::unique_ptr<TStep3WorkWithColorsPanel> colors;

    PictureEditorFixture() {
        SaveJpegFile(bench::Photo(2400, 1600), dir.path() + "/large.jpg", 90);
        TCard* card = window->Card();
        element = static_cast<TPictureElement*>(card->AddChild(std::make_unique<TPictureElement>(), 0, true));
        element->SetOriginalPicture(dir.path() + "/large.jpg");
        element->SetFormPicture(dir.path() + "/ellipse.png");
        element->SetBounds(5, 5, 60, 40);
        bench::SetEveryEffect(*element);
        second = OpenCardWindow(card);
        for (TCardWindow* w : {window, second})
            w->SetZoom(2.0);
        for (int tries = 0; tries < 100 && !(area->windowHandle() && area->windowHandle()->isExposed()); ++tries)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        SetCurrentView(ViewIn(second));
        colors = std::make_unique<TStep3WorkWithColorsPanel>();
        colors->UpdateFilm();
    }
    TPictureView* ViewIn(TCardWindow* w) const {
        for (auto* view : w->CardView()->findChildren<TPictureView*>())
            if (view->Element() == element)
                return view;
        return nullptr;
    }
    // Both windows show the change on the screen.
    void Repaint() {
        for (TCardWindow* w : {window, second})
            if (TPictureView* view = ViewIn(w))
                view->repaint();
    }
};

// Made at the first benchmark, freed before the application ends.
std::unique_ptr<PictureEditorFixture>& Holder() {
    static std::unique_ptr<PictureEditorFixture> fixture;
    return fixture;
}

PictureEditorFixture& Shared() {
    if (!Holder())
        Holder() = std::make_unique<PictureEditorFixture>();
    return *Holder();
}

void BM_ReleasedSlider(benchmark::State& state) {
    PictureEditorFixture& f = Shared();
    TVelSlider* slider = f.colors->BrightnessSlider();
    int i = 0;
    for (auto _ : state) {
        slider->SetValue(i++ % 2 ? 20 : -20);
        slider->OnFinished(slider);
        f.Repaint();
    }
}
BENCHMARK(BM_ReleasedSlider)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_TurnLeft(benchmark::State& state) {
    PictureEditorFixture& f = Shared();
    for (auto _ : state) {
        TurnCurrentPictureLeft();
        f.Repaint();
    }
}
BENCHMARK(BM_TurnLeft)->Iterations(8)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    SetCurrentView(nullptr);
    if (TWindowsList* windows = WindowsList())
        windows->CloseAll();
    Holder().reset();
    ReleaseCardsList();
    return 0;
}
