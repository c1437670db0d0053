#pragma once
// Where the main workbench window goes. The workbench has no system frame: it
// keeps the rectangle it should have, stores it between runs as the current
// user's registry value "MainPanelRect" (16 bytes: left, top, right, bottom as
// little-endian 32-bit signed integers) and fits it into the desktop work area
// (the screen without the task bar) when it is read back.
//
// GUI thread only.

#include "MainPanelBuilders.h"

#include "platform/Geometry.h"

#include <functional>
#include <optional>

// The workbench at least this wide shows the navigator docked in its control
// panel; a narrower one lets it float above.
constexpr int kNavigatorDockWidth = MainPanelBuilders::kDesignWidth;
// The smallest size a stored rectangle keeps when it is pulled back into the
// work area (the window's own minimum of 800 x 450 applies on top of it).
constexpr int kFittedMinWidth = 800;
constexpr int kFittedMinHeight = 200;

// The desktop work area of the primary screen; the whole screen when the
// system gives no work area, and the design size at (0, 0) without a screen.
TRect DesktopWorkArea();
// Replaces the work area the workbench sees (tests); an empty function goes
// back to the screen's.
void SetDesktopWorkAreaProvider(std::function<TRect()> provider);

// The stored rectangle; none when there is no value, it has another type or
// size, or the registry cannot be read.
std::optional<TRect> ReadMainPanelRect();
// Stores the rectangle; failures are ignored.
void WriteMainPanelRect(const TRect& rect);

// The rectangle the workbench takes at creation from the stored one:
// - none or empty: left 0 (not the work area's left), as wide as the work area
//   up to 1024, the work area's top and bottom;
// - otherwise pulled into the work area: moved right or down when it starts
//   left of or above it; cut at the work area's right or bottom edge, and when
//   that leaves it narrower than 800 (lower than 200), its left (top) edge goes
//   to 800 (200) pixels before that edge.
TRect FitMainPanelRect(const std::optional<TRect>& stored, const TRect& workArea);
