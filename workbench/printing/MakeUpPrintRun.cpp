#include "MakeUpPrintRun.h"

#include "JobMemory.h"
#include "MakeUpPdf.h"
#include "foundation/controls/MessageWindows.h"
#include "foundation/controls/Base1.h"
#include "foundation/files/lib_Files.h"
#include "lib_Printer.h"
#include "platform/Environment.h"
#include "platform/Printer.h"
#include "resources/strings/MessageStrings.h"
#include "resources/strings/PrintingStrings.h"
#include "workbench/makeup/MakeUp.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPrinter>

#include <exception>
#include <new>

namespace {

// The hourglass for as long as the object lives.
class THourglass {
public:
    THourglass() : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (m_shown)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~THourglass() {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;

private:
    bool m_shown;
};

// The printer's metrics as the layout reads them.
TPrinterMetrics currentPrinterMetrics() {
    const TSize physical = GetPrinterPhysicalSize();
    const TPoint offset = GetPrinterPhysicalOffset();
    const TSize dpi = GetPrinterDpi();
    return {physical.Width, physical.Height, offset.X, offset.Y, dpi.Width, dpi.Height};
}

bool hasAnyCard(const TMakeUp& makeUp) {
    for (int p = 0; p < makeUp.PageCount(); ++p) {
        if (makeUp.GetPage(p).SlotCount() > 0)
            return true;
    }
    return false;
}

// A new file in the Documents folder for the PDF printer, named after the set-up.
QString newPdfFilePath(const TMakeUp& makeUp) {
    const QString folder = RemoveTrailingBackslash(Env::specialFolder(Env::SpecialFolder::Documents));
    ForceFolders(folder);
    QString base = MakeValidFileName(makeUp.Name());
    if (base.isEmpty())
        base = sPrintPdfFileName();
    return MakeUniquePath(folder, base, QStringLiteral(".pdf"), QString());
}

QString reasonOf(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return own->Message();
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return sPrintOutOfMemory();
    return QString::fromUtf8(error.what());
}

TPrintResult stopped(TPrintOutcome outcome, const QString& message) {
    TPrintResult result;
    result.Outcome = outcome;
    result.Message = message;
    return result;
}

// Prints the pages as one PDF document of our own, written whole before the
// printer gets it. The PDF printer set to grey gets its pictures in grey; a
// system printer gets them in colour with the colour mode as a job option.
int printPages(TPrinter& printer, const TMakeUp& makeUp, bool drawCutMarks) {
    const QPrinter& settings = *printer.QtPrinter();
    const TPdfPageFrame frame = PdfPageFrame(settings.pageLayout(), printer.Resolution());
    const bool grey = printer.IsPdfPrinter() && settings.colorMode() == QPrinter::GrayScale;
    int pages = 0;
    printer.PrintPdfDocument([&](QIODevice& file) {
        pages = WriteMakeUpPdf(file, makeUp, drawCutMarks, frame, printer.Title(), grey);
    });
    return pages;
}

TPrintResult printMakeUp(TMakeUp* makeUp, bool drawCutMarks) {
    TPrinter& printer = Printer();
    if (printer.Printers().isEmpty())
        return stopped(TPrintOutcome::PrinterNotSet, sPrinterNotSet());
    if (printer.PrinterIndex() < 0)
        return stopped(TPrintOutcome::PrinterNotSelected, sPrinterNotSelected());
    if (!makeUp)
        return stopped(TPrintOutcome::NoPageSetup, sPageSetupNotSpecified());

    THourglass hourglass;
    const TJobMemory jobMemory;
    const bool toPdf = printer.IsPdfPrinter();
    QString pdfFile;
    const QString keptOutputFile = printer.OutputFileName();
    TPrintResult result;
    try {
        // Cards that are gone leave the set-up, and the pages follow the printer.
        makeUp->RefreshJobs();
        if (makeUp->Metrics() != currentPrinterMetrics())
            makeUp->PrinterChanged();
        if (!hasAnyCard(*makeUp))
            return stopped(TPrintOutcome::NoPageSetup, sPageSetupNotSpecified());

        printer.SetTitle(sPrintDocumentTitle());
        if (toPdf) {
            pdfFile = newPdfFilePath(*makeUp);
            printer.SetOutputFileName(pdfFile);
        }
        result.Pages = printPages(printer, *makeUp, drawCutMarks);
    } catch (const std::exception& error) {
        printer.AbortDoc();
        printer.SetOutputFileName(keptOutputFile);
        return stopped(TPrintOutcome::Failed, sPrintFailed().arg(reasonOf(error)));
    }
    printer.SetOutputFileName(keptOutputFile);
    if (toPdf) {
        result.PdfFile = pdfFile;
        result.Message = sPrintedToPdf().arg(pdfFile);
    }
    return result;
}

} // namespace

TPrintResult PrintMakeUp(TMakeUp* makeUp, bool drawCutMarks) {
    TPrintResult result = printMakeUp(makeUp, drawCutMarks);
    if (!result.Message.isEmpty())
        ShowMessageWindow(result.Message);
    return result;
}
