#pragma once
// Values the card and its elements keep alike: the smallest side anything
// is given, a side ratio fit to divide by, and a hue turned into one round.

// No side the model keeps (card, tile, picture area) is below this, in mm.
constexpr double kMinSideMm = 0.1;

// A ratio fit to divide by: positive and finite; anything else (a damaged
// file, a side of 0) reads as 1.
double UsableRatio(double ratio);

// Hue degrees brought into -179..180 by whole turns.
int WrapHue(int degrees);
