#pragma once
// The program's colour arithmetic: RGB and HSV, the hue of a colour value, and
// the percentage brightness adjustment of the background and picture colour
// tools. Channels are 0..1, hues in degrees.
//
// Every routine ends for any input, NaN and infinite values included, and
// always sets its outputs.

#include "platform/Color.h"

double MaxOf3(double a, double b, double c);
double MinOf3(double a, double b, double c);

// v = max; s = (max - min) / max (0 when max is 0); h by the hexcone formula
// in 0 <= h < 360; a grey (s = 0) has h = 359. Throws EAssertionFailed when a
// colour with s > 0 has a spread of at most 0.0001 (impossible for 8-bit
// channels), after the outputs are set.
void RgbToHsv(double r, double g, double b, double& h, double& s, double& v);

// s = 0 gives r = g = b = v; otherwise 360 counts as 0 and the hexcone sectors
// apply. A finite hue outside 0..360 is first brought into it by steps of 360;
// a hue that is not finite gives the grey r = g = b = v.
void HsvToRgb(double h, double s, double v, double& r, double& g, double& b);

// The colour (system colours resolved) with its hue replaced by the hue,
// wrapped into 0 <= h < 360; saturation and value kept; channels rounded. A hue
// that is not finite leaves the colour as it is.
TColor SetColorHue(TColor color, double hue);

// The colour's hue in whole degrees, in -179..180 (181 to 360 are given minus
// 360; a grey reads as -1).
int GetColorHue(TColor color);

// x (1 - |percent| / 100), plus percent / 100 when percent is positive.
double AdjustBrightness(double percent, double x);
