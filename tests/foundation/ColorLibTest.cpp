/*
 * Checks conversion between RGB and HSV, reading and replacing the hue of a packed colour, and
 * brightness changes. The conversions work on doubles, with channels, saturation and value from 0
 * to 1 and hue in degrees, and return their results through reference parameters. Known colours
 * are compared first, then conversions there and back, then NaN, infinite and far out-of-range
 * input. A grey has no hue of its own: RgbToHsv reports 359 for it and GetColorHue reports -1.
 */
#include "foundation/pictures/lib_ColorLib.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(ColorLib, ConvertsBetweenRgbAndHsv) {
    struct Case { double r, g, b, h, s, v; };
    for (const Case c : {Case{1, 0, 0, 0, 1, 1}, {0.5, 0.5, 0.5, 359, 0, 0.5}, {0, 0, 0, 359, 0, 0},
                         {0, 1, 0, 120, 1, 1}, {0, 0, 1, 240, 1, 1}, {1, 0, 1, 300, 1, 1},
                         {1, 0.5, 0, 30, 1, 1}, {0.2, 0.4, 0.4, 180, 0.5, 0.4}}) {
        double h, s, v;
        RgbToHsv(c.r, c.g, c.b, h, s, v);
        EXPECT_DOUBLE_EQ(h, c.h) << c.r << "," << c.g << "," << c.b;
        EXPECT_DOUBLE_EQ(s, c.s);
        EXPECT_DOUBLE_EQ(v, c.v);
        // With saturation 0 the hue is only a placeholder, so the way back is tested for coloured
        // cases here and for a grey below.
        if (c.s > 0) {
            double r, g, b;
            HsvToRgb(h, s, v, r, g, b);
            EXPECT_NEAR(r, c.r, 1e-12);
            EXPECT_NEAR(g, c.g, 1e-12);
            EXPECT_NEAR(b, c.b, 1e-12);
        }
    }
    double r, g, b;
    HsvToRgb(360, 1, 1, r, g, b);
    EXPECT_EQ((std::vector<double>{r, g, b}), (std::vector<double>{1, 0, 0}));
    HsvToRgb(123, 0, 0.25, r, g, b);
    EXPECT_EQ((std::vector<double>{r, g, b}), (std::vector<double>{0.25, 0.25, 0.25}));

    // Every 8-bit colour comes back to its bytes through HSV.
    for (int c = 0; c < (1 << 24); c += 997) {
        // The step of 997 samples about 16,800 of the 16.7 million colours; being odd, it takes
        // the low byte through every value.
        const int r8 = c & 0xFF, g8 = (c >> 8) & 0xFF, b8 = c >> 16;
        double h, s, v;
        RgbToHsv(r8 / 255.0, g8 / 255.0, b8 / 255.0, h, s, v);
        HsvToRgb(h, s, v, r, g, b);
        ASSERT_EQ((std::vector<long>{std::lround(r * 255), std::lround(g * 255), std::lround(b * 255)}),
                  (std::vector<long>{r8, g8, b8}));
    }
}

TEST(ColorLib, ReadsAndReplacesTheHueOfAColor) {
    // Hues above 180 come back as negative angles: blue is 240, so 240 - 360 = -120. Exactly 180
    // stays positive.
    EXPECT_EQ(GetColorHue(RGBColor(0, 0, 255)), -120);
    EXPECT_EQ(GetColorHue(RGBColor(0, 255, 0)), 120);
    EXPECT_EQ(GetColorHue(RGBColor(128, 128, 128)), -1);
    EXPECT_EQ(GetColorHue(RGBColor(0, 255, 255)), 180);
    EXPECT_EQ(GetColorHue(RGBColor(255, 0, 1)), 0);  // 359.76 rounds to 360, which is 0

    EXPECT_EQ(SetColorHue(RGBColor(255, 0, 0), 120), RGBColor(0, 255, 0));
    // Whole turns drop out: 480 - 360 and -240 + 360 are both 120.
    EXPECT_EQ(SetColorHue(RGBColor(255, 0, 0), 480), RGBColor(0, 255, 0));
    EXPECT_EQ(SetColorHue(RGBColor(255, 0, 0), -240), RGBColor(0, 255, 0));
    EXPECT_EQ(SetColorHue(RGBColor(100, 100, 100), 77), RGBColor(100, 100, 100));
    // The hue here is 60 * (100 - 50) / (200 - 50) = 20, a whole number, so nothing is lost by
    // rounding.
    EXPECT_EQ(SetColorHue(RGBColor(200, 100, 50), GetColorHue(RGBColor(200, 100, 50))), RGBColor(200, 100, 50));
}

TEST(ColorLib, EveryRoutineEndsAndSetsItsOutputsForAnyInput) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const TColor orange = RGBColor(255, 128, 0);
    for (const double hue : {nan, inf, -inf})
        EXPECT_EQ(SetColorHue(orange, hue), orange) << hue;
    for (const double hue : {1e300, -1e300, 1e18, 3.6e9 + 120}) {
        const TColor c = SetColorHue(RGBColor(255, 0, 0), hue);
        EXPECT_EQ(c & 0xFF000000, 0) << hue;
    }
    // 3.6e9 is ten million whole turns, which leaves 120, although the number is beyond a 32-bit
    // integer.
    EXPECT_EQ(SetColorHue(RGBColor(255, 0, 0), 3.6e9 + 120), RGBColor(0, 255, 0));

    for (const double hue : {nan, inf, -1.0, 400.0, -1e300}) {
        // -7 is no possible result, so an output left unset fails the range check.
        double r = -7, g = -7, b = -7;
        HsvToRgb(hue, 1, 0.5, r, g, b);
        EXPECT_TRUE(r >= 0 && r <= 0.5 && g >= 0 && g <= 0.5 && b >= 0 && b <= 0.5) << hue;
    }
    double r, g, b;
    HsvToRgb(400, 1, 1, r, g, b);  // 40 degrees
    EXPECT_EQ(r, 1);
    // Between 0 and 60 degrees red stays full and green rises evenly, so 40 degrees gives 40 / 60.
    EXPECT_NEAR(g, 40.0 / 60, 1e-12);

    double h = -7, s = -7, v = -7;
    RgbToHsv(nan, 0.5, 0.2, h, s, v);
    EXPECT_EQ(h, 359);
    EXPECT_EQ(s, 0);
    // The spread check guards 8-bit input only; tinier spreads are refused after setting the outputs.
    EXPECT_THROW(RgbToHsv(1, 0.99999, 0.99999, h, s, v), EAssertionFailed);
    // The value is the largest channel, here 1, and is readable even though the call threw.
    EXPECT_EQ(v, 1);
}

TEST(ColorLib, AdjustBrightnessMovesTowardsWhiteOrBlack) {
    // A positive percentage covers that share of the way to 1: 0.2 + 0.8 * 0.5 = 0.6. A negative
    // one goes towards 0: 0.2 - 0.2 * 0.5 = 0.1.
    EXPECT_DOUBLE_EQ(AdjustBrightness(50, 0.2), 0.6);
    EXPECT_DOUBLE_EQ(AdjustBrightness(-50, 0.2), 0.1);
    EXPECT_DOUBLE_EQ(AdjustBrightness(0, 0.2), 0.2);
    EXPECT_DOUBLE_EQ(AdjustBrightness(100, 0.2), 1);
    EXPECT_DOUBLE_EQ(AdjustBrightness(-100, 0.7), 0);
    EXPECT_EQ(MaxOf3(1, 3, 2), 3);
    EXPECT_EQ(MinOf3(1, -3, 2), -3);
}
