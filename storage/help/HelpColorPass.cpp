/*
 * Recolours a picture pixel by pixel, using 256-entry tables for lightness, brightness and fill.
 * AdjustHelpColors checks the depths, sizes the target and picks the AdjustPixels instance for the
 * two byte counts. That loop sends each channel through the lightness and brightness table first;
 * the result then goes through the fill table or, without a fill, through the hue shift. The
 * transparent colour is compared last, so it has to match the finished colour, not the source's.
 */
#include "HelpColorPass.h"

#include "foundation/pictures/HueShiftCache.h"
#include "foundation/pictures/lib_ColorLib.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

using TBgr = std::array<uint8_t, 3>;

uint8_t ToChannel(double x) {
    return uint8_t(std::clamp(Round(x * 255), 0, 255));
}

TBgr HsvToBgr(double h, double s, double v) {
    double r = 0, g = 0, b = 0;
    HsvToRgb(h, s, v, r, g, b);
    return {ToChannel(b), ToChannel(g), ToChannel(r)};
}

// Lightness, then brightness, for every channel value.
std::array<uint8_t, 256> ChannelTable(const THelpColorPass& pass) {
    std::array<uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c) {
        int v = c;
        if (pass.Lightness != 0)
            v = std::clamp(Round(AdjustBrightness(pass.Lightness, v / 255.0) * 255), 0, 255);
        // Brightness adds a fixed amount to the already lightened value: 50 percent adds 127.5, so
        // 100 becomes 227.5 and is stored as 228, while 200 becomes 327.5 and stops at 255.
        if (pass.Brightness != 0)
            v = int(std::clamp(std::nearbyint(v + pass.Brightness * 255.0 / 100.0), 0.0, 255.0));
        table[size_t(c)] = uint8_t(v);
    }
    return table;
}

// With a fill colour the hue and saturation come from the fill (and the hue
// shift), so the pixel's value, its largest channel, alone decides the colour.
std::array<TBgr, 256> FillTable(const THelpColorPass& pass, double hueShift) {
    const TColor fill = ColorToRGB(pass.FillColor);
    double hf = 0, sf = 0, vf = 0;
    RgbToHsv(GetRValue(fill) / 255.0, GetGValue(fill) / 255.0, GetBValue(fill) / 255.0, hf, sf, vf);
    const double hue = hueShift != 0 ? WrapHue(hf + hueShift) : hf;
    std::array<TBgr, 256> table{};
    for (int i = 0; i < 256; ++i) {
        const double u = i / 255.0;
        if (pass.Fill == THelpFill::Multiply) {
            table[size_t(i)] = HsvToBgr(hue, sf, std::min(1.0, u * vf));
        } else {
            // A tint takes only the hue from the fill, and whether it has any saturation at all.
            // Black stays black, dark pixels climb quickly to full value, and lighter ones then
            // lose saturation until white stays white. For i = 128, u is about 0.502, so v is 1
            // and s about 0.61. A grey fill keeps s at 0.
            const double v = std::min(1.0, u < 0.191 ? u / 0.191 : 1.0);
            double s = 0;
            if (sf != 0)
                s = u < 0.185 ? 1.0 : std::max(0.0, 1 - (u - 0.185) / 0.815);
            table[size_t(i)] = HsvToBgr(hue, s, v);
        }
    }
    return table;
}

template <int SourceBytes, int TargetBytes>
bool AdjustPixels(const THelpColorPass& pass, const TFastDIB& from, TFastDIB& to) {
    const auto channel = ChannelTable(pass);
    const double hueShift = pass.HueShift;
    const bool fill = pass.Fill == THelpFill::Multiply || pass.Fill == THelpFill::Tint;
    const auto fillTable = fill ? FillTable(pass, hueShift) : std::array<TBgr, 256>{};
    THueShiftCache hues(hueShift);
    // Converting to HSV and back gives every 8-bit colour back, so without a
    // shift (or with one by whole turns) the colours stay as they are.
    const bool shift = !fill && WrapHue(hueShift) != 0;

    const TColor hidden = ColorToRGB(pass.TransparentColor);
    // The percentage becomes a distance in channel steps: 10 percent is 25.5, rounded to 26. Red,
    // green and blue must each lie within it.
    const double tol = std::nearbyint(pass.Tolerance * 255.0 / 100.0);
    const bool hide = pass.HasTransparentColor && TargetBytes == 4;

    bool transparent = false;
    for (int y = 0; y < from.Height(); ++y) {
        const uint8_t* s = from.ScanLine(y);
        uint8_t* t = to.ScanLine(y);
        for (int x = 0; x < from.Width(); ++x, s += SourceBytes, t += TargetBytes) {
            const uint8_t b = channel[s[0]], g = channel[s[1]], r = channel[s[2]];
            TBgr c{b, g, r};
            if (fill)
                c = fillTable[std::max({b, g, r})];
            else if (shift)
                c = hues.Shifted(r, g, b);
            t[0] = c[0];
            t[1] = c[1];
            t[2] = c[2];
            if constexpr (TargetBytes == 4) {
                // The fourth byte counts transparency, not opacity: 0 is opaque and 255 fully
                // transparent. A 24-bit source therefore starts at 0.
                uint8_t x8 = SourceBytes == 4 ? s[3] : 0;
                if (hide && std::abs(c[2] - GetRValue(hidden)) <= tol && std::abs(c[1] - GetGValue(hidden)) <= tol &&
                    std::abs(c[0] - GetBValue(hidden)) <= tol)
                    x8 = 255;
                t[3] = x8;
                transparent |= x8 != 0;
            }
        }
    }
    return transparent;
}

} // namespace

double WrapHue(double hue) {
    if (!std::isfinite(hue))
        return 0;
    // The remainder keeps the sign of the hue, so -30 stays -30 here and becomes 330 below, while
    // 725 gives 5.
    const double h = std::fmod(hue, 360.0);
    return h < 0 ? h + 360.0 : h;
}

bool AdjustHelpColors(const THelpColorPass& pass, const TFastDIB& from, TFastDIB& to, int targetBpp) {
    Check(from.Bpp() == 24 || from.Bpp() == 32, "the colour pass reads 24 or 32-bit pictures");
    Check(targetBpp == 24 || targetBpp == 32, "the colour pass writes 24 or 32-bit pictures");
    Check(&from != &to, "the colour pass writes another picture");
    // The target is resized before a source pixel is read, which is why both may not be the same
    // object.
    to.SetSize(from.Width(), from.Height(), targetBpp);
    if (from.Bpp() == 32)
        return targetBpp == 32 ? AdjustPixels<4, 4>(pass, from, to) : AdjustPixels<4, 3>(pass, from, to);
    return targetBpp == 32 ? AdjustPixels<3, 4>(pass, from, to) : AdjustPixels<3, 3>(pass, from, to);
}
