/*
 * Drives the printer object with made-up lists of system printers, so the results do not depend on
 * the machine. A lister function supplies the names and the default, and the printer adds its own
 * PDF entry after them. The tests follow the selection through refreshes, compare page metrics
 * with paper sizes, and print a document to a PDF file from BeginDoc through NewPage to EndDoc.
 */
#include "platform/Printer.h"

#include "resources/strings/PageLayoutStrings.h"
#include "tests/support/TestFolder.h"

#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The lister owns copies of its arguments and can be called repeatedly with the same answer.
TPrinter::TPrinterLister systemWith(QStringList names, QString defaultName) {
    return [names = std::move(names), defaultName = std::move(defaultName)] {
        return TSystemPrinters{names, defaultName};
    };
}

TPrinter::TPrinterLister noSystemPrinters() {
    return systemWith({}, {});
}

} // namespace

TEST(Printer, ThePdfPrinterIsAlwaysListedLastAndChosenWhenThereIsNoOther) {
    TPrinter printer(noSystemPrinters());
    ASSERT_EQ(printer.Printers(), QStringList{sPdfPrinterName()});
    EXPECT_EQ(printer.PrinterIndex(), 0);
    EXPECT_TRUE(printer.IsPdfPrinter());
    EXPECT_NE(printer.QtPrinter(), nullptr);
}

TEST(Printer, SelectsTheSystemDefaultAndKeepsTheSelectionAcrossRefreshes) {
    QStringList names{QStringLiteral("Office"), QStringLiteral("Lab")};
    QString defaultName = QStringLiteral("Lab");
    // This lister captures by reference, so assigning to names or defaultName changes what the
    // next Refresh finds.
    TPrinter printer([&] { return TSystemPrinters{names, defaultName}; });
    EXPECT_EQ(printer.Printers(), (QStringList{QStringLiteral("Office"), QStringLiteral("Lab"), sPdfPrinterName()}));
    EXPECT_EQ(printer.PrinterName(), QStringLiteral("Lab"));

    // The chosen printer moves up the list: still chosen.
    names = {QStringLiteral("Lab")};
    // Lab moves from index 1 to 0, so keeping the old index would select the PDF entry instead.
    printer.Refresh();
    EXPECT_EQ(printer.PrinterIndex(), 0);

    // The PDF printer stays chosen while printers come and go.
    printer.SetPrinterIndex(printer.PdfPrinterIndex());
    names = {QStringLiteral("Office"), QStringLiteral("Lab")};
    printer.Refresh();
    EXPECT_TRUE(printer.IsPdfPrinter());

    // A printer that went away gives way to the default, or to the PDF printer.
    printer.SetPrinterIndex(0);
    // Index 0 was Office, which now disappears; Lab takes over as the default. With no names and
    // no default left, the PDF entry is the fallback.
    names = {QStringLiteral("Lab")};
    printer.Refresh();
    EXPECT_EQ(printer.PrinterName(), QStringLiteral("Lab"));
    names = {};
    defaultName.clear();
    printer.Refresh();
    EXPECT_TRUE(printer.IsPdfPrinter());
}

TEST(Printer, AnIndexOutOfRangeChangesNothingAndMinusOneSelectsNone) {
    TPrinter printer(noSystemPrinters());
    // The list holds one entry, so 5 is out of range and the selection stays at 0, whereas -1 is
    // accepted as no selection.
    printer.SetPrinterIndex(5);
    EXPECT_EQ(printer.PrinterIndex(), 0);
    printer.SetPrinterIndex(-1);
    EXPECT_EQ(printer.PrinterIndex(), -1);
    EXPECT_EQ(printer.PrinterName(), QString());
    EXPECT_EQ(printer.PhysicalSize(), TSize{});
    EXPECT_EQ(printer.PhysicalOffset(), TPoint{});
    EXPECT_FALSE(printer.SetPaperSize(DMPAPER_A4));
    EXPECT_THROW(printer.BeginDoc(), EPrinterError);
}

TEST(Printer, MetricsFollowPaperResolutionAndOrientation) {
    struct Case {
        int paper;
        int dpi;
        TPrinterOrientation orientation;
        TSize physical;
        TPoint offset;
        TSize printableMm;
    };
    const auto portrait = TPrinterOrientation::poPortrait;
    const auto landscape = TPrinterOrientation::poLandscape;
    // A4 is 210 x 297 mm: 210 / 25.4 * 600 = 4960.6, rounded to 4961. The offset is a quarter
    // inch, 150 dots at 600 dpi and 75 at 300. Taking it off both sides leaves 210 - 12.7 = 197.3
    // mm, rounded to 197. Landscape swaps the sides.
    const Case cases[] = {
        {DMPAPER_A4, 600, portrait, {4961, 7016}, {150, 150}, {197, 284}},
        {DMPAPER_A4, 300, portrait, {2480, 3508}, {75, 75}, {197, 284}},
        {DMPAPER_A4, 600, landscape, {7016, 4961}, {150, 150}, {284, 197}},
        {DMPAPER_LETTER, 600, portrait, {5100, 6600}, {150, 150}, {203, 267}},
        {DMPAPER_A5, 600, portrait, {3496, 4961}, {150, 150}, {135, 197}},
    };
    for (const Case& c : cases) {
        TPrinter printer(noSystemPrinters());
        ASSERT_TRUE(printer.SetPaperSize(c.paper));
        printer.SetResolution(c.dpi);
        printer.SetOrientation(c.orientation);
        EXPECT_EQ(printer.PaperSize(), c.paper);
        EXPECT_EQ(printer.Resolution(), c.dpi);
        EXPECT_EQ(printer.Orientation(), c.orientation);
        EXPECT_EQ(printer.PhysicalSize(), c.physical) << c.paper << " at " << c.dpi;
        EXPECT_EQ(printer.PhysicalOffset(), c.offset) << c.paper << " at " << c.dpi;
        EXPECT_EQ(printer.PrintableSizeMm(), c.printableMm) << c.paper << " at " << c.dpi;
    }
}

TEST(Printer, AnUnknownPaperNumberLeavesThePaperAsItWas) {
    TPrinter printer(noSystemPrinters());
    ASSERT_TRUE(printer.SetPaperSize(DMPAPER_LETTER));
    for (int number : {0, -3, 256, 99999})
        EXPECT_FALSE(printer.SetPaperSize(number)) << number;
    EXPECT_EQ(printer.PaperSize(), DMPAPER_LETTER);
    EXPECT_EQ(printer.PhysicalSize(), (TSize{5100, 6600}));
}

TEST(Printer, ThePdfPrinterWritesOneSheetPerPage) {
    TestFolder folder;
    TPrinter printer(noSystemPrinters());
    EXPECT_THROW(printer.BeginDoc(), EPrinterError); // no file chosen yet

    const QString path = folder.file(QStringLiteral("cards.pdf"));
    printer.SetOutputFileName(path);
    printer.SetTitle(QStringLiteral("Brindle"));
    printer.BeginDoc();
    ASSERT_TRUE(printer.Printing());
    // A second start during a running job is refused, and the job goes on: the drawing below still
    // uses its canvas.
    EXPECT_THROW(printer.BeginDoc(), EPrinterError);
    printer.Canvas()->fillRect(0, 0, 600, 600, Qt::black);
    printer.NewPage();
    printer.Canvas()->fillRect(0, 0, 600, 600, Qt::black);
    printer.EndDoc();
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(printer.Canvas(), nullptr);

    // The file is read after EndDoc, once the document is complete.
    const QByteArray pdf = folder.read(QStringLiteral("cards.pdf"));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    // The character after "/Page" is part of the search, so that the page tree's "/Type /Pages" is
    // not counted. One NewPage after BeginDoc makes two sheets.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 2);
}

TEST(Printer, APdfFileThatCannotBeWrittenIsReported) {
    TPrinter printer(noSystemPrinters());
    printer.SetOutputFileName(QStringLiteral("/nonexistent-folder/x/cards.pdf"));
    // The folder does not exist, so the file cannot be created. The failed start must also leave
    // the printer out of its printing state.
    EXPECT_THROW(printer.BeginDoc(), EPrinterError);
    EXPECT_FALSE(printer.Printing());
}
