#pragma once
// Blending of pictures for the help pages' pictures and the shadows: exact
// per-channel integer blends, rounded to the nearest value.

#include "platform/Bitmap.h"
#include "platform/Color.h"

// For each pixel of the 24-bit target, with m the red (third) byte of the
// 24-bit mask's pixel: each channel c becomes Round((m c + (255 - m) k) / 255),
// k being the colour's channel. A mask value of 255 keeps the pixel, 0 gives
// the pure colour. The mask must have the target's size.
void BlendColorThroughMask(TFastDIB& target, const TFastDIB& mask, TColor color);

// For each pixel, with t the transparency (fourth byte) of the 32-bit picture:
// each channel of the 24-bit target becomes
// Round((t x background + (255 - t) x picture) / 255), from the 24-bit
// background. All three must have one size; the target may be the background.
void BlendDibOverDib(TFastDIB& target, const TFastDIB& background, const TFastDIB& picture);
