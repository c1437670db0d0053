#include "PictureTestSupport.h"
#include "model/pictures/PictureEffects.h"

#include "foundation/lib_MeasurementConvert.h"
#include "foundation/pictures/VelGBlur2.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kClear = 0xFF000000; // black, fully transparent

// The effects stage on a picture with the element's settings.
TFastDIB Effects(const TPictureElement& element, const TFastDIB& picture, int ppi, const TFastDIB* form = nullptr,
                 bool hasTransparency = false) {
    TFastDIB target;
    ApplyPictureEffects(element, hasTransparency, ppi, target, picture, form);
    return target;
}

// The shadow's transparency: the picture's mask (all shown here) at the offset
// in a layer of 255, blurred.
TFastDIB ShadowOf(TSize target, TSize picture, int offset, double sigma) {
    TFastDIB layer(target.Width, target.Height, 8);
    layer.Fill(255);
    layer.Draw(TFastDIB(picture.Width, picture.Height, 8), offset, offset);
    GaussianBlur(layer, sigma);
    return layer;
}

// Checks the target: the picture's pixels at the offset, elsewhere the shadow
// colour black with the expected transparency.
void ExpectPictureOverShadow(const TFastDIB& target, const TFastDIB& picture, int offset, const TFastDIB& shadow) {
    ASSERT_EQ(target.Size(), shadow.Size());
    int mismatches = 0;
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x) {
            const bool inPicture =
                x >= offset && y >= offset && x < offset + picture.Width() && y < offset + picture.Height();
            const uint32_t expected = inPicture ? Px(picture, x - offset, y - offset) : uint32_t(*shadow.PixelAt(x, y)) << 24;
            mismatches += Px(target, x, y) != expected;
        }
    EXPECT_EQ(mismatches, 0);
}

// The red channel of each pixel, row by row.
std::vector<int> Reds(const TFastDIB& dib) {
    std::vector<int> out;
    for (uint32_t pixel : Pixels(dib))
        out.push_back(int((pixel >> 16) & 0xFF));
    return out;
}

// A relief element: heights and blurs given so that they are whole pixels at 96 PPI.
void SetRelief(TPictureElement& e, double height, double blur) {
    e.SetBump(true);
    e.SetBumpChain(false);
    e.SetBumpHeight(height);
    e.SetBumpBlur(blur);
}

} // namespace

TEST(PictureEffects, AShortBlurCastsTheShadowByItsLengthAndKeepsThePictureAtTheCorner) {
    TPictureElement e;
    e.SetShadow(true); // length 4 mm, blur 0.8 mm: 40 and 8 pixels at 254 PPI
    EXPECT_EQ(ShadowMarginPixels(e, 254), 48);
    const TFastDIB picture = Solid(6, 5, 0x00FF0000);
    const TFastDIB target = Effects(e, picture, 254);
    ExpectPictureOverShadow(target, picture, 0, ShadowOf({54, 53}, {6, 5}, 40, 4));
}

TEST(PictureEffects, ALongBlurMovesThePictureInwards) {
    TPictureElement e;
    e.SetShadowChain(false);
    e.SetShadow(true);
    e.SetShadowBlur(6); // 60 pixels, length 40
    EXPECT_EQ(ShadowMarginPixels(e, 254), 120);
    const TFastDIB picture = Solid(4, 4, 0x000000FF);
    const TFastDIB target = Effects(e, picture, 254);
    ExpectPictureOverShadow(target, picture, 20, ShadowOf({124, 124}, {4, 4}, 60, 30));
}

TEST(PictureEffects, WithoutShadowThePictureLiesOnTransparentBlack) {
    TPictureElement e;
    e.SetFormed(true); // a square shape fitted into a picture twice as wide
    const TFastDIB form = Grey(2, 2, {0, 0, 0, 0});
    const TFastDIB target = Effects(e, Solid(8, 4, 0x00123456), 96, &form);
    std::vector<uint32_t> row = {kClear, kClear, 0x00123456, 0x00123456, 0x00123456, 0x00123456, kClear, kClear};
    std::vector<uint32_t> expected;
    for (int y = 0; y < 4; ++y)
        expected.insert(expected.end(), row.begin(), row.end());
    EXPECT_EQ(Pixels(target), expected);
}

TEST(PictureEffects, SoftEdgesKeepTheirColorAndOpacityOverTransparency) {
    // A shape stretched from black to white gives the mask 0, 64, 128, 191: the
    // picture keeps its colour and gets exactly that much transparency.
    TPictureElement e;
    e.SetFormStretched(true);
    const TFastDIB form = Grey(2, 1, {0, 255});
    const TFastDIB target = Effects(e, Solid(4, 2, 0x00C86432), 96, &form);
    const std::vector<uint32_t> row = {0x00C86432, 0x40C86432, 0x80C86432, 0xBFC86432};
    EXPECT_EQ(Pixels(target), (std::vector<uint32_t>{row[0], row[1], row[2], row[3], row[0], row[1], row[2], row[3]}));
}

TEST(PictureEffects, APartlyTransparentPixelOverTheShadowIsComposedAsLayers) {
    // The shadow is 1 pixel long and unblurred at 96 PPI, so the half-transparent
    // green pixel at (1, 1) lies over the fully opaque shadow of (0, 0).
    TPictureElement e;
    e.SetShadowChain(false);
    e.SetShadow(true);
    e.SetShadowBlur(0.1);
    e.SetShadowLength(0.27);
    ASSERT_EQ(ShadowMarginPixels(e, 96), 1);
    const TFastDIB picture = Dib(2, 2, {0x00FF0000, 0x00FF0000, 0x00FF0000, 0x8000C800});
    const TFastDIB target = Effects(e, picture, 96, nullptr, true);
    EXPECT_EQ(Pixels(target), (std::vector<uint32_t>{
                                  0x00FF0000, 0x00FF0000, kClear, //
                                  0x00FF0000, 0x00006400, 0x00000000, // green over black, opaque
                                  kClear, 0x00000000, 0x80000000,     // the shadow of the soft pixel
                              }));
}

TEST(PictureEffects, TheShapeAndThePicturesTransparencyJoinByBitwiseOr) {
    TPictureElement e;
    e.SetFormed(true);
    const TFastDIB form = Grey(1, 1, {127});
    EXPECT_EQ(Pixels(Effects(e, Dib(1, 1, {0x80FFFFFF}), 96, &form, true)), std::vector<uint32_t>{kClear});
    EXPECT_EQ(Pixels(Effects(e, Dib(1, 1, {0x80FFFFFF}), 96, nullptr, true)), std::vector<uint32_t>{0x80FFFFFF});
}

TEST(PictureEffects, ARaisedReliefLightsTheTopLeftAndShadesTheBottomRight) {
    // Height 1 pixel, a blur too small to blur (sigma below 1 at 96 PPI).
    TPictureElement e;
    SetRelief(e, 0.27, 0.1);
    const TFastDIB picture = Solid(3, 3, 0x00646464);
    EXPECT_EQ(Reds(Effects(e, picture, 96)), (std::vector<int>{255, 255, 0, 255, 100, 0, 0, 0, 0}));
    SetRelief(e, -0.27, 0.1); // sunken: the other way round
    EXPECT_EQ(Reds(Effects(e, picture, 96)), (std::vector<int>{0, 0, 0, 0, 100, 255, 0, 255, 255}));
    SetRelief(e, 0, 0.1);
    EXPECT_EQ(Reds(Effects(e, picture, 96)), std::vector<int>(9, 100));
}

TEST(PictureEffects, AReliefShiftsThePictureByHalfItsHeight) {
    // Height 2 pixels: the inner pixels are neither lit nor shaded and show the
    // picture one pixel further right and down.
    TPictureElement e;
    SetRelief(e, 0.53, 0.1);
    TFastDIB picture(6, 6, 32);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            *reinterpret_cast<uint32_t*>(picture.PixelAt(x, y)) = uint32_t(10 * y + x) << 16;
    const TFastDIB target = Effects(e, picture, 96);
    for (const auto& [x, y] : {std::pair{2, 2}, {3, 2}, {2, 3}, {3, 3}})
        EXPECT_EQ(Px(target, x, y), Px(picture, x + 1, y + 1)) << x << "," << y;
}

TEST(PictureEffects, TheReliefLayersEqualThoseOfTheFullPad) {
    TFastDIB mask(20, 12, 8);
    for (int y = 3; y < 9; ++y)
        for (int x = 5; x < 17; ++x)
            *mask.PixelAt(x, y) = uint8_t(20 * (x - 5));
    for (const auto& [height, blur] : {std::pair{1.5, 2.0}, {-4.0, 0.5}, {0.0, 3.0}, {25.0, 25.0}}) {
        TPictureElement e;
        SetRelief(e, height, blur);
        TReliefLayers layers;
        MakeReliefLayers(e, mask, 96, layers);

        const int pad = 95; // 25 mm at 96 PPI
        const int k = MmToPixels(height, 96);
        TFastDIB full;
        PadAndBlurMask(mask, full, pad, (MmToPixels(blur, 96) + 1) / 2.0);
        EXPECT_EQ(Bytes(layers.highlight), Bytes(full.Copy(TRect::FromSize(pad - k, pad - k, 20, 12)))) << height;
        EXPECT_EQ(Bytes(layers.shade), Bytes(full.Copy(TRect::FromSize(pad + k, pad + k, 20, 12)))) << height;
    }
}

TEST(PictureEffects, TheTallestReliefStaysInsideItsLayerAtAnyResolution) {
    // At 21 PPI 25 mm round to one pixel more than the 25 mm pad.
    TPictureElement e;
    SetRelief(e, kMaxBumpHeightMm, 1);
    TReliefLayers layers;
    MakeReliefLayers(e, TFastDIB(3, 2, 8), 21, layers);
    EXPECT_EQ(layers.highlight.Size(), (TSize{3, 2}));
    EXPECT_EQ(Effects(e, Solid(3, 2, 0), 21).Size(), (TSize{3, 2}));
}
