#pragma once
// The layer colours: twelve distinct colours that the layers of a card take
// so that the montage desk tells them apart at a glance. A colour is in use
// when another layer of the same card has it; a colour outside the table
// counts as the first one (the default layer colour, red).

#include "platform/Color.h"

#include <array>

class TElement;
class TElementLayer;

inline constexpr std::array<TColor, 12> kLayerColors = {
    255,      // red
    65535,    // yellow
    65408,    // lime
    16776960, // cyan
    16711680, // blue
    16711935, // magenta
    33023,    // orange
    4227072,  // forest green
    10485760, // navy
    8388863,  // rose
    8388736,  // purple
    16711808, // violet
};

// The colour's place in the table; 0 for a colour outside it.
int LayerColorIndex(TColor color);

// The colour a new layer of the element takes: the first colour that no other
// layer of the element uses; the first colour of all when every one is used.
TColor TakeLayerColor(const TElement& owner, const TElementLayer* layer);

// The colour a click on the layer's colour gives: the first colour after the
// layer's own (cyclically) that no other layer uses; the layer keeps its own
// when that is the only one free; the one after it when none is free.
TColor NextLayerColor(const TElement& owner, const TElementLayer* layer);
