#pragma once
// The skin's palette: the colours the skin pictures are drawn in and the forms
// paint their text, frames and work areas in, defined once for the skin
// generator and the program alike. Header only, so that the generator needs
// nothing of the program's libraries.

#include "platform/Color.h"

#include <QColor>
#include <QString>

namespace SkinPalette {

struct TSkinColor {
    int r, g, b;
    // As the program's files and controls hold colours.
    constexpr TColor Color() const { return RGBColor(r, g, b); }
    QColor QtColor() const { return QColor(r, g, b); }
    constexpr QRgb Rgb() const { return qRgb(r, g, b); }
    // As a Qt style sheet writes it.
    QString Css() const { return QStringLiteral("rgb(%1, %2, %3)").arg(r).arg(g).arg(b); }
};

inline constexpr TSkinColor kNavy{50, 69, 96};       // frames, headers, film base, text
inline constexpr TSkinColor kNavyEdge{50, 70, 97};   // lighter edge of navy
inline constexpr TSkinColor kNavyDeep{38, 53, 75};   // shadow side of navy frames
inline constexpr TSkinColor kNavyLight{72, 93, 123}; // light side of navy frames
inline constexpr TSkinColor kSlate{103, 114, 132};   // inactive, outlines of controls
inline constexpr TSkinColor kSlateBlue{104, 119, 141};
inline constexpr TSkinColor kSteel{169, 189, 216};      // buttons at rest
inline constexpr TSkinColor kSteelMid{138, 161, 185};   // buttons pressed
inline constexpr TSkinColor kSteelLight{192, 208, 229}; // buttons under the mouse
inline constexpr TSkinColor kSteelHover{186, 203, 226}; // scroll thumbs under the mouse
inline constexpr TSkinColor kPale{224, 240, 255};       // work areas, lists, grids
inline constexpr TSkinColor kPale2{225, 239, 255};
inline constexpr TSkinColor kPaleHover{236, 246, 255}; // items under the mouse on pale areas
inline constexpr TSkinColor kPaleTrack{206, 222, 240}; // scroll tracks on pale areas
inline constexpr TSkinColor kHighlight{160, 200, 239}; // selections
inline constexpr TSkinColor kPaper{229, 205, 180};

// A white field framed by a navy line with round corners, as the films' fields.
inline QString WhiteFieldStyle() {
    return QStringLiteral("background: white; border: 1px solid %1; border-radius: 3px;").arg(kNavy.Css());
}

} // namespace SkinPalette
