#pragma once
// A card as it goes on paper: rendered afresh from its folder (the card on disk
// is printed, not an open card in memory), through the same renderer as the
// card's thumbnail, as a 24-bit picture; and its copy turned for turned slots.
//
// GUI thread only.

#include "platform/Bitmap.h"

#include <QString>

#include <optional>

class TMakeUp;

// Cards are never rendered finer than this, whatever the printer's resolution;
// a finer printer gets them stretched.
constexpr int kMaxCardPrintResolution = 600;

// The resolution cards of the set-up are rendered at: the smaller of its
// horizontal and vertical resolution, at most kMaxCardPrintResolution.
int CardPrintResolution(const TMakeUp& makeUp);

// The card stored in the folder as a 24-bit picture of MmToPixels of its width
// and height at the resolution: its background, then its pictures and
// inscriptions in stacking order. None when the folder is gone or holds no
// card that loads; creates and changes nothing on disk. Raises when a card
// that loaded cannot be rendered (EOutOfMemory for a picture too large).
std::optional<TFastDIB> RenderCardBitmap(int resolution, const QString& cardFolder);

// RenderCardBitmap at the set-up's CardPrintResolution.
std::optional<TFastDIB> RenderCardForPrinter(const TMakeUp& makeUp, const QString& cardFolder);

// A new 24-bit picture of the card turned a quarter turn clockwise: width and
// height swapped, the card's top-left corner at the top right.
TFastDIB TurnCardBitmap(const TFastDIB& bitmap);
