// The print run's own PDF document against a printer canvas drawing the same
// pages through Qt's PDF engine: rendered, the sheets are the same pixels, in
// colour and in grey, turned cards, a card centred in a wider cell and crop
// marks included; each card's picture is in the document once.

#include "PrintingFixtures.h"

#include "foundation/lib_MeasurementConvert.h"
#include "tests/support/PdfPages.h"
#include "workbench/printing/MakeUpPdf.h"
#include "workbench/printing/MakeUpPrintRun.h"
#include "workbench/printing/MarkersForCut.h"
#include "workbench/printing/MakeUpPrint.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>

#include <set>

namespace {

using namespace printing_test;

// The pages drawn on the printer canvas, as the print run drew them before it
// wrote its own documents.
QString printOnCanvas(const TMakeUp& makeUp, const QString& path) {
    TPrinter& printer = Printer();
    printer.SetOutputFileName(path);
    printer.BeginDoc();
    TMakeUpPrint pictures(makeUp);
    const TPoint origin(makeUp.PhysicalOffsetX(), makeUp.PhysicalOffsetY());
    for (int page = 0; page < makeUp.PageCount(); ++page) {
        pictures.PrepareBitmaps(page);
        if (page > 0)
            printer.NewPage();
        pictures.PrintPage(*printer.Canvas(), page, origin);
        DrawCutMarks(*printer.Canvas(), makeUp, makeUp.GetPage(page), origin);
    }
    printer.EndDoc();
    return path;
}

TEST_F(PrintingTest, OurPdfRendersTheSamePixelsAsThePrinterCanvasWithEachPictureOnce) {
    const QString quarters = makeCard("Quarters", 100, 60, kGreen, true);
    const QString plain = makeCard("Plain", 100, 60, kGreen);
    TMakeUp& makeUp = makeUpOf({quarters, plain}, {5, 5});
    // A page of pre-cut cells 12 pixels wider than the card: the card is centred
    // unscaled on the cell's white.
    TMakeUpPage cells;
    TMakeUpCardSlot wide(0);
    wide.SetBounds(200, 300, MmToPixels(100, makeUp.DpiX()) + 12, MmToPixels(60, makeUp.DpiY()));
    cells.AddSlot(wide);
    wide.SetBounds(200, 700, wide.Width, wide.Height);
    wide.Turned = true;
    cells.AddSlot(wide);
    makeUp.AddPage(cells);

    std::set<std::pair<int, bool>> pictures;
    for (int page = 0; page < makeUp.PageCount(); ++page)
        for (const TMakeUpCardSlot& slot : makeUp.GetPage(page).Slots())
            pictures.insert({slot.JobIndex, slot.Turned});

    QPrinter& settings = *Printer().QtPrinter();
    for (const bool grey : {false, true}) {
        settings.setColorMode(grey ? QPrinter::GrayScale : QPrinter::Color);
        const QString ours = m_files.file(grey ? "ours-grey.pdf" : "ours.pdf");
        {
            QFile file(ours);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            const TPdfPageFrame frame = PdfPageFrame(settings.pageLayout(), Printer().Resolution());
            EXPECT_EQ(WriteMakeUpPdf(file, makeUp, true, frame, QStringLiteral("Cards"), grey), makeUp.PageCount());
        }
        QFile written(ours);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll().count("/Subtype /Image"), qsizetype(pictures.size()));

        const std::optional<QList<QImage>> expected =
            RenderPdfPages(printOnCanvas(makeUp, m_files.file(grey ? "qt-grey.pdf" : "qt.pdf")), 150);
        settings.setColorMode(QPrinter::Color);
        if (!expected)
            GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
        const std::optional<QList<QImage>> actual = RenderPdfPages(ours, 150);
        ASSERT_EQ(actual->size(), makeUp.PageCount());
        ASSERT_EQ(expected->size(), makeUp.PageCount());
        for (int page = 0; page < makeUp.PageCount(); ++page)
            EXPECT_TRUE(actual->at(page) == expected->at(page)) << "page " << page << (grey ? " in grey" : "");
        // The wider cell: white on its left, the card 6 pixels in (at 100 dpi).
        const QImage& sheet = actual->back();
        const auto at = [&](double x, double y) { return sheet.pixelColor(int(x * 1.5), int(y * 1.5)); };
        EXPECT_TRUE(near(at(200 + 2, 400), Qt::white, 8));
        const QColor blue = qColor(kBlue);
        EXPECT_TRUE(near(at(200 + 10, 300 + 20),
                         grey ? QColor::fromRgb(qGray(blue.rgb()), qGray(blue.rgb()), qGray(blue.rgb())) : blue));
    }
}

} // namespace
