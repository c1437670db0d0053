#pragma once
// Text drawn over a help picture: the picture's text lines, in its font and
// alignment, laid out at the picture's width and drawn into it at the top, the
// middle or the bottom, moved with the relief when the picture has one.

#include "HelpSite.h"

#include "platform/Bitmap.h"

#include <QFont>

// The font of a help element as Qt draws it, its size in pixels taken from the
// font's height (negative: the character height, positive: the cell height).
QFont HelpElementFont(const TLFont& font);

// Draws the settings' text lines into the 24-bit picture.
void DrawTextOverPicture(const TLPictureSettings& settings, TFastDIB& result);
