#pragma once
// The program's colour arithmetic: RGB and HSV, the hue of a colour value, and
// the percentage brightness adjustment of the background and picture colour
// tools. Channels are 0..1, hues in degrees.
//
// Every routine ends for any input, NaN and infinite values included, and
// always sets its outputs.

#include "platform/Color.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

// The conversions below are inline: the colour passes call them per pixel.

inline double MaxOf3(double a, double b, double c) {
    return std::max(std::max(a, b), c);
}

inline double MinOf3(double a, double b, double c) {
    return std::min(std::min(a, b), c);
}

// Raises the error RgbToHsv reports for a spread too small.
[[noreturn]] void RaiseRgbToHsvSpreadError();

// v = max; s = (max - min) / max (0 when max is 0); h by the hexcone formula
// in 0 <= h < 360; a grey (s = 0) has h = 359. Throws EAssertionFailed when a
// colour with s > 0 has a spread of at most 0.0001 (impossible for 8-bit
// channels), after the outputs are set.
inline void RgbToHsv(double r, double g, double b, double& h, double& s, double& v) {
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
        RaiseRgbToHsvSpreadError();
}

// s = 0 gives r = g = b = v; otherwise 360 counts as 0 and the hexcone sectors
// apply. A finite hue outside 0..360 is first brought into it by steps of 360;
// a hue that is not finite gives the grey r = g = b = v.
inline void HsvToRgb(double h, double s, double v, double& r, double& g, double& b) {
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

// The colour (system colours resolved) with its hue replaced by the hue,
// wrapped into 0 <= h < 360; saturation and value kept; channels rounded. A hue
// that is not finite leaves the colour as it is.
TColor SetColorHue(TColor color, double hue);

// The colour's hue in whole degrees, in -179..180 (181 to 360 are given minus
// 360; a grey reads as -1).
int GetColorHue(TColor color);

// x (1 - |percent| / 100), plus percent / 100 when percent is positive.
double AdjustBrightness(double percent, double x);
