#pragma once
// Rendering a picture element: from its loaded picture and settings to the
// coloured picture of the right size, then on to the effects (PictureEffects.h).
//
// All pictures are 32-bit (blue, green, red, transparency; 0 opaque, 255 fully
// transparent); masks are 8-bit with the same meaning. Lengths become pixels
// with MmToPixels (halves to even), and so does every other rounding here.
// TPictureElement::RenderBitmap, the entry point, lives in PictureRendering.cpp.

#include "platform/Bitmap.h"

class TPictureElement;

// The largest side of a rendered picture in pixels; an element that would need
// more (only a damaged file can ask for it) fails to render.
constexpr int kMaxRenderSide = 32767;

// MmToPixels, refusing (EOutOfMemory) a length that is not finite or that gives
// more than kMaxRenderSide pixels either way.
int RenderPixels(double mm, int ppi);

// The pipeline on a loaded picture (32 bits, or 24 for an opaque one): scaling and the colour pass (in the order
// that runs the colour pass on the smaller picture), then the effects when the
// colour pass left transparency or a form, shadow or relief is on; otherwise the
// coloured picture is the target. The form is 8-bit, or none.
void BuildPictureBitmap(const TPictureElement& element, const TFastDIB& picture, const TFastDIB* form, int ppi,
                        TFastDIB& target);

// The picture area (the element minus the shadow margin) in pixels, each side
// at least 1.
void GetPictureTargetSize(const TPictureElement& element, int ppi, int& width, int& height);

// The source stretched over the picture area (bilinear; a plain copy at the same
// size), or with the texture on tiled over it; the target takes the source's
// depth (24 or 32 bits).
void ScalePicture(const TPictureElement& element, const TFastDIB& source, TFastDIB& target, int ppi);

// The texture fill: the source resized to one tile (at least 1 x 1 pixel), with
// fine tile made into a mirrored 2 x 2 block, repeated from the top-left corner.
void TilePicture(const TPictureElement& element, const TFastDIB& source, TFastDIB& target, int ppi);

// The per-pixel colour pass: lightness, brightness, then by colour mode a fill
// colour, a tone or a hue shift; with the hidden colour on, pixels within the
// fuzziness of that colour become fully transparent. hasTransparency tells
// whether any pixel of the result is not opaque. The source has 32 bits, or 24
// when it is opaque; the target has 32.
void ColorPicture(const TPictureElement& element, const TFastDIB& source, TFastDIB& target, bool& hasTransparency);
