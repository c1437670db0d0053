/*
 * Changes and reads hues by resolving a colour to RGB, scaling its channels to 0..1 and passing
 * through HSV; a new hue is then converted back and rounded to bytes. Brightness is plain
 * arithmetic on one channel.
 */
#include "lib_ColorLib.h"

#include "platform/Errors.h"
#include "platform/Numbers.h"
#include "resources/strings/ColorStrings.h"

#include <algorithm>
#include <cmath>

void RaiseRgbToHsvSpreadError() {
    throw EAssertionFailed(sRgbToHsvError());
}

namespace {

uint8_t ToByte(double x) {
    return uint8_t(std::clamp(Round(x * 255), 0, 255));
}

} // namespace

TColor SetColorHue(TColor color, double hue) {
    const TColor rgb = ColorToRGB(color);
    if (!std::isfinite(hue))
        return rgb;
    double h, s, v;
    RgbToHsv(GetRValue(rgb) / 255.0, GetGValue(rgb) / 255.0, GetBValue(rgb) / 255.0, h, s, v);
    if ((s < 0 || s > 1 || v < 0 || v > 1) && (hue < -360 || hue > 360))
        throw EAssertionFailed(sChangeHueError());
    double wrapped = std::fmod(hue, 360.0);
    // fmod keeps the sign: -390 leaves -30, which becomes 330.
    if (wrapped < 0)
        wrapped += 360;
    // A tiny negative remainder plus 360 can round to exactly 360.
    if (wrapped >= 360)
        wrapped = 0;
    double r, g, b;
    HsvToRgb(wrapped, s, v, r, g, b);
    return RGBColor(ToByte(r), ToByte(g), ToByte(b));
}

int GetColorHue(TColor color) {
    const TColor rgb = ColorToRGB(color);
    double h, s, v;
    RgbToHsv(GetRValue(rgb) / 255.0, GetGValue(rgb) / 255.0, GetBValue(rgb) / 255.0, h, s, v);
    const int degrees = Round(h);
    // 300 becomes -60, while 359.8 rounds to 360 and becomes 0.
    return degrees > 180 ? degrees - 360 : degrees;
}

double AdjustBrightness(double percent, double x) {
    // At 50 percent 0.4 becomes 0.2 + 0.5 = 0.7; at -50 it becomes 0.2.
    double result = x * (1 - std::fabs(percent) / 100);
    if (percent > 0)
        result += percent / 100;
    return result;
}
