/*
 * Renders picture elements at chosen sizes and resolutions and compares the pixels with values
 * worked out by hand or with a second rendering that must agree. Tests of whole renderings set up
 * a PlacedPicture, give it files and settings, and go through Render, which also checks that the
 * element was left unchanged; tests of the colour pass call ColorPicture through Colored, without
 * files or sizes. The top byte of a pixel is its transparency: 0x00 is opaque, 0xFF hidden.
 * Decoded pictures and the stripe count are shared, so tests that depend on them clear or scope
 * them first.
 */
#include "PictureTestSupport.h"
#include "model/pictures/PictureRendering.h"

#include "foundation/files/lib_Files.h"
#include "foundation/pictures/DecodedPictures.h"
#include "foundation/pictures/lib_ColorLib.h"
#include "platform/Numbers.h"
#include "platform/Workers.h"
#include "platform/codecs/BmpFile.h"
#include "resources/strings/PictureStrings.h"

#include "tests/support/BusyWorkers.h"
#include "tests/support/RandomPicture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>

namespace {

// Renders the element and checks that it was left alone.
TFastDIB Render(PlacedPicture& p, int ppi, TPictureElement::TFormOutcome* outcome = nullptr) {
    // The setup leaves the element changed and its log filled, so both are cleared first;
    // otherwise the two checks after the rendering would report the setup and not the rendering.
    p.save();
    p.reset();
    TFastDIB target;
    const TPictureElement::TFormOutcome result = p.element->RenderBitmap(target, ppi);
    if (outcome)
        *outcome = result;
    EXPECT_FALSE(p.element->IsChanged());
    EXPECT_TRUE(p.log.isEmpty());
    return target;
}

// The colour pass on one picture with the element's settings.
std::vector<uint32_t> Colored(const TFastDIB& source, const std::function<void(TPictureElement&)>& settings,
                              bool* hasTransparency = nullptr) {
    TPictureElement element;
    settings(element);
    TFastDIB target;
    bool transparency = false;
    ColorPicture(element, source, target, transparency);
    if (hasTransparency)
        *hasTransparency = transparency;
    return Pixels(target);
}

// A shadow and a relief of a few pixels at 150 PPI.
void SetShadowAndRelief(TPictureElement& e) {
    e.SetShadow(true);
    e.SetShadowChain(false);
    e.SetShadowLength(1.2);
    e.SetShadowBlur(0.9);
    e.SetShadowColor(RGBColor(20, 30, 200));
    e.SetBump(true);
    e.SetBumpChain(false);
    e.SetBumpHeight(0.7);
    e.SetBumpBlur(0.5);
}

} // namespace

// ---- Failures ------------------------------------------------------------------

TEST(PictureRendering, AMissingPictureRendersAsABlackRectangleOfTheWholeElement) {
    MessageLog messages;
    PlacedPicture p;
    p.setPicture(Solid(2, 2, 0x00FFFFFF));
    p.element->SetShadow(true);
    // Bounds are in millimetres: at 254 PPI one millimetre is 10 pixels, so 10 x 5 gives 100 x 50,
    // the 5000 pixels expected below. The rectangle covers all of them although the shadow is on.
    p.element->SetBounds(0, 0, 10, 5);
    DeleteFileForced(p.element->GetOriginalPicturePath());
    const TFastDIB target = Render(p, 254);
    EXPECT_EQ(target.Size(), (TSize{100, 50}));
    // Zero is opaque black. LoadPictureBitmap turns a missing file into one grey pixel without
    // raising, so a rendering that relied on its result alone would come out grey here, with no
    // message.
    EXPECT_EQ(Pixels(target), std::vector<uint32_t>(5000, 0));
    EXPECT_EQ(messages.texts(), QStringList({sPictureFileError()}));
}

// The file exists but cannot be decoded, which the loader reports by raising. The exception must
// not leave RenderBitmap: it ends in the same black pixels and the same single message as a
// missing file.
TEST(PictureRendering, ADamagedPictureRendersAsABlackRectangleToo) {
    MessageLog messages;
    PlacedPicture p;
    p.folder.write("bad.png", "damaged");
    p.element->SetOriginalPicture(p.folder.file("bad.png"));
    p.setPixelBounds(3, 2, 96);
    EXPECT_EQ(Pixels(Render(p, 96)), std::vector<uint32_t>(6, 0));
    EXPECT_EQ(messages.texts(), QStringList({sPictureFileError()}));
}

// Rendering leaves the element alone and tells no one; it says the form was
// left out, for the view that shows it to act on.
TEST(PictureRendering, AFormThatCannotBeReadIsLeftOutOfThisRenderingOnly) {
    const TFastDIB picture = Dib(2, 2, {0x00102030, 0x00405060, 0x00708090, 0x00A0B0C0});
    for (const bool missing : {true, false}) {
        MessageLog messages;
        PlacedPicture p;
        p.setPicture(picture);
        p.folder.write("shape.png", "damaged");
        p.element->SetFormPicture(p.folder.file("shape.png"));
        p.element->SetFormed(true);
        // For a missing form the loader returns with its target unchanged, for a damaged one it
        // raises, so the two passes reach the rendering by different paths and must still end
        // alike.
        if (missing)
            DeleteFileForced(p.element->GetFormPicturePath());
        p.setPixelBounds(2, 2, 96);
        auto outcome = TPictureElement::TFormOutcome::AsSet;
        EXPECT_EQ(Pixels(Render(p, 96, &outcome)), Pixels(picture)) << missing;
        EXPECT_EQ(outcome, TPictureElement::TFormOutcome::LeftOut) << missing;
        EXPECT_TRUE(p.element->Form().formed);
        EXPECT_TRUE(messages.texts().isEmpty()) << missing;
    }
}

TEST(PictureRendering, APictureOrFormWrittenAgainIsRenderedAsItIsNow) {
    // Rendered pictures are kept in memory between renderings; a file written
    // again at once, at the same size, must not render as it was.
    PlacedPicture p;
    p.setPixelBounds(2, 1, 96);
    p.setPicture(Dib(2, 1, {0x00102030, 0x00405060}));
    EXPECT_EQ(Pixels(Render(p, 96)), (std::vector<uint32_t>{0x00102030, 0x00405060}));
    p.setPicture(Dib(2, 1, {0x00A0B0C0, 0x00D0E0F0}));
    EXPECT_EQ(Pixels(Render(p, 96)), (std::vector<uint32_t>{0x00A0B0C0, 0x00D0E0F0}));

    p.element->SetFormed(true);
    p.element->SetFormStretched(true);
    p.setForm(Solid(2, 1, 0x00000000)); // black: all shown
    EXPECT_EQ(Pixels(Render(p, 96)), (std::vector<uint32_t>{0x00A0B0C0, 0x00D0E0F0}));
    // White in the form hides and black shows. A fully hidden pixel comes out as 0xFF000000: its
    // own colour, here 0x00D0E0F0, is cleared and not kept under the transparency.
    p.setForm(Dib(2, 1, {0x00000000, 0x00FFFFFF})); // the right half hidden
    EXPECT_EQ(Pixels(Render(p, 96)), (std::vector<uint32_t>{0x00A0B0C0, 0xFF000000}));
}

// ---- Sizes, stretching and tiling -----------------------------------------------

// A picture far larger than it is shown (beyond a few megapixels) is decoded
// at the size shown, and that reduced copy stays in memory for the next
// rendering. Each pixel shown is the mean of the picture under it: a pattern
// finer than a pixel shows as its mean grey, never as one of its own pixels.
TEST(PictureRendering, APictureFarLargerThanShownIsDecodedAtTheSizeShown) {
    // 2100 x 2100 is 4.41 million pixels, about 17.6 MB at 32 bits, against 19 x 19 x 4 = 1444
    // bytes at the size shown; the 1 MiB limit below tells the two apart. One pixel shown covers
    // about 110.5 picture pixels a side, so its edges cut through picture pixels.
    constexpr int kSide = 2100;
    TFastDIB checkers(kSide, kSide, 32);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            std::memset(checkers.PixelAt(x, y), (x + y) % 2 ? 255 : 0, 3);
    PlacedPicture p;
    p.setPicture(checkers);
    p.setPixelBounds(19, 19, 96);
    // The store is shared, so pictures left in it by other tests would count in KeptBytes below.
    // It has to be emptied before the first rendering.
    TDecodedPictures::Shared().Clear();
    const TFastDIB shown = Render(p, 96);
    ASSERT_EQ(shown.Size(), (TSize{19, 19}));
    // Black and white in equal parts average 127.5, so channel values from 126 to 130 pass.
    // Sampling single picture pixels would give 0 or 255 and count as far.
    int far = 0;
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19; ++x)
            for (int c = 0; c < 3; ++c)
                far += std::abs(shown.PixelAt(x, y)[c] - 128) > 2;
    EXPECT_EQ(far, 0) << "pixels not the mean grey";
    const qsizetype kept = TDecodedPictures::Shared().KeptBytes();
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, qsizetype(1) << 20) << "the picture is kept at the size shown, not at its own";
    EXPECT_TRUE(Render(p, 96).SamePixels(shown));
    EXPECT_EQ(TDecodedPictures::Shared().KeptBytes(), kept) << "rendered again from the copy kept";
}

TEST(PictureRendering, AnOpaquePictureWithoutEffectsIsStretchedOverTheElement) {
    PlacedPicture p;
    const TFastDIB picture = Dib(3, 2, {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF, 0x00000000, 0x00808080});
    p.setPicture(picture);
    p.setPixelBounds(3, 2, 96);
    EXPECT_EQ(Pixels(Render(p, 96)), Pixels(picture)); // the same size: copied

    p.setPixelBounds(6, 3, 96);
    TFastDIB stretched(6, 3, 32);
    stretched.ResizeBilinear(picture);
    EXPECT_EQ(Pixels(Render(p, 96)), Pixels(stretched));

    // 0.01 mm at 96 PPI is about 0.04 pixel, which would round to nothing; the rendering keeps at
    // least one pixel a side, so no empty bitmap results.
    p.element->SetBounds(0, 0, 0.01, 0.01); // less than a pixel
    EXPECT_EQ(Render(p, 96).Size(), (TSize{1, 1}));
}

TEST(PictureRendering, FineTilesAreMirrored2x2BlocksFromTheTopLeftCorner) {
    constexpr uint32_t a = 0x000000AA, b = 0x0000BB00, c = 0x00CC0000, d = 0x00DDDDDD;
    PlacedPicture p;
    p.setPicture(Dib(2, 2, {a, b, c, d}));
    p.element->SetTexture(true);
    p.element->SetFineTile(true);
    p.element->SetTileWidth(0.2); // 2 pixels at 254 PPI
    p.element->SetTileHeight(0.2);
    p.setPixelBounds(8, 6, 254);
    // The mirrored block is twice the tile in both directions, here 4 x 4: a b is followed by b a,
    // and the row of c d comes twice before a b returns. Six rows hold one and a half blocks, so
    // the last two begin the block anew.
    const std::vector<uint32_t> expected = {
        a, b, b, a, a, b, b, a, //
        c, d, d, c, c, d, d, c, //
        c, d, d, c, c, d, d, c, //
        a, b, b, a, a, b, b, a, //
        a, b, b, a, a, b, b, a, //
        c, d, d, c, c, d, d, c, //
    };
    EXPECT_EQ(Pixels(Render(p, 254)), expected);

    p.element->SetFineTile(false);
    EXPECT_EQ(Pixels(Render(p, 254)), (std::vector<uint32_t>{
                                          a, b, a, b, a, b, a, b, c, d, c, d, c, d, c, d, //
                                          a, b, a, b, a, b, a, b, c, d, c, d, c, d, c, d, //
                                          a, b, a, b, a, b, a, b, c, d, c, d, c, d, c, d, //
                                      }));
}

// ---- The colour pass -----------------------------------------------------------

TEST(PictureRendering, TheColorPassAppliesLightnessBrightnessAndTheColorMode) {
    struct Case {
        const char* name;
        uint32_t source;
        std::function<void(TPictureElement&)> settings;
        uint32_t expected;
    };
    // Lightness moves a channel by a share of the way to white or black: +20 takes 200 to 200 + 55
    // * 0.2 = 211 (0xD3), and -30 takes it to 200 * 0.7 = 140 (0x8C). Brightness adds a share of
    // 255: +10 adds 25.5, so 0 and 100 become 25.5 and 125.5, which round to the even 26 (0x1A)
    // and 126 (0x7E), while 250 stops at 255.
    const std::vector<Case> cases = {
        {"unchanged", 0x0011C803, [](auto&) {}, 0x0011C803},
        {"transparency kept", 0x5A11C803, [](auto&) {}, 0x5A11C803},
        {"hue 120 makes red green", 0x00FF0000, [](auto& e) { e.SetHue(120); }, 0x0000FF00},
        {"fill: grey becomes red of the grey's value", 0x00808080,
         [](auto& e) { e.SetColor(clRed); e.SetColorMode(1); }, 0x00800000},
        {"fill: value times the colour's value", 0x00FFFFFF,
         [](auto& e) { e.SetColor(RGBColor(0, 0, 128)); e.SetColorMode(1); }, 0x00000080},
        {"tone: dark pixels get full saturation", 0x00141414,
         [](auto& e) { e.SetColor(clRed); e.SetColorMode(2); }, 0x00690000},
        {"tone: white stays white", 0x00FFFFFF,
         [](auto& e) { e.SetColor(clRed); e.SetColorMode(2); }, 0x00FFFFFF},
        {"tone of a grey colour stays grey", 0x00141414,
         [](auto& e) { e.SetColor(RGBColor(50, 50, 50)); e.SetColorMode(2); }, 0x00696969},
        {"lightness up", 0x0000C864, [](auto& e) { e.SetLightness(20); }, 0x0033D383},
        {"lightness down", 0x00C86400, [](auto& e) { e.SetLightness(-30); }, 0x008C4600},
        {"brightness rounds halves to even", 0x00FA0064, [](auto& e) { e.SetBrightness(10); }, 0x00FF1A7E},
        {"brightness clamps", 0x00140A00, [](auto& e) { e.SetBrightness(-10); }, 0x00000000},
    };
    // One pixel a case keeps neighbours out of the result. In tone mode 20 (0x14) rises to 105
    // (0x69) for a red and for a grey colour alike, so the colour set there decides the tint and
    // not this lift.
    for (const Case& c : cases)
        EXPECT_EQ(Colored(Dib(1, 1, {c.source}), c.settings), std::vector<uint32_t>{c.expected}) << c.name;
}

TEST(PictureRendering, TheHiddenColorIsComparedAfterTheColorMode) {
    const TFastDIB source = Dib(3, 1, {0x00808080, 0x007F7F7F, 0x00FF0000});
    const auto hideDarkRed = [](int fuzziness) {
        return [fuzziness](TPictureElement& e) {
            e.SetColor(clRed);
            e.SetColorMode(1); // the greys become (128, 0, 0) and (127, 0, 0)
            e.SetHideColor(true);
            e.SetColorToHide(RGBColor(128, 0, 0));
            e.SetColorFuzziness(fuzziness);
        };
    };
    bool transparency = false;
    // The fuzziness is an allowed distance: (127, 0, 0) is 1 away from the hidden colour, so it
    // stays at 0 and goes at 1, while full red, 127 away, stays in both. The pass marks a hidden
    // pixel in the top byte and keeps its colour, as in 0xFF800000; a finished rendering has that
    // colour cleared.
    EXPECT_EQ(Colored(source, hideDarkRed(0), &transparency),
              (std::vector<uint32_t>{0xFF800000, 0x007F0000, 0x00FF0000}));
    EXPECT_TRUE(transparency);
    EXPECT_EQ(Colored(source, hideDarkRed(1)), (std::vector<uint32_t>{0xFF800000, 0xFF7F0000, 0x00FF0000}));
    Colored(Dib(1, 1, {0x00123456}), [](auto&) {}, &transparency);
    EXPECT_FALSE(transparency);
}

TEST(PictureRendering, TurningToHsvAndBackKeepsEveryColor) {
    // Without a hue shift the colour pass leaves colours alone because of this.
    int changed = 0;
    // All 16,777,216 colours are tried. The doubles may come back slightly off, but rounding must
    // land on the integer they started from. Mismatches are counted and checked once, which spares
    // an assertion for each colour.
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b) {
                double h = 0, s = 0, v = 0, red = 0, green = 0, blue = 0;
                RgbToHsv(r / 255.0, g / 255.0, b / 255.0, h, s, v);
                HsvToRgb(h, s, v, red, green, blue);
                changed += Round(255 * red) != r || Round(255 * green) != g || Round(255 * blue) != b;
            }
    EXPECT_EQ(changed, 0);
}

TEST(PictureRendering, TheColorPassRunsOnTheSmallerPicture) {
    // Hiding white before enlarging makes the interpolated pixels partly
    // transparent; after shrinking only pixels that are still white go.
    MessageLog messages;
    PlacedPicture p;
    p.element->SetHideColor(true);
    // White is hidden while the picture still has two pixels, then blended with the opaque black
    // one. Transparency falls by a quarter a pixel: 255, 191 (0xBF), 128 (0x80), 64 (0x40). The
    // colours blend in the same steps, except that the fully hidden first pixel loses its colour.
    p.setPicture(Dib(2, 1, {0x00FFFFFF, 0x00000000}), "enlarge.png");
    p.setPixelBounds(4, 1, 96);
    EXPECT_EQ(Pixels(Render(p, 96)), (std::vector<uint32_t>{0xFF000000, 0xBFBFBFBF, 0x80808080, 0x40404040}));

    // Here shrinking comes first. The second result pixel lies halfway between white and black,
    // and this grey no longer matches white, so it stays opaque; hiding before shrinking would
    // have left it half transparent.
    p.element->SetOriginalPicture(p.png("shrink.png", Dib(4, 1, {0x00FFFFFF, 0x00FFFFFF, 0, 0})));
    p.setPixelBounds(2, 1, 96);
    EXPECT_EQ(Pixels(Render(p, 96)), (std::vector<uint32_t>{0xFF000000, 0x00808080}));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST(PictureRendering, ASmallPictureRendersWithoutWaitingForAWorker) {
    // One of 500 pictures on a card at 600 dpi: handing parts of it to other
    // threads costs more than the work, so the calling thread renders it alone,
    // decoding and effects included, with every worker busy, and as it would
    // on one thread.
    const std::vector<std::pair<const char*, std::function<void(PlacedPicture&)>>> settings = {
        {"opaque, without effects", [](PlacedPicture&) {}},
        {"with a shadow, a shape and a relief",
         [](PlacedPicture& p) {
             p.setForm(Grey(3, 3, {255, 0, 255, 0, 0, 0, 255, 0, 128}));
             p.element->SetFormed(true);
             SetShadowAndRelief(*p.element);
         }},
        {"with a shadow and a hidden colour",
         [](PlacedPicture& p) {
             p.element->SetShadow(true);
             p.element->SetHideColor(true);
             p.element->SetColorFuzziness(60);
         }},
    };
    for (const auto& [name, set] : settings) {
        SCOPED_TRACE(name);
        PlacedPicture p;
        p.setPicture(RandomPicture(400, 300, 24, 5));
        p.setPixelBounds(80, 65, 600);
        p.element->SetHue(40);
        set(p);
        TFastDIB expected;
        {
            // The reference is made in one stripe before the workers are occupied. The scope has
            // to close before the second rendering, which must decide for itself how to split the
            // work.
            const Workers::ScopedStripeCount oneStripe(1);
            expected = Render(p, 600);
        }
        // Locals are destroyed in reverse order, and a future from std::async blocks in its
        // destructor until the task ends. Being declared before busy, it is destroyed after it, so
        // when the assertion below returns early the workers are released first and a rendering
        // stuck behind them can finish. The other order could hang the test.
        std::future<TFastDIB> rendered; // waited for only once the workers are free
        const BusyWorkers busy(8);
        rendered = std::async(std::launch::async, [&] { return Render(p, 600); });
        ASSERT_EQ(rendered.wait_for(std::chrono::seconds(30)), std::future_status::ready)
            << "the rendering waited for a worker";
        EXPECT_TRUE(rendered.get().SamePixels(expected));
    }
}

TEST(PictureRendering, OpaquePicturesRenderTheSameFromEveryKindOfFile) {
    // JPEG and BMP pictures are decoded at 24 bits and rendered without ever
    // taking a fourth byte; they must give what the same PNG picture gives.
    TFastDIB picture(5, 3, 32);
    // The largest value, at x = 4 and y = 2, is 0x0050F190 + 0x000E0602 = 0x005EF792. Sums may
    // carry from blue into green, but none reaches the top byte, so the picture stays opaque and
    // loses nothing in a file without transparency.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            *reinterpret_cast<uint32_t*>(picture.PixelAt(x, y)) = 0x00103050u * uint32_t(x + 1) + 0x00070301u * uint32_t(y);
    const std::vector<std::pair<const char*, std::function<void(TPictureElement&)>>> settings = {
        {"enlarged with effects", [](TPictureElement& e) {
             e.SetHue(40);
             e.SetShadow(true);
             e.SetBump(true);
             e.SetBounds(0, 0, 12, 9);
         }},
        {"shrunk", [](TPictureElement& e) { e.SetBounds(0, 0, 1, 0.5); }},
        {"fine tiles", [](TPictureElement& e) {
             e.SetTexture(true);
             e.SetFineTile(true);
             e.SetTileWidth(1.5);
             e.SetTileHeight(0.7);
             e.SetBounds(0, 0, 6, 4);
         }},
    };
    for (const auto& [name, set] : settings) {
        PlacedPicture png, bmp;
        png.setPicture(picture);
        SaveBmpFile(picture, bmp.folder.file("picture.bmp"));
        bmp.element->SetOriginalPicture(bmp.folder.file("picture.bmp"));
        set(*png.element);
        set(*bmp.element);
        EXPECT_EQ(Pixels(Render(bmp, 150)), Pixels(Render(png, 150))) << name;
    }
}

TEST(PictureRendering, EveryEffectGivesTheSamePixelsWhateverTheStripes) {
    // A picture with transparency through a shape, hue shift, hidden colour,
    // shadow and relief, enlarged and shrunk, in odd sizes.
    TFastDIB picture = RandomPicture(53, 37, 32, 11);
    // The transparency runs from 100 at x = 20 to 255 at x = 51; at x = 52 the product 260 wraps
    // to 4 in a byte, so the last column is almost opaque again. One row thus holds opaque, partly
    // hidden and fully hidden pixels.
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.PixelAt(x, y)[3] = x < 20 ? 0 : uint8_t(x * 5); // opaque on the left
    const std::vector<std::pair<const char*, std::function<void(TPictureElement&)>>> settings = {
        {"enlarged", [](TPictureElement& e) { e.SetBounds(0, 0, 31.3, 19.7); }},
        {"shrunk, fill colour", [](TPictureElement& e) {
             e.SetBounds(0, 0, 9.1, 5.3);
             e.SetColorMode(1);
             e.SetColor(RGBColor(40, 160, 90));
         }},
        {"one pixel", [](TPictureElement& e) { e.SetBounds(0, 0, 0.2, 0.2); }},
    };
    for (const auto& [name, set] : settings) {
        PlacedPicture p;
        p.setPicture(picture);
        // White hides three corners, black shows the cross between them, and 128 hides about half
        // of the last corner. The settings of the case are applied after these common ones and so
        // win where both set the same thing.
        p.setForm(Grey(3, 3, {255, 0, 255, 0, 0, 0, 255, 0, 128}));
        p.element->SetFormed(true);
        p.element->SetHue(70);
        p.element->SetHideColor(true);
        p.element->SetColorFuzziness(40);
        p.element->SetColorToHide(RGBColor(128, 128, 128));
        SetShadowAndRelief(*p.element);
        set(*p.element);
        TFastDIB expected;
        {
            const Workers::ScopedStripeCount oneStripe(1);
            expected = Render(p, 150);
        }
        // Blurred effects draw on neighbouring rows, so a seam where two stripes meet would show
        // as a difference from the one-stripe reference. 1000 stripes are more than the enlarged
        // picture has rows, 19.7 mm or about 116 pixels at 150 PPI, and must still give the same
        // pixels.
        for (const int stripes : {2, 3, 7, 1000}) {
            SCOPED_TRACE(testing::Message() << name << " in " << stripes << " stripes");
            const Workers::ScopedStripeCount split(stripes);
            EXPECT_TRUE(Render(p, 150).SamePixels(expected));
        }
    }
}
