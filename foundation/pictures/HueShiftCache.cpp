/*
 * Works out a colour the lookup does not hold: to HSV, hue turned, back to bytes packed with blue
 * lowest.
 */
#include "HueShiftCache.h"

#include "lib_ColorLib.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

namespace {

uint8_t ToChannel(double x) {
    return uint8_t(std::clamp(Round(x * 255), 0, 255));
}

} // namespace

THueShiftCache::THueShiftCache(double shift) : m_shift(shift), m_slots(kSlots, kFree) {}

uint32_t THueShiftCache::Turn(uint8_t red, uint8_t green, uint8_t blue) const {
    double h = 0, s = 0, v = 0;
    RgbToHsv(red / 255.0, green / 255.0, blue / 255.0, h, s, v);
    // fmod keeps the dividend's sign: hue 10 turned by -30 gives -20, which becomes 340.
    h = std::fmod(h + m_shift, 360.0);
    if (h < 0)
        h += 360;
    double r = 0, g = 0, b = 0;
    HsvToRgb(h, s, v, r, g, b);
    return uint32_t(ToChannel(b)) | uint32_t(ToChannel(g)) << 8 | uint32_t(ToChannel(r)) << 16;
}
