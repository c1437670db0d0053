#include "lib_ColorLib.h"

#include "platform/Errors.h"
#include "platform/Numbers.h"
#include "resources/strings/ColorStrings.h"

#include <algorithm>
#include <cmath>

double MaxOf3(double a, double b, double c) {
    return std::max(std::max(a, b), c);
}

double MinOf3(double a, double b, double c) {
    return std::min(std::min(a, b), c);
}

void RgbToHsv(double r, double g, double b, double& h, double& s, double& v) {
    const double max = MaxOf3(r, g, b);
    const double min = MinOf3(r, g, b);
    const double delta = max - min;
    v = max;
    s = max != 0 ? delta / max : 0;
    if (!(s > 0)) {
        h = 359;
        if (s != 0)  // NaN input: a grey with the value as given
            s = 0;
        return;
    }
    if (r == max)
        h = (g - b) / delta;
    else if (g == max)
        h = 2 + (b - r) / delta;
    else
        h = 4 + (r - g) / delta;
    h *= 60;
    if (h < 0)
        h += 360;
    if (!(h >= 0 && h < 360))
        h = 0;  // rounding at the wrap point
    if (delta <= 0.0001)
        throw EAssertionFailed(sRgbToHsvError());
}

void HsvToRgb(double h, double s, double v, double& r, double& g, double& b) {
    if (s == 0 || !std::isfinite(h)) {
        r = g = b = v;
        return;
    }
    if (h < 0 || h > 360) {
        h = std::fmod(h, 360.0);
        if (h < 0)
            h += 360;
    }
    if (h >= 360)
        h = 0;
    const double sector = h / 60;
    const int i = std::clamp(Trunc(sector), 0, 5);
    const double f = sector - i;
    const double p = v * (1 - s);
    const double q = v * (1 - s * f);
    const double t = v * (1 - s * (1 - f));
    switch (i) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
    }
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
    if (wrapped < 0)
        wrapped += 360;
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
    return degrees > 180 ? degrees - 360 : degrees;
}

double AdjustBrightness(double percent, double x) {
    double result = x * (1 - std::fabs(percent) / 100);
    if (percent > 0)
        result += percent / 100;
    return result;
}
