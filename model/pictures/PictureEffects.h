#pragma once
// The last stage of rendering a picture element: one transparency mask from the
// shape (form) and from the picture's own transparency, the relief, the drop
// shadow, and their composition into a bitmap larger than the picture by the
// shadow margin.
//
// Conventions as in PictureRendering.h: 32-bit pictures with the fourth byte as
// transparency, 8-bit masks with 0 = picture shown and 255 = hidden, top-left
// origin, MmToPixels for every length and halves rounded to even.

#include "platform/Bitmap.h"
#include "platform/Geometry.h"

class TPictureElement;

// The shadow margin in pixels: 0 without shadow; with pl and pb the shadow's
// length and blur in pixels, 2 x pb when pl < pb, else pl + pb.
int ShadowMarginPixels(const TPictureElement& element, int ppi);

// The whole stage. The picture is the scaled, coloured picture (w x h); the
// target becomes (w + s) x (h + s), s = ShadowMarginPixels. The form (8-bit) is
// applied only when given; the picture's transparency enters the mask only
// when hasTransparency is set.
void ApplyPictureEffects(const TPictureElement& element, bool hasTransparency, int ppi, TFastDIB& target,
                         const TFastDIB& picture, const TFastDIB* form);

// Writes the form into the 8-bit mask of the picture's size: stretched over the
// whole mask, or fitted inside it keeping its proportions and centred, with
// everything outside it hidden (255).
void MakeFormMask(const TPictureElement& element, const TFastDIB& form, TSize pictureSize, TFastDIB& mask);

// Each mask byte ORed with the transparency byte of the picture's pixel there.
void AddTransparencyToMask(const TFastDIB& picture, TFastDIB& mask);

// The relief: a padded, blurred copy of the mask and two windows onto it of the
// mask's size, the highlight window showing the blurred mask shifted by the
// relief height down and right, the shade window shifted up and left.
struct TReliefLayers {
    TFastDIB padded;
    TFastDIB highlight;
    TFastDIB shade;
};
// The relief of the mask, for heights up to the 25 mm the relief is built for
// (larger ones are held at 25 mm). The padding is only as wide as the windows
// need: everything beyond it would hold 255, so the windows show exactly what
// a full 25 mm pad gives.
void MakeReliefLayers(const TPictureElement& element, const TFastDIB& mask, int ppi, TReliefLayers& layers);

// The mask placed at (pad, pad) in a layer of 255 that is 2 x pad larger either
// way, blurred in place when sigma is at least 1.
void PadAndBlurMask(const TFastDIB& mask, TFastDIB& layer, int pad, double sigma);

// Fills the whole target with the shadow colour, its transparency the mask
// shifted by the shadow's offset and blurred by half the shadow's blur.
void MakeShadowLayer(const TPictureElement& element, const TFastDIB& mask, TFastDIB& target, int ppi);

// Puts the picture through the mask (lit and shaded by the relief when given)
// over the target, at the picture's place in it. Partly shown pixels are
// composed over the shadow or the transparent background as one layer over
// another, so soft edges keep their colour and opacity; a pixel the mask shows
// fully replaces the target's, one it hides fully leaves it as it is.
void ComposePicture(const TPictureElement& element, const TFastDIB& picture, const TFastDIB& mask, int ppi,
                    TFastDIB& target, const TReliefLayers* relief);
