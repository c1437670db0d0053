#pragma once
// The printer choice of Step V: a film over the Step V film that lists the
// printers (the PDF printer last), selects one for the page set-up and opens
// the print settings dialog of the selected printer (printer, copies,
// collation, two-sided printing, paper, colour and pages). Every change lays
// the set-up out anew for the printer.
//
// GUI thread only.

#include "foundation/Films.h"

#include <functional>

class QPrinter;
class TVelCustListBox;
class TVelElHTMLLabel;
class TVelHorzSizableImgBtn;

// Shows the print settings dialog on the printer; true when the user pressed OK.
using TPrintDialogRunner = std::function<bool(QPrinter& printer, QWidget* parent)>;

class TStep5PrinterSetupPanel : public TFilm {
    Q_OBJECT
public:
    static constexpr int kItemHeight = 22;
    static constexpr int kScrollWidth = 16;

    explicit TStep5PrinterSetupPanel(QWidget* owner = nullptr);

    // Lists the printers anew with the selected one marked.
    void FillPrinters();
    // The printer at the index becomes the selected one.
    void SelectPrinter(int index);
    // Opens the print settings dialog of the selected printer.
    void AdvancedSetup();

    TVelCustListBox* PrintersList() const { return m_printersList; }

    // The dialog the settings button shows (Qt's print dialog unless a test
    // puts its own).
    static void SetPrintDialogRunner(TPrintDialogRunner runner);

private:
    TVelElHTMLLabel* m_label1 = nullptr;
    TVelCustListBox* m_printersList = nullptr;
    TVelHorzSizableImgBtn* m_printerAdvancedSetupButton = nullptr;
};

// Pushes the printer film over the Step V film.
void OpenPrinterSetupFilm();
