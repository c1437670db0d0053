// A picture element of 60 x 40 mm with every effect on (hue shift, hidden
// colour, shape mask, shadow and relief), rendered at screen (96 dpi) and at
// print resolution (600 dpi: about 1417 x 945 pixels), whole and stage by stage.
// The picture is a 2400 x 1600 photograph-like JPEG, the shape an ellipse.
// Throughput is counted in pixels of the rendered picture, by the wall clock;
// BRINDLE_THREADS sets the worker threads the stripes run on. A view renders its
// element again at every change, finding the decoded picture kept; the cold
// rendering decodes the files first, as the first rendering does.

#include "BenchCardWindow.h"
#include "BenchPictures.h"
#include "foundation/lib_MeasurementConvert.h"
#include "foundation/pictures/DecodedPictures.h"
#include "foundation/pictures/VelPNG.h"
#include "model/ElementClasses.h"
#include "model/elements/ElementFiles.h"
#include "model/pictures/PictureEffects.h"
#include "model/pictures/PictureElement.h"
#include "model/pictures/PictureLoading.h"
#include "model/pictures/PictureRendering.h"
#include "platform/Workers.h"
#include "platform/codecs/JpegFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

// The element, its folder and files, made once for all benchmarks.
struct Fixture {
    // Members are destroyed in reverse order, so the card and its picture go first and the
    // temporary folder, with the files they refer to, is removed last.
    QTemporaryDir dir;
    std::unique_ptr<TElement> card = std::make_unique<TElement>();
    // Not owned here: the card takes the element over in AddChild, and this pointer is good for as
    // long as the card lives.
    TPictureElement* element = nullptr;

    Fixture() {
        RegisterElementClasses();
        card->SetFolder(dir.path() + "/Source");
        QDir().mkpath(card->Folder());
        element = static_cast<TPictureElement*>(card->AddChild(std::make_unique<TPictureElement>(), 0, false));
        // Both files are written before the element is pointed at them. The photograph (2400 x
        // 1600), the ellipse (600 x 400) and the bounds (60 x 40) share the ratio 3:2.
        SaveJpegFile(bench::Photo(2400, 1600), dir.path() + "/photo.jpg", 90);
        SavePngFile(bench::Ellipse(600, 400), dir.path() + "/ellipse.png");
        element->SetOriginalPicture(dir.path() + "/photo.jpg");
        element->SetFormPicture(dir.path() + "/ellipse.png");
        element->SetBounds(0, 0, 60, 40);
        bench::SetEveryEffect(*element);
    }
};

// Built at the first call, so a benchmark can run first or alone under a filter. The benchmarks
// call this before their timed loop, which keeps the encoding of the files out of the results, and
// the library may enter a benchmark function several times without building it again.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

int64_t RenderedPixels(int ppi) {
    const TPictureElement& e = *Shared().element;
    return int64_t(MmToPixels(e.Width(), ppi)) * MmToPixels(e.Height(), ppi);
}

void BM_RenderPictureElement(benchmark::State& state) {
    const int ppi = int(state.range(0));
    const TPictureElement& element = *Shared().element;
    TFastDIB target;
    for (auto _ : state) {
        element.RenderBitmap(target, ppi);
        benchmark::DoNotOptimize(target.ScanLine(0));
    }
    state.SetItemsProcessed(state.iterations() * RenderedPixels(ppi));
    // Read after the loop, so the label shows the size that the last rendering gave the target.
    state.SetLabel(QStringLiteral("%1 x %2").arg(target.Width()).arg(target.Height()).toStdString());
    state.counters["threads"] = Workers::threadCount();
}
// Wall time: the stripes run on BRINDLE_THREADS worker threads.
BENCHMARK(BM_RenderPictureElement)->Arg(96)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderPictureElementCold(benchmark::State& state) {
    const int ppi = int(state.range(0));
    const TPictureElement& element = *Shared().element;
    TFastDIB target;
    for (auto _ : state) {
        // The shared store is emptied before each rendering, not once before the loop, since
        // otherwise only the first pass would have to decode. The clearing itself is off the
        // clock.
        state.PauseTiming();
        TDecodedPictures::Shared().Clear();
        state.ResumeTiming();
        element.RenderBitmap(target, ppi);
        benchmark::DoNotOptimize(target.ScanLine(0));
    }
    state.SetItemsProcessed(state.iterations() * RenderedPixels(ppi));
    state.counters["threads"] = Workers::threadCount();
}
BENCHMARK(BM_RenderPictureElementCold)->Arg(96)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- The stages at print resolution ----------------------------------------------

constexpr int kPrint = 600;

// The pictures each stage starts from, made once.
struct Stages {
    TFastDIB photo;
    TFastDIB form;
    TFastDIB scaled;
    TFastDIB colored;
    TFastDIB mask;
    bool hasTransparency = false;

    // Runs the stages in rendering order, each fed by the one before: the photograph is scaled,
    // the scaled picture coloured, and the shape mask made to the size of the coloured picture.
    // The benchmarks below take these results as constant input, so each stage is timed without
    // the ones before it.
    Stages() {
        const TPictureElement& e = *Shared().element;
        LoadPictureForRendering(e.GetOriginalPicturePath(), photo);
        LoadFormBitmap(e.GetFormPicturePath(), form);
        ScalePicture(e, photo, scaled, kPrint);
        ColorPicture(e, scaled, colored, hasTransparency);
        MakeFormMask(e, form, colored.Size(), mask);
        // Needs both the coloured picture and the finished shape mask, so it comes last. Relief,
        // shadow and composing all start from this combined mask.
        AddTransparencyToMask(colored, mask);
    }
};

// The constructor calls Shared(), so the fixture is complete before the stages are and is
// destroyed after them.
Stages& SharedStages() {
    static Stages stages;
    return stages;
}

void BM_Stage_LoadJpeg(benchmark::State& state) {
    const QString path = Shared().element->GetOriginalPicturePath();
    TFastDIB picture;
    for (auto _ : state) {
        LoadPictureForRendering(path, picture);
        benchmark::DoNotOptimize(picture.ScanLine(0));
    }
    state.SetLabel("2400 x 1600 JPEG, kept at 24 bits");
}
BENCHMARK(BM_Stage_LoadJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Stage_Scale(benchmark::State& state) {
    const Stages& s = SharedStages();
    TFastDIB target;
    for (auto _ : state) {
        ScalePicture(*Shared().element, s.photo, target, kPrint);
        benchmark::DoNotOptimize(target.ScanLine(0));
    }
    // Pixels of the scaled result, not of the source: about 1.34 million here, against 3.84
    // million read from the photograph.
    state.SetItemsProcessed(state.iterations() * int64_t(target.Width()) * target.Height());
}
BENCHMARK(BM_Stage_Scale)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Stage_ColorPass(benchmark::State& state) {
    const Stages& s = SharedStages();
    TFastDIB target;
    bool transparency = false;
    for (auto _ : state) {
        ColorPicture(*Shared().element, s.scaled, target, transparency);
        benchmark::DoNotOptimize(target.ScanLine(0));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(target.Width()) * target.Height());
    state.SetLabel("hue shift and hidden colour");
}
BENCHMARK(BM_Stage_ColorPass)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Stage_FormMask(benchmark::State& state) {
    const Stages& s = SharedStages();
    TFastDIB mask;
    for (auto _ : state) {
        // Sizing the 8-bit mask is inside the timed loop, so the figure covers it together with
        // the shape and the added transparency.
        mask.SetSize(s.colored.Width(), s.colored.Height(), 8);
        MakeFormMask(*Shared().element, s.form, s.colored.Size(), mask);
        AddTransparencyToMask(s.colored, mask);
        benchmark::DoNotOptimize(mask.ScanLine(0));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(mask.Width()) * mask.Height());
}
BENCHMARK(BM_Stage_FormMask)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Stage_Relief(benchmark::State& state) {
    const Stages& s = SharedStages();
    for (auto _ : state) {
        // Fresh layers on every pass, so making and freeing them is part of the measured time.
        TReliefLayers layers;
        MakeReliefLayers(*Shared().element, s.mask, kPrint, layers);
        benchmark::DoNotOptimize(layers.padded.ScanLine(0));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(s.mask.Width()) * s.mask.Height());
}
BENCHMARK(BM_Stage_Relief)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Stage_Shadow(benchmark::State& state) {
    const Stages& s = SharedStages();
    // The margin is added once to the width and once to the height: with a margin of 50, a mask of
    // 1417 x 945 would need a target of 1467 x 995.
    const int margin = ShadowMarginPixels(*Shared().element, kPrint);
    TFastDIB target(s.mask.Width() + margin, s.mask.Height() + margin, 32);
    for (auto _ : state) {
        MakeShadowLayer(*Shared().element, s.mask, target, kPrint);
        benchmark::DoNotOptimize(target.ScanLine(0));
    }
    // The margin counts here, so the pixel total is larger than that of the relief stage for the
    // same mask.
    state.SetItemsProcessed(state.iterations() * int64_t(target.Width()) * target.Height());
}
BENCHMARK(BM_Stage_Shadow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Stage_Compose(benchmark::State& state) {
    const Stages& s = SharedStages();
    const TPictureElement& e = *Shared().element;
    // Relief and shadow are made once before the loop, leaving only the composing to be timed.
    TReliefLayers layers;
    MakeReliefLayers(e, s.mask, kPrint, layers);
    const int margin = ShadowMarginPixels(e, kPrint);
    TFastDIB shadow(s.mask.Width() + margin, s.mask.Height() + margin, 32);
    MakeShadowLayer(e, s.mask, shadow, kPrint);
    TFastDIB target;
    for (auto _ : state) {
        state.PauseTiming();
        // ComposePicture writes into the target that holds the shadow, so every pass must start
        // from a new copy of it. Without this, each pass would compose over the result of the
        // last. The copying is off the clock.
        target.Assign(shadow);
        state.ResumeTiming();
        ComposePicture(e, s.colored, s.mask, kPrint, target, &layers);
        benchmark::DoNotOptimize(target.ScanLine(0));
    }
    // Counts the coloured picture without the shadow margin, although the target is larger.
    state.SetItemsProcessed(state.iterations() * int64_t(s.colored.Width()) * s.colored.Height());
}
BENCHMARK(BM_Stage_Compose)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// The library's own main parses the arguments and runs the registered benchmarks; the fixture and
// the stages are built only when a selected benchmark asks for them.
BENCHMARK_MAIN();
