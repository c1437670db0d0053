/*
 * Checks where cards land on a sheet, in whole printer pixels, for three layouts: a grid, free
 * packing of mixed sizes, and the fixed positions of marked paper. Each test turns card sizes in
 * millimetres into a job list, runs one layout on a printer's metrics and compares the slots of
 * the returned pages. Grid and packing stay within the usable area and keep 3 pixels between
 * cards, while marked paper takes its positions from the paper mark. A slot keeps the card's own
 * width and height even when it is turned; only the placed size swaps them.
 */
#include "foundation/lib_MeasurementConvert.h"
#include "workbench/makeup/SimpleMakeUp.h"
#include "workbench/makeup/CalculateMakeUp.h"
#include "workbench/makeup/CalculateMakeUpForMarkedPaper.h"
#include "tests/support/A4PageMarks.h"
#include "workbench/makeup/PageMarks.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A4 at 600 dpi with offsets of 150 (what the layout assumes without a
// printer), and the same sheet at 300 dpi.
const TPrinterMetrics kA4At600{4961, 7016, 150, 150, 600, 600};
const TPrinterMetrics kA4At300{2480, 3508, 75, 75, 300, 300};
// 254 dpi make 10 pixels a millimetre; no offsets and 216 x 116 pixels leave a
// usable area of 200 x 100 at (3, 3).
const TPrinterMetrics kSmallSheet{216, 116, 0, 0, 254, 254};

// The size is in millimetres, also where the paper mark is in inches. The quantity may be zero or
// negative, which some tests use for cards that take no place.
struct CardJob {
    double width;
    double height;
    int quantity;
};

// Job indexes follow the order of the cards in the braces, and the expected slots rely on that.
// Each card gets a folder of its own, so that equal sizes still make separate jobs.
TMakeUpJobList jobsOf(std::initializer_list<CardJob> cards) {
    TMakeUpJobList jobs;
    int n = 0;
    for (const CardJob& card : cards) {
        const QString folder = QStringLiteral("/cards/%1").arg(n++);
        jobs.AddCard({folder, folder, card.width, card.height, {}});
        jobs.SetQuantity(jobs.Count() - 1, card.quantity);
    }
    return jobs;
}

// Width and height are those of the upright card. A card of 50 x 150 turned is written as 50, 150,
// true, although it covers 150 x 50 on the sheet.
TMakeUpCardSlot slot(int job, int x, int y, int width, int height, bool turned = false) {
    TMakeUpCardSlot s(job);
    s.SetBounds(x, y, width, height);
    s.Turned = turned;
    return s;
}

// Copies the slots page by page, so their order is the order of placing and the size of the result
// is the number of cards placed.
std::vector<TMakeUpCardSlot> allSlots(const TMakeUpPageList& pages) {
    std::vector<TMakeUpCardSlot> all;
    for (const TMakeUpPage& page : pages)
        all.insert(all.end(), page.Slots().begin(), page.Slots().end());
    return all;
}

// Uses the placed size, because a turned card reaches as far to the right as it is high. Touching
// the edge is allowed; one pixel beyond it is not.
void expectInsideUsableArea(const TMakeUpPageList& pages, const TPrinterMetrics& metrics) {
    const TLayoutArea area = UsableArea(metrics);
    for (const TMakeUpCardSlot& s : allSlots(pages)) {
        EXPECT_GE(s.X, area.X);
        EXPECT_GE(s.Y, area.Y);
        EXPECT_LE(s.X + s.PlacedWidth(), area.X + area.Width) << "slot at " << s.X << "," << s.Y;
        EXPECT_LE(s.Y + s.PlacedHeight(), area.Y + area.Height) << "slot at " << s.X << "," << s.Y;
    }
}

} // namespace

// The area starts 3 pixels inside the offset, 150 + 3 = 153. Its width loses both offsets, both
// gaps and one millimetre: 4961 - 300 - 6 - 24 = 4631. At 300 dpi the millimetre is 12 pixels,
// giving 2480 - 150 - 6 - 12 = 2312.
TEST(LayoutEngine, UsableAreaLeavesTheGapsAndOneMillimetre) {
    const TLayoutArea at600 = UsableArea(kA4At600);
    EXPECT_EQ((std::array{at600.X, at600.Y, at600.Width, at600.Height}), (std::array{153, 153, 4631, 6686}));
    const TLayoutArea at300 = UsableArea(kA4At300);
    EXPECT_EQ((std::array{at300.X, at300.Y, at300.Width, at300.Height}), (std::array{78, 78, 2312, 3340}));
}

// A cell counts with its gap even at the end of a row or column. In the first case 50 / 13 gives 3
// rows, although a fourth at 39 would end at 49. Three columns of 33 leave 21 pixels, enough for
// one turned cell 10 wide and 30 high. The cells run down each column before the next one starts.
TEST(LayoutEngine, GridTemplatesFillColumnsThenAStripOfTheOtherOrientation) {
    // Wide cells: a strip of turned cells right of the block, no extra gap.
    EXPECT_EQ(BuildGridTemplate(120, 50, 30, 10, false),
              (TPageTemplate{{0, 0, false},
                             {0, 13, false},
                             {0, 26, false},
                             {33, 0, false},
                             {33, 13, false},
                             {33, 26, false},
                             {66, 0, false},
                             {66, 13, false},
                             {66, 26, false},
                             {99, 0, true}}));
    // High cells: the strip lies below the block, one gap further down.
    EXPECT_EQ(BuildGridTemplate(50, 120, 10, 30, true),
              (TPageTemplate{{0, 0, true},
                             {0, 33, true},
                             {0, 66, true},
                             {13, 0, true},
                             {13, 33, true},
                             {13, 66, true},
                             {26, 0, true},
                             {26, 33, true},
                             {26, 66, true},
                             {0, 102, false}}));
    // 85 x 55 mm at 600 dpi: 2 x 5 upright cells and nothing beside them; turned 3 x 3.
    EXPECT_EQ(BuildGridTemplate(4631, 6686, 2008, 1299, false).size(), 10u);
    // Turned, 4631 / 1302 gives 3 columns and 6686 / 2011 gives 3 rows. The 653 pixels left below
    // are too few for another cell, so the upright template wins with 10 against 9.
    EXPECT_EQ(BuildGridTemplate(4631, 6686, 1299, 2008, true).size(), 9u);
    // No area or no cell: no cells.
    EXPECT_TRUE(BuildGridTemplate(0, 6686, 2008, 1299, false).empty());
    EXPECT_TRUE(BuildGridTemplate(-4631, 6686, 2008, 1299, false).empty());
    EXPECT_TRUE(BuildGridTemplate(4631, 6686, 0, 1299, false).empty());
}

TEST(LayoutEngine, GridLayoutFillsEveryPageWithTheTemplateInJobOrder) {
    struct Case {
        TPrinterMetrics metrics;
        int stepX, stepY, width, height;
    };
    // 85 x 55 mm: 2008 x 1299 pixels at 600 dpi, 1004 x 650 at 300.
    for (const Case& c : {Case{kA4At600, 2011, 1302, 2008, 1299}, Case{kA4At300, 1007, 653, 1004, 650}}) {
        SCOPED_TRACE(c.metrics.DpiX);
        // Two jobs of the same size share the pages: 3 and 9 cards make 12, of which 10 fill the
        // first sheet and 2 are left for the second.
        const TMakeUpPageList pages = LayoutGridPages(jobsOf({{85, 55, 3}, {85, 55, 9}}), c.metrics);
        ASSERT_EQ(pages.size(), 2u);
        ASSERT_EQ(pages[0].SlotCount(), 10);
        ASSERT_EQ(pages[1].SlotCount(), 2);
        const int origin = c.metrics.OffsetX + 3;
        for (int k = 0; k < 10; ++k) {
            // The second job goes on right behind the first, within the same column. Slot 7, for
            // instance, belongs to job 1 and stands in column 7 / 5 = 1 and row 7 % 5 = 2.
            const int job = k < 3 ? 0 : 1;
            EXPECT_EQ(pages[0].GetSlot(k),
                      slot(job, origin + k / 5 * c.stepX, origin + k % 5 * c.stepY, c.width, c.height))
                << k;
        }
        EXPECT_EQ(pages[1].GetSlot(0), slot(1, origin, origin, c.width, c.height));
        EXPECT_EQ(pages[1].GetSlot(1), slot(1, origin, origin + c.stepY, c.width, c.height));
    }
}

TEST(LayoutEngine, GridLayoutTurnsOnlyWhenThatGivesStrictlyMoreCards) {
    // 70 x 100 mm (1654 x 2362): upright 2 x 2 plus one below, turned 1 x 4 plus two at the right.
    const TMakeUpPageList turned = LayoutGridPages(jobsOf({{70, 100, 6}}), kA4At600);
    ASSERT_EQ(turned.size(), 1u);
    // The cells of the template are turned, but the two in the strip stand the other way and so
    // hold the card upright. The strip begins at 153 + 2362 + 3 = 2518. This makes 6 cards against
    // 5 with the upright template.
    EXPECT_EQ(turned[0].Slots(), (std::vector{slot(0, 153, 153, 1654, 2362, true),
                                              slot(0, 153, 1810, 1654, 2362, true),
                                              slot(0, 153, 3467, 1654, 2362, true),
                                              slot(0, 153, 5124, 1654, 2362, true),
                                              slot(0, 2518, 153, 1654, 2362, false),
                                              slot(0, 2518, 2518, 1654, 2362, false)}));
    expectInsideUsableArea(turned, kA4At600);

    // Square cards tie: the upright template stays.
    const TMakeUpPageList square = LayoutGridPages(jobsOf({{40, 40, 1}}), kA4At600);
    // Both templates hold the same number of square cards, so only a strict comparison keeps them
    // from being turned for nothing.
    EXPECT_FALSE(square[0].GetSlot(0).Turned);
}

// No jobs, no quantity, a card larger than the sheet, a zero or negative side and a width far
// beyond the range of an integer all end the same way: one page without slots. A caller can
// therefore rely on a first page being there.
TEST(LayoutEngine, GridLayoutWithoutPlaceableCardsKeepsOneEmptyPage) {
    for (const TMakeUpJobList& jobs :
         {jobsOf({}), jobsOf({{85, 55, 0}}), jobsOf({{85, 55, -4}}), jobsOf({{300, 400, 2}}),
          jobsOf({{0, 55, 2}}), jobsOf({{1e300, 55, 2}}), jobsOf({{-85, 55, 2}})}) {
        const TMakeUpPageList pages = LayoutGridPages(jobs, kA4At600);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].SlotCount(), 0);
    }
}

TEST(LayoutEngine, PackingPlacesACardTurnedWhenOnlyThatFitsAndFillsTheStripBelowIt) {
    // 5 x 15 mm fits the 200 x 100 area only turned; so does 4 x 12 mm, which
    // then fits the strip under the first card (150 wide, 47 high) only turned.
    const TMakeUpPageList pages = LayoutPackedPages(jobsOf({{5, 15, 1}, {4, 12, 1}}), kSmallSheet);
    ASSERT_EQ(pages.size(), 1u);
    // The first card covers 150 x 50, so the strip under it starts at 3 + 50 + 3 = 56 and has 103
    // - 56 = 47 pixels of height. The second card is 120 high upright, but turned it is 120 wide
    // and 40 high and fits.
    EXPECT_EQ(pages[0].Slots(), (std::vector{slot(0, 3, 3, 50, 150, true), slot(1, 3, 56, 40, 120, true)}));
}

// At 600 dpi the second card is 2126 wide and the strip only 2008, so it is turned to 1181 wide.
// At 300 dpi it is 1063 against 1004 and the choice is the same. The strip starts one gap below
// the first card, at 153 + 1299 + 3 = 1455.
TEST(LayoutEngine, PackingPinsMixedCardsAt600And300Dpi) {
    // 85 x 55 mm first; 90 x 50 mm is too wide for the strip below it and goes there turned.
    const TMakeUpPageList at600 = LayoutPackedPages(jobsOf({{85, 55, 1}, {90, 50, 1}}), kA4At600);
    ASSERT_EQ(at600.size(), 1u);
    EXPECT_EQ(at600[0].Slots(),
              (std::vector{slot(0, 153, 153, 2008, 1299), slot(1, 153, 1455, 2126, 1181, true)}));
    const TMakeUpPageList at300 = LayoutPackedPages(jobsOf({{85, 55, 1}, {90, 50, 1}}), kA4At300);
    ASSERT_EQ(at300.size(), 1u);
    EXPECT_EQ(at300[0].Slots(), (std::vector{slot(0, 78, 78, 1004, 650), slot(1, 78, 731, 1063, 591, true)}));
}

TEST(LayoutEngine, PackedCardsNeverRunPastTheUsableArea) {
    // 2 x 2 mm cards: 8 columns of 4 fit 200 x 100 with their gaps.
    const TMakeUpPageList small = LayoutPackedPages(jobsOf({{2, 2, 40}}), kSmallSheet);
    ASSERT_EQ(small.size(), 2u);
    EXPECT_EQ(small[0].SlotCount(), 32);
    EXPECT_EQ(small[1].SlotCount(), 8);
    expectInsideUsableArea(small, kSmallSheet);

    const TMakeUpPageList mixed =
        LayoutPackedPages(jobsOf({{85, 55, 7}, {90, 50, 5}, {20, 30, 25}, {54, 86, 4}, {10, 10, 60}}), kA4At600);
    expectInsideUsableArea(mixed, kA4At600);
    // 7 + 5 + 25 + 4 + 60 cards make 101, so none was lost or placed twice while the sizes were
    // mixed.
    EXPECT_EQ(allSlots(mixed).size(), 101u);
}

TEST(LayoutEngine, PackingStopsAtAPageThatTakesNoCard) {
    // A card larger than the sheet either way can never be placed: the others
    // are, and no empty page is left behind.
    const TMakeUpPageList pages = LayoutPackedPages(jobsOf({{85, 55, 12}, {400, 300, 2}}), kA4At600);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(allSlots(pages).size(), 12u);
    for (const TMakeUpCardSlot& s : allSlots(pages))
        EXPECT_EQ(s.JobIndex, 0);

    // With nothing placeable at all the one empty page stays, as in the grid layout, where above a
    // page that took no card was dropped behind filled ones.
    const TMakeUpPageList nothing = LayoutPackedPages(jobsOf({{400, 300, 2}, {1e300, 2, 3}}), kA4At600);
    ASSERT_EQ(nothing.size(), 1u);
    EXPECT_EQ(nothing[0].SlotCount(), 0);
}

TEST(LayoutEngine, MarkedPaperPutsEveryCardOnAPositionOfTheSheet) {
    struct Case {
        int dpi;
        int xs[2];
        int ys[5];
        int cellWidth, cellHeight;
    };
    // 85 x 54 mm cells at 15 and 110 mm across, 13.5 mm and every 54 mm down.
    const Case cases[] = {{600, {354, 2598}, {319, 1594, 2870, 4146, 5421}, 2008, 1276},
                          {300, {177, 1299}, {159, 797, 1435, 2073, 2711}, 1004, 638}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        // Sheet size and offsets are zero: the positions come from the mark and the resolution
        // alone.
        const TPrinterMetrics metrics{0, 0, 0, 0, c.dpi, c.dpi};
        const TMakeUpPageList pages = LayoutMarkedPaperPages(jobsOf({{85, 54, 4}, {54, 85, 8}}), metrics, A4SheetMark());
        ASSERT_EQ(pages.size(), 2u);
        ASSERT_EQ(pages[0].SlotCount(), 10);
        // Marked paper is filled row by row, i % 2 being the column and i / 2 the row, unlike the
        // grid, which runs down its columns. The first job takes positions 0 to 3 and the second
        // the other six, with two cards left over.
        for (int i = 0; i < 10; ++i) {
            // The portrait card is turned into the landscape cell.
            const bool turned = i >= 4;
            const TMakeUpCardSlot expected =
                turned ? slot(1, c.xs[i % 2], c.ys[i / 2], c.cellHeight, c.cellWidth, true)
                       : slot(0, c.xs[i % 2], c.ys[i / 2], c.cellWidth, c.cellHeight);
            EXPECT_EQ(pages[0].GetSlot(i), expected) << i;
        }
        EXPECT_EQ(pages[1].Slots(), (std::vector{slot(1, c.xs[0], c.ys[0], c.cellHeight, c.cellWidth, true),
                                                 slot(1, c.xs[1], c.ys[0], c.cellHeight, c.cellWidth, true)}));
    }
}

TEST(LayoutEngine, MarkedPaperTurnsCardsIntoPortraitCellsToo) {
    // Three 2 x 3.5 in portrait cells across a Letter sheet.
    TPaperMark mark;
    mark.Measure = QStringLiteral("in");
    mark.PaperWidth = 8.5;
    mark.PaperHeight = 11;
    mark.CardWidth = 2;
    mark.CardHeight = 3.5;
    mark.Rows = 1;
    mark.Cols = 3;
    mark.SpaceCols = 0.25;
    mark.BaseX = 0.5;
    mark.BaseY = 1;
    const TPrinterMetrics metrics{5100, 6600, 150, 150, 600, 600};
    const TMakeUpPageList pages = LayoutMarkedPaperPages(jobsOf({{88.9, 50.8, 1}, {50.8, 88.9, 1}}), metrics, mark);
    ASSERT_EQ(pages.size(), 1u);
    // The cards are 3.5 x 2 in and 2 x 3.5 in, so here the landscape one is turned. The second
    // column is at 0.5 + 2 + 0.25 = 2.75 in, or 1650 pixels. The printer's offsets of 150 are not
    // added, and the third cell stays empty.
    EXPECT_EQ(pages[0].Slots(),
              (std::vector{slot(0, 300, 600, 2100, 1200, true), slot(1, 1650, 600, 1200, 2100, false)}));
}

TEST(LayoutEngine, MarkedPaperWithoutPositionsKeepsOneEmptyPage) {
    TPaperMark noRows = A4SheetMark();
    noRows.Rows = 0;
    TPaperMark noPaper = A4SheetMark();
    noPaper.PaperWidth = 0;
    TPaperMark absurd = A4SheetMark();
    // Both counts are negative because their product, 10, would look like a sheet full of
    // positions. Each has to be checked by itself.
    absurd.Cols = -2;
    absurd.Rows = -5;
    for (const TPaperMark& mark : {noRows, noPaper, absurd}) {
        const TMakeUpPageList pages = LayoutMarkedPaperPages(jobsOf({{85, 54, 3}}), kA4At600, mark);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].SlotCount(), 0);
    }
}

TEST(LayoutEngine, MarkedPaperOfAnUnknownUnitRaises) {
    TPaperMark mark = A4SheetMark();
    mark.Measure = QStringLiteral("px");
    EXPECT_THROW(LayoutMarkedPaperPages(jobsOf({{85, 54, 3}}), kA4At600, mark), EUnknownMeasureUnit);
    // The unit is looked at before the positions are counted, so a bad mark is reported and not
    // taken for an empty sheet.
    mark.Rows = 0; // raises even without positions
    EXPECT_THROW(LayoutMarkedPaperPages(jobsOf({{85, 54, 3}}), kA4At600, mark), EUnknownMeasureUnit);
}

// Sizes are compared without tolerance and without regard to turning: 85 x 55 and 55 x 85 differ,
// and so does a height larger by 0.0000001 mm. Quantities play no part, and an empty list or a
// single job counts as the same size.
TEST(LayoutEngine, AllJobsSameSizeComparesExactly) {
    EXPECT_TRUE(AllJobsSameSize(jobsOf({})));
    EXPECT_TRUE(AllJobsSameSize(jobsOf({{85, 55, 1}})));
    EXPECT_TRUE(AllJobsSameSize(jobsOf({{85, 55, 1}, {85, 55, 3}})));
    EXPECT_FALSE(AllJobsSameSize(jobsOf({{85, 55, 1}, {55, 85, 1}})));
    EXPECT_FALSE(AllJobsSameSize(jobsOf({{85, 55, 1}, {85, 55.0000001, 1}})));
}
