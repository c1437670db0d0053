#pragma once
// Reads the colour of one pixel of the whole screen, whatever window shows it
// (on X11 from the root window), for the eyedropper. Each read takes a fresh
// look at the screen and keeps nothing.
//
// GUI thread only.

#include "Color.h"

#include <QPoint>

// The colour at the point in global screen coordinates; black where no screen
// shows the point or the screen cannot be read (as on the offscreen platform).
TColor ReadScreenPixel(const QPoint& global);
