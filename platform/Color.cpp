/*
 * Converts stored colours to Qt colours and back, reading the palette anew on each lookup, so a
 * changed palette shows at the next conversion. The way back gives a plain RGB value: alpha and
 * any system index are lost.
 */
#include "Color.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

QColor systemColor(int index) {
    const QPalette palette = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
    switch (index) {
    case 5: return palette.color(QPalette::Base);           // window background
    case 8: return palette.color(QPalette::Text);           // window text
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 18: return palette.color(QPalette::ButtonText);
    case 16: return palette.color(QPalette::Dark);          // button shadow
    case 20: return palette.color(QPalette::Light);         // button highlight
    default: return palette.color(QPalette::Button);         // button face and the rest
    }
}

} // namespace

TColor ColorToRGB(TColor c) {
    // clWindow is 0x80000005, negative as an int32_t, so index 5 selects the palette's Base.
    if (IsSystemColor(c))
        return FromQColor(systemColor(c & 0xFF));
    // clNone (0x1FFFFFFF) is positive and comes out here as 0xFFFFFF, the same as clWhite.
    return c & 0xFFFFFF;
}

QColor ToQColor(TColor c) {
    const TColor rgb = ColorToRGB(c);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor FromQColor(const QColor& c) {
    return RGBColor(c.red(), c.green(), c.blue());
}
