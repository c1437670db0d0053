#include "PictureEffects.h"

#include "PictureElement.h"
#include "foundation/lib_MeasurementConvert.h"
#include "foundation/pictures/VelGBlur2.h"
#include "platform/Numbers.h"
#include "platform/Workers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Rows a stripe of the worker threads takes at least.
constexpr int kMinStripeRows = 16;

// num / den rounded to the nearest integer, halves to the even neighbour
// (num >= 0, den > 0).
inline uint32_t RoundDiv(uint64_t num, uint64_t den) {
    uint64_t q = num / den;
    const uint64_t twice = 2 * (num % den);
    if (twice > den || (twice == den && (q & 1)))
        ++q;
    return uint32_t(q);
}

// The relief pad the layers are built for: 25 mm (2.5 x 10 mm) in pixels.
int FullReliefPad(int ppi) {
    return Round(2.5 * MmToPixels(10, ppi));
}

// Where the picture sits in the target: right of and below its corner by the
// part of the blur that exceeds the shadow's length.
int PictureOffsetPixels(const TPictureElement& element, int ppi) {
    const TDropShadow& shadow = element.DropShadow();
    if (shadow.on && shadow.blur > shadow.length)
        return MmToPixels(shadow.blur, ppi) - MmToPixels(shadow.length, ppi);
    return 0;
}

} // namespace

int ShadowMarginPixels(const TPictureElement& element, int ppi) {
    const TDropShadow& shadow = element.DropShadow();
    if (!shadow.on)
        return 0;
    const int pl = MmToPixels(shadow.length, ppi);
    const int pb = MmToPixels(shadow.blur, ppi);
    return pl < pb ? 2 * pb : pl + pb;
}

void MakeFormMask(const TPictureElement& element, const TFastDIB& form, TSize pictureSize, TFastDIB& mask) {
    const int w = pictureSize.Width, h = pictureSize.Height;
    const int fw = form.Width(), fh = form.Height();
    TRect r(0, 0, w, h);
    if (!element.Form().stretched) {
        if (double(fw) / fh >= double(w) / h) {
            const int height = std::max(1, Round(fh / (double(fw) / w)));
            r = TRect::FromSize(0, (h - height) / 2, w, height);
        } else {
            const int width = std::max(1, Round(fw / (double(fh) / h)));
            r = TRect::FromSize((w - width) / 2, 0, width, h);
        }
    }
    // A shape a pixel larger than the picture (rounding) is clipped to it.
    r = r.Intersect(TRect(0, 0, w, h));
    if (mask.Width() != w || mask.Height() != h || mask.Bpp() != 8)
        mask.SetSize(w, h, 8);
    mask.Fill(255);
    if (r.IsEmpty() || form.IsEmpty())
        return;
    TFastDIB window = mask.Window(r);
    window.ResizeBilinear(form);
}

void AddTransparencyToMask(const TFastDIB& picture, TFastDIB& mask) {
    Check(picture.Bpp() == 32 && mask.Bpp() == 8 && picture.Size() == mask.Size(),
          "a 32-bit picture and an 8-bit mask of one size");
    Workers::forStripes(mask.Height(), kMinStripeRows, mask.Width(), [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            const uint8_t* p = picture.ScanLine(y) + 3;
            uint8_t* m = mask.ScanLine(y);
            for (int x = 0; x < mask.Width(); ++x, p += 4)
                m[x] |= *p;
        }
    });
}

void PadAndBlurMask(const TFastDIB& mask, TFastDIB& layer, int pad, double sigma) {
    layer.SetSize(mask.Width() + 2 * pad, mask.Height() + 2 * pad, 8);
    layer.Fill(255);
    layer.Draw(mask, pad, pad);
    if (sigma >= 1)
        GaussianBlur(layer, sigma);
}

void MakeReliefLayers(const TPictureElement& element, const TFastDIB& mask, int ppi, TReliefLayers& layers) {
    const int fullPad = FullReliefPad(ppi);
    const double sigma = (MmToPixels(element.Relief().blur, ppi) + 1) / 2.0;
    // The windows never leave the layer, whatever height a file asked for.
    const int k = std::clamp(MmToPixels(element.Relief().height, ppi), -fullPad, fullPad);
    // Beyond the mask the layer holds 255 out to its edge, and the blur repeats
    // edge pixels, so one pixel of 255 around the mask blurs exactly as the
    // full 25 mm do; the windows need |k| more.
    const int pad = std::min(fullPad, std::max(std::abs(k), 1));
    PadAndBlurMask(mask, layers.padded, pad, sigma);
    const int w = mask.Width(), h = mask.Height();
    layers.highlight = layers.padded.Window(TRect::FromSize(pad - k, pad - k, w, h));
    layers.shade = layers.padded.Window(TRect::FromSize(pad + k, pad + k, w, h));
}

void MakeShadowLayer(const TPictureElement& element, const TFastDIB& mask, TFastDIB& target, int ppi) {
    const TDropShadow& shadow = element.DropShadow();
    const int pl = MmToPixels(shadow.length, ppi);
    const int pb = MmToPixels(shadow.blur, ppi);
    const int d = shadow.blur < shadow.length ? pl : pb;
    TFastDIB layer(target.Width(), target.Height(), 8);
    layer.Fill(255);
    layer.Draw(mask, d, d);
    GaussianBlur(layer, pb / 2.0);

    const TColor rgb = ColorToRGB(shadow.color);
    const uint8_t blue = uint8_t(GetBValue(rgb)), green = uint8_t(GetGValue(rgb)), red = uint8_t(GetRValue(rgb));
    Workers::forStripes(target.Height(), kMinStripeRows, target.Width(), [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            const uint8_t* s = layer.ScanLine(y);
            uint8_t* t = target.ScanLine(y);
            for (int x = 0; x < target.Width(); ++x, t += 4) {
                t[0] = blue;
                t[1] = green;
                t[2] = red;
                t[3] = s[x];
            }
        }
    });
}

namespace {

// Reads the picture shifted by j pixels both ways as the relief asks: the rows
// run on into each other (past the right edge into the start of the row above,
// past the left edge into the end of the row below) and whatever lies beyond the
// first or last row reads black.
class TShiftedReader {
public:
    TShiftedReader(const TFastDIB& picture, int j) : m_picture(picture), m_j(j) {}

    // Starts row y; Next then gives the pixels of x = 0, 1, ... in turn.
    void StartRow(int y) {
        const int64_t w = m_picture.Width(), h = m_picture.Height();
        // Position counted from the start of the bottom row, rows running upwards.
        const int64_t linear = (h - 1 - (y + m_j)) * w + m_j;
        int64_t row = linear / w;
        int64_t column = linear % w;
        if (column < 0) {
            column += w;
            --row;
        }
        m_row = row;
        m_column = int(column);
        UpdateRowPointer();
    }

    // Blue, green, red of the next pixel (black outside the picture).
    const uint8_t* Next() {
        const uint8_t* pixel = m_rowPixels ? m_rowPixels + 4 * m_column : kBlack;
        if (++m_column == m_picture.Width()) {
            m_column = 0;
            ++m_row;
            UpdateRowPointer();
        }
        return pixel;
    }

private:
    void UpdateRowPointer() {
        const int h = m_picture.Height();
        m_rowPixels = m_row >= 0 && m_row < h ? m_picture.ScanLine(h - 1 - int(m_row)) : nullptr;
    }

    static constexpr uint8_t kBlack[4] = {0, 0, 0, 0};
    const TFastDIB& m_picture;
    int m_j;
    int64_t m_row = 0;
    int m_column = 0;
    const uint8_t* m_rowPixels = nullptr;
};

// The colour lit by the highlight and shaded by the shade, rounded.
inline uint8_t Relief(uint32_t c, uint32_t hi, uint32_t lo) {
    return uint8_t(RoundDiv((c * 255 + (255 - c) * hi) * (255 - lo), 255 * 255));
}

// One row of ComposePicture: row y of the picture through its mask (and relief)
// over the target's row, which starts at the picture's place.
void ComposeRow(const TFastDIB& picture, const TFastDIB& mask, const TReliefLayers* relief,
                TShiftedReader& shifted, int y, int w, uint8_t* row) {
    const uint8_t* m = mask.ScanLine(y);
    const uint8_t* p = picture.ScanLine(y);
    const uint8_t* hi = relief ? relief->highlight.ScanLine(y) : nullptr;
    const uint8_t* lo = relief ? relief->shade.ScanLine(y) : nullptr;
    uint8_t* t = row;
    if (relief)
        shifted.StartRow(y);
    for (int x = 0; x < w; ++x, p += 4, t += 4) {
        const uint32_t mx = m[x];
        const uint8_t* s = relief ? shifted.Next() : nullptr;
        if (mx == 255)
            continue; // hidden: the target stays as it is
        uint8_t c[3];
        if (relief) {
            for (int i = 0; i < 3; ++i)
                c[i] = Relief(s[i], hi[x], lo[x]);
        } else {
            c[0] = p[0];
            c[1] = p[1];
            c[2] = p[2];
        }
        if (mx == 0) {
            t[0] = c[0];
            t[1] = c[1];
            t[2] = c[2];
            t[3] = 0;
        } else {
            // The picture's pixel (opacity 255 - mx) over the target's
            // (opacity 255 - tt): straight colours weighted by what each
            // layer contributes, the result as opaque as both together.
            const uint32_t pictureAlpha = 255 - mx;
            const uint32_t behindAlpha = 255 - t[3];
            const uint64_t picturePart = uint64_t(pictureAlpha) * 255;
            const uint64_t behindPart = uint64_t(behindAlpha) * mx;
            const uint64_t total = picturePart + behindPart;
            for (int i = 0; i < 3; ++i)
                t[i] = uint8_t(RoundDiv(c[i] * picturePart + t[i] * behindPart, total));
            t[3] = uint8_t(RoundDiv(uint64_t(mx) * t[3], 255));
        }
    }
}

} // namespace

void ComposePicture(const TPictureElement& element, const TFastDIB& picture, const TFastDIB& mask, int ppi,
                    TFastDIB& target, const TReliefLayers* relief) {
    const int w = picture.Width(), h = picture.Height();
    const int o = PictureOffsetPixels(element, ppi);
    Check(picture.Bpp() == 32 && target.Bpp() == 32 && mask.Size() == picture.Size() && o >= 0 &&
              o + w <= target.Width() && o + h <= target.Height(),
          "the picture and its mask fit the target");
    if (relief)
        Check(relief->highlight.Size() == picture.Size() && relief->shade.Size() == picture.Size(),
              "relief windows of the picture's size");
    const int j = relief ? MmToPixels(element.Relief().height, ppi) / 2 : 0;

    // Each row of the target is composed from its own rows of the picture, the
    // mask and the relief: stripes of rows run on the worker threads.
    Workers::forStripes(h, kMinStripeRows, w, [&](int first, int last) {
        TShiftedReader shifted(picture, j);
        for (int y = first; y < last; ++y)
            ComposeRow(picture, mask, relief, shifted, y, w, target.PixelAt(o, y + o));
    });
}

void ApplyPictureEffects(const TPictureElement& element, bool hasTransparency, int ppi, TFastDIB& target,
                         const TFastDIB& picture, const TFastDIB* form) {
    const int w = picture.Width(), h = picture.Height();
    TFastDIB mask(w, h, 8); // every byte 0: all shown
    if (form)
        MakeFormMask(element, *form, picture.Size(), mask);
    if (hasTransparency)
        AddTransparencyToMask(picture, mask);

    TReliefLayers relief;
    if (element.Relief().on)
        MakeReliefLayers(element, mask, ppi, relief);

    const int s = ShadowMarginPixels(element, ppi);
    // Every pixel of the target is written below, so one of the right size is
    // used as it is (a view rendering again at one size reuses its memory).
    if (target.Width() != w + s || target.Height() != h + s || target.Bpp() != 32)
        target.SetSize(w + s, h + s, 32);
    if (element.DropShadow().on) {
        MakeShadowLayer(element, mask, target, ppi);
    } else {
        Workers::forStripes(target.Height(), kMinStripeRows, target.Width(), [&](int first, int last) {
            for (int y = first; y < last; ++y) {
                uint32_t* t = reinterpret_cast<uint32_t*>(target.ScanLine(y));
                std::fill(t, t + target.Width(), 0xFF000000u); // black, fully transparent
            }
        });
    }
    ComposePicture(element, picture, mask, ppi, target, element.Relief().on ? &relief : nullptr);
}
