/*
 * Prints the shared set-up or hands it on to the print-shop panel. Open takes the set-up from
 * GetMakeUp, or makes one with the current card, refreshes its jobs, sets the crop-mark switch and
 * places the preview in the work window. Print reads the switch at the moment of printing and
 * passes it on with the set-up. A hidden switch stands for pre-cut paper: Open hides it, and both
 * Print and CloseFilm go by that.
 */
#include "Step6.h"

#include "MakeUpCardOfCard.h"
#include "PageSetupControls.h"
#include "MakeUpPageView.h"
#include "SaveForPress.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelTripleCImage.h"

#include "foundation/controls/ControlAlign.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/files/lib_Registry.h"
#include "model/WindowsList.h"
#include "platform/Printer.h"
#include "resources/strings/MessageStrings.h"
#include "resources/strings/PageSetupStrings.h"
#include "workbench/mainpanel/MainWorkbench.h"
#include "workbench/makeup/MakeUp.h"
#include "workbench/printing/MakeUpPrintRun.h"
#include "workbench/printing/lib_Printer.h"

namespace {

const QString kDrawMarkersValue = QStringLiteral("DrawMarkers");
constexpr int kMarkersGroup = 3;

} // namespace

TStep6Panel::TStep6Panel(QWidget* owner) : TFilm(owner) {
    setObjectName(QStringLiteral("TStep6Panel"));
    SetHelpFile(QStringLiteral("S6"));
    BuildFilm();
}

void TStep6Panel::BuildFilm() {
    QWidget* base = FilmBase();
    m_label2 = FilmLabel(base, "Label2", sStep6PrinterLabel(), QRect(14, 10, 70, 24));
    m_printerNameLabel = FilmLabel(base, "printer_name_label", QString(), QRect(86, 10, 420, 24));
    m_printerNameLabel->setFont(SkinFont(-14, true));
    m_drawMarkersButton = FilmToggle(base, "draw_markers_button", QPoint(14, 60), kMarkersGroup, sStep6CropMarksHint());
    m_label1 = FilmLabel(base, "Label1", sStep6CropMarks(), QRect(40, 58, 200, 24));
    m_label1->SetFocusControl(m_drawMarkersButton);
    m_printButton = FilmTextButton(base, "print_button", QStringLiteral("BIGBRBUTTON"), QRect(370, 44, 146, 56),
                                   sStep6Print());
    m_prepareForServiceButton = FilmTextButton(base, "prepare_for_service_button", QStringLiteral("BIGBRBUTTON"),
                                               QRect(526, 44, 146, 56), sStep6PrintShop());
}

void TStep6Panel::Open() {
    if (m_opened) {
        UpdateFilm();
        return;
    }
    // Set before the work starts, so a second call only renews the printer's name and does not
    // place another preview.
    m_opened = true;
    TMakeUp* makeUp = GetMakeUp();
    if (!makeUp) {
        makeUp = &CreateMakeUp();
        TWindowsList* windows = WindowsList();
        if (TCard* card = windows && windows->CurrentWindow() ? windows->CurrentCard() : nullptr)
            makeUp->AddCard(MakeUpCardInfoOf(*card));
    }
    // Step VI shows the cards as they are now.
    makeUp->RefreshJobs();

    // With nothing stored yet, crop marks are on.
    m_drawMarkersButton->SetDown(
        ReadRegistryBool(RegistryRoot::CurrentUser, kPageSetupSettingsKey, kDrawMarkersValue, true));
    // Both conditions are needed: while pre-cut paper is chosen but no page-marks file is, the
    // switch stays available.
    if (makeUp->UsePreCutPaper() && makeUp->PaperMark()) {
        // Crop marks are never printed on pre-cut paper.
        m_drawMarkersButton->SetDown(false);
        m_drawMarkersButton->hide();
        m_label1->hide();
    }
    UpdateFilm();
    m_printButton->OnClick = [this](QObject*) {
        PlayButtonSound();
        Print();
    };
    m_prepareForServiceButton->OnClick = [](QObject*) {
        PlayButtonSound();
        ShowSaveForPress();
    };
    m_drawMarkersButton->OnClick = [](QObject*) { PlayButtonSound(); };
    if (TWindowsList* windows = WindowsList())
        windows->HideAll();

    TBrindleMainPanel* panel = MainPanel();
    if (QWidget* work = panel ? panel->HolderForWorkWindow() : nullptr) {
        const int w = work->width(), h = work->height();
        // Here the QRect takes a width and a height. A work window of 1200 by 800 gives left (1200
        // - 490) / 2 = 355, width 690 and height 760, so the preview ends at 1045.
        m_pageView.Reset(CreateMakeUpPageView(makeUp, work, QRect((w - 490) / 2, 20, w - 510, h - 40)));
        SetAnchors(m_pageView, akTop | akBottom);
    }
}

void TStep6Panel::UpdateFilm() {
    TPrinter& printer = Printer();
    // An empty printer list and a negative index both count as no printer, and the name is not
    // asked for then.
    m_printerNameLabel->SetCaption(printer.Printers().isEmpty() || printer.PrinterIndex() < 0 ? sPrinterNotSelected()
                                                                                               : printer.PrinterName());
}

// isHidden tells whether the switch itself was hidden, not whether it is on the screen, so a film
// that is already out of sight still saves it. Without m_opened, a film that never read the stored
// value would overwrite it.
void TStep6Panel::CloseFilm() {
    // The switch is remembered only when the user could see it.
    if (m_opened && !m_drawMarkersButton->isHidden())
        WriteRegistryBool(RegistryRoot::CurrentUser, kPageSetupSettingsKey, kDrawMarkersValue,
                          m_drawMarkersButton->Down());
}

void TStep6Panel::Print() {
    // A hidden switch means no marks, whatever its state.
    const bool marks = !m_drawMarkersButton->isHidden() && m_drawMarkersButton->Down();
    PrintMakeUp(GetMakeUp(), marks);
}

void OpenStep6Film() {
    TFilmList& films = FilmList();
    films.OpenFilm(FilmClass<TStep6Panel>());
    // Found by its class, not as the current film, and opened only if it is there.
    if (auto* film = dynamic_cast<TStep6Panel*>(films.FindFilm(FilmClass<TStep6Panel>())))
        film->Open();
}

void CloseStep6Film() {}
