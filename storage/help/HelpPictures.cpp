/*
 * Calculates how a help picture or button looks: its source is fitted to the element's box,
 * recoloured, and composed with form, relief and shadow over what lies behind it, then text and
 * glass go on top. CalculatePicture and CalculateButtonPictures bring the settings into range,
 * bundle them with the element's place in a TJob and hand that to Calculate, which runs the steps
 * in order. HelpPictureLayout gives the sizes the steps share. Throughout, a mask value of 0 shows
 * the picture and 255 hides it. Coloured pictures are 32-bit, results 24-bit.
 */
#include "HelpPictures.h"

#include "HelpColorPass.h"
#include "HelpTextOverPicture.h"

#include "foundation/pictures/VelFastTrans.h"
#include "foundation/pictures/VelGBlur2.h"
#include "model/pictures/PictureEffects.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cstring>

namespace {

// ---- Safe values ------------------------------------------------------------------

int ClampSide(int64_t side) {
    // The lower limit of 1 keeps later sizes and divisions valid. Callers subtract in 64 bits, so
    // an extreme frame is clamped rather than wrapped.
    return int(std::clamp<int64_t>(side, 1, kMaxHelpPictureSide));
}

// The settings as the calculation uses them, every size brought into range.
TLPictureSettings SafeSettings(const TLPictureSettings& settings) {
    // Works on a copy, so the element keeps the values it stores. Applying it twice changes
    // nothing, which lets HelpPictureLayout call it again on settings already clamped.
    TLPictureSettings safe = settings;
    safe.TileWidth = ClampSide(settings.TileWidth);
    safe.TileHeight = ClampSide(settings.TileHeight);
    safe.ShadowLength = std::clamp(settings.ShadowLength, 0, kMaxHelpShadow);
    safe.ShadowBlur = std::clamp(settings.ShadowBlur, 0, kMaxHelpShadow);
    safe.BumpHeight = std::clamp(settings.BumpHeight, -kHelpBumpBorder, kHelpBumpBorder);
    safe.BumpBlur = std::clamp(settings.BumpBlur, 0, kMaxHelpShadow);
    return safe;
}

// One calculation: the element's place, its settings (made safe), and where it
// lies. A button's second picture is calculated in the button's place.
struct TJob {
    // Frame and Settings are references, so what they refer to must outlive the calculation; the
    // callers keep their adjusted settings in locals for that.
    const TLFrame& Frame;
    const TLPictureSettings& Settings;
    TLPage* Page;
    TLImage* Parent;
};

// ---- Rounded blends ---------------------------------------------------------------

// n / 255 and n / 65025 rounded to the nearest integer (no halves can occur,
// the divisors being odd).
inline uint8_t Div255(uint32_t n) {
    // Adding half the divisor before dividing rounds: 382 / 255 is 1.498 and gives 1, while 383
    // gives 2.
    return uint8_t((n + 127) / 255);
}
inline uint8_t Div65025(uint32_t n) {
    return uint8_t((n + 32512) / 65025);
}

// ---- Fitting ----------------------------------------------------------------------

void TileHelpPicture(const TLPictureSettings& s, const TFastDIB& from, TFastDIB& to) {
    // The source is first scaled to one tile. With JoinlessTexture the repeated block is twice as
    // wide and high, holding the tile and its mirror images.
    TFastDIB tile = ResizedPicture(from, s.TileWidth, s.TileHeight);
    if (s.JoinlessTexture)
        tile = MakeSeamlessTile(tile);
    to.Tile(tile);
}

void FitPictureToContent(const TJob& job, TSize content, const TFastDIB& from, TFastDIB& to) {
    // The target takes the depth of the picture it is filled from, so this works before the colour
    // pass as well as after it.
    to.SetSize(content.Width, content.Height, from.Bpp());
    if (job.Settings.Textured)
        TileHelpPicture(job.Settings, from, to);
    else
        to.ResizeBilinear(from);
}

// ---- The colour pass ------------------------------------------------------------------

THelpColorPass PictureColorPass(const TJob& job) {
    const TLPictureSettings& s = job.Settings;
    THelpColorPass pass;
    pass.Lightness = s.Lightness;
    pass.Brightness = s.Brightness;
    // FillMode 1 multiplies and 2 tints; any other stored value means no fill.
    pass.Fill = s.FillMode == 1 ? THelpFill::Multiply : s.FillMode == 2 ? THelpFill::Tint : THelpFill::None;
    pass.FillColor = s.FillColor;
    // The hue comes from the frame and not from the settings, so a button's second picture needs
    // its own hue copied into the frame it is calculated with.
    pass.HueShift = job.Frame.Hue;
    pass.HasTransparentColor = s.HasTransparentColor;
    pass.TransparentColor = s.TransparentColor;
    pass.Tolerance = s.Tolerance;
    return pass;
}

// ---- Form and relief ------------------------------------------------------------------

void ApplyForm(const TLPictureSettings& s, const TFastDIB& form, TFastDIB& mask) {
    const int w = mask.Width(), h = mask.Height();
    TRect r(0, 0, w, h);
    // An unstretched form keeps its proportions and is centred. A 200 x 100 form in a 100 x 100
    // mask becomes 100 x 50 starting at row 25; a 50 x 100 form becomes 50 wide starting at column
    // 25.
    if (!s.FormStretched && !form.IsEmpty()) {
        const double fw = form.Width(), fh = form.Height();
        if (fw / fh >= double(w) / h) {
            const int height = std::max(1, Round(fh / (fw / w)));
            r = TRect::FromSize(0, (h - height) / 2, w, height);
        } else {
            const int width = std::max(1, Round(fw / (fh / h)));
            r = TRect::FromSize((w - width) / 2, 0, width, h);
        }
    }
    mask.Fill(255); // nothing shows outside the form
    r = r.Intersect(TRect(0, 0, w, h));
    // With an empty form the mask stays at 255 everywhere, so the whole picture is hidden and only
    // the background shows.
    if (r.IsEmpty() || form.IsEmpty())
        return;
    // An empty grey picture means that the form can be used directly. An 8-bit form without a grey
    // palette has to be converted, as its bytes are not brightness values.
    const TFastDIB grey = form.Bpp() == 8 && form.HasGreyPalette() ? TFastDIB() : form.ConvertedTo(24).ToGreyscale();
    // The window shares the mask's pixels, so resizing into it writes the form straight into the
    // mask.
    TFastDIB window = mask.Window(r);
    window.ResizeBilinear(grey.IsEmpty() ? form : grey);
}

// The relief: the mask bordered with 255 and blurred; the light map shows it
// up and left of each pixel, the dark map down and right. The border only
// needs to be as wide as the maps reach: beyond it the blur, repeating edge
// pixels, sees the same 255 the full border holds.
struct TBumpMaps {
    TFastDIB Bordered;
    TFastDIB Light;
    TFastDIB Dark;
};

void MakeBumpMaps(const TLPictureSettings& s, const TFastDIB& mask, TBumpMaps& maps) {
    const int k = s.BumpHeight; // within the border
    // The border must cover the relief's shift in both directions, and is at least 1 so that the
    // blur sees 255 around the mask. With BumpHeight 3 the bordered mask is 6 pixels wider; the
    // light map starts at column 0 and the dark map at column 6, where it still just fits. A
    // negative height swaps the two sides.
    const int border = std::min(kHelpBumpBorder, std::max(std::abs(k), 1));
    PadAndBlurMask(mask, maps.Bordered, border, (s.BumpBlur + 1) / 2.0);
    maps.Light = maps.Bordered.Window(TRect::FromSize(border - k, border - k, mask.Width(), mask.Height()));
    maps.Dark = maps.Bordered.Window(TRect::FromSize(border + k, border + k, mask.Width(), mask.Height()));
}

// ---- Background -----------------------------------------------------------------------

// The tile repeated over the target as if the tile's grid started (x0, y0)
// pixels before the target's corner.
void TileFrom(TFastDIB& target, const TFastDIB& tile, int64_t x0, int64_t y0) {
    const int tw = tile.Width(), th = tile.Height();
    const int n = target.BytesPerPixel();
    // The second modulo brings negative offsets into the tile: with x0 = -3 and a width of 10, -3
    // becomes 7, so 3 pixels are copied before the tile starts again.
    const int startX = int(((x0 % tw) + tw) % tw);
    for (int y = 0; y < target.Height(); ++y) {
        const int ty = int((((y0 + y) % th) + th) % th);
        const uint8_t* from = tile.ScanLine(ty);
        uint8_t* row = target.ScanLine(y);
        int x = 0, tx = startX;
        while (x < target.Width()) {
            const int run = std::min(tw - tx, target.Width() - x);
            // Whole runs are copied as bytes, so tile and target must have the same depth;
            // GetPictureBackground converts the background to 24 bits for this.
            std::memcpy(row + size_t(x) * n, from + size_t(tx) * n, size_t(run) * n);
            x += run;
            tx = 0;
        }
    }
}

// An element without a page, or on a page that does not fill its background, gets white.
TColor PageBackgroundColor(const TLPage* page) {
    return page && page->FillBackground ? page->Color : clWhite;
}

// Fills the result with what the page shows behind the element. The background is the parent's
// picture when there is a parent, otherwise the wallpaper tile. The result must already have its
// final size and 24 bits.
void GetPictureBackground(const TJob& job, const TFastDIB& background, TFastDIB& result) {
    const TLFrame& f = job.Frame;
    const TFastDIB bg24 = background.Bpp() == 24 || background.IsEmpty() ? TFastDIB() : background.ConvertedTo(24);
    const TFastDIB& behind = bg24.IsEmpty() ? background : bg24;
    if (job.Parent) {
        // The part of the parent's picture under this one; what lies beyond
        // the parent's picture shows the page's colour.
        const TLFrame& p = job.Parent->Frame();
        // Turns the element's position into a position in the parent's picture, which begins
        // inside the parent's own insets. With Left 10, an inset of 2 and a parent inset of 5,
        // copying starts at column 7.
        const int64_t x = int64_t(f.Left) + f.LeftInset() - p.LeftInset();
        const int64_t y = int64_t(f.Top) + f.TopInset() - p.TopInset();
        result.FillColor(PageBackgroundColor(job.Page));
        // Far offsets stop here, before the cast to int; the page colour filled in above then
        // stays.
        if (behind.IsEmpty() || std::abs(x) > kMaxHelpPictureSide || std::abs(y) > kMaxHelpPictureSide)
            return;
        // When the element begins before the parent's picture, the piece is drawn further in: at x
        // = -4 the first 4 columns keep the page colour.
        result.Draw(behind.Copy(TRect::FromSize(int(x), int(y), result.Width(), result.Height())),
                    int(std::max<int64_t>(0, -x)), int(std::max<int64_t>(0, -y)));
        return;
    }
    if (job.Page && job.Page->ShowWallpaper && !behind.IsEmpty()) {
        // The wallpaper exactly as the page shows it behind the element.
        TileFrom(result, behind, int64_t(f.Left) + f.LeftInset(), int64_t(f.Top) + f.TopInset());
        return;
    }
    result.FillColor(PageBackgroundColor(job.Page));
}

// ---- Composition ----------------------------------------------------------------------

bool IsFullyHidden(const TFastDIB& mask) {
    // Stops at the first pixel that is not 255, so the full scan is paid only by a picture that is
    // hidden or nearly so.
    for (int y = 0; y < mask.Height(); ++y) {
        const uint8_t* m = mask.ScanLine(y);
        for (int x = 0; x < mask.Width(); ++x)
            if (m[x] != 255)
                return false;
    }
    return true;
}

// The shadow: the mask moved by the larger of length and blur, blurred by half
// the blur, darkening the result towards the shadow colour.
TFastDIB ShadowMask(const TLPictureSettings& s, const TFastDIB& mask, TSize composed) {
    TFastDIB shadow(composed.Width, composed.Height, 8);
    shadow.Fill(255);
    // The mask is placed m pixels in to leave room for the blur on the upper left, while the
    // picture lies at PictureOffset. With length 4 and blur 6 the mask starts at 6 and the picture
    // at 2, so the shadow is still displaced by 4.
    const int m = std::max(s.ShadowLength, s.ShadowBlur);
    shadow.Draw(mask, m, m);
    GaussianBlur(shadow, s.ShadowBlur / 2.0);
    return shadow;
}

// One pass over the result: the shadow's colour through its mask, then the
// picture (lit and shaded by the relief) through its mask at its offset.
void BlendShadowAndPicture(const TLPictureSettings& s, const TFastDIB& picture, const TFastDIB& mask,
                           const TFastDIB* shadow, const TBumpMaps* bump, int offset, TFastDIB& result) {
    // The shadow has to be laid first, as partly transparent picture pixels blend with whatever
    // the result already holds.
    if (shadow)
        BlendColorThroughMask(result, shadow->ConvertedTo(24), s.ShadowColor);
    const int pw = picture.Width(), ph = picture.Height();
    const int shift = s.BumpHeight / 2; // the relief reads the picture up and left of each pixel
    static constexpr uint8_t kBlack[4] = {0, 0, 0, 0};

    for (int y = 0; y < result.Height(); ++y) {
        uint8_t* r = result.ScanLine(y);
        // Rows and columns of the result are mapped back into the picture by its offset; pixels
        // outside it keep the background and shadow.
        const int py = y - offset;
        if (py < 0 || py >= ph)
            continue;
        const uint8_t* m = mask.ScanLine(py);
        const uint8_t* p = picture.ScanLine(py);
        const uint8_t* light = bump ? bump->Light.ScanLine(py) : nullptr;
        const uint8_t* dark = bump ? bump->Dark.ScanLine(py) : nullptr;
        const int sy = py + shift;
        // A relief sample outside the picture reads as black, so no row or column beyond its edges
        // is touched.
        const uint8_t* shifted = bump && sy >= 0 && sy < ph ? picture.ScanLine(sy) : nullptr;
        const int x0 = std::max(0, -offset), x1 = std::min(pw, result.Width() - offset);
        for (int px = x0; px < x1; ++px) {
            const uint32_t t = m[px];
            if (t == 255)
                continue;
            uint8_t* out = r + 3 * (px + offset);
            uint8_t channels[3] = {p[4 * px], p[4 * px + 1], p[4 * px + 2]};
            if (bump) {
                const int sx = px + shift;
                const uint8_t* q = shifted && sx >= 0 && sx < pw ? shifted + 4 * sx : kBlack;
                const uint32_t l = light[px], d = dark[px];
                // The light map lifts the channel towards 255, then the dark map scales it towards
                // 0. A channel of 100 becomes 131 with light 51 and dark 0, and 80 with light 0
                // and dark 51. The largest product, 255 cubed, fits 32 bits.
                for (int c = 0; c < 3; ++c)
                    channels[c] = Div65025((l * (255 - q[c]) + 255 * q[c]) * (255 - d));
            }
            // The mask weights the background and its complement the picture: at t = 51, a channel
            // of 200 over 100 gives 180.
            for (int c = 0; c < 3; ++c)
                out[c] = Div255((255 - t) * channels[c] + t * out[c]);
        }
    }
}

void ComposeHelpPicture(const TJob& job, const THelpPictureLayout& layout, bool hasTransparency,
                        const TFastDIB& background, TFastDIB& result, const TFastDIB& picture, const TFastDIB& form) {
    const TLPictureSettings& s = job.Settings;
    TFastDIB mask(picture.Width(), picture.Height(), 8);
    if (s.Formed)
        ApplyForm(s, form, mask);
    if (hasTransparency)
        AddTransparencyToMask(picture, mask);
    // Checked once the form and the transparent pixels are both in the mask, as together they may
    // hide what neither hides alone.
    const bool hidden = IsFullyHidden(mask);

    TBumpMaps bump;
    if (s.Bump && !hidden)
        MakeBumpMaps(s, mask, bump);

    result.SetSize(layout.Composed.Width, layout.Composed.Height, 24);
    // The background is needed only where it can show through. With a relief alone the picture
    // covers the whole result at offset 0, so fetching it would be wasted work.
    if (hasTransparency || s.Shadow || s.Formed)
        GetPictureBackground(job, background, result);
    // A picture with nothing visible casts no shadow either, and the result is the plain
    // background.
    if (hidden)
        return;
    const TFastDIB shadow = s.Shadow ? ShadowMask(s, mask, layout.Composed) : TFastDIB();
    BlendShadowAndPicture(s, picture, mask, s.Shadow ? &shadow : nullptr, s.Bump ? &bump : nullptr,
                          layout.PictureOffset, result);
}

void LayGlass(const TFastDIB& glass, TFastDIB& result) {
    if (glass.IsEmpty())
        return;
    const TFastDIB glass32 = glass.Bpp() == 32 ? TFastDIB() : glass.ConvertedTo(32);
    const TFastDIB& g = glass32.IsEmpty() ? glass : glass32;
    // Glass of the right size is blended directly; any other size is stretched over the whole
    // result, shadow margin included.
    if (g.Size() == result.Size()) {
        BlendDibOverDib(result, result, g);
        return;
    }
    BlendDibOverDib(result, result, ResizedPicture(g, result.Width(), result.Height()));
}

void Calculate(const TJob& job, const TFastDIB& background, const TFastDIB& source, TFastDIB& result,
               const TFastDIB* glass, const TFastDIB& form) {
    const TLPictureSettings& s = job.Settings;
    const THelpPictureLayout layout = HelpPictureLayout(job.Frame, s);
    // Only 8-bit sources are converted up front. The pointer below then selects the source, its
    // conversion or a grey pixel, all of which live until the function ends.
    const TFastDIB source32 = source.IsEmpty() || (source.Bpp() != 8) ? TFastDIB() : source.ConvertedTo(32);
    const TFastDIB* from = &source;
    TFastDIB grey;
    if (source.IsEmpty()) {
        grey.SetSize(1, 1, 32);
        grey.FillColor(0x808080);
        from = &grey;
    } else if (source.Bpp() == 8) {
        from = &source32;
    }

    // The colour pass runs on the smaller of the source and the fitted picture.
    const int64_t area = s.Textured ? int64_t(s.TileWidth) * s.TileHeight
                                    : int64_t(std::max(1, job.Frame.Width)) * std::max(1, job.Frame.Height);
    const THelpColorPass pass = PictureColorPass(job);
    TFastDIB fitted, colored;
    bool hasTransparency = false;
    // A 4000 x 3000 source in a 400 x 300 box is shrunk first, so the colour pass handles 120000
    // pixels instead of 12 million. A small source is recoloured before it is enlarged.
    if (area < int64_t(from->Width()) * from->Height()) {
        FitPictureToContent(job, layout.Content, *from, fitted);
        hasTransparency = AdjustHelpColors(pass, fitted, colored, 32);
    } else {
        TFastDIB adjusted;
        hasTransparency = AdjustHelpColors(pass, *from, adjusted, 32);
        FitPictureToContent(job, layout.Content, adjusted, colored);
    }

    // Without transparency, form, shadow or relief nothing needs a mask, and the fitted picture is
    // the result once its depth is reduced.
    if (hasTransparency || s.Formed || s.Shadow || s.Bump)
        ComposeHelpPicture(job, layout, hasTransparency, background, result, colored, form);
    else
        result = colored.ConvertedTo(24);

    // Text goes on after composition and before the glass, so the form does not cut it and the
    // glass lies over it.
    if (s.TextVisible && !s.TextLines.join(QString()).isEmpty())
        DrawTextOverPicture(s, result);
    if (s.ShowGlass && glass)
        LayGlass(*glass, result);
}

} // namespace

// Builds a block of twice the size whose neighbouring edges hold equal pixels. A row 1 2 3 becomes
// 1 2 3 3 2 1, so repeating the block puts 1 beside 1.
TFastDIB MakeSeamlessTile(const TFastDIB& tile) {
    const int w = tile.Width(), h = tile.Height();
    TFastDIB block(2 * w, 2 * h, tile.Bpp());
    block.Draw(tile, 0, 0);
    TFastDIB mirrored = tile.Clone();
    mirrored.MirrorHorizontal();
    block.Draw(mirrored, w, 0);
    // Each mirroring builds on the one before: this one gives the tile turned both ways for the
    // lower right, and the next undoes the horizontal part for the lower left. Reordering the
    // steps would put the wrong image in a corner.
    mirrored.MirrorVertical();
    block.Draw(mirrored, w, h);
    mirrored.MirrorHorizontal();
    block.Draw(mirrored, 0, h);
    return block;
}

TFastDIB ResizedPicture(const TFastDIB& from, int w, int h) {
    TFastDIB to(w, h, from.Bpp());
    to.ResizeBilinear(from);
    return to;
}

// Splits the element's box into content and shadow room. Without insets, a 100 x 80 frame with
// shadow length 4 and blur 6 has an extent of 12, a content of 88 x 68 and a picture offset of 2.
// ComposeHelpPicture relies on these sizes agreeing with where ShadowMask puts the mask.
THelpPictureLayout HelpPictureLayout(const TLFrame& frame, const TLPictureSettings& settings) {
    const TLPictureSettings s = SafeSettings(settings);
    THelpPictureLayout layout;
    // A blur wider than the length spreads past the picture on the upper left too, so it needs
    // room on both sides; otherwise the length and one blur width suffice.
    if (s.Shadow)
        layout.ShadowExtent = s.ShadowLength < s.ShadowBlur ? 2 * s.ShadowBlur : s.ShadowLength + s.ShadowBlur;
    layout.Content.Width = ClampSide(int64_t(frame.Width) - frame.HorizontalInsets() - layout.ShadowExtent);
    layout.Content.Height = ClampSide(int64_t(frame.Height) - frame.VerticalInsets() - layout.ShadowExtent);
    // Built from the clamped content, so it can exceed a tiny frame: a width of 5 with an extent
    // of 12 gives a content of 1 and a composed width of 13.
    layout.Composed = {layout.Content.Width + layout.ShadowExtent, layout.Content.Height + layout.ShadowExtent};
    if (s.Shadow && s.ShadowBlur > s.ShadowLength)
        layout.PictureOffset = s.ShadowBlur - s.ShadowLength;
    return layout;
}

void CalculatePicture(TLImage& element, const TFastDIB& background, const TFastDIB& source, TFastDIB& result,
                      const TFastDIB* glass, const TFastDIB& form) {
    const TLPictureSettings settings = SafeSettings(element.Picture());
    Calculate({element.Frame(), settings, element.Page(), element.ParentElement()}, background, source, result, glass,
              form);
}

void CalculateButtonPictures(TLButton& button, const TFastDIB& background, const TFastDIB& source,
                             TFastDIB& result, TFastDIB& pressed, const TFastDIB& secondSource,
                             const TFastDIB& secondForm, const TFastDIB* glass, const TFastDIB& form) {
    CalculatePicture(button, background, source, result, glass, form);
    const TLButtonSettings b = button.Button();
    // Relief and brightness count only while ClickBumpOrBright is on. If that gives no change and
    // ClickPicture is off, the button has no pressed look, and a single pixel stands in for it.
    const bool brighterOrHigher = b.ClickBumpOrBright && (b.ClickBright || b.ClickBump);
    if (!brighterOrHigher && !b.ClickPicture) {
        pressed.SetSize(1, 1, 24);
        return;
    }
    // When both ways are switched on, this one wins and the second picture is not used.
    if (b.ClickBumpOrBright) {
        // The same picture with more relief or brightness; the button's own
        // settings stay as they are.
        TLPictureSettings settings = button.Picture();
        if (b.ClickBump) {
            settings.Bump = true;
            settings.BumpHeight = b.ClickBumpHeight;
        }
        // The sum is formed in 64 bits and capped at 100, so 70 plus a click value of 50 gives
        // 100.
        if (b.ClickBright)
            settings.Brightness = int(std::min<int64_t>(int64_t(settings.Brightness) + b.ClickBrightValue, 100));
        // The range check comes after the click values are applied, as ClickBumpHeight may itself
        // be out of range.
        settings = SafeSettings(settings);
        Calculate({button.Frame(), settings, button.Page(), button.ParentElement()}, background, source, pressed,
                  glass, form);
        return;
    }
    // The second picture in the button's place: its page, parent, bounds,
    // margins and borders; no glass.
    TLImage& second = button.SecondPicture();
    const TLPictureSettings settings = SafeSettings(second.Picture());
    // The frame is a copy, so taking over the second picture's hue leaves the button's own frame
    // unchanged.
    TLFrame frame = button.Frame();
    frame.Hue = second.Frame().Hue;
    Calculate({frame, settings, button.Page(), button.ParentElement()}, background, secondSource, pressed, nullptr,
              secondForm);
}
