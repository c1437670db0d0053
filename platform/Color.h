#pragma once
// Colours as the program's files store them: a 32-bit integer with red in the
// lowest byte, green in the second and blue in the third. Negative values are
// system colours (the high bit set, the index in the low byte).

#include <QColor>
#include <cstdint>

using TColor = int32_t;

constexpr TColor RGBColor(int r, int g, int b) {
    return TColor((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(TColor c) { return c & 0xFF; }
constexpr int GetGValue(TColor c) { return (c >> 8) & 0xFF; }
constexpr int GetBValue(TColor c) { return (c >> 16) & 0xFF; }

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clNone = 0x1FFFFFFF;

// System colours: the high bit set and the Windows colour index in the low byte.
constexpr TColor SystemColor(int index) { return TColor(0x80000000u | uint32_t(index)); }
constexpr bool IsSystemColor(TColor c) { return c < 0; }
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);

// The plain RGB value of a colour: system colours are looked up in the
// application palette, other colours keep their low three bytes.
TColor ColorToRGB(TColor c);

QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);
