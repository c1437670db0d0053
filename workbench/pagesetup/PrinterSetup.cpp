/*
 * Lists the printers, makes the clicked one the selected printer and opens its settings dialog.
 * The selection itself lives in the shared Printer() object; the list only mirrors it, and a row's
 * number is the printer's index there. After a click or an accepted dialog the page set-up is
 * told, so that it follows the new printer. The constructor only builds the controls, so
 * FillPrinters has to run once the film is on top.
 */
#include "PrinterSetup.h"

#include "PageSetupControls.h"
#include "foundation/controls/SkinPalette.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelTripleCImage.h"

#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelListBox.h"
#include "foundation/controls/VelScrollbar.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "platform/Printer.h"
#include "resources/strings/PageSetupStrings.h"
#include "workbench/makeup/MakeUp.h"

#include <QPainter>
#include <QPrintDialog>

namespace {

const TColor kSelectedItemColor = SkinPalette::kSteelMid.Color();

// Held inside the function, so it exists from the first call on, whatever the order of start-up.
// It stays empty until a runner is set, and empty means Qt's own dialog.
TPrintDialogRunner& DialogRunner() {
    static TPrintDialogRunner runner;
    return runner;
}

bool RunQtPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    return dialog.exec() == QDialog::Accepted;
}

// Without a set-up there is nothing to lay out; the printer selection made before the call still
// stands.
void PrinterChanged() {
    if (TMakeUp* makeUp = GetMakeUp())
        makeUp->PrinterChanged();
}

} // namespace

// One runner serves every instance of the film. Passing an empty function brings Qt's dialog back.
void TStep5PrinterSetupPanel::SetPrintDialogRunner(TPrintDialogRunner runner) {
    DialogRunner() = std::move(runner);
}

TStep5PrinterSetupPanel::TStep5PrinterSetupPanel(QWidget* owner) : TFilm(owner) {
    setObjectName(QStringLiteral("TStep5PrinterSetupPanel"));
    SetHelpFile(QStringLiteral("F3.2.2"));
    QWidget* base = FilmBase();
    m_label1 = FilmLabel(base, "Label1", sPrinterListLabel(), QRect(14, 6, 300, 22));
    m_printersList = new TVelCustListBox(base);
    m_printersList->setObjectName(QStringLiteral("printers_list"));
    m_printersList->SetBounds(14, 30, 420, 76);
    // A row spans the list beside its scroll bar; the rows are drawn here,
    // the chosen printer's on the skin's steel.
    m_printersList->SetWidthItem(m_printersList->width() - kScrollWidth);
    m_printersList->SetStyle(lbOwnerDrawFixed);
    m_printersList->SetHeightItem(kItemHeight);
    m_printersList->SetColor(SkinPalette::kPale.Color());
    m_printersList->SetFont(SkinFont(-13));
    // The list may have no scroll bar object, hence the test. The bar's width must equal the width
    // taken off the rows above.
    if (TVelCustomScroller* bar = m_printersList->Scroller()) {
        bar->SetResource(QStringLiteral("VSCROLL_TREE"));
        bar->resize(kScrollWidth, bar->height());
    }
    // The chosen row's band leaves one pixel free at top and bottom: 20 pixels high in a row of
    // 22. An index beyond the items draws an empty text instead of failing.
    m_printersList->OnDrawItem = [](TVelCustListBox* list, QPainter& canvas, int index, const QRect& rect) {
        if (index == list->ItemIndex())
            canvas.fillRect(rect.adjusted(0, 1, 0, -1), ToQColor(kSelectedItemColor));
        canvas.setPen(ToQColor(list->FontColor()));
        canvas.drawText(QRect(rect.left() + 3, rect.top() + 2, rect.width() - 3, rect.height() - 2),
                        Qt::AlignLeft | Qt::AlignTop, list->Items().value(index));
    };
    m_printerAdvancedSetupButton = FilmTextButton(base, "printer_advanced_setup_button",
                                                  QStringLiteral("MIDDLEBRBUTTON"), QRect(450, 40, 130, 44),
                                                  sPrinterSettings());
    m_printersList->OnChange = [this](QObject*) { SelectPrinter(m_printersList->ItemIndex()); };
    m_printerAdvancedSetupButton->OnClick = [this](QObject*) {
        PlayButtonSound();
        AdvancedSetup();
    };
}

// The printers are read anew before the list is filled, so that rows and printer indexes agree.
// With no printers the list stays without a marked row and the settings button is disabled.
void TStep5PrinterSetupPanel::FillPrinters() {
    TPrinter& printer = Printer();
    printer.Refresh();
    m_printersList->SetItems(printer.Printers());
    const bool any = !printer.Printers().isEmpty();
    if (any)
        m_printersList->SetItemIndex(printer.PrinterIndex());
    m_printerAdvancedSetupButton->setEnabled(any);
}

// An index outside the printers, such as -1 for no row, changes nothing. The new printer is set
// before the set-up is told, because the set-up takes its measures from the selected printer.
void TStep5PrinterSetupPanel::SelectPrinter(int index) {
    TPrinter& printer = Printer();
    if (index < 0 || index >= printer.Printers().size())
        return;
    printer.SetPrinterIndex(index);
    PrinterChanged();
}

// Does nothing when the selected printer has no Qt device. A cancelled dialog returns before the
// choice is adopted, so neither the set-up nor the list is touched.
void TStep5PrinterSetupPanel::AdvancedSetup() {
    TPrinter& printer = Printer();
    QPrinter* device = printer.QtPrinter();
    if (!device)
        return;
    const TPrintDialogRunner& runner = DialogRunner();
    const bool accepted = runner ? runner(*device, window()) : RunQtPrintDialog(*device, window());
    if (!accepted)
        return;
    // The dialog may have chosen another printer: the list follows it.
    printer.AdoptDialogChoice();
    PrinterChanged();
    m_printersList->SetItems(printer.Printers());
    m_printersList->SetItemIndex(printer.PrinterIndex());
}

// The film is only ever pushed over another one; with no film open the call does nothing. The cast
// makes sure the film now on top is this one before it is filled.
void OpenPrinterSetupFilm() {
    TFilmList& films = FilmList();
    if (!films.CurrentFilm())
        return;
    films.PushFilm(FilmClass<TStep5PrinterSetupPanel>());
    if (auto* film = dynamic_cast<TStep5PrinterSetupPanel*>(films.CurrentFilm()))
        film->FillPrinters();
}
