#pragma once
// The presentation settings of a picture element, one value class for each
// group the picture editor shows together: the aspect lock, the colour pass,
// the removal of one colour, the relief, the drop shadow and the form. Each
// holds its values and the rules that tie them to one another; the setters
// that change one value report whether anything changed, and the element then
// marks itself changed and has the picture rendered again.
//
// All lengths are in mm.

#include "platform/Color.h"

#include <QString>

#include <cstdint>

// The ranges the setters keep; values read from "picture.lx" are clamped to
// them too, so a damaged file can never ask the rendering for absurd sizes.
constexpr double kMinShadowMm = 0.1; // shadow length and blur
constexpr double kMaxShadowMm = 20.0;
constexpr double kMaxBumpHeightMm = 25.0; // either way; the relief pad covers it
constexpr double kMaxBumpBlurMm = 25.0;
constexpr int kMaxPercent = 100; // brightness and lightness, either way
constexpr int kMaxFuzziness = 255;

// Stores the value when it differs from the member; returns whether it did.
template <class T>
bool StoreChanged(T& member, const T& value) {
    if (member == value)
        return false;
    member = value;
    return true;
}

// The picture area (the element minus the shadow margin) keeping its ratio.
struct TAspectLock {
    bool on = false;
    double ratio = 1.0; // width / height, kept while on
};

// The picture's colours: lightness, then brightness, then the colour mode's
// pass with the fill colour, turned by the hue.
struct TColorPass {
    uint8_t mode = 0;
    TColor color = clWhite;
    int brightness = 0; // -kMaxPercent..kMaxPercent
    int lightness = 0;  // -kMaxPercent..kMaxPercent
    int hue = 0;        // -179..180
};

// One colour of the picture made transparent, with the colours within the
// fuzziness of it.
struct TColorRemoval {
    bool on = false;
    TColor color = clWhite;
    int fuzziness = 0; // 0..kMaxFuzziness
};

// The picture raised (height above 0) or sunken by a lit edge of the blur's
// width. With the chain the blur follows the height's magnitude.
struct TRelief {
    bool on = false;
    double height = 2; // -kMaxBumpHeightMm..kMaxBumpHeightMm
    double blur = 2;   // 0..kMaxBumpBlurMm
    bool chain = true;

    // Each returns whether anything changed; values are clamped to the ranges.
    bool SetHeight(double mm);
    // With the chain the height follows, keeping it sunken when it was not raised.
    bool SetBlur(double mm);
    // Turning the chain on makes the blur follow the height.
    bool SetChain(bool on);

    static double ClampHeight(double mm);
    static double ClampBlur(double mm);
};

// A shadow cast down and right of the picture. The element's bounds take in
// the shadow's margin; the picture sits Offset() right of and below its corner.
struct TDropShadow {
    bool on = false;
    double length = 4; // kMinShadowMm..kMaxShadowMm
    double blur = 0.8; // kMinShadowMm..kMaxShadowMm
    TColor color = clBlack;
    bool chain = true; // length and blur are set together

    // 0 when off; else length + blur when blur <= length, else 2 x blur.
    double Margin() const;
    // max(0, blur - length) when on, else 0.
    double Offset() const;
    // Each keeps the value within kMinShadowMm..kMaxShadowMm and, with the
    // chain, sets the other too; returns whether anything changed.
    bool SetLength(double mm);
    bool SetBlur(double mm);

    static double Clamp(double mm);
};

// A shape mask with a picture file of its own (a plain file name in the
// element's folder), stretched over the picture or kept at its own ratio.
struct TPictureForm {
    bool formed = false;
    QString picture;
    bool stretched = false;
};
