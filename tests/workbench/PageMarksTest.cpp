/*
 * Checks how a page-marks text file becomes a TPaperMark and what is then worked out from it: the
 * number of cards, their origins, the install folder and the preview picture. Most tests write a
 * small file built from a valid A4 sheet with a few keys changed, load it and compare the result;
 * the geometry tests fill in the fields directly. The last test puts the sheets shipped with the
 * program through the same loading and measures them. The page-marks folder is a setting shared by
 * the whole process, so the test that changes it also puts it back.
 */
#include "workbench/makeup/PageMarks.h"

#include "WorkbenchFixtures.h"
#include "foundation/lib_MeasurementConvert.h"
#include "platform/Errors.h"
#include "tests/support/A4PageMarks.h"
#include "tests/support/TestFolder.h"

#include <QDir>
#include <QDirIterator>
#include <gtest/gtest.h>

#include <array>

namespace {

// Each call overwrites the same sheet.pmk, which is harmless because the mark is returned by
// value. Loading is expected to succeed, so a card count of 0 found later comes from the values
// and not from an unread file.
TPaperMark markOf(const TestFolder& folder, const QStringList& lines) {
    TPaperMark mark;
    EXPECT_TRUE(mark.LoadFromFile(WriteLines(folder, "sheet.pmk", lines)));
    return mark;
}

} // namespace

TEST(PageMarks, IsPageMarksFileWantsTheExtensionAndFormatOne) {
    TestFolder folder;
    struct Case {
        const char* name;
        QStringList lines;
        bool expected;
    };
    // The case of the extension does not matter, but only the last suffix counts, so sheet.pmk.bak
    // is refused. The format value is compared exactly: even a space before 1.0 is enough to
    // refuse the file.
    const Case cases[] = {
        {"plain.pmk", A4SheetLines(), true},
        {"CAPITALS.PMK", A4SheetLines(), true},
        {"newer.pmk", A4SheetLinesWith({"PageMarksFormat=1.1"}), false},
        {"spaced.pmk", A4SheetLinesWith({"PageMarksFormat= 1.0"}), false},
        {"unmarked.pmk", QStringList{"Name=x"}, false},
        {"sheet.txt", A4SheetLines(), false},
        {"sheet.pmk.bak", A4SheetLines(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPageMarksFile(WriteLines(folder, c.name, c.lines)), c.expected) << c.name;
    EXPECT_FALSE(IsPageMarksFile(folder.file("missing.pmk")));
    // A folder is refused even though its name ends in .pmk.
    EXPECT_FALSE(IsPageMarksFile(folder.mkdir("folder.pmk")));
}

TEST(PageMarks, LoadingReadsEveryKeyOrChangesNothing) {
    TestFolder folder;
    const QString path = WriteLines(folder, "a4.pmk", A4SheetLinesWith({"producer=Lower-case key", "SpaceRows=0.5"}));
    TPaperMark mark;
    ASSERT_TRUE(mark.LoadFromFile(path));
    EXPECT_EQ(mark.FileName, path);
    EXPECT_EQ(mark.Name, "Cards 85 x 54");
    EXPECT_EQ(mark.Producer, "Maker"); // the first line of a key wins
    EXPECT_EQ(mark.Place, "Maker");
    EXPECT_EQ(mark.PaperSize, 9);
    EXPECT_EQ(mark.Measure, "mm");
    EXPECT_DOUBLE_EQ(mark.PaperWidth, 210);
    EXPECT_DOUBLE_EQ(mark.PaperHeight, 297);
    EXPECT_DOUBLE_EQ(mark.CardWidth, 85);
    EXPECT_DOUBLE_EQ(mark.CardHeight, 54);
    EXPECT_EQ(mark.Rows, 5);
    EXPECT_EQ(mark.Cols, 2);
    EXPECT_DOUBLE_EQ(mark.SpaceRows, 0.5);
    EXPECT_DOUBLE_EQ(mark.SpaceCols, 10);
    EXPECT_DOUBLE_EQ(mark.BaseX, 15);
    EXPECT_DOUBLE_EQ(mark.BaseY, 13.5);
    // 5 rows of 2 columns.
    EXPECT_EQ(mark.CardCount(), 10);

    // Both failed loads use the same fresh mark, so its empty name and zero rows show that neither
    // left anything behind.
    TPaperMark other;
    EXPECT_FALSE(other.LoadFromFile(WriteLines(folder, "b.pmk", A4SheetLinesWith({"PageMarksFormat=2"}))));
    EXPECT_FALSE(other.LoadFromFile(folder.file("missing.pmk")));
    EXPECT_TRUE(other.FileName.isEmpty());
    EXPECT_EQ(other.Rows, 0);
    EXPECT_EQ(LoadPaperMark(folder.file("missing.pmk")), nullptr);
    ASSERT_NE(LoadPaperMark(path), nullptr);
    EXPECT_EQ(LoadPaperMark(path)->CardCount(), 10);
}

TEST(PageMarks, CardOriginsRunRowByRow) {
    TPaperMark mark;
    mark.BaseX = 10;
    mark.CardWidth = 85;
    mark.SpaceCols = 5;
    mark.Cols = 2;
    mark.BaseY = 7;
    mark.CardHeight = 50;
    mark.SpaceRows = 2;
    EXPECT_EQ(mark.CardOrigin(0), QPointF(10, 7));
    // The step to the next column is card width plus gap: 10 + (85 + 5) = 100.
    EXPECT_EQ(mark.CardOrigin(1), QPointF(100, 7));
    // With 2 columns, index 3 is row 3 / 2 = 1 and column 3 % 2 = 1, so y is 7 + (50 + 2) = 59.
    // Rows is not needed for an origin, only for the count.
    EXPECT_EQ(mark.CardOrigin(3), QPointF(100, 59)); // row 1
    EXPECT_EQ(mark.CardCount(), 0);                  // no Rows
    // The index is divided by Cols to find the row, so zero columns has to raise the assertion
    // before any division.
    mark.Cols = 0;
    EXPECT_THROW(mark.CardOrigin(0), EAssertionFailed);
}

TEST(PageMarks, ASheetThatCannotBeRealOffersNoCardPosition) {
    TestFolder folder;
    struct Case {
        const char* what;
        QStringList changes;
    };
    // Each factor has to be checked, not just the product: -5 x -2 would give a plausible 10, and
    // 2000000000 x 2 does not fit an int. The last case has a good first card, but with a step of
    // 54 + 5 = 59 mm card row 5000 would start at 13.5 + 4999 x 59 = 294954.5 mm.
    const Case cases[] = {
        {"no Rows key", {"Rows="}},
        {"zero columns", {"Cols=0"}},
        {"negative rows and columns", {"Rows=-5", "Cols=-2"}},
        {"absurd counts", {"Rows=100000", "Cols=100000"}},
        {"counts whose product overflows", {"Rows=2000000000", "Cols=2"}},
        {"zero paper size", {"PaperWidth=0"}},
        {"negative card size", {"CardHeight=-54"}},
        {"card size no sheet has", {"CardWidth=1e300"}},
        {"first card beyond any sheet", {"BaseX=-1e12"}},
        {"last card beyond any sheet", {"Rows=5000", "SpaceRows=5"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(markOf(folder, A4SheetLinesWith(c.changes)).CardCount(), 0) << c.what;
}

TEST(PageMarks, APlaceIsOnePlainFolderNameOrNothing) {
    TestFolder folder;
    // InstallFolder builds its path from this folder, so it has to be set before the cases run.
    SetPageMarksFolder(folder.path());
    struct Case {
        const char* place;
        QString expected;
    };
    // Place becomes part of a path. Separators of either kind and the dot names are dropped whole,
    // not trimmed, so a file cannot direct its installation outside the page-marks folder.
    const Case cases[] = {
        {"Maker", "Maker"},      {"", ""},       {"..", ""},          {".", ""},
        {"../../etc", ""},       {"a/b", ""},    {"/etc", ""},        {"Sub\\Dir", ""},
    };
    for (const Case& c : cases) {
        const TPaperMark mark = markOf(folder, A4SheetLinesWith({QStringLiteral("Place=") + c.place}));
        EXPECT_EQ(mark.Place, c.expected) << c.place;
        // The path ends in a slash either way; without a Place it is the page-marks folder itself.
        const QString installed = folder.path() + '/' + (c.expected.isEmpty() ? "" : c.expected + '/');
        EXPECT_EQ(mark.InstallFolder(), installed) << c.place;
    }
    // Later tests in the same process would otherwise go on using this test's folder.
    SetPageMarksFolder(ShippedPageMarksFolder());
}

TEST(PageMarks, ThePreviewFitsTheSheetAndOutlinesEveryCard) {
    TPaperMark mark;
    mark.PaperWidth = 210;
    mark.PaperHeight = 297;
    const auto sizeOf = [&](int w, int h) { return mark.DrawPreview(w, h)->Size(); };
    // The sheet keeps its proportions inside the box: 100 x 210 / 297 = 70.7, rounded to 71. In
    // the next line the width is the limit and 100 x 297 / 210 = 141.4 gives 141.
    EXPECT_EQ(sizeOf(100, 100), (TSize{71, 100}));
    EXPECT_EQ(sizeOf(100, 1000), (TSize{100, 141}));
    // An empty box still gives a picture of one pixel, not null.
    EXPECT_EQ(sizeOf(0, 0), (TSize{1, 1}));

    // One card from (10, 10) to (20, 20) on a sheet drawn one pixel per unit.
    mark.PaperWidth = 100;
    mark.PaperHeight = 100;
    mark.CardWidth = 10;
    mark.CardHeight = 10;
    mark.BaseX = 10;
    mark.BaseY = 10;
    mark.Rows = 1;
    mark.Cols = 1;
    const std::unique_ptr<TFastDIB> picture = mark.DrawPreview(100, 100);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->Size(), (TSize{100, 100}));
    EXPECT_EQ(picture->Bpp(), 32);
    // Blue, green, red and the transparency (0: opaque).
    const auto pixel = [&](int x, int y) {
        const uint8_t* p = picture->PixelAt(x, y);
        return std::array{p[0], p[1], p[2], p[3]};
    };
    const std::array<uint8_t, 4> black{0, 0, 0, 0};
    const std::array<uint8_t, 4> white{255, 255, 255, 0};
    // The card covers pixels 10 to 19, and its outline is drawn on the outermost of them. So 19 is
    // black, while 20 and 9 already belong to the bare sheet.
    for (const auto& [x, y] : {std::pair{10, 10}, {19, 15}, {15, 19}, {19, 19}})
        EXPECT_EQ(pixel(x, y), black) << x << "," << y;
    for (const auto& [x, y] : {std::pair{15, 15}, {11, 11}, {20, 20}, {9, 10}, {0, 0}})
        EXPECT_EQ(pixel(x, y), white) << x << "," << y;

    // A sheet without a positive height has no proportions to keep, so there is no picture.
    mark.PaperHeight = 0;
    EXPECT_EQ(mark.DrawPreview(100, 100), nullptr);
    mark.PaperHeight = -3;
    EXPECT_EQ(mark.DrawPreview(100, 100), nullptr);
}

// The sheets the program ships must describe paper that exists: every card on
// the sheet, none overlapping, the paper number naming the sheet's size, each
// file in the folder its Place names.
TEST(PageMarks, TheShippedSheetsAreRealPaper) {
    const QString root = ShippedPageMarksFolder();
    ASSERT_TRUE(QDir(root).exists()) << root.toStdString();
    QDirIterator it(root, {"*.pmk"}, QDir::Files, QDirIterator::Subdirectories);
    QSet<int> papers;
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        ++files;
        ASSERT_TRUE(IsPageMarksFile(path));
        const auto mark = LoadPaperMark(path);
        ASSERT_NE(mark, nullptr);
        // The first part of the relative path is the folder: Maker/a4.pmk gives Maker.
        EXPECT_EQ(QDir(root).relativeFilePath(path).section('/', 0, 0), mark->Place);
        EXPECT_FALSE(mark->Name.isEmpty());
        EXPECT_FALSE(mark->Producer.isEmpty());
        ASSERT_GT(mark->CardCount(), 0);
        // Gaps that are not negative mean that neighbouring cards cannot overlap. They also make
        // the first and last card the extremes of the grid, so checking those two covers all the
        // others.
        EXPECT_GE(mark->SpaceCols, 0);
        EXPECT_GE(mark->SpaceRows, 0);
        const QPointF first = mark->CardOrigin(0);
        const QPointF last = mark->CardOrigin(mark->CardCount() - 1);
        EXPECT_GE(first.x(), 0);
        EXPECT_GE(first.y(), 0);
        // The small allowance is for rounding in the sums, for a grid that ends exactly at the
        // paper's edge.
        EXPECT_LE(last.x() + mark->CardWidth, mark->PaperWidth + 1e-9);
        EXPECT_LE(last.y() + mark->CardHeight, mark->PaperHeight + 1e-9);
        const SheetSize sheet = PaperSizeMm(mark->PaperSize);
        // The sheet may be measured in another unit, so its size is converted before it is
        // compared with the millimetres of the paper number.
        EXPECT_NEAR(UnitToMm(mark->Measure, mark->PaperWidth), sheet.Width, 0.5);
        EXPECT_NEAR(UnitToMm(mark->Measure, mark->PaperHeight), sheet.Height, 0.5);
        papers.insert(mark->PaperSize);
    }
    // Without a minimum, a folder with no sheets would pass, as the loop would check nothing.
    EXPECT_GE(files, 2);
    EXPECT_TRUE(papers.contains(9)) << "an A4 sheet";
    EXPECT_TRUE(papers.contains(1)) << "a Letter sheet";
}
