// A system printer's print run: the sheets are drawn into a private PDF
// document that is handed to the printing system whole, once, with the print
// settings as job options; a run that fails, a spool that cannot be written
// and a refused job hand nothing over and leave no file. CUPS itself is
// replaced by a double here.

#include "PrintingFixtures.h"

#include "platform/PrintSpool.h"
#include "workbench/printing/MakeUpPrintRun.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

using namespace printing_test;

class PrintSpoolTest : public PrintingTest {
protected:
    void SetUp() override {
        // A printer list with one system printer ("Office") before the PDF printer.
        InstallPrinter(std::make_unique<TPrinter>([] { return TSystemPrinters{{QStringLiteral("Office")}, {}}; }));
        PrintingTest::SetUp();
        TPrinter& printer = Printer();
        printer.SetPrinterIndex(0);
        printer.SetResolution(100);
        SetSpoolFolder(m_spool.path());
        SetSpooler([this](const TSpoolJob& job) {
            jobs.push_back(job);
            QFile file(job.File);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            handedOver.push_back(file.readAll());
            if (refuse)
                throw EPrinterError(QStringLiteral("the queue is stopped"));
            return int(jobs.size());
        });
    }
    void TearDown() override {
        SetSpooler({});
        SetSpoolFolder(QString());
        PrintingTest::TearDown();
        InstallPrinter(nullptr);
    }
    QStringList spoolFiles() const { return QDir(m_spool.path()).entryList(QDir::Files); }

    TestFolder m_spool;
    std::vector<TSpoolJob> jobs;
    std::vector<QByteArray> handedOver;
    bool refuse = false;
};

TEST_F(PrintSpoolTest, AWholeDocumentIsHandedOverOnceWithTheDialogsChoices) {
    TMakeUp& makeUp = makeUpOf({makeCard("Plain", 85, 55, kGreen)}, {15});  // two sheets
    QPrinter& settings = *Printer().QtPrinter();
    settings.setCopyCount(3);
    settings.setCollateCopies(true);
    settings.setDuplex(QPrinter::DuplexLongSide);
    settings.setColorMode(QPrinter::GrayScale);
    const TPrintResult result = PrintMakeUp(&makeUp, true);
    ASSERT_EQ(result.Outcome, TPrintOutcome::Printed) << result.Message.toStdString();
    ASSERT_EQ(jobs.size(), 1u);
    const TSpoolJob& job = jobs.front();
    EXPECT_EQ(job.PrinterName, QStringLiteral("Office"));
    EXPECT_EQ(job.Option(QStringLiteral("copies")), QStringLiteral("3"));
    EXPECT_EQ(job.Option(QStringLiteral("collate")), QStringLiteral("true"));
    // A printer that cannot print on both sides keeps one-sided.
    EXPECT_EQ(job.Option(QStringLiteral("sides")), settings.duplex() == QPrinter::DuplexLongSide
                                                       ? QStringLiteral("two-sided-long-edge")
                                                       : QStringLiteral("one-sided"));
    EXPECT_EQ(job.Option(QStringLiteral("media")), QStringLiteral("A4"));
    EXPECT_EQ(job.Option(QStringLiteral("print-color-mode")), QStringLiteral("monochrome"));
    // A complete PDF of two sheets, each drawn once whatever the copies.
    const QByteArray& pdf = handedOver.front();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 2) << "pages in the document";
    EXPECT_TRUE(spoolFiles().isEmpty());
    EXPECT_EQ(Printer().LastJob(), 1);
}

TEST_F(PrintSpoolTest, ARefusedJobIsReportedAndLeavesNoFile) {
    TMakeUp& makeUp = makeUpOf({makeCard("Plain", 85, 55, kGreen)}, {2});
    refuse = true;
    const TPrintResult result = PrintMakeUp(&makeUp, false);
    EXPECT_EQ(result.Outcome, TPrintOutcome::Failed);
    EXPECT_TRUE(result.Message.contains(QStringLiteral("the queue is stopped"))) << result.Message.toStdString();
    EXPECT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(spoolFiles().isEmpty());
    EXPECT_FALSE(Printer().Printing());
}

TEST_F(PrintSpoolTest, AnUnwritableSpoolHandsNothingOver) {
    TMakeUp& makeUp = makeUpOf({makeCard("Plain", 85, 55, kGreen)}, {2});
    SetSpoolFolder(m_files.write("spool", "not a folder"));
    const TPrintResult result = PrintMakeUp(&makeUp, false);
    EXPECT_EQ(result.Outcome, TPrintOutcome::Failed);
    EXPECT_FALSE(result.Message.isEmpty());
    EXPECT_TRUE(jobs.empty());
}

TEST_F(PrintSpoolTest, ARunAbandonedMidwayHandsNothingOver) {
    TPrinter& printer = Printer();
    printer.BeginDoc();
    printer.Canvas()->fillRect(0, 0, 100, 100, Qt::black);
    printer.NewPage();
    ASSERT_EQ(spoolFiles().size(), 1);
    printer.AbortDoc();
    EXPECT_TRUE(jobs.empty());
    EXPECT_TRUE(spoolFiles().isEmpty());
    EXPECT_FALSE(printer.Printing());
}

} // namespace
