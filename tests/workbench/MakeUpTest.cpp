/*
 * Checks a print set-up from its jobs to its pages and its file: cards are added, counted and
 * removed, the layout follows on plain or pre-cut paper, and the result is saved, reopened and
 * refreshed. The fixture writes real card and page-marks files into a temporary storage folder,
 * because the set-up reads cards from disk. One set-up exists at a time; CreateMakeUp replaces it,
 * which the tests use to start afresh. A recorder registered with the set-up turns its
 * notifications into a list of strings, so tests can compare both their kind and their order.
 */
#include "workbench/makeup/MakeUp.h"

#include "WorkbenchFixtures.h"
#include "foundation/files/StringList.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_MeasurementConvert.h"
#include "platform/Printer.h"
#include "platform/ProcessObjects.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <array>

namespace {

// Writes down every notification the set-up sends, with the card of a job
// notification ("NMakeUpAddCardToJobs A").
class Recorder : public TZRecepient {
public:
    explicit Recorder(QStringList& log) : m_log(log) {}
    void Notify(Notification& notification) override {
        QString entry = notification.GetName();
        // Only job notifications carry a card folder. For ".../Works/A.card/Source" the parent
        // folder is "A.card", and the part before the first dot gives "A"; a card name with a dot
        // in it would be cut short.
        if (auto* job = dynamic_cast<NSomethingWasChangedInJobCard*>(&notification))
            entry += ' ' + QFileInfo(job->CardFolder()).dir().dirName().section('.', 0, 0);
        m_log.append(entry);
    }

private:
    QStringList& m_log;
};

class MakeUpTest : public ::testing::Test {
protected:
    // The printer is shared by the whole process and some tests change its index, paper,
    // orientation or resolution, so each test sets the four again. The expected pixel numbers
    // below rest on A4 portrait at 600 dpi.
    void SetUp() override {
        SetMainStorageFolder(m_storage.path());
        SetPageMarksFolder(m_storage.mkdir("PageMarks"));
        TPrinter& printer = Printer();
        printer.SetPrinterIndex(printer.PdfPrinterIndex());
        printer.SetPaperSize(DMPAPER_A4);
        printer.SetOrientation(TPrinterOrientation::poPortrait);
        printer.SetResolution(600);
    }
    // The set-up is freed here, while the fixture's members still exist: its last notifications go
    // to a Recorder that writes into m_log. The storage folders are put back after that.
    void TearDown() override {
        FreeMakeUp();
        SetMainStorageFolder(QString());
        SetPageMarksFolder(ShippedPageMarksFolder());
    }

    // A card stored in Works/<name>.card/Source, as the set-up reads it.
    TMakeUpCardInfo card(const QString& name, double width, double height, const QString& pageMarks = {}) {
        // Calling this again with the same name rewrites the card in place, which is how the
        // refresh test gives a card a new size.
        const QString source = QStringLiteral("Works/%1.card/Source").arg(name);
        WriteLines(m_storage, source + "/element.lx",
                   {"class_name=TCard", "leftmm=0", "topmm=0", QStringLiteral("widthmm=%1").arg(width),
                    QStringLiteral("heightmm=%1").arg(height), "layers=1"});
        QStringList cardLines{"name=" + name, "kind=businesscard"};
        if (!pageMarks.isEmpty())
            cardLines.append("pmk=" + pageMarks);
        WriteLines(m_storage, source + "/card.lx", cardLines);
        const auto info = ReadMakeUpCardInfo(m_storage.file(source));
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one. value_or then lets the test go on with an empty info.
        EXPECT_TRUE(info.has_value());
        return info.value_or(TMakeUpCardInfo{});
    }

    // A page-marks file of 2 x 5 positions on a Letter sheet, in the page-marks folder.
    QString sheet(const QString& name, const QString& cardWidth, const QString& cardHeight,
                  const QString& measure = "mm", int paper = DMPAPER_LETTER) {
        // Both branches describe the same Letter sheet: 8.5 x 11 in is 215.9 x 279.4 mm, and the
        // base of 0.75 x 0.5 in is 19.05 x 12.7 mm. A unit other than "in", such as the unknown
        // "px", gets the millimetre numbers. Card sizes are written as given, so the caller must
        // pass them in the same unit.
        const bool inches = measure == "in";
        return WriteLines(m_storage, "PageMarks/" + name,
                          {"PageMarksFormat=1.0", "Name=" + name, "Producer=Maker", "Place=",
                           QStringLiteral("PaperSize=%1").arg(paper), "Measure=" + measure,
                           inches ? "PaperWidth=8.5" : "PaperWidth=215.9",
                           inches ? "PaperHeight=11" : "PaperHeight=279.4", "CardWidth=" + cardWidth,
                           "CardHeight=" + cardHeight, "Rows=5", "Cols=2", "SpaceRows=0", "SpaceCols=0",
                           inches ? "BaseX=0.75" : "BaseX=19.05", inches ? "BaseY=0.5" : "BaseY=12.7"});
    }

    QString makeUpsFolder() const { return GetStorageFolder(skMakeUps); }
    // The test folder reads by a path relative to its root, while the set-up gives a full one,
    // hence the conversion.
    QByteArray fileOf(const TMakeUp& makeUp) const {
        return m_storage.read(QDir(m_storage.path()).relativeFilePath(makeUp.GetMakeUpFilePath()));
    }

    // Records what the set-up sends from now on (m_log outlives every set-up).
    void listen(TMakeUp& makeUp) {
        // Earlier entries are dropped, so a test can do its preparation first and compare only
        // what follows. The recorder belongs to this set-up's registry; a set-up created later
        // needs its own call.
        m_log.clear();
        makeUp.Registry().Register(std::make_unique<Recorder>(m_log));
    }

    TestFolder m_storage;
    QStringList m_log;
};

// Counts the cards over all pages. When nothing is left out of the layout this equals the sum of
// the job quantities, for example 1 + 11 = 12.
int slotCount(const TMakeUp& makeUp) {
    int count = 0;
    for (int i = 0; i < makeUp.PageCount(); ++i)
        count += makeUp.GetPage(i).SlotCount();
    return count;
}

} // namespace

TEST_F(MakeUpTest, ANewSetUpHasOneEmptyPageAndThePrintersMetrics) {
    TMakeUp& makeUp = CreateMakeUp();
    EXPECT_EQ(GetMakeUp(), &makeUp);
    ASSERT_EQ(makeUp.PageCount(), 1);
    EXPECT_EQ(makeUp.GetPage(0).SlotCount(), 0);
    // A4 is 210 x 297 mm, which at 600 dpi is 4960.6 x 7015.7 and rounds to 4961 x 7016. The
    // offsets of 150 pixels are a quarter of an inch.
    EXPECT_EQ(makeUp.Metrics(), (TPrinterMetrics{4961, 7016, 150, 150, 600, 600}));
    EXPECT_TRUE(makeUp.Folder().isEmpty());
    EXPECT_TRUE(makeUp.Name().isEmpty());
    EXPECT_FALSE(makeUp.UsePreCutPaper());
    EXPECT_EQ(makeUp.PaperMark(), nullptr);

    // Without a selected printer the layout assumes A4 at 600 dpi too.
    Printer().SetPrinterIndex(-1);
    // The resolution of 300 must have no effect while no printer is selected. With the PDF printer
    // back, the same 300 halves the numbers: 150 becomes 75.
    Printer().SetResolution(300);
    makeUp.PrinterChanged();
    EXPECT_EQ(makeUp.Metrics(), (TPrinterMetrics{4961, 7016, 150, 150, 600, 600}));
    Printer().SetPrinterIndex(Printer().PdfPrinterIndex());
    Printer().SetResolution(300);
    makeUp.PrinterChanged();
    EXPECT_EQ(makeUp.Metrics(), (TPrinterMetrics{2480, 3508, 75, 75, 300, 300}));
}

// A program run ends its set-up with the other process-wide objects, so that
// the next run (a test's, in one process) starts without the last one's jobs.
TEST_F(MakeUpTest, TheSetUpEndsWithTheProgramsRun) {
    CreateMakeUp().AddCard(card("Ada", 90, 50));
    EndProcessObjects();
    // GetMakeUp only looks up the current set-up and gives null when there is none; CreateMakeUp
    // is what makes a new one.
    EXPECT_EQ(GetMakeUp(), nullptr);
    EXPECT_EQ(CreateMakeUp().Jobs().Count(), 0);
}

TEST_F(MakeUpTest, JobChangesAreAnnouncedAndLaidOut) {
    TMakeUp& makeUp = CreateMakeUp();
    listen(makeUp);
    const TMakeUpCardInfo a = card("A", 85, 55);
    const TMakeUpCardInfo b = card("B", 85, 55);

    makeUp.AddCard(a);
    makeUp.AddCard(b);
    makeUp.AddCard(a); // already a job: nothing at all
    // Each added card gives its own announcement first and the change of the whole set-up second.
    // The repeated card adds no entry, and its quantity stays 1 instead of going up.
    EXPECT_EQ(m_log, (QStringList{"NMakeUpAddCardToJobs A", "NMakeUpChanged", "NMakeUpAddCardToJobs B", "NMakeUpChanged"}));
    EXPECT_EQ(makeUp.GetQuantity(a.Folder), 1);
    EXPECT_EQ(makeUp.GetQuantity(QStringLiteral("/no/such/card")), 0);

    m_log.clear();
    makeUp.SetQuantity(b.Folder, 1); // unchanged: nothing
    makeUp.SetQuantity(b.Folder, 11);
    makeUp.SetQuantity(QStringLiteral("/no/such/card"), 4);
    EXPECT_EQ(m_log, (QStringList{"NMakeUpCardQuantityChanged B", "NMakeUpChanged"}));
    // One copy of A and eleven of B make twelve, more than one A4 page holds at this size, so the
    // layout runs on to a second page.
    ASSERT_EQ(makeUp.PageCount(), 2);
    EXPECT_EQ(slotCount(makeUp), 12);

    m_log.clear();
    makeUp.RemoveCard(a.Folder);
    makeUp.RemoveCard(a.Folder);
    EXPECT_EQ(m_log, (QStringList{"NMakeUpDeletingCardFromJobs A", "NMakeUpChanged"}));
    EXPECT_EQ(makeUp.Jobs().Count(), 1);
    // With A gone, B moves from job 1 to job 0. The slots refer to jobs by index, so the pages
    // have to be laid out again after a removal or they would point at the wrong job.
    EXPECT_EQ(makeUp.GetPage(0).GetSlot(0).JobIndex, 0);
}

TEST_F(MakeUpTest, RecalculatePicksTheLayoutAndPreCutPaperSetsThePrintersPaper) {
    TMakeUp& makeUp = CreateMakeUp();
    makeUp.AddCard(card("A", 85, 55));
    makeUp.SetQuantity(makeUp.Jobs().GetFolder(0), 3);
    // One size: the grid, column by column.
    ASSERT_EQ(makeUp.GetPage(0).SlotCount(), 3);
    // The second card lies below the first: 55 mm is 1299 pixels at 600 dpi, and the step of 1302
    // leaves 3 pixels between them.
    EXPECT_EQ(makeUp.GetPage(0).GetSlot(1).Y, 153 + 1302);

    // Mixed sizes: packed, the second card below the first.
    makeUp.AddCard(card("B", 50, 90));
    EXPECT_FALSE(makeUp.AllJobsSameSize());
    EXPECT_EQ(makeUp.GetPage(0).SlotCount(), 4);

    // Pre-cut paper: the printer takes the sheet's paper (Letter), the cards its positions.
    makeUp.SetPaperMark(LoadPaperMark(sheet("Letter.pmk", "3.5", "2", "in", DMPAPER_LETTER)));
    makeUp.SetUsePreCutPaper(true);
    // Landscape is set on purpose, so that the portrait found after Recalculate must come from the
    // set-up and not from the fixture.
    Printer().SetOrientation(TPrinterOrientation::poLandscape);
    makeUp.Recalculate();
    EXPECT_EQ(Printer().PaperSize(), DMPAPER_LETTER);
    EXPECT_EQ(Printer().Orientation(), TPrinterOrientation::poPortrait);
    EXPECT_EQ(makeUp.Metrics(), (TPrinterMetrics{5100, 6600, 150, 150, 600, 600}));
    const TMakeUpCardSlot& first = makeUp.GetPage(0).GetSlot(0);
    // The slot follows the sheet's inches at 600 dpi: 0.75 and 0.5 give the corner 450, 300, and
    // 3.5 x 2 gives the size 2100 x 1200.
    EXPECT_EQ((std::array{first.X, first.Y, first.Width, first.Height}), (std::array{450, 300, 2100, 1200}));
    // Slots 0 to 2 hold the three copies of A, so slot 3 is B. It is 50 x 90 mm, upright, while
    // the cell is wider than high.
    EXPECT_TRUE(makeUp.GetPage(0).GetSlot(3).Turned); // the portrait card

    // Pre-cut paper chosen but no sheet: plain paper.
    makeUp.SetPaperMark(nullptr);
    makeUp.Recalculate();
    // The left edge tells the two layouts apart: 153 on plain paper, 450 on the sheet above.
    EXPECT_EQ(makeUp.GetPage(0).GetSlot(0).X, 153);
}

TEST_F(MakeUpTest, TheFirstCardChoosesThePaperItNamesWhenTheSizesMatch) {
    sheet("85x55.pmk", "85", "55");
    sheet("Inches.pmk", "3.5", "2", "in");
    sheet("Odd.pmk", "85", "55", "px");
    struct Case {
        const char* what;
        double width, height;
        QString pageMarks;
        bool preCut;
    };
    // The inch row uses 3.5 x 25.4 = 88.9 and 2 x 25.4 = 50.8, so sizes are compared after
    // conversion to one unit. In the last four rows the sheet cannot be used, and the card is
    // still added, on plain paper.
    const Case cases[] = {
        {"same size", 85, 55, "85x55.pmk", true},
        {"turned size", 55, 85, "85x55.pmk", true},
        {"full path", 85, 55, m_storage.file("PageMarks/85x55.pmk"), true},
        {"inch sheet in mm", 88.9, 50.8, "Inches.pmk", true},
        {"other size", 90, 50, "85x55.pmk", false},
        {"unknown unit", 85, 55, "Odd.pmk", false},
        {"no such file", 85, 55, "Missing.pmk", false},
        {"no page marks", 85, 55, "", false},
    };
    for (const Case& c : cases) {
        // A new set-up for each case, because only the first card may choose the paper and a sheet
        // taken in one case must not reach the next.
        TMakeUp& makeUp = CreateMakeUp();
        makeUp.AddCard(card("A", c.width, c.height, c.pageMarks));
        EXPECT_EQ(makeUp.UsePreCutPaper(), c.preCut) << c.what;
        EXPECT_EQ(makeUp.PaperMark() != nullptr, c.preCut) << c.what;
    }

    // A second card never changes the paper.
    TMakeUp& makeUp = CreateMakeUp();
    makeUp.AddCard(card("A", 90, 50));
    makeUp.AddCard(card("B", 85, 55, "85x55.pmk"));
    EXPECT_FALSE(makeUp.UsePreCutPaper());
    EXPECT_EQ(makeUp.PaperMark(), nullptr);
}

TEST_F(MakeUpTest, SizeMismatchIsReportedOnlyOnPreCutPaper) {
    const QString cells = sheet("85x55.pmk", "85", "55");
    struct Case {
        double width, height;
        bool preCut;
        bool mismatch;
    };
    // The cell is 85 x 55. A card turned by a quarter counts as matching, but 80 x 45 does not,
    // though it would fit inside. The last case keeps the sheet and only switches pre-cut paper
    // off, which alone silences the report.
    for (const Case& c : {Case{85, 55, true, false}, Case{55, 85, true, false}, Case{80, 45, true, true},
                          Case{90, 50, true, true}, Case{80, 45, false, false}}) {
        TMakeUp& makeUp = CreateMakeUp();
        makeUp.SetPaperMark(LoadPaperMark(cells));
        makeUp.SetUsePreCutPaper(c.preCut);
        makeUp.AddCard(card("A", c.width, c.height));
        EXPECT_EQ(makeUp.HasSizeMismatch(), c.mismatch) << c.width << " x " << c.height;
    }
}

TEST_F(MakeUpTest, AMarkOfAnUnknownUnitAbandonsTheLayoutButLeavesOnePage) {
    TMakeUp& makeUp = CreateMakeUp();
    listen(makeUp);
    makeUp.SetPaperMark(LoadPaperMark(sheet("Odd.pmk", "85", "55", "px")));
    makeUp.SetUsePreCutPaper(true);
    // Setting the sheet and the paper kind raises nothing here; the unknown unit comes to light
    // when the first card is laid out.
    EXPECT_THROW(makeUp.AddCard(card("A", 85, 55)), EUnknownMeasureUnit);
    ASSERT_EQ(makeUp.PageCount(), 1);
    EXPECT_EQ(makeUp.GetPage(0).SlotCount(), 0);
    // Listeners are told of the change even though the layout was given up, so a view can drop
    // pages it still shows.
    EXPECT_EQ(m_log.last(), "NMakeUpChanged");
}

TEST_F(MakeUpTest, ClearLeavesOneEmptyPageAndKeepsNameFolderAndPaper) {
    TMakeUp& makeUp = CreateMakeUp();
    makeUp.AddCard(card("A", 85, 55));
    makeUp.AddCard(card("B", 90, 50));
    makeUp.SetUsePreCutPaper(true);
    makeUp.SaveAs("Kept");
    listen(makeUp);
    makeUp.Clear();
    // Clear removes the jobs from last to first, each as a full removal with its own change
    // notice. Destroying the set-up, tested next, goes first to last and sends no change notices.
    EXPECT_EQ(m_log, (QStringList{"NMakeUpDeletingCardFromJobs B", "NMakeUpChanged", "NMakeUpDeletingCardFromJobs A",
                                "NMakeUpChanged"}));
    EXPECT_EQ(makeUp.Jobs().Count(), 0);
    ASSERT_EQ(makeUp.PageCount(), 1);
    EXPECT_EQ(makeUp.GetPage(0).SlotCount(), 0);
    EXPECT_EQ(makeUp.Name(), "Kept");
    EXPECT_FALSE(makeUp.Folder().isEmpty());
    EXPECT_TRUE(makeUp.UsePreCutPaper());
}

TEST_F(MakeUpTest, DestroyingASetUpAnnouncesEveryJobThenItself) {
    TMakeUp& makeUp = CreateMakeUp();
    makeUp.AddCard(card("A", 85, 55));
    makeUp.AddCard(card("B", 85, 55));
    listen(makeUp);
    // The recorder was registered with the old set-up, so the log holds its end and nothing from
    // the new one.
    CreateMakeUp(); // frees the current one first
    EXPECT_EQ(m_log, (QStringList{"NMakeUpDeletingCardFromJobs A", "NMakeUpDeletingCardFromJobs B", "NDeletingMakeUp"}));
    EXPECT_EQ(GetMakeUp()->Jobs().Count(), 0);
}

TEST_F(MakeUpTest, SavingWritesTheMakeupFileLineByLine) {
    TMakeUp& makeUp = CreateMakeUp();
    makeUp.AddCard(card("A", 85, 55));
    makeUp.AddCard(card("B", 85, 55));
    makeUp.SetQuantity(makeUp.Jobs().GetFolder(1), 3);
    makeUp.SaveAs("My setup");
    EXPECT_EQ(makeUp.Folder(), makeUpsFolder() + "/My setup.makeup");
    EXPECT_EQ(makeUp.Name(), "My setup");
    // Card paths are written relative to the main storage folder and lines end in CR LF. The paper
    // flag is 0 here and -1 when pre-cut paper is on, as the second half shows; the sheet's path
    // is written in full.
    EXPECT_EQ(fileOf(makeUp), "name=My setup\r\n"
                              "usemark=0\r\n"
                              "markfile=\r\n"
                              "<1>>Works/A.card/Source\r\n"
                              "<3>>Works/B.card/Source\r\n");

    // On pre-cut paper the sheet's file is named.
    const QString cells = sheet("85x55.pmk", "85", "55");
    makeUp.SetPaperMark(LoadPaperMark(cells));
    makeUp.SetUsePreCutPaper(true);
    makeUp.SaveAs("My setup");
    EXPECT_TRUE(fileOf(makeUp).startsWith("name=My setup\r\nusemark=-1\r\nmarkfile=" + cells.toUtf8() + "\r\n<1>>"));
}

TEST_F(MakeUpTest, SavingWritesOnlyWhatChangedAndAPaperChangeCounts) {
    TMakeUp& makeUp = CreateMakeUp();
    makeUp.AddCard(card("A", 85, 55));
    makeUp.SaveAs("Cards");
    const QString path = makeUp.GetMakeUpFilePath();

    // Nothing changed: no write (the file removed behind its back stays away).
    QFile::remove(path);
    makeUp.SaveAs("Cards");
    EXPECT_FALSE(QFile::exists(path));

    // The paper kind alone is a change worth saving; so is the sheet.
    makeUp.SetUsePreCutPaper(true);
    makeUp.SaveAs("Cards");
    ASSERT_TRUE(QFile::exists(path));
    QFile::remove(path);
    makeUp.SetPaperMark(LoadPaperMark(sheet("85x55.pmk", "85", "55")));
    makeUp.SaveAs("Cards");
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(makeUp.IsModified());
}

TEST_F(MakeUpTest, SavingUnderATakenNameOrANewName) {
    // A folder with the wanted name is already there, so the set-up gets " 01" added to its
    // folder. The name inside the file stays "Cards", which means folder and name can differ.
    QDir().mkpath(makeUpsFolder() + "/Cards.makeup");
    TMakeUp& makeUp = CreateMakeUp();
    makeUp.AddCard(card("A", 85, 55));
    makeUp.SaveAs("Cards");
    EXPECT_EQ(makeUp.Folder(), makeUpsFolder() + "/Cards 01.makeup");
    EXPECT_TRUE(fileOf(makeUp).startsWith("name=Cards\r\n"));

    makeUp.SaveAs("Party");
    EXPECT_EQ(makeUp.Folder(), makeUpsFolder() + "/Party.makeup");
    // Saving under another name moves the set-up: the folder of the earlier save does not stay
    // behind.
    EXPECT_FALSE(QDir(makeUpsFolder() + "/Cards 01.makeup").exists());
    EXPECT_TRUE(fileOf(makeUp).startsWith("name=Party\r\n"));

    // A name of several lines keeps to its first, so the file reads back the same.
    makeUp.SaveAs("Two\r\n<9>>Works/X.card/Source");
    EXPECT_TRUE(fileOf(makeUp).startsWith("name=Two\r\nusemark=0\r\n"));
    // Four line ends are the name, the two paper lines and the one real job. A fifth would mean
    // that the text after the line break had got in as a job line.
    EXPECT_EQ(fileOf(makeUp).count("\r\n"), 4);

    // A saved folder that went away is made anew.
    DeleteFolder(makeUp.Folder());
    // Name and jobs are as last saved, yet the file is written, so a missing folder outweighs the
    // rule that an unchanged set-up is not saved.
    makeUp.SaveAs("Two");
    EXPECT_TRUE(QFile::exists(makeUp.GetMakeUpFilePath()));
}

TEST_F(MakeUpTest, OpeningASavedSetUpRestoresItAndAnnouncesEveryJob) {
    const TMakeUpCardInfo a = card("A", 85, 55);
    const TMakeUpCardInfo b = card("B", 90, 50);
    const QString cells = sheet("85x55.pmk", "85", "55");
    {
        // The braces end only the reference. The set-up itself lives until the CreateMakeUp below
        // replaces it, so what is checked afterwards comes from the file.
        TMakeUp& makeUp = CreateMakeUp();
        makeUp.AddCard(a);
        makeUp.AddCard(b);
        makeUp.SetQuantity(b.Folder, 4);
        makeUp.SetPaperMark(LoadPaperMark(cells));
        makeUp.SetUsePreCutPaper(true);
        makeUp.SaveAs("Round trip");
    }
    const QString folder = makeUpsFolder() + "/Round trip.makeup";
    TMakeUp& makeUp = CreateMakeUp();
    listen(makeUp);
    makeUp.LoadFromFolder(folder);
    // Both jobs are announced before a single NMakeUpChanged, unlike AddCard, which sends one for
    // each card. Four copies of B cause no quantity notification either.
    EXPECT_EQ(m_log, (QStringList{"NMakeUpAddCardToJobs A", "NMakeUpAddCardToJobs B", "NMakeUpChanged"}));
    EXPECT_EQ(makeUp.Folder(), folder);
    EXPECT_EQ(makeUp.Name(), "Round trip");
    EXPECT_TRUE(makeUp.UsePreCutPaper());
    ASSERT_NE(makeUp.PaperMark(), nullptr);
    EXPECT_EQ(makeUp.PaperMark()->FileName, cells);
    ASSERT_EQ(makeUp.Jobs().Count(), 2);
    EXPECT_EQ(makeUp.Jobs().GetFolder(0), a.Folder);
    EXPECT_EQ(makeUp.Jobs().GetJob(1).Name, "B");
    EXPECT_DOUBLE_EQ(makeUp.Jobs().GetJob(1).Width, 90);
    EXPECT_EQ(makeUp.GetQuantity(b.Folder), 4);
    // One A and four B are laid out, although B's 90 x 50 does not match the 85 x 55 cells: a
    // mismatch does not keep a card off the page.
    EXPECT_EQ(slotCount(makeUp), 5);
}

TEST_F(MakeUpTest, OpeningReadsJobLinesForgivinglyAndNeverCreatesACardFolder) {
    card("A", 85, 55);
    card("B", 85, 55);
    card("C", 85, 55);
    const QString folder = m_storage.mkdir("MakeUps/Odd.makeup");
    // Three of these lines become jobs, in file order: A, C and B. The last one shows that a full
    // path is taken as well as a relative one, and that "<" may stand where a saved file has the
    // second ">".
    WriteLines(m_storage, "MakeUps/Odd.makeup/makeup.lx",
               {"name=Odd", "usemark=-1", "markfile=" + m_storage.file("PageMarks/none.pmk"),
                "<x>>Works/A.card/Source",             // no number: one copy
                "<2>>Works/Gone.card/Source",          // the card is gone
                "Works/B.card/Source",                 // no "<": not a job
                "<5",                                  // no ">": skipped
                "",                                    //
                "<999999999>>Works/C.card/Source",     // absurd: capped
                "<2><" + m_storage.file("Works/B.card/Source")});
    TMakeUp& makeUp = CreateMakeUp();
    makeUp.LoadFromFolder(folder);
    ASSERT_EQ(makeUp.Jobs().Count(), 3);
    EXPECT_EQ(makeUp.Jobs().GetQuantity(0), 1);
    EXPECT_EQ(makeUp.Jobs().GetQuantity(1), TMakeUpJobList::kMaxQuantity);
    EXPECT_EQ(makeUp.Jobs().GetFolder(2), m_storage.file("Works/B.card/Source"));
    EXPECT_EQ(makeUp.Jobs().GetQuantity(2), 2);
    // Looking for a card that is gone must not bring its folder back as an empty one.
    EXPECT_FALSE(QFileInfo::exists(m_storage.file("Works/Gone.card")));
    EXPECT_TRUE(makeUp.IsModified()); // the dropped job is a change to save
    // The sheet named is not there: plain paper.
    EXPECT_TRUE(makeUp.UsePreCutPaper());
    EXPECT_EQ(makeUp.PaperMark(), nullptr);
    EXPECT_EQ(makeUp.GetPage(0).GetSlot(0).X, 153);
}

TEST_F(MakeUpTest, OpeningAFolderThatIsGoneLeavesNoLinkToTheSetUpBefore) {
    TMakeUp& makeUp = CreateMakeUp();
    makeUp.AddCard(card("A", 85, 55));
    makeUp.SaveAs("First");
    const QString first = makeUp.GetMakeUpFilePath();
    // The bytes of the first file are kept for the end of the test. If the failed opening left the
    // old folder linked, saving as "Second" would move or overwrite the first set-up.
    const QByteArray before = fileOf(makeUp);

    makeUp.LoadFromFolder(makeUpsFolder() + "/Gone.makeup");
    EXPECT_TRUE(makeUp.Folder().isEmpty());
    EXPECT_TRUE(makeUp.Name().isEmpty());
    EXPECT_EQ(makeUp.Jobs().Count(), 0);
    ASSERT_EQ(makeUp.PageCount(), 1);
    EXPECT_FALSE(QDir(makeUpsFolder() + "/Gone.makeup").exists());

    makeUp.AddCard(card("B", 85, 55));
    makeUp.SaveAs("Second");
    EXPECT_EQ(makeUp.Folder(), makeUpsFolder() + "/Second.makeup");
    EXPECT_EQ(m_storage.read(QDir(m_storage.path()).relativeFilePath(first)), before);
}

TEST_F(MakeUpTest, OpeningAFolderWithoutItsFileRaisesAndLeavesTheSetUpCleared) {
    TMakeUp& makeUp = CreateMakeUp();
    makeUp.AddCard(card("A", 85, 55));
    makeUp.SaveAs("First");
    const QString empty = m_storage.mkdir("MakeUps/Empty.makeup");
    // Unlike a missing folder, which just leaves an empty set-up, a folder without its file
    // raises. The old jobs and folder are already dropped by then, so the caller is left with a
    // cleared set-up, not the previous one.
    EXPECT_THROW(makeUp.LoadFromFolder(empty), EFOpenError);
    EXPECT_EQ(makeUp.Jobs().Count(), 0);
    EXPECT_TRUE(makeUp.Folder().isEmpty());
    EXPECT_EQ(makeUp.PageCount(), 1);
}

TEST_F(MakeUpTest, RefreshDropsVanishedCardsAndTakesNewSizes) {
    TMakeUp& makeUp = CreateMakeUp();
    makeUp.AddCard(card("A", 85, 55));
    makeUp.AddCard(card("B", 85, 55));
    makeUp.AddCard(card("C", 85, 55));
    makeUp.SaveAs("Refresh");
    listen(makeUp);

    // Nothing changed on disk: nothing happens.
    makeUp.RefreshJobs();
    EXPECT_TRUE(m_log.isEmpty());

    DeleteFolder(m_storage.file("Works/B.card"));
    card("C", 90, 50); // the card was made larger
    makeUp.RefreshJobs();
    // B's removal is announced, but C's new size has no notice of its own. Both changes share one
    // NMakeUpChanged, so a listener must read sizes again when it arrives.
    EXPECT_EQ(m_log, (QStringList{"NMakeUpDeletingCardFromJobs B", "NMakeUpChanged"}));
    ASSERT_EQ(makeUp.Jobs().Count(), 2);
    EXPECT_DOUBLE_EQ(makeUp.Jobs().GetJob(1).Width, 90);
    EXPECT_FALSE(makeUp.AllJobsSameSize());
    EXPECT_TRUE(makeUp.IsModified());
}

TEST(MakeUpCardInfo, ReadsOnlyCardsAndCreatesNothing) {
    TestFolder folder;
    // The class name is in small letters here and the folder is passed with a trailing slash
    // below: the reader accepts both and gives the folder back without the slash.
    WriteLines(folder, "Card/element.lx", {"class_name=tcard", "widthmm=85.5", "heightmm=54"});
    WriteLines(folder, "Card/card.lx", {"name=Mine", "pmk=Avery/Avery C32011.pmk"});
    WriteLines(folder, "NoSize/element.lx", {"class_name=TCard"});
    WriteLines(folder, "Picture/element.lx", {"class_name=TPictureElement"});
    folder.mkdir("Empty");

    const auto card = ReadMakeUpCardInfo(folder.file("Card/"));
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->Folder, folder.file("Card"));
    EXPECT_EQ(card->Name, "Mine");
    EXPECT_EQ(card->PageMarks, "Avery/Avery C32011.pmk");
    EXPECT_DOUBLE_EQ(card->Width, 85.5);
    EXPECT_DOUBLE_EQ(card->Height, 54);
    const auto noSize = ReadMakeUpCardInfo(folder.file("NoSize"));
    ASSERT_TRUE(noSize.has_value());
    // A card without stored sizes counts as 90 x 50 mm, and a missing name file gives an empty
    // name instead of a failure.
    EXPECT_DOUBLE_EQ(noSize->Width, 90);
    EXPECT_DOUBLE_EQ(noSize->Height, 50);
    EXPECT_TRUE(noSize->Name.isEmpty());

    EXPECT_FALSE(ReadMakeUpCardInfo(folder.file("Picture")).has_value());
    EXPECT_FALSE(ReadMakeUpCardInfo(folder.file("Empty")).has_value());
    EXPECT_FALSE(ReadMakeUpCardInfo(folder.file("Gone")).has_value());
    // An element of another class, an empty folder, a missing folder and an empty path all give no
    // value, so callers can test the result without catching anything.
    EXPECT_FALSE(ReadMakeUpCardInfo(QString()).has_value());
    EXPECT_FALSE(QFileInfo::exists(folder.file("Gone")));
}
