/*
 * Checks how a card turns a background picture into pixels: scaling to the tile or card size, the
 * colour pass, and the two joined in rendering. The early tests call ScaleBackground and
 * ColorBackground alone with exact numbers; later ones use these two as the yardstick for
 * RenderBackground. The last tests go through picture files on disk, where the message list of the
 * fixture shows whether loading failed.
 */
#include "CardTestSupport.h"

#include "foundation/files/lib_Files.h"
#include "foundation/pictures/VelPNG.h"
#include "platform/Environment.h"
#include "platform/codecs/JpegFile.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The bytes of a pixel lie in the order blue, green, red, while RGBColor takes red first, hence
// the indices counted backwards.
TColor pixel(const TFastDIB& dib, int x, int y) {
    const uint8_t* p = dib.PixelAt(x, y);
    return RGBColor(p[2], p[1], p[0]);
}

// A 24-bit picture of one colour.
TFastDIB solid(int width, int height, TColor color) {
    TFastDIB dib(width, height, 24);
    dib.FillColor(color);
    return dib;
}

// A 24-bit picture whose pixels all differ: a colour gradient.
TFastDIB gradient(int width, int height) {
    // Blue grows with x and green with y, so pixels differ as long as neither side exceeds 256. At
    // width 7, x = 3 gives 3 * 255 / 6 = 127. The max keeps a side of one pixel from dividing by
    // zero, and the red byte may wrap on larger pictures, which does no harm.
    TFastDIB dib(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = dib.PixelAt(x, y);
            p[0] = uint8_t(x * 255 / std::max(width - 1, 1));
            p[1] = uint8_t(y * 255 / std::max(height - 1, 1));
            p[2] = uint8_t((x + y) * 4);
        }
    return dib;
}

TColor grey(int level) {
    return RGBColor(level, level, level);
}

} // namespace

// Sizes follow from millimetres / 25.4 * PPI, rounded: 10 mm at 300 PPI is 118.1, so 118 pixels. A
// fine tile doubles both sides after rounding, giving 236 and not 237 or more. A side of 0 mm
// still gets one pixel, or two when fine. At 254 PPI a millimetre is 10 pixels, so stretching over
// the 20 x 10 mm card gives 200 x 100, whatever the tile says.
TEST_F(CardTest, TheScaledBackgroundHasTheTileOrCardSizeInPixels) {
    struct Case {
        const char* what;
        bool stretch;
        bool fine;
        double tileWidth, tileHeight;
        int ppi;
        int width, height;
    };
    const Case cases[] = {
        {"10 mm tile at 300 PPI", false, false, 10, 10, 300, 118, 118},
        {"the same, fine", false, true, 10, 10, 300, 236, 236},
        {"a tile of 0 mm", false, false, 0, 5, 254, 1, 50},
        {"a fine tile of 0 mm", false, true, 0, 0, 254, 2, 2},
        {"stretched over 20 x 10 mm", true, false, 10, 10, 254, 200, 100},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        TCard card;
        card.SetBounds(0, 0, 20, 10);
        card.SetTileWidth(test.tileWidth);
        card.SetTileHeight(test.tileHeight);
        card.SetBackgroundStretch(test.stretch);
        card.SetFineTile(test.fine);
        TFastDIB target;
        // The 7 x 5 source matches none of the expected sizes, so a target that merely kept the
        // source's size would fail.
        card.ScaleBackground(gradient(7, 5), target, test.ppi);
        EXPECT_EQ(target.Size(), (TSize{test.width, test.height}));
        EXPECT_EQ(target.Bpp(), 24);
    }
}

TEST_F(CardTest, AFineTileIsTheBlockWithItsThreeMirrorImages) {
    TCard card;
    card.SetTileWidth(25.4);
    card.SetTileHeight(25.4);
    card.SetFineTile(true);
    // Four different colours make each quarter of the block recognisable, so a swapped or missing
    // mirror shows up in the comparison.
    const TColor a = clRed, b = RGBColor(0, 200, 0), c = RGBColor(0, 0, 200), d = grey(90);
    TFastDIB source(2, 2, 24);
    const TColor colors[2][2] = {{a, b}, {c, d}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            uint8_t* p = source.PixelAt(x, y);
            p[0] = uint8_t(GetBValue(colors[y][x]));
            p[1] = uint8_t(GetGValue(colors[y][x]));
            p[2] = uint8_t(GetRValue(colors[y][x]));
        }
    TFastDIB target;
    card.ScaleBackground(source, target, 2); // the tile is 2 x 2 pixels: copied as it is
    // The top left quarter is the source itself. The right half mirrors it left to right, and the
    // lower half mirrors the upper one top to bottom, so equal pixels meet at the inner seams and,
    // when tiles are repeated, at the outer edges too.
    const TColor expected[4][4] = {{a, b, b, a}, {c, d, d, c}, {c, d, d, c}, {a, b, b, a}};
    ASSERT_EQ(target.Size(), (TSize{4, 4}));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixel(target, x, y), expected[y][x]) << x << "," << y;
}

TEST_F(CardTest, TheColorPassGivesExactChannelsRoundedHalfToEven) {
    struct Case {
        const char* what;
        int lightness, brightness;
        bool colorEnabled;
        TColor color;
        int mode, hue;
        TColor in, out;
    };
    const Case cases[] = {
        {"brightness 10: 0 + 25.5", 0, 10, false, clWhite, 0, 0, grey(0), grey(26)},
        {"brightness 10: 1 + 25.5", 0, 10, false, clWhite, 0, 0, grey(1), grey(26)},
        {"brightness 10: 2 + 25.5", 0, 10, false, clWhite, 0, 0, grey(2), grey(28)},
        {"brightness clamps", 0, 60, false, clWhite, 0, 0, grey(200), grey(255)},
        {"lightness 50: black to 127.5", 50, 0, false, clWhite, 0, 0, grey(0), grey(128)},
        {"lightness, then brightness", 50, 10, false, clWhite, 0, 0, grey(0), grey(154)},
        {"nothing to do", 0, 0, false, clWhite, 0, 0, RGBColor(12, 200, 77), RGBColor(12, 200, 77)},
        {"colourise grey with red", 0, 0, true, clRed, 0, 0, grey(128), RGBColor(128, 0, 0)},
        {"colourise with navy: value times 128/255", 0, 0, true, RGBColor(0, 0, 128), 0, 0, grey(51),
         RGBColor(0, 0, 26)},
        {"colourising ignores the hue", 0, 0, true, clRed, 0, 120, grey(255), clRed},
        {"tint: white stays white", 0, 0, true, clRed, 1, 0, clWhite, clWhite},
        {"tint: value 0.1 is a dark full shade", 0, 0, true, clRed, 1, 0, grey(26), RGBColor(136, 0, 0)},
        {"tint: a middle value fades", 0, 0, true, clRed, 1, 0, grey(128), RGBColor(255, 99, 99)},
        {"tint with a grey colour", 0, 0, true, grey(40), 1, 0, grey(26), grey(136)},
        {"hue turn with the colour off", 0, 0, false, clRed, 0, 120, clRed, RGBColor(0, 255, 0)},
        {"hue turn in another mode", 0, 0, true, clRed, 2, -120, clRed, RGBColor(0, 0, 255)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        TCard card;
        card.SetBackgroundLightness(test.lightness);
        card.SetBackgroundBrightness(test.brightness);
        card.SetBackgroundHue(test.hue); // before the colour, which it would turn
        card.SetColorEnabled(test.colorEnabled);
        card.SetColor(test.color);
        card.SetBackgroundColorMode(test.mode);
        TFastDIB target;
        card.ColorBackground(solid(3, 2, test.in), target);
        ASSERT_EQ(target.Size(), (TSize{3, 2}));
        // The last pixel of the last row is read, so a pass that stopped short of the end would be
        // noticed.
        EXPECT_EQ(pixel(target, 2, 1), test.out);
    }
}

// The colour pass and the scaling do not commute, so their order shows in the pixels. The tile has
// 38 * 38 = 1444 pixels: a source with more is scaled first, one with fewer is coloured first,
// which keeps the colour pass on the smaller picture.
TEST_F(CardTest, TheColorPassRunsOnTheSmallerOfSourceAndTile) {
    TCard card;
    card.SetColor(clRed);
    card.SetBackgroundColorMode(1);
    card.SetBackgroundLightness(-30);
    card.SetTileWidth(10); // 38 x 38 pixels at 96 PPI
    card.SetTileHeight(10);
    // These two helpers spell out both orders by hand, and the rendered picture is then compared
    // with the one expected.
    const auto scaleThenColor = [&](const TFastDIB& source) {
        TFastDIB scaled, out;
        card.ScaleBackground(source, scaled, 96);
        card.ColorBackground(scaled, out);
        return out;
    };
    const auto colourThenScale = [&](const TFastDIB& source) {
        TFastDIB coloured, out;
        card.ColorBackground(source, coloured);
        card.ScaleBackground(coloured, out, 96);
        return out;
    };

    const TFastDIB large = gradient(60, 40); // more pixels than the tile: scaled first
    // If both orders gave equal pixels, the comparison after it would pass for either, so the test
    // stops here in that case.
    ASSERT_FALSE(scaleThenColor(large).SamePixels(colourThenScale(large))) << "the fixture tells the orders apart";
    TFastDIB rendered;
    card.RenderBackground(large, rendered, 96);
    EXPECT_TRUE(rendered.SamePixels(scaleThenColor(large)));

    const TFastDIB small = gradient(10, 9); // fewer: coloured first
    ASSERT_FALSE(scaleThenColor(small).SamePixels(colourThenScale(small)));
    card.RenderBackground(small, rendered, 96);
    EXPECT_TRUE(rendered.SamePixels(colourThenScale(small)));

    // The 2500 pixels of the next source lie between one tile's 1444 and the 5776 of the mirrored
    // block. Counting the block would colour first, so this size tells the two ways of counting
    // apart.
    card.SetFineTile(true); // one tile's area counts, not the 2 x 2 block's
    const TFastDIB between = gradient(50, 50);
    card.RenderBackground(between, rendered, 96);
    EXPECT_TRUE(rendered.SamePixels(scaleThenColor(between)));
}

// Each case is checked twice, by what ColorChangesPixels foretells and by whether the pass really
// alters the source. A setting that changes pixels but is missing from the forecast would lose its
// effect in rendering. Modes 0 and 1 use the colour; mode 2 stands for a value that is neither,
// where a hue turn still counts.
TEST_F(CardTest, TheColorPassIsLeftOutOnlyWhereItKeepsEveryPixel) {
    struct Case {
        const char* what;
        bool colour;
        int mode, lightness, brightness, hue;
        bool changes;
    };
    const Case cases[] = {
        {"nothing set", false, 0, 0, 0, 0, false},
        {"a colour mode without the colour", false, 1, 0, 0, 0, false},
        {"the colour in a mode of neither kind", true, 2, 0, 0, 0, false},
        {"lightness", false, 0, 20, 0, 0, true},
        {"brightness", false, 0, 0, -20, 0, true},
        {"colourising", true, 0, 0, 0, 0, true},
        {"tinting", true, 1, 0, 0, 0, true},
        {"a hue turn", false, 0, 0, 0, 40, true},
        {"a hue turn beside a colour of neither kind", true, 2, 0, 0, 40, true},
    };
    const TFastDIB source = gradient(10, 9); // coloured, then scaled to 38 x 38
    for (const Case& test : cases) {
        TCard card;
        card.SetColor(RGBColor(200, 40, 90));
        card.SetColorEnabled(test.colour);
        card.SetBackgroundColorMode(test.mode);
        card.SetBackgroundLightness(test.lightness);
        card.SetBackgroundBrightness(test.brightness);
        card.SetBackgroundHue(test.hue);
        card.SetTileWidth(10);
        card.SetTileHeight(10);
        EXPECT_EQ(card.ColorChangesPixels(), test.changes) << test.what;
        TFastDIB coloured, expected, rendered;
        // The pass is called directly here, even where it has nothing to do, so the expected
        // picture does not depend on the shortcut being tested.
        card.ColorBackground(source, coloured);
        EXPECT_EQ(!coloured.SamePixels(source), test.changes) << test.what;
        card.ScaleBackground(coloured, expected, 96);
        card.RenderBackground(source, rendered, 96);
        EXPECT_TRUE(rendered.SamePixels(expected)) << test.what;
        // A 32-bit source renders as its 24-bit colours.
        card.RenderBackground(source.ConvertedTo(32), rendered, 96);
        EXPECT_TRUE(rendered.SamePixels(expected)) << test.what;
    }
}

TEST_F(CardTest, BackgroundPictureFilesOfEveryKindRender) {
    auto card = CreateNewCard("Kinds", "pass");
    // With the colour on, the colour pass could alter the pixels, and the comparison with the
    // plain picture would no longer speak for the file reading alone.
    card->SetColorEnabled(false);
    TFastDIB picture = solid(4, 3, RGBColor(10, 120, 250));
    const QString bmp = writePicture("kinds/p.bmp", 4, 3, RGBColor(10, 120, 250));
    SavePngFile(picture, m_files.file("kinds/p.png"));
    SaveFdibFile(picture, m_files.file("kinds/p.fdib"));
    SaveJpegFile(picture, m_files.file("kinds/p.jpg"), 100);
    for (const QString& path : {bmp, m_files.file("kinds/p.png"), m_files.file("kinds/p.fdib")}) {
        SCOPED_TRACE(path.toStdString());
        card->SetBackgroundPicture(path);
        TFastDIB rendered;
        card->RenderBackgroundPicture(rendered, Env::screenPixelsPerInch()); // the tile is the picture's size
        EXPECT_TRUE(rendered.SamePixels(picture));
    }
    // JPEG is lossy even at quality 100, so this file stays out of the loop above and only its
    // size is compared.
    card->SetBackgroundPicture(m_files.file("kinds/p.jpg"));
    TFastDIB rendered;
    card->RenderBackgroundPicture(rendered, Env::screenPixelsPerInch());
    EXPECT_EQ(rendered.Size(), (TSize{4, 3}));
    // A picture that cannot be loaded leaves a message, so an empty list means that all four files
    // were read.
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(CardTest, AMissingOrBrokenPictureRendersWhiteAndSaysSoEachTime) {
    auto card = CreateNewCard("Broken", "pass");
    card->SetBackgroundPicture(writePicture("sky.bmp", 4, 4));
    card->SetBackgroundEnabled(true);
    const QString path = card->GetBackgroundPicturePath();
    const TFastDIB white = solid(16, 16, clWhite);

    QFile::remove(path);
    // The second round shows that a failure is not remembered silently: each rendering tries again
    // and adds one message.
    for (int i = 1; i <= 2; ++i) {
        TFastDIB rendered;
        card->RenderBackgroundPicture(rendered, 300);
        EXPECT_TRUE(rendered.SamePixels(white));
        EXPECT_EQ(messages.size(), i);
    }
    EXPECT_EQ(card->BackgroundPicture(), "sky.bmp") << "the settings stay";

    m_files.write("broken.png", "\x89PNG not really");
    // QFile::copy does not overwrite, so this works only because the file was removed above; the
    // same holds for the removal before the last copy. The path keeps its .bmp name while the
    // content merely begins like a PNG.
    QFile::copy(m_files.file("broken.png"), path);
    TFastDIB rendered;
    card->RenderBackgroundPicture(rendered, 300);
    EXPECT_TRUE(rendered.SamePixels(white));
    EXPECT_EQ(messages.size(), 3);

    // At 300 PPI this width would be about 11.8 billion pixels, beyond a 32-bit int. A readable
    // picture is put back first, so the white result comes from the size and not from the file.
    card->SetTileWidth(1e9); // a damaged size makes no giant picture
    QFile::remove(path);
    writePicture("sky2.bmp", 4, 4);
    QFile::copy(m_files.file("sky2.bmp"), path);
    card->RenderBackgroundPicture(rendered, 300);
    EXPECT_TRUE(rendered.SamePixels(white));
}
