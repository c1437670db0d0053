#include "PictureRendering.h"

#include "PictureEffects.h"
#include "PictureElement.h"
#include "PictureLoading.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_MeasurementConvert.h"
#include "foundation/pictures/HueShiftCache.h"
#include "foundation/pictures/lib_ColorLib.h"
#include "model/ModelHooks.h"
#include "platform/Numbers.h"
#include "platform/Workers.h"
#include "resources/strings/PictureStrings.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

int RenderPixels(double mm, int ppi) {
    const double pixels = mm / 25.4 * ppi;
    if (!std::isfinite(pixels) || std::fabs(pixels) > kMaxRenderSide)
        throw EOutOfMemory(QStringLiteral("A picture of %1 mm at %2 pixels per inch is too large").arg(mm).arg(ppi));
    return MmToPixels(mm, ppi);
}

void GetPictureTargetSize(const TPictureElement& element, int ppi, int& width, int& height) {
    const int s = ShadowMarginPixels(element, ppi);
    width = std::max(1, RenderPixels(element.Width(), ppi) - s);
    height = std::max(1, RenderPixels(element.Height(), ppi) - s);
}

// ---- Scaling -------------------------------------------------------------------

namespace {

// One tile of a textured picture at the resolution, at least 1 x 1.
TSize TileSizePixels(const TPictureElement& element, int ppi) {
    return {std::max(1, RenderPixels(element.Tiling().width, ppi)),
            std::max(1, RenderPixels(element.Tiling().height, ppi))};
}

} // namespace

void TilePicture(const TPictureElement& element, const TFastDIB& source, TFastDIB& target, int ppi) {
    const auto [tw, th] = TileSizePixels(element, ppi);
    TFastDIB tile(tw, th, source.Bpp());
    tile.ResizeBilinear(source); // a plain copy at the same size
    if (!element.Tiling().fine) {
        target.Tile(tile);
        return;
    }
    // The mirrored 2 x 2 block, only as far as the target reaches into it.
    TFastDIB unit(std::min(2 * tw, target.Width()), std::min(2 * th, target.Height()), source.Bpp());
    unit.Draw(tile, 0, 0);
    if (unit.Width() > tw) {
        TFastDIB mirrored = tile.Clone();
        mirrored.MirrorHorizontal();
        unit.Draw(mirrored, tw, 0);
        if (unit.Height() > th) {
            mirrored.MirrorVertical();
            unit.Draw(mirrored, tw, th);
        }
    }
    if (unit.Height() > th) {
        tile.MirrorVertical();
        unit.Draw(tile, 0, th);
    }
    target.Tile(unit);
}

namespace {

// True when stretching the source over the picture area would copy it unchanged.
bool IsPlainCopy(const TPictureElement& element, const TFastDIB& source, int ppi) {
    if (element.Texture())
        return false;
    int w = 0, h = 0;
    GetPictureTargetSize(element, ppi, w, h);
    return w == source.Width() && h == source.Height();
}

} // namespace

void ScalePicture(const TPictureElement& element, const TFastDIB& source, TFastDIB& target, int ppi) {
    int w = 0, h = 0;
    GetPictureTargetSize(element, ppi, w, h);
    target.SetSize(w, h, source.Bpp());
    if (element.Texture())
        TilePicture(element, source, target, ppi);
    else
        target.ResizeBilinear(source); // a plain copy at the same size
}

// ---- Colour pass ---------------------------------------------------------------

namespace {

inline uint8_t ToChannel(double x) {
    return uint8_t(std::clamp(Round(255 * x), 0, 255));
}

// Blue, green, red bytes of an HSV colour.
std::array<uint8_t, 3> HsvBytes(double h, double s, double v) {
    double r = 0, g = 0, b = 0;
    HsvToRgb(h, s, v, r, g, b);
    return {ToChannel(b), ToChannel(g), ToChannel(r)};
}

// The colour of a fill or tone pass for every value (the largest channel): in
// those modes hue and saturation come from the fill colour, so the value alone
// decides the result.
std::array<std::array<uint8_t, 3>, 256> ValueTable(uint8_t mode, double hf, double sf, double vf) {
    std::array<std::array<uint8_t, 3>, 256> table{};
    for (int i = 0; i < 256; ++i) {
        const double v = i / 255.0;
        if (mode == 1) {
            table[i] = HsvBytes(hf, sf, std::min(1.0, v * vf));
        } else {
            const double value = std::min(1.0, v < 0.191 ? v / 0.191 : 1.0);
            double saturation = 0;
            if (sf != 0)
                saturation = v < 0.185 ? 1.0 : std::max(0.0, 1 - (v - 0.185) / 0.815);
            table[i] = HsvBytes(hf, saturation, value);
        }
    }
    return table;
}

} // namespace

namespace {

// Rows a stripe of the worker threads takes at least.
constexpr int kMinStripeRows = 16;

// The per-pixel loop of the colour pass over a source of N bytes a pixel (3:
// opaque, 4: with transparency).
template <int N>
bool ColorPixels(const TPictureElement& element, const TFastDIB& source, TFastDIB& target) {
    // Lightness, then brightness, channel by channel.
    std::array<uint8_t, 256> channel{};
    for (int c = 0; c < 256; ++c) {
        int v = c;
        if (element.ColorPass().lightness != 0)
            v = std::clamp(Round(255 * AdjustBrightness(element.ColorPass().lightness, v / 255.0)), 0, 255);
        if (element.ColorPass().brightness != 0)
            v = std::clamp(Round(v + element.ColorPass().brightness * 255 / 100.0), 0, 255);
        channel[c] = uint8_t(v);
    }

    const TColor fill = ColorToRGB(element.ColorPass().color);
    double hf = 0, sf = 0, vf = 0;
    RgbToHsv(GetRValue(fill) / 255.0, GetGValue(fill) / 255.0, GetBValue(fill) / 255.0, hf, sf, vf);
    const uint8_t mode = element.ColorPass().mode;
    const bool byValue = mode == 1 || mode == 2;
    const auto valueTable = byValue ? ValueTable(mode, hf, sf, vf) : std::array<std::array<uint8_t, 3>, 256>{};
    // Converting to HSV and back gives every 8-bit colour back unchanged, so
    // without a hue shift the colours stay as they are.
    const int hue = element.ColorPass().hue;

    const TColor hidden = ColorToRGB(element.ColorRemoval().color);
    const bool hide = element.ColorRemoval().on;
    const int fuzz = element.ColorRemoval().fuzziness;
    const int hideRed = GetRValue(hidden), hideGreen = GetGValue(hidden), hideBlue = GetBValue(hidden);

    // Pixels are independent: stripes of rows run on the worker threads, each
    // with its own memory of shifted colours (which only saves work).
    std::atomic<bool> anyTransparency{false};
    Workers::forStripes(source.Height(), kMinStripeRows, source.Width(), [&](int first, int last) {
        THueShiftCache shifted(hue);
        bool hasTransparency = false;
        for (int y = first; y < last; ++y) {
            const uint8_t* s = source.ScanLine(y);
            uint8_t* t = target.ScanLine(y);
            for (int x = 0; x < source.Width(); ++x, s += N, t += 4) {
                const uint8_t b = channel[s[0]], g = channel[s[1]], r = channel[s[2]];
                if (byValue) {
                    const auto& c = valueTable[std::max({r, g, b})];
                    t[0] = c[0];
                    t[1] = c[1];
                    t[2] = c[2];
                } else if (hue != 0) {
                    const auto c = shifted.Shifted(r, g, b);
                    t[0] = c[0];
                    t[1] = c[1];
                    t[2] = c[2];
                } else {
                    t[0] = b;
                    t[1] = g;
                    t[2] = r;
                }
                uint8_t transparency = N == 4 ? s[N - 1] : 0;
                if (hide && std::abs(t[2] - hideRed) <= fuzz && std::abs(t[1] - hideGreen) <= fuzz &&
                    std::abs(t[0] - hideBlue) <= fuzz)
                    transparency = 255;
                t[3] = transparency;
                hasTransparency |= transparency != 0;
            }
        }
        if (hasTransparency)
            anyTransparency.store(true, std::memory_order_relaxed);
    });
    return anyTransparency.load();
}

} // namespace

void ColorPicture(const TPictureElement& element, const TFastDIB& source, TFastDIB& target, bool& hasTransparency) {
    Check(source.Bpp() == 32 || source.Bpp() == 24, "the colour pass works on 24 or 32-bit pictures");
    target.SetSize(source.Width(), source.Height(), 32);
    hasTransparency = source.Bpp() == 32 ? ColorPixels<4>(element, source, target)
                                         : ColorPixels<3>(element, source, target);
}

// ---- The pipeline --------------------------------------------------------------

void BuildPictureBitmap(const TPictureElement& element, const TFastDIB& picture, const TFastDIB* form, int ppi,
                        TFastDIB& target) {
    int64_t area = 0;
    if (element.Texture())
        area = int64_t(RenderPixels(element.Tiling().width, ppi)) * RenderPixels(element.Tiling().height, ppi);
    else
        area = int64_t(RenderPixels(element.Width(), ppi)) * RenderPixels(element.Height(), ppi);
    const bool plainCopy = IsPlainCopy(element, picture, ppi);

    TFastDIB a, b;
    bool hasTransparency = false;
    if (area < int64_t(picture.Width()) * picture.Height()) {
        const TFastDIB* scaled = &picture;
        if (!plainCopy) {
            ScalePicture(element, picture, a, ppi);
            scaled = &a;
        }
        ColorPicture(element, *scaled, b, hasTransparency);
    } else {
        ColorPicture(element, picture, a, hasTransparency);
        if (plainCopy)
            b = std::move(a);
        else
            ScalePicture(element, a, b, ppi);
    }

    if (hasTransparency || form || element.DropShadow().on || element.Relief().on)
        ApplyPictureEffects(element, hasTransparency, ppi, target, b, form);
    else
        target = std::move(b);
}

// ---- The element's rendering ---------------------------------------------------

namespace {

// The stand-in for a picture that cannot be shown: opaque black over the whole element.
void MakeBlackRectangle(const TPictureElement& element, TFastDIB& target, int ppi) {
    try {
        target.SetSize(std::max(1, RenderPixels(element.Width(), ppi)), std::max(1, RenderPixels(element.Height(), ppi)),
                       32);
    } catch (const std::exception&) {
        target.SetSize(1, 1, 32);
    }
}

} // namespace

TPictureElement::TFormOutcome TPictureElement::RenderBitmap(TFastDIB& target, int ppi) const {
    try {
        const QString path = GetOriginalPicturePath();
        if (path.isEmpty() || !IsExistingFile(path))
            throw EFOpenError(QStringLiteral("The picture file is missing"));
        const QString formPath = m_form.formed ? GetFormPicturePath() : QString();
        const bool withForm = !formPath.isEmpty() && IsExistingFile(formPath);
        // The picture is decoded at the size it is shown at: over the picture
        // area, or one tile of it. The form always covers the picture area.
        TSize area;
        GetPictureTargetSize(*this, ppi, area.Width, area.Height);
        const TSize shown = m_texture ? TileSizePixels(*this, ppi) : area;
        // The picture and its form are decoded side by side where the area
        // is large enough to pay for waking a worker; a small element decodes
        // both on the calling thread. A form that cannot be had is left out
        // of this rendering only; the element keeps its settings.
        std::shared_ptr<const TFastDIB> picture, form;
        const auto decode = [&](int index) {
            if (index == 0) {
                picture = PictureForRendering(path, shown);
                return;
            }
            try {
                form = FormForRendering(formPath, area);
            } catch (const std::exception&) {
            }
        };
        const int decodes = withForm ? 2 : 1;
        if (int64_t(area.Width) * area.Height >= Workers::kMinStripePixels) {
            Workers::forEach(decodes, decode);
        } else {
            for (int index = 0; index < decodes; ++index)
                decode(index);
        }
        if (!m_form.formed) {
            BuildPictureBitmap(*this, *picture, nullptr, ppi, target);
            return TFormOutcome::AsSet;
        }
        if (form) {
            try {
                BuildPictureBitmap(*this, *picture, form.get(), ppi, target);
                return TFormOutcome::AsSet;
            } catch (const std::exception&) {
            }
        }
        BuildPictureBitmap(*this, *picture, nullptr, ppi, target);
        return TFormOutcome::LeftOut;
    } catch (const std::exception&) {
        MakeBlackRectangle(*this, target, ppi);
        ShowModelMessage(sPictureFileError());
        return TFormOutcome::AsSet;
    }
}
