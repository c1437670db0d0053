// The print run: every page of the set-up on its own sheet of the PDF printer,
// checked by rendering the PDF with pdftoppm (skipped when it is missing); the
// messages that stop a run; cards that are gone; a run that fails.

#include "PrintingFixtures.h"

#include "foundation/files/lib_Files.h"
#include "resources/strings/MessageStrings.h"
#include "tests/support/PdfPages.h"
#include "workbench/printing/MakeUpPrintRun.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>

namespace {

using namespace printing_test;

// Prints one set-up twice, with and without crop marks, and compares the rendered sheets with the
// slots the layout computed, so the expected positions come from the set-up itself and not from
// fixed numbers.
TEST_F(PrintingTest, ThePdfPrinterPrintsEveryPageOnItsOwnSheetWithCardsTurnsAndMarksWhereTheLayoutPutThem) {
    const QString quarters = makeCard("Quarters", 100, 60, kGreen, true);
    const QString plain = makeCard("Plain", 100, 60, kGreen);
    // Five of each card, ten in all, are more than one A4 sheet takes, so the run has to start a
    // second page.
    TMakeUp& makeUp = makeUpOf({quarters, plain}, {5, 5});
    ASSERT_EQ(makeUp.PageCount(), 2);
    bool someTurned = false, someUpright = false;
    // The conditional picks which of the two flags is set, so both end up true only if page 0
    // holds a turned and an upright slot. A layout of one kind would let the sheet checks pass
    // without having seen the other.
    for (const TMakeUpCardSlot& slot : makeUp.GetPage(0).Slots())
        (slot.Turned ? someTurned : someUpright) = true;
    ASSERT_TRUE(someTurned && someUpright) << "the layout should mix upright and turned slots";

    for (const bool marks : {true, false}) {
        const TPrintResult result = PrintMakeUp(&makeUp, marks);
        ASSERT_EQ(result.Outcome, TPrintOutcome::Printed) << result.Message.toStdString();
        EXPECT_EQ(result.Pages, 2);
        ASSERT_TRUE(QFileInfo(result.PdfFile).isFile());
        // The fixture points BRINDLE_DOCUMENTS_DIR at m_documents, and the PDF must land directly
        // in it.
        EXPECT_EQ(QFileInfo(result.PdfFile).dir().path(), m_documents.path());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

        // Rendered at the 100 dpi the fixture sets on the printer, so one picture pixel is one
        // device pixel and checkSheet gets a scale of 1.0. Without pdftoppm the test ends here in
        // its first pass, and the run without marks is not reached.
        const std::optional<QList<QImage>> sheets = RenderPdfPages(result.PdfFile, 100);
        if (!sheets)
            GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
        ASSERT_EQ(sheets->size(), 2);
        for (int page = 0; page < 2; ++page) {
            // A4 at 100 dpi, rounded up: 826.8 x 1169.3.
            EXPECT_EQ(sheets->at(page).size(), QSize(827, 1170));
            checkSheet(sheets->at(page), makeUp, page, marks, 1.0, quarters);
        }
    }
    // Each run wrote a document of its own.
    EXPECT_EQ(documents().size(), 2);
}

TEST_F(PrintingTest, NothingIsPrintedWithoutAPrinterASetUpOrACard) {
    TMakeUp& empty = CreateMakeUp();
    TPrinter& printer = Printer();
    struct Case {
        const char* what;
        int printerIndex;
        TMakeUp* makeUp;
        TPrintOutcome outcome;
        QString message;
    };
    // The first case lacks both a printer and cards yet expects PrinterNotSelected: the missing
    // printer is reported ahead of the empty set-up.
    const Case cases[] = {
        {"no printer selected", -1, &empty, TPrintOutcome::PrinterNotSelected, sPrinterNotSelected()},
        {"no set-up", printer.PdfPrinterIndex(), nullptr, TPrintOutcome::NoPageSetup, sPageSetupNotSpecified()},
        {"a set-up without cards", printer.PdfPrinterIndex(), &empty, TPrintOutcome::NoPageSetup,
         sPageSetupNotSpecified()},
    };
    for (const Case& test : cases) {
        printer.SetPrinterIndex(test.printerIndex);
        const TPrintResult result = PrintMakeUp(test.makeUp, true);
        EXPECT_EQ(result.Outcome, test.outcome) << test.what;
        EXPECT_EQ(result.Message, test.message) << test.what;
        EXPECT_TRUE(result.PdfFile.isEmpty()) << test.what;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << test.what;
    }
    EXPECT_TRUE(documents().isEmpty());
}

TEST_F(PrintingTest, AJobWhoseCardIsGoneIsDroppedWithoutCreatingItsFolder) {
    const QString kept = makeCard("Kept", 85, 55, kGreen);
    const QString gone = makeCard("Gone", 85, 55, kRed);
    TMakeUp& makeUp = makeUpOf({kept, gone}, {1, 1});
    // Saving clears the modified flag, so when it is set again below, only the print run can have
    // done it by dropping the job.
    makeUp.SaveAs("Sheet");
    ASSERT_FALSE(makeUp.IsModified());
    // makeCard returns the card's own folder; its parent is removed, so the card vanishes together
    // with everything around it.
    const QString goneProject = QFileInfo(gone).path();
    ASSERT_TRUE(QDir(goneProject).removeRecursively());

    const TPrintResult result = PrintMakeUp(&makeUp, false);
    EXPECT_EQ(result.Outcome, TPrintOutcome::Printed);
    EXPECT_EQ(makeUp.Jobs().Count(), 1);
    EXPECT_TRUE(makeUp.IsModified());
    // Two slots became one: the pages were laid out again after the job was dropped.
    EXPECT_EQ(makeUp.GetPage(0).SlotCount(), 1);
    // Looking for the missing card must not bring its folder back as a side effect.
    EXPECT_FALSE(QFileInfo::exists(goneProject));
    EXPECT_EQ(GetFileName(result.PdfFile), QStringLiteral("Sheet.pdf"));

    // With the last card gone too, nothing is printed and no folder comes back.
    const QString keptProject = QFileInfo(kept).path();
    ASSERT_TRUE(QDir(keptProject).removeRecursively());
    // The same set-up still holds the job for the kept card; once that is dropped too, the result
    // is the one an empty set-up gives.
    const TPrintResult none = PrintMakeUp(&makeUp, false);
    EXPECT_EQ(none.Outcome, TPrintOutcome::NoPageSetup);
    EXPECT_EQ(none.Message, sPageSetupNotSpecified());
    EXPECT_FALSE(QFileInfo::exists(keptProject));
    // Still the single PDF of the first run.
    EXPECT_EQ(documents().size(), 1);
}

TEST_F(PrintingTest, APrintThatFailsIsAbandonedAndLeavesNoDocument) {
    TMakeUp& makeUp = makeUpOf({makeCard("Plain", 85, 55, kGreen)}, {2});
    // The Documents folder is a file: the PDF cannot be written.
    const QString blocked = m_files.write("Documents", "not a folder");
    // Replaces the folder set by the fixture; TearDown puts back the value from before the test,
    // so nothing is restored here.
    qputenv("BRINDLE_DOCUMENTS_DIR", blocked.toUtf8());
    const TPrintResult result = PrintMakeUp(&makeUp, true);
    EXPECT_EQ(result.Outcome, TPrintOutcome::Failed);
    EXPECT_FALSE(result.Message.isEmpty());
    EXPECT_TRUE(result.PdfFile.isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The printer is shared, so a failed run must not leave it in the middle of a document.
    EXPECT_FALSE(Printer().Printing());

    // A document begun and then abandoned leaves no file behind.
    TPrinter& printer = Printer();
    // This path lies in the real test folder, not the blocked one, so a missing file at the end is
    // due to AbortDoc and not to a failed write.
    const QString pdf = m_documents.file("abandoned.pdf");
    printer.SetOutputFileName(pdf);
    printer.BeginDoc();
    printer.Canvas()->fillRect(0, 0, 100, 100, Qt::black);
    printer.AbortDoc();
    EXPECT_FALSE(printer.Printing());
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

} // namespace
