#pragma once
// The colour pass of help pictures and page wallpapers: per pixel lightness,
// brightness, a fill colour (multiply or tint), a hue shift and, for pictures,
// one colour made transparent within a tolerance. Hues are degrees; every
// channel is rounded to the nearest value, halves to the even neighbour.

#include "platform/Bitmap.h"
#include "platform/Color.h"

// How the fill colour enters: not at all, multiplied into the value, or as a
// tint whose shade follows the pixel's value.
enum class THelpFill : uint8_t { None = 0, Multiply = 1, Tint = 2 };

struct THelpColorPass {
    int Lightness = 0;  // percent
    int Brightness = 0; // percent
    THelpFill Fill = THelpFill::None;
    TColor FillColor = 0xFFFFFF;
    int HueShift = 0; // degrees, any value (wrapped by its remainder)
    bool HasTransparentColor = false;
    TColor TransparentColor = 0xFFFFFF;
    int Tolerance = 0; // percent
};

// A hue brought into 0 <= h < 360.
double WrapHue(double hue);

// The pass from a 24 or 32-bit picture into the target, which takes the
// source's size at the target depth (32: the transparency is the source's, or
// fully transparent where the transparent colour matched; 24: none). Returns
// whether any pixel of the result is not opaque.
bool AdjustHelpColors(const THelpColorPass& pass, const TFastDIB& from, TFastDIB& to, int targetBpp);
