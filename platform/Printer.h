#pragma once
// The printer object: the printers the program can print on, the one selected,
// its paper and orientation, the device metrics the page layout is computed in,
// and the print run (begin, new page, end) with a canvas to draw on.
//
// The list holds the printers CUPS knows, then one printer of our own that
// writes a PDF file, so printing works on a machine without any printer. The
// system's default printer is selected at first, or the PDF printer when there
// is none.
//
// Device metrics are integer device pixels at the printer's resolution, as a
// printer driver reports them: the physical size of the sheet, the unprintable
// margins at its left and top (the physical offsets), and the resolution in
// pixels per inch. The physical size is computed from the paper's own
// definition (210 x 297 mm for A4, 8.5 x 11 in for Letter), so A4 at 600 dpi is
// 4961 x 7016 pixels. The canvas of a print run has its origin at the top-left
// corner of the printable area and measures device pixels.
//
// Paper sizes are named by the paper numbers of Windows printer settings
// (DMPAPER_LETTER = 1, DMPAPER_A4 = 9 ...), which the program's files store.
//
// GUI thread only.

#include "Errors.h"
#include "Geometry.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QIODevice;
class QPainter;
class QPrinter;

// Paper numbers of the common sizes.
constexpr int DMPAPER_LETTER = 1;
constexpr int DMPAPER_LEGAL = 5;
constexpr int DMPAPER_EXECUTIVE = 7;
constexpr int DMPAPER_A3 = 8;
constexpr int DMPAPER_A4 = 9;
constexpr int DMPAPER_A5 = 11;
constexpr int DMPAPER_B5 = 13;

enum class TPrinterOrientation { poPortrait, poLandscape };

// A print run could not be started or carried on.
class EPrinterError : public Exception {
public:
    using Exception::Exception;
};

// The printers the system offers, by name, and which of them is its default
// (empty when it has none).
struct TSystemPrinters {
    QStringList Names;
    QString DefaultName;
};

// The printers CUPS knows.
TSystemPrinters QuerySystemPrinters();

class TPrinter {
public:
    using TPrinterLister = std::function<TSystemPrinters()>;

    // Resolution every printer is driven at, in pixels per inch.
    static constexpr int kResolution = 600;
    // Unprintable margin of the PDF printer on every side, in millimetres (a
    // quarter inch, as most desktop printers have, so a PDF printed later on
    // such a printer loses nothing).
    static constexpr double kPdfMarginMm = 6.35;

    // Lists the printers through the lister (the system's by default).
    explicit TPrinter(TPrinterLister lister = QuerySystemPrinters);
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // ---- The list and the selection ----
    // Lists the printers anew; the selected printer stays selected when it is
    // still there, otherwise the default one is selected. Nothing while printing.
    void Refresh();
    // The printers' names, the PDF printer last.
    const QStringList& Printers() const { return m_names; }
    int PdfPrinterIndex() const { return int(m_names.size()) - 1; }
    // -1 when no printer is selected.
    int PrinterIndex() const { return m_index; }
    // Selects a printer by its index, or none with -1; an index out of range
    // changes nothing. Selecting another printer starts from its own settings.
    void SetPrinterIndex(int index);
    // The selected printer's name; empty when none is selected.
    QString PrinterName() const;
    bool IsPdfPrinter() const;

    // ---- Settings of the selected printer ----
    // Each does nothing without a selected printer.
    TPrinterOrientation Orientation() const;
    void SetOrientation(TPrinterOrientation orientation);
    // The paper's Windows number; 0 for a size without one.
    int PaperSize() const;
    // Sets the paper by its Windows number; an unknown number, or a size the
    // printer refuses, changes nothing. False then.
    bool SetPaperSize(int paperNumber);
    int Resolution() const;
    // Pixels per inch on both axes (a positive value; the printer is driven at
    // kResolution unless this is called).
    void SetResolution(int dpi);

    // ---- Device metrics of the selected printer ----
    // All zero without a selected printer.
    TSize PhysicalSize() const;
    TPoint PhysicalOffset() const;
    TSize PrintableSize() const;
    // The printable area in whole millimetres.
    TSize PrintableSizeMm() const;

    // ---- The print run ----
    // The file the PDF printer writes; the caller chooses it before BeginDoc.
    QString OutputFileName() const { return m_outputFileName; }
    void SetOutputFileName(const QString& path) { m_outputFileName = path; }
    // The document's name in the printer queue (and the PDF's title).
    QString Title() const { return m_title; }
    void SetTitle(const QString& title) { m_title = title; }
    // Starts a document on the selected printer. A system printer's document
    // is drawn into a private PDF file in the spool folder (PrintSpool.h),
    // each sheet once. Raises EPrinterError when no printer is selected, the
    // PDF printer has no output file, a run is already under way, or the
    // printer or the private file cannot be opened.
    void BeginDoc();
    // Ends the current sheet and starts a new one.
    void NewPage();
    // Ends the document. A system printer's complete document is then handed
    // to the printing system once, with the print settings as job options
    // (SpoolOptions), and its private file removed; a refused hand-over
    // raises EPrinterError after the file was removed. Nothing when no run
    // is under way.
    void EndDoc();
    // Abandons the document after a failure or a cancel: nothing is handed
    // over, and the PDF printer's file or the private file is removed.
    // Nothing when no run is under way.
    void AbortDoc();
    // Prints a document written whole as PDF by `write` instead of drawn on
    // the canvas: `write` gets the open file, the PDF printer's output file
    // (which appears only once complete) or a system printer's private file
    // in the spool folder, handed over as EndDoc does. When `write` raises, or
    // a file cannot be made, nothing is handed over, no file is left, and the
    // error goes on; EPrinterError as BeginDoc raises it.
    void PrintPdfDocument(const std::function<void(QIODevice& file)>& write);
    // The job options of the selected printer's settings: copies, collation,
    // two-sided printing, paper, colour mode and the page range chosen.
    std::vector<std::pair<QString, QString>> SpoolOptions() const;
    // After the print settings dialog: the selection follows the printer the
    // dialog chose (the dialog's settings stay).
    void AdoptDialogChoice();
    // The number the printing system gave the last document handed over; 0
    // when none was.
    int LastJob() const { return m_lastJob; }
    bool Printing() const { return m_canvas != nullptr; }
    // The canvas of the current sheet; none outside a print run.
    QPainter* Canvas() const { return m_canvas.get(); }

    // The Qt printer behind the selection, for the print settings dialogs; none
    // without a selected printer. Metrics follow any change made there.
    QPrinter* QtPrinter() const { return m_printer.get(); }

private:
    void MakeDevice();
    // The device the sheets are drawn on: the private document or the printer.
    QPrinter* Device() const;
    // Forgets the private document and removes its file.
    void DropSpool();
    void ApplyPdfMargins();
    // Hands the complete private file over to the printing system, once.
    void Spool(const QString& file);

    TPrinterLister m_lister;
    QStringList m_names;
    QString m_defaultName;
    int m_index = -1;
    std::unique_ptr<QPrinter> m_printer;
    // The private document a system printer's sheets are drawn into.
    std::unique_ptr<QPrinter> m_spoolDevice;
    QString m_spoolFile;
    int m_lastJob = 0;
    std::unique_ptr<QPainter> m_canvas;
    QString m_outputFileName;
    QString m_title;
};

// The process-wide printer object (platform/ProcessObjects.h); ReleasePrinter
// ends it early.
TPrinter& Printer();
void ReleasePrinter();
// Replaces the process-wide printer object (tests put one whose list of
// printers they choose).
void InstallPrinter(std::unique_ptr<TPrinter> printer);
