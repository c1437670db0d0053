// The card's background picture: reading the picture file, and turning it into
// one recoloured tile (or the whole card when stretched) at a resolution.

#include "Card.h"

#include "ModelHooks.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_MeasurementConvert.h"
#include "foundation/pictures/HueShiftCache.h"
#include "foundation/pictures/PictureDecoding.h"
#include "foundation/pictures/lib_ColorLib.h"
#include "platform/Numbers.h"
#include "platform/codecs/FileBytes.h"
#include "resources/strings/CardStrings.h"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>

namespace {

// Side of the white picture that stands in for a background that cannot be shown.
constexpr int kReplacementSide = 16;

// A length as pixels at the resolution, at least 1. A length too long for
// any picture (damaged settings) raises, as a picture that cannot be made does.
int sidePixels(double mm, int ppi) {
    const double pixels = mm / 25.4 * ppi;
    if (!(pixels <= MaxPictureSide))
        throw EOutOfMemory(QStringLiteral("A background of %1 mm at %2 pixels per inch is too large").arg(mm).arg(ppi));
    return std::max(MmToPixels(mm, ppi), 1);
}

// The size the background picture is shown at: the card's when stretched,
// one tile's otherwise.
TSize shownSize(const TCard& card, int ppi) {
    const bool whole = card.BackgroundStretch();
    return {sidePixels(whole ? card.Width() : card.Tiling().width, ppi),
            sidePixels(whole ? card.Height() : card.Tiling().height, ppi)};
}

// The source at the size: copied when it already has it, else resampled. A
// target of that size and depth is written where it lies (it may be a
// window onto a larger picture).
void fitTo(const TFastDIB& source, TFastDIB& target, int width, int height) {
    if (target.Width() != width || target.Height() != height || target.Bpp() != 24)
        target.SetSize(width, height, 24);
    target.ResizeBilinear(source); // a plain copy at the same size
}

uint8_t toChannel(double x) {
    return uint8_t(std::clamp(Round(x * 255), 0, 255));
}

} // namespace

// ---- Picture files -------------------------------------------------------------------

void LoadBackgroundPictureFile(const QString& path, TFastDIB& dib, std::optional<TSize> needed) {
    const std::optional<TPictureKind> kind = PictureKindOf(path);
    if (!kind || !IsExistingFile(path))
        return;
    TFastDIB loaded = DecodePicture(ReadFileBytes(path), *kind, ReductionOfFile(path, needed));
    // Backgrounds are opaque: any transparency byte is dropped (a GIF's
    // transparent colour reads as white).
    loaded.ConvertTo(24);
    dib = std::move(loaded);
}

void GetPictureFileSize(const QString& path, int& width, int& height) {
    if (const std::optional<TSize> size = MeasurePictureFile(path)) {
        width = size->Width;
        height = size->Height;
    }
}

// ---- Rendering -------------------------------------------------------------------------

void TCard::RenderBackgroundPicture(TFastDIB& target, int ppi) const {
    const QString path = GetBackgroundPicturePath();
    if (!path.isEmpty() && IsExistingFile(path)) {
        try {
            // The picture is read at the size it is shown at.
            TFastDIB source(1, 1, 24);
            LoadBackgroundPictureFile(path, source, shownSize(*this, ppi));
            RenderBackground(source, target, ppi);
            return;
        } catch (const std::exception&) {
            // The white replacement below.
        }
    }
    target.SetSize(kReplacementSide, kReplacementSide, 24);
    target.FillColor(clWhite);
    ShowModelMessage(sBackgroundPictureError());
}

void TCard::RenderBackground(const TFastDIB& source, TFastDIB& target, int ppi) const {
    // A 24-bit picture is read where it lies; only another depth is converted.
    TFastDIB converted;
    const TFastDIB& source24 = source.Bpp() == 24 ? source : (converted = source.ConvertedTo(24));
    if (!ColorChangesPixels()) {
        ScaleBackground(source24, target, ppi);
        return;
    }
    // The colour pass is the costly part: it runs on the smaller picture.
    const TSize shown = shownSize(*this, ppi);
    const qint64 area = qint64(shown.Width) * shown.Height;
    TFastDIB between;
    if (area < qint64(source24.Width()) * source24.Height()) {
        ScaleBackground(source24, between, ppi);
        ColorBackground(between, target);
    } else {
        ColorBackground(source24, between);
        ScaleBackground(between, target, ppi);
    }
}

bool TCard::ColorChangesPixels() const {
    // Without lightness, brightness, colour or a hue turn every pixel comes
    // back as it was (the conversion there and back gives every 8-bit colour
    // exactly).
    const bool coloured = m_colorEnabled && (m_backgroundColorMode == 0 || m_backgroundColorMode == 1);
    return m_lightness != 0 || m_brightness != 0 || coloured || m_backgroundHue != 0;
}

void TCard::ScaleBackground(const TFastDIB& source, TFastDIB& target, int ppi) const {
    const TSize shown = shownSize(*this, ppi);
    if (m_backgroundStretch) {
        fitTo(source, target, shown.Width, shown.Height);
        return;
    }
    const int tileWidth = shown.Width;
    const int tileHeight = shown.Height;
    if (!m_tiling.fine) {
        fitTo(source, target, tileWidth, tileHeight);
        return;
    }
    // A seamless tile: the block with its mirror images right, below and
    // diagonally, so neighbouring tiles meet at mirror seams.
    const int width = 2 * tileWidth;
    const int height = 2 * tileHeight;
    TFastDIB block;
    fitTo(source, block, width / 2, height / 2);
    TFastDIB result(width, height, 24);
    result.Draw(block, 0, 0);
    TFastDIB mirrored = block.Clone();
    mirrored.MirrorHorizontal();
    result.Draw(mirrored, block.Width(), 0);
    mirrored.MirrorVertical();
    result.Draw(mirrored, block.Width(), block.Height());
    mirrored = block.Clone();
    mirrored.MirrorVertical();
    result.Draw(mirrored, 0, block.Height());
    target = std::move(result);
}

void TCard::ColorBackground(const TFastDIB& source, TFastDIB& target) const {
    TFastDIB converted;
    const TFastDIB& source24 = source.Bpp() == 24 ? source : (converted = source.ConvertedTo(24));
    // A target of the right size is written where it lies (each pixel is read
    // before it is written, so it may be the source itself).
    if (target.Width() != source24.Width() || target.Height() != source24.Height() || target.Bpp() != 24)
        target.SetSize(source24.Width(), source24.Height(), 24);

    // Lightness, then brightness, channel by channel.
    std::array<uint8_t, 256> channel;
    for (int c = 0; c < 256; ++c) {
        double x = c;
        if (m_lightness != 0)
            x = Round(AdjustBrightness(m_lightness, x / 255) * 255);
        if (m_brightness != 0)
            x = std::clamp(Round(x + double(m_brightness) * 255 / 100), 0, 255);
        channel[size_t(c)] = uint8_t(x);
    }

    double cardHue = 0, cardSaturation = 0, cardValue = 0;
    const TColor cardColor = ColorToRGB(m_color);
    RgbToHsv(GetRValue(cardColor) / 255.0, GetGValue(cardColor) / 255.0, GetBValue(cardColor) / 255.0, cardHue,
             cardSaturation, cardValue);
    const bool colourise = m_colorEnabled && m_backgroundColorMode == 0;
    const bool tint = m_colorEnabled && m_backgroundColorMode == 1;

    // Colourising and tinting keep only a pixel's value, its largest channel:
    // one result for each of the 256 values.
    std::array<std::array<uint8_t, 3>, 256> byValue{};
    if (colourise || tint) {
        for (int c = 0; c < 256; ++c) {
            const double t = c / 255.0;
            double v = t;
            double s = cardSaturation;
            if (colourise) {
                v = std::min(t * cardValue, 1.0);
            } else {
                v = std::min(t < 0.191 ? t / 0.191 : 1.0, 1.0);
                s = cardSaturation == 0 ? 0 : t < 0.185 ? 1 : std::max(0.0, 1 - (t - 0.185) / 0.815);
            }
            double r = 0, g = 0, b = 0;
            HsvToRgb(cardHue, s, v, r, g, b);
            byValue[size_t(c)] = {toChannel(b), toChannel(g), toChannel(r)};
        }
    }
    // Turning the hue; without a turn the colours come back as they are (the
    // conversion there and back gives every 8-bit colour exactly).
    const bool turn = !colourise && !tint && m_backgroundHue != 0;
    std::optional<THueShiftCache> turned;
    if (turn)
        turned.emplace(m_backgroundHue);

    for (int y = 0; y < source24.Height(); ++y) {
        const uint8_t* in = source24.ScanLine(y);
        uint8_t* out = target.ScanLine(y);
        for (int x = 0; x < source24.Width(); ++x, in += 3, out += 3) {
            const uint8_t b = channel[in[0]];
            const uint8_t g = channel[in[1]];
            const uint8_t r = channel[in[2]];
            if (colourise || tint) {
                const auto& bgr = byValue[std::max({r, g, b})];
                std::copy(bgr.begin(), bgr.end(), out);
            } else if (turn) {
                const auto bgr = turned->Shifted(r, g, b);
                std::copy(bgr.begin(), bgr.end(), out);
            } else {
                out[0] = b;
                out[1] = g;
                out[2] = r;
            }
        }
    }
}
