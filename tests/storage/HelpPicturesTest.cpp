// Help-page pictures, pixel by pixel on small fixtures: the colour pass,
// fitting and tiling, forms, shadows, relief, glass, what lies behind a
// picture, the pressed states of buttons, the picture files and their caches,
// hostile settings; and a contact sheet of calculated pictures to look at.

#include "HelpSiteFixture.h"
#include "storage/help/HelpColorPass.h"
#include "storage/help/HelpPictureFiles.h"
#include "storage/help/HelpPictures.h"
#include "storage/help/HelpWallpaper.h"

#include "foundation/pictures/VelPNG.h"
#include "platform/codecs/JpegFile.h"
#include "tests/support/Screenshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr TColor kRed = RGBColor(255, 0, 0);
constexpr TColor kGreen = RGBColor(0, 255, 0);
constexpr TColor kBlue = RGBColor(0, 0, 255);
constexpr TColor kWhite = RGBColor(255, 255, 255);
constexpr TColor kBlack = RGBColor(0, 0, 0);

// One colour for the whole picture lets a test judge a calculation from a single pixel. At 8 bits
// the result serves as a form: kBlack shows the picture under it and kWhite hides it.
TFastDIB Solid(int w, int h, TColor color, int bpp = 32) {
    TFastDIB dib(w, h, bpp);
    dib.FillColor(color);
    return dib;
}

// Bytes lie in the order blue, green, red, then transparency, where 0 is opaque and 255 is
// invisible. The fourth byte is written at 32 bits only: a 24-bit pixel has three bytes, so a
// fourth would spill into the next pixel or past the end of the row.
void SetPixel(TFastDIB& dib, int x, int y, TColor color, uint8_t transparency = 0) {
    uint8_t* p = dib.PixelAt(x, y);
    p[0] = uint8_t(GetBValue(color));
    p[1] = uint8_t(GetGValue(color));
    p[2] = uint8_t(GetRValue(color));
    if (dib.Bpp() == 32)
        p[3] = transparency;
}

// Reads three bytes and ignores transparency, so it suits 24-bit and 32-bit pictures. An 8-bit
// form has one byte per pixel and is checked through PixelAt instead.
TColor PixelOf(const TFastDIB& dib, int x, int y) {
    const uint8_t* p = dib.PixelAt(x, y);
    return RGBColor(p[2], p[1], p[0]);
}

// A picture element on the root page of a fresh site, w x h, without insets.
class HelpPicturesTest : public testing::Test {
protected:
    // Width and height are those of the outer box. Margins, borders and the shadow are taken out
    // of it, so a test that adds one of these must enlarge the box by the same amount if the
    // source is to keep its size. Each call adds another element to the same page.
    TLImage& Image(int w, int h) {
        TLImage& image = CreateElement<TLImage>(site.Page());
        image.ChangeFrame().Width = w;
        image.ChangeFrame().Height = h;
        return image;
    }
    // The fixture's form goes into each call, so a test that sets Formed must assign form first.
    // The background is what lies behind the element: a wallpaper tile for a picture on the page,
    // the parent's finished picture for a nested one. Left out, it is an empty picture and the
    // page colour or white shows.
    TFastDIB Calculate(TLImage& image, const TFastDIB& source, const TFastDIB* glass = nullptr,
                       const TFastDIB& background = TFastDIB()) {
        TFastDIB result;
        CalculatePicture(image, background, source, result, glass, form);
        return result;
    }

    HelpSiteFixture site;
    TFastDIB form{1, 1, 8};
};

// ---- The colour pass ---------------------------------------------------------------

struct ColorCase {
    // Becomes the last part of the test's name in the generator below, so it must be unique and
    // hold only letters, digits and underscores.
    const char* name;
    THelpColorPass pass;
    TColor in;
    TColor out;
    // Comes last with a default of 0, so that the cases which hide nothing can leave it out.
    uint8_t transparency = 0;
};

// Lightness and brightness are percentages. Lightness moves a channel by a share of its distance
// to the end of the scale: 101 at +50 gives 101 + 154 / 2 = 178. Brightness adds the same amount
// to each channel: +10 is 25.5, and a result halfway between two values goes to the even one, so
// 100 and 101 both give 126, and 0 gives 26.
THelpColorPass Pass(int lightness, int brightness, THelpFill fill = THelpFill::None, TColor fillColor = kWhite,
                    int hue = 0) {
    THelpColorPass pass;
    pass.Lightness = lightness;
    pass.Brightness = brightness;
    pass.Fill = fill;
    pass.FillColor = fillColor;
    pass.HueShift = hue;
    return pass;
}

// The tolerance is a percentage of the channel range, measured for each channel by itself. With
// white and 10 the limit is 25.5, rounded to 26: 229 is still hidden, while 228 in the red channel
// alone keeps the pixel visible.
THelpColorPass Hiding(TColor color, int tolerance) {
    THelpColorPass pass;
    pass.HasTransparentColor = true;
    pass.TransparentColor = color;
    pass.Tolerance = tolerance;
    return pass;
}

class HelpColorPassTest : public testing::TestWithParam<ColorCase> {};

// The returned flag must agree with the pixels: it is true exactly when transparency is left in
// the result. The failure message prints the colour in hexadecimal, where the channels can be read
// one by one.
TEST_P(HelpColorPassTest, GivesTheColor) {
    const ColorCase& c = GetParam();
    TFastDIB to;
    const bool transparent = AdjustHelpColors(c.pass, Solid(1, 1, c.in), to, 32);
    EXPECT_EQ(PixelOf(to, 0, 0), c.out) << std::hex << PixelOf(to, 0, 0);
    EXPECT_EQ(to.PixelAt(0, 0)[3], c.transparency);
    EXPECT_EQ(transparent, c.transparency != 0);
}

// The order of the steps shows in tint_then_hue: the tint first gives 136, 0, 0 as in
// tint_red_dark, and the turn by 120 degrees then moves the 136 from red to green. Hue shifts of
// more than a turn count by their remainder, 360120 as 120, and grey has no hue to turn. A hidden
// pixel keeps its colour and changes only its transparency to 255.
INSTANTIATE_TEST_SUITE_P(
    Colors, HelpColorPassTest,
    testing::Values(
        ColorCase{"lightness_up", Pass(50, 0), RGBColor(101, 101, 101), RGBColor(178, 178, 178)},
        ColorCase{"lightness_down", Pass(-50, 0), RGBColor(200, 0, 100), RGBColor(100, 0, 50)},
        ColorCase{"brightness_half_to_even", Pass(0, 10), RGBColor(100, 101, 0), RGBColor(126, 126, 26)},
        ColorCase{"brightness_clamped", Pass(0, -100), RGBColor(250, 20, 3), kBlack},
        ColorCase{"multiply_red", Pass(0, 0, THelpFill::Multiply, kRed), RGBColor(128, 128, 128),
                  RGBColor(128, 0, 0)},
        ColorCase{"multiply_dark_blue", Pass(0, 0, THelpFill::Multiply, RGBColor(0, 0, 128)), kWhite,
                  RGBColor(0, 0, 128)},
        ColorCase{"tint_grey_dark", Pass(0, 0, THelpFill::Tint, RGBColor(128, 128, 128)), RGBColor(20, 20, 20),
                  RGBColor(105, 105, 105)},
        ColorCase{"tint_grey_light", Pass(0, 0, THelpFill::Tint, RGBColor(128, 128, 128)), RGBColor(100, 90, 80),
                  kWhite},
        ColorCase{"tint_red_black", Pass(0, 0, THelpFill::Tint, kRed), kBlack, kBlack},
        ColorCase{"tint_red_dark", Pass(0, 0, THelpFill::Tint, kRed), RGBColor(26, 10, 0), RGBColor(136, 0, 0)},
        ColorCase{"tint_red_white", Pass(0, 0, THelpFill::Tint, kRed), kWhite, kWhite},
        ColorCase{"tint_then_hue", Pass(0, 0, THelpFill::Tint, kRed, 120), RGBColor(26, 10, 0), RGBColor(0, 136, 0)},
        ColorCase{"hue_forward", Pass(0, 0, THelpFill::None, kWhite, 120), kRed, kGreen},
        ColorCase{"hue_backward", Pass(0, 0, THelpFill::None, kWhite, -120), kRed, kBlue},
        ColorCase{"hue_wraps_by_remainder", Pass(0, 0, THelpFill::None, kWhite, 360 * 1000 + 120), kRed, kGreen},
        ColorCase{"hue_leaves_grey", Pass(0, 0, THelpFill::None, kWhite, 77), RGBColor(90, 90, 90),
                  RGBColor(90, 90, 90)},
        ColorCase{"hidden_within_tolerance", Hiding(kWhite, 10), RGBColor(229, 229, 229), RGBColor(229, 229, 229),
                  255},
        ColorCase{"kept_outside_tolerance", Hiding(kWhite, 10), RGBColor(228, 255, 255), RGBColor(228, 255, 255)},
        ColorCase{"hidden_exactly", Hiding(kBlue, 0), kBlue, kBlue, 255}),
    [](const testing::TestParamInfo<ColorCase>& info) { return std::string(info.param.name); });

TEST(HelpColorPassIdentityTest, KeepsColorsAndTransparencyWithoutSettings) {
    // The picture holds 4096 pixels, one for each combination of 16 blue, 16 green and 16 red
    // levels: column and row together form the index i, whose three hexadecimal digits choose the
    // levels.
    TFastDIB from(16, 16 * 16, 32);
    for (int i = 0; i < 16 * 16 * 16; ++i) {
        uint8_t* p = from.PixelAt(i % 16, i / 16);
        p[0] = uint8_t(17 * (i % 16));
        // The offsets 3 and 1 keep the channels from sharing the same levels. The highest level
        // passes 255 and wraps in the byte: 17 * 15 + 3 = 258 becomes 2.
        p[1] = uint8_t(17 * (i / 16 % 16) + 3);
        p[2] = uint8_t(17 * (i / 256) + 1);
        p[3] = uint8_t(i % 7 == 0 ? 100 : 0);
    }
    TFastDIB to;
    // True although no transparent colour is set: every seventh pixel came with a transparency of
    // 100, and the pass reports what it carries over as well as what it hides itself.
    EXPECT_TRUE(AdjustHelpColors(THelpColorPass{}, from, to, 32));
    EXPECT_TRUE(to.SamePixels(from));
    // The same with a shift by whole turns, through the HSV round trip.
    EXPECT_TRUE(AdjustHelpColors(Pass(0, 0, THelpFill::None, kWhite, 720), from, to, 32));
    EXPECT_TRUE(to.SamePixels(from));
}

// ---- Sizes and fitting ---------------------------------------------------------------

TEST_F(HelpPicturesTest, LayoutTakesInsetsAndShadowFromTheBox) {
    // Each side takes 5 of margin and 2 of border, so the composed picture is 100 - 14 = 86 wide
    // and 80 - 14 = 66 high. The shadow takes length plus blur, 12, from both, which leaves 74 x
    // 54 for the content.
    TLImage& image = Image(100, 80);
    for (int side = 1; side <= 4; ++side) {
        image.ChangeFrame().Margin(side) = 5;
        image.ChangeFrame().Border(side) = TLBorder{1, 2, kRed};
    }
    TLPictureSettings& s = image.ChangePicture();
    s.Shadow = true;
    s.ShadowLength = 10;
    s.ShadowBlur = 2;
    THelpPictureLayout layout = HelpPictureLayout(image.Frame(), image.Picture());
    EXPECT_EQ(layout.Content, (TSize{74, 54}));
    EXPECT_EQ(layout.Composed, (TSize{86, 66}));
    EXPECT_EQ(layout.PictureOffset, 0);
    // The insets are margin plus border only. The shadow belongs to the composed picture and does
    // not count here.
    EXPECT_EQ(image.Frame().LeftInset(), 7);
    EXPECT_EQ(image.Frame().TopInset(), 7);

    // Now the blur reaches 10 - 2 = 8 pixels beyond the picture on the left and top, and 2 + 10 =
    // 12 on the right and bottom. The extent is the sum, 20, and the picture starts 8 pixels in.
    s.ShadowLength = 2;
    s.ShadowBlur = 10;
    layout = HelpPictureLayout(image.Frame(), image.Picture());
    EXPECT_EQ(layout.ShadowExtent, 20);
    EXPECT_EQ(layout.PictureOffset, 8);
    // Hostile values: sizes stay within their bounds.
    s.ShadowLength = -50;
    // A negative length and blur together count as no shadow, so they cannot make the content
    // larger than its box.
    s.ShadowBlur = -3;
    EXPECT_EQ(HelpPictureLayout(image.Frame(), image.Picture()).ShadowExtent, 0);
    // With the insets taken off, the width would be -14. It is raised to 1, because a picture
    // without pixels could not be calculated, while the height is cut to the largest allowed side.
    image.ChangeFrame().Width = 0;
    image.ChangeFrame().Height = 2000000000;
    layout = HelpPictureLayout(image.Frame(), image.Picture());
    EXPECT_EQ(layout.Content, (TSize{1, kMaxHelpPictureSide}));
}

TEST_F(HelpPicturesTest, OpaquePicturesAreCopiedOrStretchedIntoTheirBox) {
    TFastDIB source = Solid(2, 2, kRed);
    SetPixel(source, 1, 1, kBlue);
    // The box has the size of the source, so the pixels must come through exactly. The result has
    // 24 bits although the source has 32: with nothing transparent, no fourth byte is needed.
    TFastDIB same = Calculate(Image(2, 2), source);
    EXPECT_EQ(same.Bpp(), 24);
    EXPECT_EQ(PixelOf(same, 1, 1), kBlue);
    EXPECT_EQ(PixelOf(same, 0, 1), kRed);
    const TFastDIB stretched = Calculate(Image(8, 6), source);
    EXPECT_EQ(stretched.Size(), (TSize{8, 6}));
    // Only the corner is compared after stretching, since it lies well inside the red part. Pixels
    // nearer to the blue one may be mixed.
    EXPECT_EQ(PixelOf(stretched, 0, 0), kRed);
}

TEST_F(HelpPicturesTest, TilesRepeatFromTheCornerAndJoinlessTilesMirror) {
    // Four different colours let every pixel of the result tell which tile pixel it came from. The
    // box is 5 wide, no multiple of 2, so the last column shows a tile that is cut off.
    constexpr TColor a = RGBColor(10, 0, 0), b = RGBColor(20, 0, 0), c = RGBColor(30, 0, 0), d = RGBColor(40, 0, 0);
    TFastDIB source(2, 2, 32);
    SetPixel(source, 0, 0, a);
    SetPixel(source, 1, 0, b);
    SetPixel(source, 0, 1, c);
    SetPixel(source, 1, 1, d);
    TLImage& image = Image(5, 4);
    image.ChangePicture().Textured = true;
    image.ChangePicture().TileWidth = 2;
    image.ChangePicture().TileHeight = 2;
    const TColor tiled[4][5] = {{a, b, a, b, a}, {c, d, c, d, c}, {a, b, a, b, a}, {c, d, c, d, c}};
    TFastDIB result = Calculate(image, source);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(PixelOf(result, x, y), tiled[y][x]) << x << "," << y;

    image.ChangePicture().JoinlessTexture = true;
    // Every second tile is turned over, across as well as down, so equal pixels meet at each seam.
    // The pattern therefore repeats after 4 pixels: a b b a, then a again in the fifth column.
    const TColor mirrored[4][5] = {{a, b, b, a, a}, {c, d, d, c, c}, {c, d, d, c, c}, {a, b, b, a, a}};
    result = Calculate(image, source);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(PixelOf(result, x, y), mirrored[y][x]) << x << "," << y;
}

// ---- Forms, shadows, relief, glass -------------------------------------------------------

TEST_F(HelpPicturesTest, AFittedFormLeavesBandsWhereThePageShows) {
    // The page colour differs from both the form's colours and the source's, so a blue pixel can
    // only be the page showing through.
    site.Page().Color = kBlue;
    TLImage& image = Image(10, 10);
    image.ChangePicture().Formed = true;
    image.ChangePicture().FormStretched = false;
    form = Solid(20, 10, kBlack, 8); // wider than the picture: 10 x 5, two rows down
    TFastDIB result = Calculate(image, Solid(10, 10, kWhite));
    // The form is scaled by one half to 10 x 5 and centred: (10 - 5) / 2 is 2 after rounding down.
    // Rows 2 to 6 show the picture, and rows 0, 1 and 7 to 9 lie outside the form and count as
    // hidden.
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(PixelOf(result, 4, y), y >= 2 && y < 7 ? kWhite : kBlue) << y;

    // Stretching ignores the form's proportions and fills the box, so the top row, a band before,
    // now shows the picture.
    image.ChangePicture().FormStretched = true;
    result = Calculate(image, Solid(10, 10, kWhite));
    EXPECT_EQ(PixelOf(result, 4, 0), kWhite);
    form = Solid(3, 3, kWhite, 8); // all hidden
    result = Calculate(image, Solid(10, 10, kRed));
    EXPECT_EQ(PixelOf(result, 4, 4), kBlue);
}

TEST_F(HelpPicturesTest, ShadowsLieLengthPixelsRightAndDown) {
    site.Page().Color = kWhite;
    // The box of 13 leaves 13 - 3 = 10 for the content, so the source is not resampled and its
    // edges stay sharp.
    TLImage& image = Image(13, 13);
    image.ChangePicture().Shadow = true;
    image.ChangePicture().ShadowLength = 3;
    image.ChangePicture().ShadowBlur = 0;
    image.ChangePicture().ShadowColor = kBlack;
    TFastDIB result = Calculate(image, Solid(10, 10, kRed));
    // The size is asserted before pixels are read, because a smaller result would make the reads
    // below go past its end.
    ASSERT_EQ(result.Size(), (TSize{13, 13}));
    EXPECT_EQ(PixelOf(result, 0, 0), kRed);
    EXPECT_EQ(PixelOf(result, 9, 9), kRed);
    EXPECT_EQ(PixelOf(result, 12, 12), kBlack);
    // The shadow covers columns and rows 3 to 12 and the picture 0 to 9. Column 12 is black from
    // row 3 down, while row 2 lies above the shadow and shows the page; the left edge works the
    // same way.
    EXPECT_EQ(PixelOf(result, 12, 3), kBlack);
    EXPECT_EQ(PixelOf(result, 12, 2), kWhite);
    EXPECT_EQ(PixelOf(result, 2, 12), kWhite);

    // A blur longer than the shadow moves the picture right and down.
    image.ChangePicture().ShadowLength = 1;
    image.ChangePicture().ShadowBlur = 3;
    // A length of 1 and a blur of 3 need 2 pixels on the left and top and 4 on the right and
    // bottom. The box of 16 again leaves 10 for the content, which lies at 2 to 11.
    image.ChangeFrame().Width = 16;
    image.ChangeFrame().Height = 16;
    result = Calculate(image, Solid(10, 10, kRed));
    ASSERT_EQ(result.Size(), (TSize{16, 16}));
    EXPECT_EQ(PixelOf(result, 2, 2), kRed);
    EXPECT_EQ(PixelOf(result, 11, 11), kRed);
    EXPECT_NE(PixelOf(result, 1, 1), kRed);
    EXPECT_NE(PixelOf(result, 13, 13), kWhite) << "the blurred shadow reaches beyond the picture";
    EXPECT_NE(PixelOf(result, 13, 13), kBlack);
}

TEST_F(HelpPicturesTest, ReliefLightsTheTopLeftAndShadesTheBottomRight) {
    // On a flat grey source, relief can only arise at the edges, where the effect compares a pixel
    // with one beyond the picture. A height of 2 gives bands two pixels wide: 0 and 1 are lit, 4
    // and 5 shaded, and 2 and 3 see only their own grey and stay as they are.
    TLImage& image = Image(6, 6);
    image.ChangePicture().Bump = true;
    image.ChangePicture().BumpHeight = 2;
    image.ChangePicture().BumpBlur = 0; // no blur: sigma 0.5
    const TFastDIB result = Calculate(image, Solid(6, 6, RGBColor(128, 128, 128)));
    EXPECT_EQ(PixelOf(result, 0, 0), kWhite);
    EXPECT_EQ(PixelOf(result, 1, 1), kWhite);
    EXPECT_EQ(PixelOf(result, 2, 2), RGBColor(128, 128, 128));
    EXPECT_EQ(PixelOf(result, 3, 3), RGBColor(128, 128, 128));
    EXPECT_EQ(PixelOf(result, 4, 4), kBlack);
    EXPECT_EQ(PixelOf(result, 5, 5), kBlack) << "read from beyond the picture: black";
}

TEST_F(HelpPicturesTest, GlassIsResampledAndBlendedOver) {
    TLImage& image = Image(4, 4);
    image.ChangePicture().ShowGlass = true;
    // This glass has the size of the picture, so its single transparent pixel is not blurred by
    // resampling and can be checked exactly.
    TFastDIB glass = Solid(4, 4, kBlue);
    glass.PixelAt(3, 3)[3] = 255; // a transparent corner
    TFastDIB result = Calculate(image, Solid(4, 4, kWhite), &glass);
    EXPECT_EQ(PixelOf(result, 0, 0), kBlue);
    EXPECT_EQ(PixelOf(result, 3, 3), kWhite);
    glass = Solid(2, 3, kBlue); // resampled to the picture
    result = Calculate(image, Solid(4, 4, kWhite), &glass);
    EXPECT_EQ(PixelOf(result, 3, 3), kBlue);
    // The setting decides, not the argument: the glass is still passed in but leaves no trace.
    image.ChangePicture().ShowGlass = false;
    result = Calculate(image, Solid(4, 4, kWhite), &glass);
    EXPECT_EQ(PixelOf(result, 0, 0), kWhite);
}

TEST_F(HelpPicturesTest, TextIsDrawnAtTheTopOrTheBottom) {
    TLImage& image = Image(120, 80);
    TLPictureSettings& s = image.ChangePicture();
    s.TextVisible = true;
    s.TextLines = {QStringLiteral("HHHH")};
    s.Font.SetSize(12);
    auto darkRows = [](const TFastDIB& dib) {
        // Starts with an impossible range, the first row below the picture and the last above it.
        // If nothing dark is found, the last row stays -1, which the blank-line check relies on.
        std::pair<int, int> rows{dib.Height(), -1};
        for (int y = 0; y < dib.Height(); ++y)
            for (int x = 0; x < dib.Width(); ++x)
                if (dib.PixelAt(x, y)[0] < 128) {
                    rows.first = std::min(rows.first, y);
                    rows.second = std::max(rows.second, y);
                }
        return rows;
    };
    s.TextLayout = 0;
    const auto top = darkRows(Calculate(image, Solid(120, 80, kWhite)));
    image.ChangePicture().TextLayout = 2;
    const auto bottom = darkRows(Calculate(image, Solid(120, 80, kWhite)));
    // Without this check the next one would pass on an empty picture too, since -1 is also less
    // than 40.
    ASSERT_GE(top.second, 0) << "some text was drawn";
    EXPECT_LT(top.second, 40);
    EXPECT_GT(bottom.first, 40);
    image.ChangePicture().TextLines = {QString(), QString()};
    EXPECT_EQ(darkRows(Calculate(image, Solid(120, 80, kWhite))).second, -1) << "blank lines draw nothing";
}

// ---- What lies behind ----------------------------------------------------------------------

TEST_F(HelpPicturesTest, TransparentPicturesShowThePageColorOrWhite) {
    site.Page().Color = kGreen;
    TLImage& image = Image(3, 3);
    image.ChangePicture().HasTransparentColor = true;
    image.ChangePicture().TransparentColor = kRed;
    // Red is the transparent colour, so all pixels except the blue one in the middle are hidden,
    // and the page must show around it.
    TFastDIB source = Solid(3, 3, kRed);
    SetPixel(source, 1, 1, kBlue);
    TFastDIB result = Calculate(image, source);
    EXPECT_EQ(PixelOf(result, 0, 0), kGreen);
    EXPECT_EQ(PixelOf(result, 1, 1), kBlue);
    // A page that does not fill its background has no colour to show, even though Color is still
    // green.
    site.Page().FillBackground = false;
    result = Calculate(image, source);
    EXPECT_EQ(PixelOf(result, 0, 0), kWhite);
}

TEST_F(HelpPicturesTest, TransparentPicturesShowTheWallpaperAsThePageDoes) {
    site.Page().ShowWallpaper = true;
    // In the repeated tile even page columns are red and odd ones blue, so a shift by one column
    // is enough to fail the test.
    TFastDIB tile(2, 1, 24);
    SetPixel(tile, 0, 0, kRed);
    SetPixel(tile, 1, 0, kBlue);
    TLImage& image = Image(4, 2);
    image.ChangeFrame().Left = 1;
    // Side 4 is the left one. The box is widened to 6 to make up for this margin, which leaves 4
    // columns for the source.
    image.ChangeFrame().Margin(4) = 2;
    image.ChangeFrame().Width = 6;
    TFastDIB source = Solid(4, 2, kWhite);
    // Every pixel of the source becomes invisible, so the result consists of the wallpaper alone.
    source.SetTransparency(255);
    const TFastDIB result = Calculate(image, source, nullptr, tile);
    // The page column under the picture's first pixel is 1 + 2 = 3: blue.
    EXPECT_EQ(PixelOf(result, 0, 0), kBlue);
    EXPECT_EQ(PixelOf(result, 1, 0), kRed);
    EXPECT_EQ(PixelOf(result, 2, 1), kBlue);
}

TEST_F(HelpPicturesTest, NestedPicturesShowTheirParentsPicture) {
    site.Page().Color = kGreen;
    TLImage& parent = Image(4, 4);
    parent.ChangeFrame().Margin(1) = 1; // the parent's picture starts one row down
    TLImage& child = CreateChildElement<TLImage>(parent);
    child.ChangeFrame().Left = 2;
    child.ChangeFrame().Top = 1;
    child.ChangeFrame().Width = 3;
    child.ChangeFrame().Height = 2;
    // The parent is 4 x 4 with one row of margin, so its picture is 4 x 3. The colours encode the
    // position, column times 10 in red and row times 10 in green.
    TFastDIB behind(4, 3, 24);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            SetPixel(behind, x, y, RGBColor(x * 10, y * 10, 0));
    TFastDIB source = Solid(3, 2, kWhite);
    source.SetTransparency(255);
    const TFastDIB result = Calculate(child, source, nullptr, behind);
    // The child lies at 2, 1 in the parent's box, which is 2, 0 in the parent's picture once the
    // margin is taken off. Its third column falls on column 4, past the last one, where the page
    // colour takes over.
    EXPECT_EQ(PixelOf(result, 0, 0), RGBColor(20, 0, 0));
    EXPECT_EQ(PixelOf(result, 1, 1), RGBColor(30, 10, 0));
    EXPECT_EQ(PixelOf(result, 2, 0), kGreen) << "beyond the parent's picture";
}

// ---- Buttons ---------------------------------------------------------------------------

TEST_F(HelpPicturesTest, ButtonsArePressedBrighterHigherOrAsTheirSecondPicture) {
    TLButton& button = CreateElement<TLButton>(site.Page());
    button.ChangeFrame().Width = 8;
    button.ChangeFrame().Height = 8;
    button.ChangePicture().Brightness = 90;
    button.ChangeButton().ClickBright = true;
    const TFastDIB source = Solid(8, 8, RGBColor(40, 80, 120));
    // Smaller than the button and of another colour, so that both the choice of the second picture
    // and its fitting to the 8 x 8 box can be seen.
    const TFastDIB second = Solid(2, 2, kGreen);
    TFastDIB normal, pressed;
    CalculateButtonPictures(button, TFastDIB(), source, normal, pressed, second, form, nullptr, form);
    TLImage& brightest = Image(8, 8);
    brightest.ChangePicture().Brightness = 100;
    // Starting from a brightness of 90, the click must give the same pixels as a plain picture at
    // 100, the top of the scale.
    EXPECT_TRUE(pressed.SamePixels(Calculate(brightest, source)));
    // The pressed state uses changed settings, but the button's own must be as before afterwards.
    // Otherwise each calculation would start from the values of the last one.
    EXPECT_EQ(button.Picture().Brightness, 90);

    button.ChangeButton().ClickBright = false;
    button.ChangeButton().ClickBump = true;
    CalculateButtonPictures(button, TFastDIB(), source, normal, pressed, second, form, nullptr, form);
    TLImage& raised = Image(8, 8);
    raised.ChangePicture().Brightness = 90;
    raised.ChangePicture().Bump = true;
    // A click without a height of its own set gives relief of -2.
    raised.ChangePicture().BumpHeight = -2;
    EXPECT_TRUE(pressed.SamePixels(Calculate(raised, source)));
    EXPECT_FALSE(button.Picture().Bump);

    button.ChangeButton().ClickBumpOrBright = false;
    button.ChangeButton().ClickPicture = true;
    CalculateButtonPictures(button, TFastDIB(), source, normal, pressed, second, form, nullptr, form);
    EXPECT_EQ(pressed.Size(), (TSize{8, 8}));
    EXPECT_EQ(PixelOf(pressed, 4, 4), kGreen);

    // ClickBump is still set here, yet no pressed picture is made: ClickBumpOrBright, switched off
    // above, governs both effects. A picture of 1 x 1 stands for no pressed state.
    button.ChangeButton().ClickPicture = false;
    CalculateButtonPictures(button, TFastDIB(), source, normal, pressed, second, form, nullptr, form);
    EXPECT_EQ(pressed.Size(), (TSize{1, 1}));
}

// ---- Files and caches --------------------------------------------------------------------

TEST_F(HelpPicturesTest, MissingFilesGiveAGreyBoxWithoutForm) {
    TLImage& image = Image(12, 12);
    image.SetNumber(4);
    image.ChangePicture().SourceExt = QStringLiteral(".jpg");
    image.ChangePicture().FormExt = QStringLiteral(".bmp");
    image.ChangePicture().Formed = true;
    image.ChangePicture().Shadow = true;
    image.ChangePicture().ShadowLength = 2;
    TFastDIB source;
    // No file is written for number 4, so the loader falls back to a single grey pixel. The
    // calculation stretches it over the content like any other source.
    LoadSourcePicture(image, source);
    EXPECT_EQ(source.Size(), (TSize{1, 1}));
    EXPECT_EQ(PixelOf(source, 0, 0), RGBColor(128, 128, 128));
    // A missing form switches Formed off in the element's settings. The calculation below then
    // shows the whole picture instead of using the form left over in the fixture.
    LoadFormPicture(image, form);
    EXPECT_FALSE(image.Picture().Formed);
    TFastDIB glass;
    EXPECT_FALSE(LoadGlassPicture(image, glass));
    const TFastDIB result = Calculate(image, source);
    EXPECT_EQ(result.Size(), (TSize{12, 12}));
    EXPECT_EQ(PixelOf(result, 3, 3), RGBColor(128, 128, 128));

    // A form of a kind forms are not made of is not read: Formed stays.
    image.ChangePicture().Formed = true;
    image.ChangePicture().FormExt = QStringLiteral(".png");
    // The content could not be decoded. If the loader tried to read it, Formed would be cleared
    // just as it was for the missing file.
    site.WriteRaw(QStringLiteral("i0004fp.png"), "whatever");
    LoadFormPicture(image, form);
    EXPECT_TRUE(image.Picture().Formed);
    // An extension that leaves the folder names no file.
    image.ChangePicture().SourceExt = QStringLiteral("/../../p0001/i0004fp.png");
    LoadSourcePicture(image, source);
    EXPECT_EQ(source.Size(), (TSize{1, 1}));
}

TEST_F(HelpPicturesTest, SourcesAndFormsAreReadByKind) {
    TLImage& image = Image(4, 4);
    image.SetNumber(2);
    TFastDIB png = Solid(3, 2, kBlue);
    png.PixelAt(0, 0)[3] = 255;
    // The name is made of the element's letter, its number in four digits, the kind of file and
    // the extension exactly as set. Capitals in the extension are kept in the name and still
    // recognised as PNG.
    SavePngFile(png, site.PagePath(QStringLiteral("i0002op.PNG")));
    image.ChangePicture().SourceExt = QStringLiteral(".PNG");
    TFastDIB source;
    LoadSourcePicture(image, source);
    // The comparison includes the transparent pixel set above, so transparency must survive the
    // PNG file too.
    EXPECT_TRUE(source.SamePixels(png));

    SaveJpegFile(Solid(5, 5, kWhite, 24), site.PagePath(QStringLiteral("i0002fp.jpg")), 100);
    image.ChangePicture().FormExt = QStringLiteral(".jpg");
    image.ChangePicture().Formed = true;
    LoadFormPicture(image, form);
    EXPECT_TRUE(image.Picture().Formed);
    // The file has 24 bits, but forms are used with one byte per pixel, so the loader converts it.
    // JPEG is lossy, hence a limit of 250 below instead of exactly 255.
    EXPECT_EQ(form.Bpp(), 8);
    EXPECT_EQ(form.Size(), (TSize{5, 5}));
    EXPECT_GE(form.PixelAt(2, 2)[0], 250);
}

TEST_F(HelpPicturesTest, CachesAreWrittenReadBackAndRecalculatedWhenDamaged) {
    TLButton& button = CreateElement<TLButton>(site.Page());
    button.SetNumber(7);
    EXPECT_TRUE(NeedsCalculation(button));
    const TFastDIB normal = Solid(6, 4, kRed, 24), down = Solid(6, 4, kBlue, 24);
    EXPECT_TRUE(SaveCalculatedPicture(button, normal));
    EXPECT_TRUE(NeedsCalculation(button)) << "a button needs its pressed picture too";
    EXPECT_TRUE(SavePressedPicture(button, down));
    EXPECT_FALSE(NeedsCalculation(button));
    TFastDIB composed, pressed;
    ASSERT_TRUE(LoadCachedPictures(button, composed, pressed));
    EXPECT_EQ(composed.Size(), (TSize{6, 4}));
    EXPECT_GE(GetRValue(PixelOf(composed, 2, 2)), 250);
    EXPECT_GE(GetBValue(PixelOf(pressed, 2, 2)), 250);

    site.WriteRaw(QStringLiteral("b0007vp.jpg"), "not a picture");
    // Only the presence of the file counts here, not its content. A caller must therefore also
    // look at the result of LoadCachedPictures and calculate again when it is false.
    EXPECT_FALSE(NeedsCalculation(button));
    EXPECT_FALSE(LoadCachedPictures(button, composed, pressed)) << "an undecodable cache counts as missing";
}

TEST_F(HelpPicturesTest, CachesAreSkippedWhereTheSiteCannotBeWritten) {
    TLImage& image = Image(4, 4);
    image.SetNumber(3);
    // A folder of that name makes the save fail whatever rights the process has, so this part
    // works for the super-user too.
    QDir().mkpath(site.PagePath(QStringLiteral("i0003rp.jpg"))); // in the way of the cache
    EXPECT_FALSE(SaveCalculatedPicture(image, Solid(4, 4, kRed, 24)));
    if (!RunsAsSuperUser()) {
        TLImage& other = Image(4, 4);
        other.SetNumber(9);
        // Only the folder is taken from this path; no file named x exists. The object must stay
        // alive until the checks below are done.
        ReadOnlyFolder readOnly(QFileInfo(site.PagePath(QStringLiteral("x"))).absolutePath());
        EXPECT_FALSE(SaveCalculatedPicture(other, Solid(4, 4, kRed, 24)));
        // A failed save must leave no file behind, since the mere presence of a cache counts as
        // calculated.
        EXPECT_FALSE(QFile::exists(site.PagePath(QStringLiteral("i0009rp.jpg"))));
    }
}

// ---- Hostile settings ---------------------------------------------------------------------

TEST_F(HelpPicturesTest, HostileSettingsStayInsideThePictures) {
    // These values are set in memory, so they get past the clamping done when files are read, and
    // the calculation has to bound them itself. Several are near the limit of an int, where the
    // sum of two would overflow.
    site.Page().ShowWallpaper = true;
    TLImage& image = Image(30, 20);
    TLPictureSettings& s = image.ChangePicture();
    s.Bump = true;
    s.BumpHeight = 1000;
    s.BumpBlur = -5;
    s.Shadow = true;
    s.ShadowLength = -20;
    s.ShadowBlur = 100000;
    s.Formed = true;
    s.FormStretched = false;
    s.Textured = true;
    // Tile sides of zero or less would otherwise end in a division by zero or a loop that makes no
    // progress.
    s.TileWidth = 0;
    s.TileHeight = -4;
    s.JoinlessTexture = true;
    s.Brightness = 2000000000;
    s.Lightness = -2000000000;
    s.Tolerance = 2000000000;
    s.HasTransparentColor = true;
    s.TextVisible = true;
    s.TextLines = {QStringLiteral("x")};
    s.Font.Height = 2000000000;
    image.ChangeFrame().Hue = -2000000000;
    image.ChangeFrame().Left = -2000000000;
    image.ChangeFrame().Margin(4) = 2000000000;
    // Fitted into a height of 20, this form is scaled to 1 * 20 / 1000 = 0.02 pixels in width,
    // which must not become a picture without columns.
    form = Solid(1, 1000, kBlack, 8);
    TFastDIB result = Calculate(image, Solid(7, 3, kRed), nullptr, Solid(1, 1, kBlue, 24));
    EXPECT_LE(result.Width(), kMaxHelpPictureSide + 2 * kMaxHelpShadow);

    // Places the child far outside its parent's picture, so each of its hidden pixels looks for a
    // background pixel that does not exist.
    TLImage& nested = CreateChildElement<TLImage>(image);
    nested.ChangeFrame().Left = 2000000000;
    nested.ChangeFrame().Top = -2000000000;
    nested.ChangeFrame().Width = 5;
    nested.ChangeFrame().Height = 5;
    nested.ChangePicture().HasTransparentColor = true;
    nested.ChangePicture().TransparentColor = kRed;
    result = Calculate(nested, Solid(2, 2, kRed), nullptr, result);
    EXPECT_EQ(result.Size(), (TSize{5, 5}));
}

// ---- The contact sheet --------------------------------------------------------------------

// Every effect, a button normal and pressed, and a plain and a seamless
// wallpaper tile, side by side in build/screenshots/ to be looked at.
TEST_F(HelpPicturesTest, SavesAContactSheet) {
    // A warm disc of radius 45 on a cool ground, both with slight gradients, so that changes of
    // colour, edge and position can all be told apart by eye.
    TFastDIB photo(160, 120, 32);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            const bool inside = (x - 80) * (x - 80) + (y - 60) * (y - 60) < 45 * 45;
            SetPixel(photo, x, y, inside ? RGBColor(230, 120 + y / 2, 40) : RGBColor(40 + x / 2, 90, 170 - y / 2));
        }
    // The weights 9 and 16 match the 4 : 3 sides. The limit of 13824 is reached about 39 pixels
    // across and 29 down from the centre, beyond the edges at 32 and 24, so the form hides just
    // the corners.
    TFastDIB oval(64, 48, 8);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            oval.PixelAt(x, y)[0] = (x - 32) * (x - 32) * 9 + (y - 24) * (y - 24) * 16 < 9 * 16 * 24 * 4 ? 0 : 255;
    // The upper 16 rows are a white gleam that fades from a transparency of 150 to 225; the rest
    // is invisible. Only the effect that sets ShowGlass uses it.
    TFastDIB glass(40, 40, 32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            SetPixel(glass, x, y, kWhite, uint8_t(y < 16 ? 150 + 5 * y : 255));

    TLPage& page = site.Page();
    page.Color = 11849189;
    struct Tile {
        QString caption;
        TFastDIB picture;
    };
    std::vector<Tile> tiles;
    // Each effect gets a new element with initial settings and a fresh copy of the form, so
    // nothing carries over from one to the next. The setter changes only what its caption names.
    auto effect = [&](const QString& caption, auto setUp) {
        TLImage& image = Image(170, 130);
        setUp(image.ChangePicture());
        form = oval.Clone();
        TFastDIB result;
        CalculatePicture(image, TFastDIB(), photo, result, &glass, form);
        tiles.push_back({caption, std::move(result)});
    };
    effect(QStringLiteral("plain"), [](TLPictureSettings&) {});
    effect(QStringLiteral("lightness +40"), [](TLPictureSettings& s) { s.Lightness = 40; });
    effect(QStringLiteral("brightness -40"), [](TLPictureSettings& s) { s.Brightness = -40; });
    effect(QStringLiteral("multiply"), [](TLPictureSettings& s) {
        s.FillMode = 1;
        s.FillColor = RGBColor(255, 200, 80);
    });
    effect(QStringLiteral("tint"), [](TLPictureSettings& s) {
        s.FillMode = 2;
        s.FillColor = RGBColor(40, 90, 200);
    });
    effect(QStringLiteral("transparent colour"), [](TLPictureSettings& s) {
        s.HasTransparentColor = true;
        // This is the disc's colour at its middle row, 120 + 60 / 2 = 150 in green. A tolerance of
        // 25 allows about 64 levels: green differs by at most 22 within the disc, so all of it
        // goes, while the ground differs by more than 100 in red and stays.
        s.TransparentColor = RGBColor(230, 150, 40);
        s.Tolerance = 25;
    });
    effect(QStringLiteral("joinless tiles"), [](TLPictureSettings& s) {
        s.Textured = true;
        s.JoinlessTexture = true;
        s.TileWidth = 50;
        s.TileHeight = 40;
    });
    effect(QStringLiteral("form, fitted"), [](TLPictureSettings& s) {
        s.Formed = true;
        s.FormStretched = false;
    });
    effect(QStringLiteral("shadow"), [](TLPictureSettings& s) {
        s.Formed = true;
        s.Shadow = true;
        // Length and blur take 14 pixels from the box, so this picture is a little smaller than
        // the others, 156 x 116.
        s.ShadowLength = 8;
        s.ShadowBlur = 6;
        s.ShadowColor = RGBColor(60, 40, 30);
    });
    effect(QStringLiteral("relief"), [](TLPictureSettings& s) {
        s.Formed = true;
        s.Bump = true;
        s.BumpHeight = 4;
        s.BumpBlur = 6;
    });
    effect(QStringLiteral("text and glass"), [](TLPictureSettings& s) {
        s.TextVisible = true;
        s.TextLines = {QStringLiteral("Welcome"), QStringLiteral("to the help")};
        s.Font.Name = QStringLiteral("Liberation Sans");
        s.Font.SetSize(16);
        s.Font.Bold = true;
        s.Font.Color = kWhite;
        s.ShowGlass = true;
    });

    TLButton& button = CreateElement<TLButton>(page);
    button.ChangeFrame().Width = 170;
    button.ChangeFrame().Height = 130;
    button.ChangePicture().Formed = true;
    button.ChangePicture().Bump = true;
    button.ChangePicture().BumpHeight = 3;
    // Both click effects are on together here; the button test above takes them one at a time.
    button.ChangeButton().ClickBump = true;
    button.ChangeButton().ClickBright = true;
    button.ChangeButton().ClickBumpHeight = -3;
    TFastDIB normal, pressed;
    CalculateButtonPictures(button, TFastDIB(), photo, normal, pressed, TFastDIB(), form, nullptr, oval);
    tiles.push_back({QStringLiteral("button"), std::move(normal)});
    tiles.push_back({QStringLiteral("button pressed"), std::move(pressed)});

    page.FillBackground = true;
    // Changed only after the effects and the button are calculated, because their hidden parts
    // show this colour.
    page.Color = RGBColor(40, 90, 200);
    page.TileWidth = 85;
    page.TileHeight = 65;
    TFastDIB plainTile, seamlessTile;
    CalculateWallpaperTile(page, photo.ConvertedTo(24), plainTile);
    page.Seamless = true;
    CalculateWallpaperTile(page, photo.ConvertedTo(24), seamlessTile);
    tiles.push_back({QStringLiteral("wallpaper tile"), std::move(plainTile)});
    tiles.push_back({QStringLiteral("seamless tile"), std::move(seamlessTile)});

    constexpr int kCell = 190, kColumns = 5;
    // Rounded up to whole rows: 15 tiles in 5 columns give 19 / 5 = 3.
    const int rows = int(tiles.size() + kColumns - 1) / kColumns;
    QImage sheet(kColumns * kCell, rows * (kCell + 10), QImage::Format_RGB32);
    sheet.fill(QColor(224, 240, 255));
    {
        // The painter lives in a block of its own so that it has finished with the image before
        // the image is saved.
        QPainter painter(&sheet);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        painter.setPen(QColor(50, 69, 96));
        for (size_t i = 0; i < tiles.size(); ++i) {
            // A cell is 190 wide and 200 high. The picture takes 170 x 130 from a margin of 10,
            // and the caption's baseline at 178 lies clear below it.
            const int x = int(i % kColumns) * kCell + 10, y = int(i / kColumns) * (kCell + 10) + 10;
            painter.drawImage(x, y, tiles[i].picture.ToQImage());
            painter.drawText(x, y + 178, tiles[i].caption);
        }
    }
    const QString path = ScreenshotPath(QStringLiteral("help_pictures_contact_sheet.png"));
    ASSERT_TRUE(sheet.save(path)) << path.toStdString();
    EXPECT_TRUE(QFile::exists(path));
}

} // namespace
