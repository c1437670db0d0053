// Help pictures as a help page opens without its caches: a 400 x 300 picture
// element with every effect, and a seamless wallpaper tile from a large photo.

#include "BenchMain.h"

#include "storage/help/HelpPictures.h"
#include "storage/help/HelpWallpaper.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A photo-like picture: smooth colours with some grain.
TFastDIB Photo(int w, int h, int bpp) {
    TFastDIB dib(w, h, bpp);
    // The fixed seed gives the same grain in each run, so timings can be compared; the unsigned
    // product simply wraps at 32 bits.
    uint32_t grain = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            grain = grain * 1103515245 + 12345;
            uint8_t* p = dib.PixelAt(x, y);
            // The grain's top bits change only the low bits of a colour: x = 320 of 640 gives 127,
            // and XOR with 0 to 15 leaves 112 to 127. Three bytes are written per pixel, so bpp
            // must be at least 24.
            p[0] = uint8_t(x * 255 / w ^ (grain >> 28));
            p[1] = uint8_t(y * 255 / h ^ (grain >> 27 & 7));
            p[2] = uint8_t((x + y) * 255 / (w + h));
        }
    return dib;
}

// Makes an 8-bit form that is 0 inside the ellipse filling the rectangle and 255 elsewhere. At 200
// x 150 the centre (100, 75) gives 0, while (0, 75) lies on the rim, where the sum is exactly 1,
// and gets 255.
TFastDIB Oval(int w, int h) {
    TFastDIB form(w, h, 8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
            form.PixelAt(x, y)[0] = dx * dx + dy * dy < 1 ? 0 : 255;
        }
    return form;
}

void BM_CalculatePicture(benchmark::State& state) {
    std::unique_ptr<TLSite> site;
    OpenSite(QStringLiteral("/nonexistent"), site);
    TLImage& image = CreateElement<TLImage>(*site->RootPage());
    image.ChangeFrame().Width = 400;
    image.ChangeFrame().Height = 300;
    image.ChangeFrame().Hue = 30;
    TLPictureSettings& s = image.ChangePicture();
    s.Lightness = 10;
    s.Brightness = 5;
    s.FillMode = 2;
    s.FillColor = RGBColor(40, 90, 200);
    s.Formed = true;
    s.Shadow = true;
    s.ShadowLength = 8;
    s.ShadowBlur = 6;
    s.Bump = true;
    s.BumpHeight = 4;
    s.BumpBlur = 6;
    s.TextVisible = true;
    s.TextLines = {QStringLiteral("Welcome"), QStringLiteral("to the help pages")};
    s.ShowGlass = true;
    // Source, form and glass are made before the loop, so only CalculatePicture is timed.
    const TFastDIB source = Photo(640, 480, 32);
    const TFastDIB form = Oval(200, 150);
    TFastDIB glass(100, 75, 32);
    glass.FillColor(clWhite);
    glass.SetTransparency(180);
    TFastDIB result;
    for (auto _ : state) {
        CalculatePicture(image, TFastDIB(), source, result, &glass, form);
        benchmark::DoNotOptimize(result.ScanLine(0));
    }
    // One item is one pixel of the frame, 120,000 a pass; the factors have to follow the Width and
    // Height set above.
    state.SetItemsProcessed(state.iterations() * 400 * 300);
}

void BM_CalculateWallpaperTile(benchmark::State& state) {
    std::unique_ptr<TLSite> site;
    OpenSite(QStringLiteral("/nonexistent"), site);
    TLPage& page = *site->RootPage();
    page.ShowWallpaper = true;
    page.FillBackground = true;
    page.Color = RGBColor(40, 90, 200);
    page.WallpaperLightness = 20;
    page.WallpaperHue = 15;
    page.Seamless = true;
    page.TileWidth = 128;
    page.TileHeight = 128;
    const TFastDIB source = Photo(1600, 1200, 24);
    TFastDIB tile;
    for (auto _ : state) {
        CalculateWallpaperTile(page, source, tile);
        benchmark::DoNotOptimize(tile.ScanLine(0));
    }
    // Taken from the last calculated tile, so it shows the width that came out, not the TileWidth
    // asked for.
    state.counters["side"] = tile.Width();
}

BENCHMARK(BM_CalculatePicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculateWallpaperTile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks<QGuiApplication>(argc, argv); }
