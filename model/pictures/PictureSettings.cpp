/*
 * Clamps each new relief or shadow value before comparing it with the stored one, so asking for
 * more than the limit reports no change once the limit is reached. While a chain is on, a setter
 * also rewrites the partner value. The shadow's margin and offset are computed from length and
 * blur at each call.
 */
#include "PictureSettings.h"

#include <algorithm>
#include <cmath>

// ---- Relief --------------------------------------------------------------------

double TRelief::ClampHeight(double mm) {
    return std::clamp(mm, -kMaxBumpHeightMm, kMaxBumpHeightMm);
}

double TRelief::ClampBlur(double mm) {
    return std::clamp(mm, 0.0, kMaxBumpBlurMm);
}

bool TRelief::SetHeight(double mm) {
    mm = ClampHeight(mm);
    if (mm == height)
        return false;
    height = mm;
    if (chain)
        blur = std::min(std::fabs(mm), kMaxBumpBlurMm);
    return true;
}

bool TRelief::SetBlur(double mm) {
    mm = ClampBlur(mm);
    if (mm == blur)
        return false;
    blur = mm;
    if (chain) {
        const double magnitude = std::min(std::fabs(mm), kMaxBumpHeightMm);
        // A height of 0 takes the negative branch: setting blur to 3 then gives -3.
        height = height > 0 ? magnitude : -magnitude;
    }
    return true;
}

bool TRelief::SetChain(bool on) {
    if (on == chain)
        return false;
    chain = on;
    if (on)
        blur = std::min(std::fabs(height), kMaxBumpBlurMm);
    return true;
}

// ---- Drop shadow ---------------------------------------------------------------

double TDropShadow::Clamp(double mm) {
    return std::clamp(mm, kMinShadowMm, kMaxShadowMm);
}

double TDropShadow::Margin() const {
    if (!on)
        return 0;
    // With length 2 and blur 5 the margin is 10; Offset() puts 3 before the picture, leaving 7
    // after it.
    return blur <= length ? length + blur : 2 * blur;
}

double TDropShadow::Offset() const {
    return on ? std::max(0.0, blur - length) : 0.0;
}

bool TDropShadow::SetLength(double mm) {
    mm = Clamp(mm);
    if (mm == length)
        return false;
    length = mm;
    if (chain)
        blur = mm;
    return true;
}

bool TDropShadow::SetBlur(double mm) {
    mm = Clamp(mm);
    if (mm == blur)
        return false;
    blur = mm;
    if (chain)
        length = mm;
    return true;
}
