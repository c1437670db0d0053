/*
 * Keeps a list of printers with one selected, computes pixel metrics from that printer's page
 * layout, and runs print jobs on it. Refresh and SetPrinterIndex choose an entry, and MakeDevice
 * builds the QPrinter that holds its settings. BeginDoc opens a painter on that QPrinter for the
 * PDF printer, or on a second QPrinter writing a private file for a system printer; NewPage turns
 * sheets, and EndDoc or AbortDoc closes the run. The painter's existence is what Printing()
 * reports, and while it exists the methods that change the selection or the device settings do
 * nothing. PrintPdfDocument skips the painter but shares the private file and the hand-over in
 * Spool.
 */
#include "Printer.h"

#include "Numbers.h"
#include "PrintSpool.h"
#include "ProcessObjects.h"
#include "SaveFile.h"
#include "resources/strings/PageLayoutStrings.h"

#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <utility>

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;

// The paper's own size in millimetres, portrait: exact for the sizes defined in
// millimetres or inches (every ISO and US size), from points for the others.
QSizeF definitionMm(const QPageSize& size) {
    // The definition is read in its own unit, because a size converted to points first may already
    // be rounded. Letter, 8.5 x 11 in, becomes 215.9 x 279.4 mm.
    const QSizeF definition = size.definitionSize();
    switch (size.definitionUnits()) {
    case QPageSize::Millimeter:
        return definition;
    case QPageSize::Inch:
        return definition * kMmPerInch;
    default:
        return size.size(QPageSize::Point) * (kMmPerInch / kPointsPerInch);
    }
}

// Margins in inches, from the units the layout keeps them in.
QMarginsF marginsInches(const QPageLayout& layout) {
    // Millimetre margins are divided here without a detour through points: 6.35 / 25.4 is 0.25 in,
    // which is 150 pixels at 600 dpi.
    switch (layout.units()) {
    case QPageLayout::Millimeter:
        return layout.margins() / kMmPerInch;
    case QPageLayout::Inch:
        return layout.margins();
    default:
        return layout.margins(QPageLayout::Point) / kPointsPerInch;
    }
}

int toPixels(double inches, int dpi) {
    return Round(inches * dpi);
}

} // namespace

TSystemPrinters QuerySystemPrinters() {
    return {QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName()};
}

// Refresh also makes the first selection. The PDF entry is added to every list, so a new object
// has a printer selected even when the lister finds none.
TPrinter::TPrinter(TPrinterLister lister) : m_lister(std::move(lister)) {
    Refresh();
}

TPrinter::~TPrinter() {
    // A run still under way when the object goes was never finished.
    AbortDoc();
}

// ---- The list and the selection --------------------------------------------------

void TPrinter::Refresh() {
    if (Printing())
        return;
    // The old selection is read before m_names is replaced, since both the name and the PDF test
    // depend on the old list.
    const bool hadPrinter = m_index >= 0;
    const bool wasPdf = IsPdfPrinter();
    const QString selected = PrinterName();

    const TSystemPrinters system = m_lister ? m_lister() : TSystemPrinters{};
    m_names = system.Names;
    m_names.removeAll(QString());
    m_names.append(sPdfPrinterName());
    m_defaultName = system.DefaultName;

    // The same printer, perhaps at another place in the list, keeps its settings.
    int kept = -1;
    if (wasPdf)
        kept = PdfPrinterIndex();
    else if (hadPrinter)
        kept = int(m_names.indexOf(selected));
    // A system printer that is gone may share its name with the PDF entry. A match at the last
    // place is therefore not taken for the same printer, unless the PDF printer was the one
    // selected.
    if (kept >= 0 && (wasPdf || kept != PdfPrinterIndex())) {
        m_index = kept;
        return;
    }
    // With the names A and B and the default B, the list is A, B, PDF and index becomes 1. An
    // empty or unlisted default gives the PDF entry.
    int index = m_defaultName.isEmpty() ? -1 : int(m_names.indexOf(m_defaultName));
    if (index < 0 || index == PdfPrinterIndex())
        index = PdfPrinterIndex();
    // Clearing the index first makes SetPrinterIndex build a new device. Otherwise a new printer
    // that lands on the old number would pass for the one already selected and keep the old
    // QPrinter.
    m_index = -1;
    SetPrinterIndex(index);
}

void TPrinter::SetPrinterIndex(int index) {
    if (index < -1 || index >= int(m_names.size()) || Printing())
        return;
    // Choosing the selected printer again keeps its device, and with it the paper, orientation and
    // other settings made so far.
    if (index == m_index && (index < 0 || m_printer))
        return;
    m_index = index;
    MakeDevice();
}

QString TPrinter::PrinterName() const {
    return m_index >= 0 && m_index < int(m_names.size()) ? m_names.at(m_index) : QString();
}

bool TPrinter::IsPdfPrinter() const {
    return m_index >= 0 && m_index == PdfPrinterIndex();
}

// Builds the device for m_index, so the index must be set before the call. The old device and its
// settings are dropped first, and callers must not come here during a run, when the painter may be
// drawing on it.
void TPrinter::MakeDevice() {
    m_printer.reset();
    if (m_index < 0)
        return;
    if (IsPdfPrinter()) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
    } else {
        m_printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(PrinterName()), QPrinter::HighResolution);
    }
    m_printer->setResolution(kResolution);
    if (IsPdfPrinter())
        ApplyPdfMargins();
}

void TPrinter::ApplyPdfMargins() {
    QPageLayout layout = m_printer->pageLayout();
    // The units come first because setMargins reads its numbers in the layout's current units:
    // 6.35 taken as points would be 53 pixels at 600 dpi instead of 150.
    layout.setUnits(QPageLayout::Millimeter);
    layout.setMargins(QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm));
    m_printer->setPageLayout(layout);
}

// ---- Settings ----------------------------------------------------------------------

TPrinterOrientation TPrinter::Orientation() const {
    if (m_printer && m_printer->pageLayout().orientation() == QPageLayout::Landscape)
        return TPrinterOrientation::poLandscape;
    return TPrinterOrientation::poPortrait;
}

void TPrinter::SetOrientation(TPrinterOrientation orientation) {
    if (!m_printer || Printing())
        return;
    m_printer->setPageOrientation(orientation == TPrinterOrientation::poLandscape ? QPageLayout::Landscape
                                                                                  : QPageLayout::Portrait);
}

int TPrinter::PaperSize() const {
    return m_printer ? m_printer->pageLayout().pageSize().windowsId() : 0;
}

bool TPrinter::SetPaperSize(int paperNumber) {
    if (!m_printer || Printing())
        return false;
    const QPageSize::PageSizeId id = QPageSize::id(paperNumber);
    if (id == QPageSize::Custom)
        return false;
    if (!m_printer->setPageSize(QPageSize(id)))
        return false;
    // The margins are set again so that they stay the same on the new paper, whatever the change
    // of size did to them.
    if (IsPdfPrinter())
        ApplyPdfMargins();
    return true;
}

int TPrinter::Resolution() const {
    return m_printer ? m_printer->resolution() : 0;
}

void TPrinter::SetResolution(int dpi) {
    if (m_printer && dpi > 0 && !Printing())
        m_printer->setResolution(dpi);
}

// ---- Metrics -----------------------------------------------------------------------

TSize TPrinter::PhysicalSize() const {
    if (!m_printer)
        return {};
    const QPageLayout layout = m_printer->pageLayout();
    QSizeF mm = definitionMm(layout.pageSize());
    // The definition is portrait, so a landscape sheet swaps its sides before the conversion to
    // pixels.
    if (layout.orientation() == QPageLayout::Landscape)
        mm.transpose();
    const int dpi = m_printer->resolution();
    return {toPixels(mm.width() / kMmPerInch, dpi), toPixels(mm.height() / kMmPerInch, dpi)};
}

TPoint TPrinter::PhysicalOffset() const {
    if (!m_printer)
        return {};
    const QMarginsF margins = marginsInches(m_printer->pageLayout());
    const int dpi = m_printer->resolution();
    return {toPixels(margins.left(), dpi), toPixels(margins.top(), dpi)};
}

TSize TPrinter::PrintableSize() const {
    if (!m_printer)
        return {};
    const QMarginsF margins = marginsInches(m_printer->pageLayout());
    const int dpi = m_printer->resolution();
    const TSize physical = PhysicalSize();
    // Each margin is rounded on its own, just as PhysicalOffset does it, so offset, printable
    // width and right margin add up to the physical width. A4 on the PDF printer at 600 dpi gives
    // 4961 - 150 - 150 = 4661 by 7016 - 300 = 6716.
    return {physical.Width - toPixels(margins.left(), dpi) - toPixels(margins.right(), dpi),
            physical.Height - toPixels(margins.top(), dpi) - toPixels(margins.bottom(), dpi)};
}

TSize TPrinter::PrintableSizeMm() const {
    if (!m_printer)
        return {};
    const TSize printable = PrintableSize();
    // A double, so that the divisions below keep their fractions: 4661 / 600 * 25.4 is 197.3 and
    // gives 197 mm, where whole inches would give 178.
    const double dpi = m_printer->resolution();
    return {Round(printable.Width / dpi * kMmPerInch), Round(printable.Height / dpi * kMmPerInch)};
}

// ---- The print run -----------------------------------------------------------------

namespace {

// A new private file for a document in the spool folder (only its owner may
// read it); raises EPrinterError when none can be made.
QString newSpoolFile() {
    QTemporaryFile file(SpoolFolder() + QStringLiteral("/brindle-print-XXXXXX.pdf"));
    // The file must outlive this object. It stays on disk under its unique name, and the caller
    // has to remove it, which TPrinter does through DropSpool.
    file.setAutoRemove(false);
    if (!file.open())
        throw EPrinterError(sPrintSpoolNotWritten().arg(file.errorString()));
    return file.fileName();
}

} // namespace

void TPrinter::BeginDoc() {
    if (Printing())
        throw EPrinterError(sPrintRunAlreadyStarted());
    if (!m_printer)
        throw EPrinterError(sPrintRunNoPrinter());
    QPrinter* device = m_printer.get();
    if (IsPdfPrinter()) {
        if (m_outputFileName.isEmpty())
            throw EPrinterError(sPrintRunNoPdfFile());
        m_printer->setOutputFileName(m_outputFileName);
    } else {
        // The sheets of a system printer go into a private document with the
        // printer's paper, margins and resolution, each drawn once; copies
        // are the printing system's business.
        m_spoolFile = newSpoolFile();
        m_spoolDevice = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_spoolDevice->setOutputFormat(QPrinter::PdfFormat);
        // The same resolution and layout as the selected printer, so that positions computed from
        // its metrics fit this canvas.
        m_spoolDevice->setResolution(m_printer->resolution());
        m_spoolDevice->setPageLayout(m_printer->pageLayout());
        m_spoolDevice->setOutputFileName(m_spoolFile);
        device = m_spoolDevice.get();
    }
    device->setDocName(m_title);
    auto canvas = std::make_unique<QPainter>();
    // File name, layout and title are all set by now, because begin opens the document with them.
    if (!canvas->begin(device)) {
        DropSpool();
        throw EPrinterError(sPrintRunCannotStart().arg(PrinterName()));
    }
    // Set last: a run counts as under way only once the painter has started, so a failed start
    // leaves Printing() false.
    m_canvas = std::move(canvas);
}

QPrinter* TPrinter::Device() const {
    return m_spoolDevice ? m_spoolDevice.get() : m_printer.get();
}

void TPrinter::DropSpool() {
    // The device goes first, so that it has let go of the file before the removal. Without a
    // private file the call has no effect.
    m_spoolDevice.reset();
    if (!m_spoolFile.isEmpty())
        QFile::remove(m_spoolFile);
    m_spoolFile.clear();
}

void TPrinter::NewPage() {
    if (!Printing())
        return;
    // A failure leaves the canvas in place, so the run is still under way until the caller ends or
    // aborts it.
    if (!Device()->newPage())
        throw EPrinterError(sPrintRunCannotTurnPage().arg(PrinterName()));
}

void TPrinter::EndDoc() {
    if (!m_canvas)
        return;
    // The painter ends while its device still exists, and this writes the end of the PDF. With the
    // canvas gone, Printing() is already false if the hand-over raises.
    const bool written = m_canvas->end();
    m_canvas.reset();
    if (!m_spoolDevice)
        return;
    // The document is complete: it goes to the printer once, or not at all.
    m_spoolDevice.reset();
    try {
        if (!written)
            throw EPrinterError(sPrintSpoolNotWritten().arg(m_spoolFile));
        Spool(m_spoolFile);
    } catch (...) {
        DropSpool();
        throw;
    }
    DropSpool();
}

// The spooler must be done with the file when it returns, because the callers delete it right
// after. If it raises, m_lastJob keeps the number of the job before.
void TPrinter::Spool(const QString& file) {
    m_lastJob = Spooler()(TSpoolJob{PrinterName(), file, m_title, SpoolOptions()});
}

void TPrinter::PrintPdfDocument(const std::function<void(QIODevice& file)>& write) {
    if (Printing())
        throw EPrinterError(sPrintRunAlreadyStarted());
    if (!m_printer)
        throw EPrinterError(sPrintRunNoPrinter());
    if (IsPdfPrinter()) {
        if (m_outputFileName.isEmpty())
            throw EPrinterError(sPrintRunNoPdfFile());
        // QSaveFile writes beside the target and replaces it on commit, so when write raises, a
        // file already at that path stays as it was.
        QSaveFile file(m_outputFileName);
        if (!file.open(QIODevice::WriteOnly))
            throw EPrinterError(sPrintRunCannotStart().arg(PrinterName()));
        write(file);
        QString reason;
        if (!CommitSaveFile(file, &reason))
            throw EPrinterError(sPrintSpoolNotWritten().arg(reason));
        return;
    }
    m_spoolFile = newSpoolFile();
    try {
        QFile file(m_spoolFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw EPrinterError(sPrintSpoolNotWritten().arg(file.errorString()));
        write(file);
        // Pushes buffered bytes out while an error can still be reported, so a full disk stops the
        // job before the hand-over.
        if (!file.flush())
            throw EPrinterError(sPrintSpoolNotWritten().arg(file.errorString()));
        file.close();
        Spool(m_spoolFile);
    } catch (...) {
        DropSpool();
        throw;
    }
    DropSpool();
}

void TPrinter::AbortDoc() {
    if (!m_canvas)
        return;
    if (!m_spoolDevice)
        m_printer->abort();
    m_canvas->end();
    m_canvas.reset();
    DropSpool();
    // The selection cannot have changed during the run, so this still answers as it did in
    // BeginDoc.
    if (IsPdfPrinter() && !m_outputFileName.isEmpty())
        QFile::remove(m_outputFileName);
}

std::vector<std::pair<QString, QString>> TPrinter::SpoolOptions() const {
    std::vector<std::pair<QString, QString>> options;
    if (!m_printer)
        return options;
    const QPrinter& p = *m_printer;
    // The copies are left to the printing system, since the document holds each sheet once; a
    // count below one is sent as 1.
    options.emplace_back(QStringLiteral("copies"), QString::number(std::max(1, p.copyCount())));
    options.emplace_back(QStringLiteral("collate"), p.collateCopies() ? QStringLiteral("true") : QStringLiteral("false"));
    QString sides = QStringLiteral("one-sided");
    switch (p.duplex()) {
    case QPrinter::DuplexLongSide:
        sides = QStringLiteral("two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        sides = QStringLiteral("two-sided-short-edge");
        break;
    case QPrinter::DuplexAuto:
        // Automatic duplex turns on the edge that suits the orientation: the short one for
        // landscape, the long one for portrait.
        sides = p.pageLayout().orientation() == QPageLayout::Landscape ? QStringLiteral("two-sided-short-edge")
                                                                      : QStringLiteral("two-sided-long-edge");
        break;
    case QPrinter::DuplexNone:
        break;
    }
    options.emplace_back(QStringLiteral("sides"), sides);
    const QString media = p.pageLayout().pageSize().key();
    if (!media.isEmpty())
        options.emplace_back(QStringLiteral("media"), media);
    options.emplace_back(QStringLiteral("print-color-mode"),
                         p.colorMode() == QPrinter::GrayScale ? QStringLiteral("monochrome") : QStringLiteral("color"));
    // An end before the start is raised to it: from 3 to 0 is sent as 3-3. A start of 0 sends no
    // range.
    if (p.printRange() == QPrinter::PageRange && p.fromPage() > 0)
        options.emplace_back(QStringLiteral("page-ranges"),
                             QStringLiteral("%1-%2").arg(p.fromPage()).arg(std::max(p.fromPage(), p.toPage())));
    return options;
}

// Sets m_index directly, because SetPrinterIndex would build a new device and lose what the dialog
// has just set. A name not in the list leaves the selection as it was.
void TPrinter::AdoptDialogChoice() {
    if (!m_printer || Printing())
        return;
    if (m_printer->outputFormat() == QPrinter::PdfFormat) {
        m_index = PdfPrinterIndex();
        return;
    }
    const int index = int(m_names.indexOf(m_printer->printerName()));
    if (index >= 0 && index != PdfPrinterIndex())
        m_index = index;
}

// ---- The process-wide object -------------------------------------------------------

TPrinter& Printer() { return TProcessObject<TPrinter>::Get(); }

// Destroying the object aborts a run still under way. References from Printer() are dead
// afterwards, and the next call makes a new object.
void ReleasePrinter() { TProcessObject<TPrinter>::End(); }

// The old object is ended before the new one takes its place; with null, the next Printer() makes
// a default one.
void InstallPrinter(std::unique_ptr<TPrinter> printer) { TProcessObject<TPrinter>::Install(std::move(printer)); }
