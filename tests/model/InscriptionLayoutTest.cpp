// Layout, measuring and hit testing of inscriptions with the fonts the project
// installs: "Arial" and "Times New Roman" resolve to Liberation Sans and
// Liberation Serif, whose advances are Arial's and Times New Roman's (2048
// units to the em; "x" is 1024 units wide, so at 72 points and 96 dpi, a 96
// pixel em, every "x" is exactly 48 pixels wide and a line is 107.25 high).

#include "model/inscriptions/CalculateImageExt.h"
#include "model/inscriptions/FormatFonts.h"

#include "FakeInscription.h"
#include "foundation/lib_MeasurementConvert.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

constexpr double kTolerance = 0.02;  // pixels, where font metrics enter

// Liberation Sans: ascent 1854, descent 434 units of 2048.
double SansAscent(double pixels) { return 1854.0 / 2048 * pixels; }
// Ascent and descent without extra line spacing: 2288 / 2048 * 96 = 107.25.
double SansHeight(double pixels) { return (1854.0 + 434.0) / 2048 * pixels; }

// 96 pixels make an inch of 25.4 mm, so 300 pixels are 79.375 mm. Boxes are set in millimetres,
// while the expected positions are in pixels.
double MmForPixels(int pixels) { return pixels * 25.4 / 96; }

// Holds a text and the calculator built on it. The calculator keeps its layout, so a test that
// changes the text, box or alignment directly after a layout was made must call InvalidateLayout
// before it measures again.
struct Layout : testing::Test {
    FakeInscription text;
    std::unique_ptr<TCalculateImageExt> calc;

    // Every character Arial at the given size.
    void Make(const QStringList& lines, int points = 72) {
        text.lines = lines;
        text.font = {QStringLiteral("Arial"), points, 0, 0, 0, 0};
        calc = std::make_unique<TCalculateImageExt>(text);
    }
    const TLineInfo& Line(int i, int r = 96) { return calc->LineLayout().LineInfo(i, r); }
};

TEST(FormatFonts, OfficeFontNamesResolveToTheirMetricTwins) {
    struct Case { const char* name; const char* family; };
    const Case cases[] = {
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"DejaVu Sans", "DejaVu Sans"},
    };
    for (const Case& c : cases) {
        const QFont font = FormatFont({0, QString::fromUtf8(c.name), 10, 0}, fpDefault, 13);
        // QFontInfo tells which family was really matched; the font itself would merely repeat the
        // name asked for.
        EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(c.family)) << c.name;
        EXPECT_EQ(font.hintingPreference(), QFont::PreferNoHinting);
    }
}

TEST_F(Layout, CharactersAreMeasuredOneByOneAtTheirUnhintedAdvances) {
    Make({QStringLiteral("Hello")}, 10);
    // H e l l o = 1479 + 1139 + 455 + 455 + 1139 units at a 13.33 pixel em.
    const double em = 10 * 96 / 72.0;
    EXPECT_NEAR(Line(0).Width, 4667.0 / 2048 * em, kTolerance);
    EXPECT_NEAR(Line(0).Height, SansHeight(em), kTolerance);
    EXPECT_NEAR(Line(0).Baseline, SansAscent(em), kTolerance);

    struct Case { int first, last; double units; };
    // First and last are counted from 1 and both included: {2, 3} is "el". A start below 1 or an
    // end past the line is clamped, so {0, 1} is "H" and {4, 99} is "lo", and an end before the
    // start gives 0.
    const Case cases[] = {
        {1, 5, 4667}, {0, 1, 1479}, {2, 3, 1139 + 455}, {4, 99, 455 + 1139}, {4, 3, 0}, {1, 0, 0}, {-5, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(calc->LineLayout().TextWidth(0, c.first, 96, c.last), c.units / 2048 * em, kTolerance)
            << c.first << ".." << c.last;
}

TEST_F(Layout, TextKeepsItsProportionsAtEveryResolution) {
    Make({QStringLiteral("Brindle & Co."), QStringLiteral("Card maker"), QString(), QStringLiteral("x")}, 9);
    TInscriptionFormat& formats = calc->Formats();
    formats.SetFontName(QStringLiteral("Times New Roman"), {0, 0, 0, 13});
    formats.SetSize(14, {0, 0, 0, 13});
    formats.AddStyle(0, {0, 0, 0, 7});
    formats.AddStyle(1, {1, 0, 1, 10});
    formats.SetFontName(QStringLiteral("DejaVu Sans"), {3, 0, 3, 1});
    formats.SetSize(20, {3, 0, 3, 1});
    // The formats were changed behind the calculator's back through Formats(), so it has to be
    // told to lay out again.
    calc->InvalidateLayout(false);

    // A copy, so the values to compare with stay fixed while the loop asks for other resolutions.
    const std::vector<TLineInfo> screen = calc->LineLayout().Lines(96);
    const QSizeF screenExtent = calc->TextExtentMm(96);
    // 96 comes last to show that going back from 600 gives the first result again.
    for (int r : {300, 600, 96}) {
        const std::vector<TLineInfo>& lines = calc->LineLayout().Lines(r);
        ASSERT_EQ(lines.size(), 4u);
        const double scale = r / 96.0;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_NEAR(lines[i].Width, screen[i].Width * scale, 1e-6) << r << " line " << i;
            EXPECT_NEAR(lines[i].Height, screen[i].Height * scale, 1e-6) << r << " line " << i;
            EXPECT_NEAR(lines[i].Y, screen[i].Y * scale, 1e-6) << r << " line " << i;
            EXPECT_NEAR(lines[i].Baseline, screen[i].Baseline * scale, 1e-6) << r << " line " << i;
        }
        // Millimetres do not depend on the resolution, so no scale is applied here.
        const QSizeF extent = calc->TextExtentMm(r);
        EXPECT_NEAR(extent.width(), screenExtent.width(), 1e-9) << r;
        EXPECT_NEAR(extent.height(), screenExtent.height(), 1e-9) << r;
    }
    // The empty line takes the height of the format before it (the end of
    // "Card maker", Arial 9).
    EXPECT_NEAR(screen[2].Height, SansHeight(9 * 96 / 72.0), kTolerance);
}

TEST_F(Layout, LinesNeverWrapAndStackOneBelowTheOther) {
    Make({QStringLiteral("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"), QStringLiteral("xx"), QStringLiteral("x")});
    // The first line is 30 * 48 = 1440 pixels wide. Centring it in 300 would give (300 - 1440) / 2
    // = -570, which is held at 0.
    text.box.Width = MmForPixels(300);
    for (int align : {haLeft, haCenter, haRight}) {
        text.hAlign = align;
        calc->InvalidateLayout(false);
        const auto& lines = calc->LineLayout().Lines(96);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_DOUBLE_EQ(lines[0].Width, 30 * 48.0);
        EXPECT_EQ(lines[0].X, 0) << "a line wider than the box starts at its left edge, alignment " << align;
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_NEAR(lines[i].Y, i * SansHeight(96), kTolerance);
    }
}

TEST_F(Layout, LinesAreAlignedInTheBox) {
    Make({QStringLiteral("xx")});
    text.box.Width = MmForPixels(300);
    text.box.Height = MmForPixels(400);
    struct Case { int h, v; double x, y; };
    // The two characters are 96 wide and 107.25 high. Across, the free 204 pixels give 0, 102 and
    // 204 - 2 = 202; down, the free 292.75 give 0, 146.375 and 292.75, with no inset at the
    // bottom.
    const Case cases[] = {
        {haLeft, vaTop, 0, 0},
        {haCenter, vaCenter, (300 - 96) / 2.0, (400 - SansHeight(96)) / 2},
        {haRight, vaBottom, 300 - 96 - 2, 400 - SansHeight(96)},
    };
    for (const Case& c : cases) {
        text.hAlign = c.h;
        text.vAlign = c.v;
        calc->InvalidateLayout(false);
        EXPECT_NEAR(Line(0).X, c.x, kTolerance) << c.h << "/" << c.v;
        EXPECT_NEAR(Line(0).Y, c.y, kTolerance) << c.h << "/" << c.v;
        // The right-alignment inset is a length: 2 pixels at 96 dpi, 12.5 at 600.
        if (c.h == haRight) {
            EXPECT_NEAR(Line(0, 600).X, MmToPixels(text.box.Width, 600) - 600 - 12.5, kTolerance);
        }
    }

    // A right-aligned line that nearly fills the box is not pushed out of it.
    text.box.Width = MmForPixels(97);
    text.hAlign = haRight;
    calc->InvalidateLayout(false);
    EXPECT_EQ(Line(0).X, 0);
}

TEST_F(Layout, CharactersOfDifferentSizesShareTheBaseline) {
    Make({QStringLiteral("xx")});
    // Makes the second character half as large. The line keeps the baseline of the larger one, and
    // the smaller hangs lower by the difference of the ascents, 86.9 - 43.45 = 43.45.
    calc->SetSize(36, {0, 1, 0, 2});
    text.caretColumn = 2;
    EXPECT_NEAR(Line(0).Baseline, SansAscent(96), kTolerance);
    EXPECT_NEAR(calc->LineLayout().CharTop(0, 1, 96), 0, kTolerance);
    EXPECT_NEAR(calc->LineLayout().CharTop(0, 2, 96), SansAscent(96) - SansAscent(48), kTolerance);
    // The caret stands after 48 + 24 = 72 pixels and starts at the top of the small character
    // before it, 43.45 rounded to 43.
    EXPECT_EQ(calc->CaretPosition(96), TPoint(72, 43));
}

TEST_F(Layout, APointPlacesTheCaretByTheHalvesOfTheCharacters) {
    Make({QStringLiteral("xxx"), QStringLiteral("xx")});
    struct Case { int x, y, line, column, caretX, lineTop; };
    const Case cases[] = {
        {23, 5, 0, 0, 0, 0},      {24, 5, 0, 1, 48, 0},      {71, 5, 0, 1, 48, 0},
        {72, 5, 0, 2, 96, 0},     {500, 5, 0, 3, 144, 0},    {-10, -10, 0, 0, 0, 0},
        {30, 107, 0, 1, 48, 0},   {30, 108, 1, 1, 48, 107},  {500, 9999, 1, 2, 96, 107},
    };
    for (const Case& c : cases) {
        // Copies, because HitTest overwrites x and y with the caret's x and the top of the line it
        // found.
        int x = c.x, y = c.y, line = -1, column = -1;
        calc->HitTest(x, y, line, column, 96);
        EXPECT_EQ(line, c.line) << c.x << "," << c.y;
        EXPECT_EQ(column, c.column) << c.x << "," << c.y;
        EXPECT_EQ(x, c.caretX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.lineTop) << c.x << "," << c.y;
    }

    EXPECT_EQ(calc->CaretPoint(1, 1, 96), TPoint(48, 107));
    // Column 40 is clamped to the line's end, column 2.
    EXPECT_EQ(calc->CaretPoint(1, 40, 96), TPoint(96, 107));

    // 80 lies past the middle of the second character at 72, so the caret goes behind it to x 96.
    int x = 80, y = 150;
    calc->PlaceCaretAt(x, y, 96);
    EXPECT_EQ(text.caretLine, 1);
    EXPECT_EQ(text.caretColumn, 2);
    EXPECT_EQ(TPoint(x, y), TPoint(96, 107));
    EXPECT_EQ(calc->CaretPosition(96), TPoint(96, 107));
}

TEST_F(Layout, ASelectionIsCoveredByOneRectanglePerLine) {
    Make({QStringLiteral("xxx"), QStringLiteral("xx"), QStringLiteral("xxxx")});
    // Starts with a rectangle in the list to show that the call empties it first.
    TSelectionItems items{TRect(1, 2, 3, 4)};
    calc->GetSelectionRects(96, items);
    EXPECT_TRUE(items.empty()) << "no selection, no rectangles";

    text.SetSelection(0, 2, 2, 1);
    calc->GetSelectionRects(96, items);
    // Line tops at 0, 107.25 and 214.5; edges rounded so that lines meet.
    const TSelectionItems across{TRect(96, 0, 144, 107), TRect(0, 107, 96, 214), TRect(0, 214, 48, 322)};
    EXPECT_EQ(items, across);

    // 60 lies between the middles at 24 and 72 and gives column 1; 130 lies past the one at 120
    // and gives column 3.
    calc->SelectBetween(60, 10, 130, 10, 96);
    EXPECT_EQ(text.selection, (TTextRange{0, 1, 0, 3}));
    calc->GetSelectionRects(96, items);
    EXPECT_EQ(items, TSelectionItems{TRect(48, 0, 144, 107)});

    // The same points in reverse are not swapped: the selection is dropped.
    calc->SelectBetween(130, 10, 60, 10, 96);
    EXPECT_FALSE(text.hasSelection);
    calc->GetSelectionRects(96, items);
    EXPECT_TRUE(items.empty());
}

TEST_F(Layout, TheCaretMovesUpAndDownKeepingItsX) {
    Make({QStringLiteral("xxx"), QStringLiteral("x"), QStringLiteral("xxx")});
    // The moves below take no resolution, so a layout is made for them to work on.
    calc->Layout(96);
    text.caretColumn = 2;
    struct Step { bool down; int line, column; };
    // The x is taken from the caret anew at every step, not remembered from the start. After the
    // short line it is 48, so the caret does not return to column 2 on the last line.
    const Step steps[] = {
        {true, 1, 1},   // x 96 lies past the end of the short line
        {true, 2, 1},   // x 48 is the left edge of the second "x"
        {true, 2, 1},   // the last line stays
        {false, 1, 1},
        {false, 0, 1},
        {false, 0, 1},  // the first line stays
    };
    for (const Step& s : steps) {
        if (s.down)
            calc->MoveCaretDown();
        else
            calc->MoveCaretUp();
        EXPECT_EQ(TPoint(text.caretLine, text.caretColumn), TPoint(s.line, s.column));
    }
}

TEST_F(Layout, GrowingFitsTheBoxToTheTextButNotPastTheCard) {
    Make({QStringLiteral("xxx")});
    // 144 pixels plus the 2-pixel inset by 107.25 pixels.
    const double width = MmForPixels(146);
    const double height = 107.25 * 25.4 / 96;

    text.box = {10, 10, 10, 10};
    // With false the layout is dropped but the box is left as it is.
    calc->InvalidateLayout(false);
    EXPECT_EQ(text.boxChanges, 0);
    calc->Layout(600);  // growing measures at the last layout's resolution
    calc->InvalidateLayout(true);
    EXPECT_NEAR(text.box.Width, width, 1e-6);
    EXPECT_NEAR(text.box.Height, height, 1e-6);
    EXPECT_EQ(text.box.Left, 10);

    text.box = {10, 10, 10, 10};
    text.card = QSizeF(30, 25);
    calc->InvalidateLayout(true);
    // The card's 30 by 25 mm less the position 10, 10 leaves 20 by 15, less than the text needs.
    EXPECT_EQ(text.box, (TBoxMm{10, 10, 20, 15}));

    // At the card's edge already: the box stays and the text runs past it.
    text.boxChanges = 0;
    // The wanted size is again cut to 20 by 15, which the box already has, so no change may be
    // reported.
    calc->InvalidateLayout(true);
    EXPECT_EQ(text.boxChanges, 0);

    // Never shrinks; grows only in the direction that lacks room.
    text.card.reset();
    // The width of 100 exceeds the 38.6 needed and stays; the height of 5 grows to 28.4.
    text.box = {0, 0, 100, 5};
    calc->InvalidateLayout(true);
    EXPECT_NEAR(text.box.Width, 100, 1e-9);
    EXPECT_NEAR(text.box.Height, height, 1e-6);
}

TEST_F(Layout, TheLayoutFollowsTheTextAndTheResolution) {
    Make({QStringLiteral("xx")});
    EXPECT_DOUBLE_EQ(Line(0, 96).Width, 96);
    // At 600 dpi the em is 600 pixels and each "x" 300. A new resolution is laid out without any
    // call to InvalidateLayout.
    EXPECT_DOUBLE_EQ(Line(0, 600).Width, 600);
    text.lines[0] += QLatin1Char('x');
    // Adds the format of the new character but does not drop the layout, so the caller must do
    // that once text and formats agree.
    calc->InsertCharFormat(0, 2);
    EXPECT_DOUBLE_EQ(Line(0, 600).Width, 600) << "kept until invalidated";
    calc->InvalidateLayout(false);
    EXPECT_DOUBLE_EQ(Line(0, 600).Width, 900);
    EXPECT_DOUBLE_EQ(Line(0, 96).Width, 144);
}

TEST_F(Layout, TheCaretFontHeightIsTheNegativePixelHeight) {
    Make({QStringLiteral("x")});
    struct Case { int points, resolution, height; };
    // Points times resolution / 72, rounded and negated: 14 * 96 / 72 = 18.67 gives -19, and 10 *
    // 600 / 72 = 83.3 gives -83. Sizes of 0 and below still get a visible height, the one that 1
    // point would have: 1.33 gives -1 and 4.17 gives -4.
    const Case cases[] = {{14, 96, -19}, {10, 600, -83}, {0, 96, -1}, {-5, 300, -4}};
    for (const Case& c : cases) {
        calc->SetSize(c.points, TTextRange::WholeText());
        EXPECT_EQ(calc->GetCaretFontHeight(c.resolution), c.height) << c.points << " pt at " << c.resolution;
        // The stored size comes back unchanged, even 0 or -5; the lower limit applies to the
        // height alone.
        EXPECT_EQ(calc->GetCaretSize(), c.points);
    }
}

TEST_F(Layout, TheCaretFormatIsTheFormatBeforeTheCaret) {
    Make({QStringLiteral("ab")});
    calc->SetColor(255, {0, 1, 0, 2});
    calc->SetFontName(QStringLiteral("Times New Roman"), {0, 1, 0, 2});
    calc->AddStyle(1, {0, 1, 0, 2});
    // Column 1 stands between the letters and must answer for "a", though the changed "b" follows
    // it.
    text.caretColumn = 1;
    EXPECT_EQ(calc->GetCaretColor(), 0);
    EXPECT_EQ(calc->GetCaretFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(calc->GetCaretStyles(), 0);
    text.caretColumn = 2;
    EXPECT_EQ(calc->GetCaretColor(), 255);
    EXPECT_EQ(calc->GetCaretFontName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(calc->GetCaretStyles(), fsItalic);
}

} // namespace
