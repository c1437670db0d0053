#pragma once
// The pictures of help-page picture elements and buttons: a picture is not
// shown as its source file but calculated from it and the element's settings
// (colour pass, stretching or tiling into the element's box, a form cutting its
// outline, transparency, a drop shadow, a relief, text over it and a glass
// layer), composed over what lies behind the element: the page's colour or
// wallpaper tile, or the parent picture. The result is kept as a JPEG cache
// beside the element's files and shown from there while it exists.
//
// Pictures: sources are 32-bit (fourth byte transparency, 0 opaque), forms
// 8-bit grey masks (0: the picture shows, 255: the background shows), results
// 24-bit. Values read from the site are made safe before use: sizes at least
// 1 and at most kMaxHelpPictureSide, shadow length and blur at least 0, relief
// heights within the relief's border; every copy and blend is clipped to both
// pictures.

#include "HelpSite.h"

#include "platform/Bitmap.h"
#include "platform/Geometry.h"

// The largest side of a calculated picture, and of a tile.
constexpr int kMaxHelpPictureSide = 4096;
// The longest and most blurred shadow a picture gets.
constexpr int kMaxHelpShadow = 200;
// The border of the relief maps: relief heights lie within it.
constexpr int kHelpBumpBorder = 25;

// The sizes of an element's calculated picture, from its frame and settings.
struct THelpPictureLayout {
    int ShadowExtent = 0;
    TSize Content;         // the picture's area, each side at least 1
    TSize Composed;        // the area and the shadow together
    int PictureOffset = 0; // where the picture sits in the composed picture, both ways
};
THelpPictureLayout HelpPictureLayout(const TLFrame& frame, const TLPictureSettings& settings);

// The tile mirrored into a seamless block twice its size: the tile at the top
// left, mirrored left-right at the top right, both ways at the bottom right
// and top-bottom at the bottom left.
TFastDIB MakeSeamlessTile(const TFastDIB& tile);
// The picture at w x h (same depth): a copy at its own size, else resampled
// bilinearly.
TFastDIB ResizedPicture(const TFastDIB& from, int w, int h);

// ---- The calculation ------------------------------------------------------------------

// The composed picture of a picture element. The background is what lies
// behind it: the parent's composed picture for a nested element, the page's
// wallpaper tile otherwise. The glass (32-bit) is laid over the result when
// given and the element shows it; the form (8-bit) cuts it when Formed is on.
void CalculatePicture(TLImage& element, const TFastDIB& background, const TFastDIB& source, TFastDIB& result,
                      const TFastDIB* glass, const TFastDIB& form);
// The normal picture into result and the pressed one into pressed: the same
// picture with more relief or brightness, or the button's second picture in
// the button's place (without glass); 1 x 1 for a button without a pressed
// state.
void CalculateButtonPictures(TLButton& button, const TFastDIB& background, const TFastDIB& source,
                             TFastDIB& result, TFastDIB& pressed, const TFastDIB& secondSource,
                             const TFastDIB& secondForm, const TFastDIB* glass, const TFastDIB& form);
