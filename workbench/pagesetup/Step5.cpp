/*
 * Runs the page set-up film, turning clicks into changes to the shared set-up that GetMakeUp
 * returns, or to the printer. The constructor only builds controls; Open then finds or creates the
 * set-up, registers the recipient, gives a strip of the work window to the bar, places the list
 * and the preview, fills the controls and attaches the handlers last. Handlers that change the
 * set-up look it up anew, since it can be deleted while the film lives. Gallery choices come back
 * through a guarded callback to the Open...Item methods. CloseFilm gives the strip back, and the
 * destructor takes the views down before it saves.
 */
#include "Step5.h"

#include "MakeUpCardOfCard.h"
#include "PageSetupControls.h"
#include "MakeUpPageView.h"
#include "PrinterSetup.h"
#include "MakeUpView.h"

#include "foundation/controls/ControlAlign.h"
#include "foundation/controls/ElEdit.h"
#include "foundation/controls/MessageWindows.h"
#include "foundation/controls/PageSetupSkinFamilies.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_MeasurementConvert.h"
#include "model/Card.h"
#include "model/CardsList.h"
#include "model/ModelHooks.h"
#include "model/WindowsList.h"
#include "model/cardwindow/SkinParts.h"
#include "platform/Printer.h"
#include "resources/strings/PageSetupStrings.h"
#include "workbench/mainpanel/MainWorkbench.h"
#include "workbench/mainpanel/WorkbenchParts.h"
#include "workbench/makeup/MakeUp.h"
#include "workbench/printing/lib_Printer.h"

#include <QFileInfo>

namespace PS = SkinFamilies::PageSetup;

namespace {

// Different numbers keep the paper pair and the orientation pair apart. UpdateFilm presses one
// button of a pair and never releases the other itself, so it relies on the grouping.
constexpr int kPaperGroup = 1;
constexpr int kOrientationGroup = 2;
// Where the list and the preview stand in the work window.
constexpr int kJobsLeft = 40;
constexpr int kJobsTop = 40;
constexpr int kPreviewLeft = 490;
// Kept free above, below and to the right of the preview; the left edge is fixed by kPreviewLeft.
constexpr int kPreviewMargin = 20;

// The program's own Exception gives its message as text; another std::exception has only the bytes
// of what(), which are read as UTF-8.
QString ErrorText(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return own->Message();
    return QString::fromUtf8(error.what());
}

// Null without a windows list or a current window; the card is asked for only after both are known
// to exist.
TCard* CurrentWindowCard() {
    TWindowsList* windows = WindowsList();
    return windows && windows->CurrentWindow() ? windows->CurrentCard() : nullptr;
}

} // namespace

// ---- The film's recipient ------------------------------------------------------------

void TStep5FilmRecepient::Notify(Notification& notification) {
    if (!m_panel)
        return;
    // Handled before anything asks for the set-up, which is on its way out; the panel only drops
    // its pointers.
    if (dynamic_cast<NDeletingMakeUp*>(&notification)) {
        m_panel->MakeUpDeleted();
        return;
    }
    TMakeUp* makeUp = GetMakeUp();
    if (!makeUp)
        return;
    // The help page is shown on the change from fitting to not fitting. States of no, yes, yes,
    // no, yes show it twice: at the first yes and at the last.
    const bool mismatch = makeUp->HasSizeMismatch();
    if (mismatch && !m_mismatch) {
        if (const auto& showHelp = WorkbenchParts().showHelp)
            showHelp(QStringLiteral("S5PaperMarkWarning"), false);
    }
    // Stored on the way back to fitting too; otherwise a later mismatch would go unannounced.
    m_mismatch = mismatch;
}

// ---- The film ----------------------------------------------------------------------

TStep5Panel::TStep5Panel(QWidget* owner) : TFilm(owner) {
    setObjectName(QStringLiteral("TStep5Panel"));
    SetHelpFile(QStringLiteral("S5"));
    BuildFilm();
    BuildControlPanel();
}

TStep5Panel::~TStep5Panel() {
    // The list is destroyed while the set-up it was made for still exists. When the set-up went
    // first, MakeUpDeleted has already cleared this pointer and m_recipient, so neither is freed
    // twice.
    DestroyMakeUpJobsView(m_jobsView);
    m_jobsView = nullptr;
    // The set-up's views go before it is saved.
    m_pageView.Reset();
    // Open made the bar a child of the main panel, so the end of the film's own children would not
    // take it along.
    m_controlPanel.Reset();
    SaveUnderTypedName();
    // The recipient leaves the set-up's registry.
    delete m_recipient;
}

// Lays the controls out at fixed positions and attaches no handlers. The orientation controls and
// the pre-cut paper controls share the area from x = 210 on, so UpdateFilm must show only one of
// the two sets.
void TStep5Panel::BuildFilm() {
    QWidget* base = FilmBase();
    m_printerLabel = FilmLabel(base, "printer_label", sStep5PrinterLabel(), QRect(14, 8, 62, 24));
    m_setPrinterButton = FilmTextButton(base, "set_printer_button", QStringLiteral("COMMONBRBUTTON"),
                                        QRect(78, 8, 300, 24), sStep5PrinterNotSpecified(), sStep5SelectPrinterHint());
    m_setPrinterButton->SetAlignment(taLeftJustify);
    m_setPrinterButton->setFont(SkinFont(-13));

    m_paperSimpleButton = FilmSwitch(base, "paper_simple_button", QPoint(14, 46), kPaperGroup);
    m_simpleLabel = FilmLabel(base, "simple_label", sStep5SimplePaper(), QRect(40, 44, 150, 24));
    m_simpleLabel->SetFocusControl(m_paperSimpleButton);
    m_paperSpecialButton = FilmSwitch(base, "paper_special_button", QPoint(14, 78), kPaperGroup);
    m_markedLabel = FilmLabel(base, "marked_label", sStep5MarkedPaper(), QRect(40, 76, 160, 24));
    m_markedLabel->SetFocusControl(m_paperSpecialButton);

    m_orientationLabel = FilmLabel(base, "orientation_label", sStep5OrientationLabel(), QRect(210, 42, 96, 40));
    m_orientationPortraitButton = SkinButton(base, "orientation_portrait_button", PS::kPortrait, QPoint(310, 44),
                                             sStep5PortraitHint());
    m_orientationLandscapeButton = SkinButton(base, "orientation_landscape_button", PS::kLandscape,
                                              QPoint(350, 44), sStep5LandscapeHint());
    for (TVelImgBtn* button : {m_orientationPortraitButton, m_orientationLandscapeButton})
        button->SetGroupIndex(kOrientationGroup);

    m_selectMarkedPaperButton = FilmTextButton(base, "select_marked_paper_button", QStringLiteral("SMALLBRBUTTON"),
                                               QRect(210, 76, 80, 24), sStep5ChoosePaper());
    m_markedPaperLabel = FilmLabel(base, "marked_paper_label", sStep5PaperNotSelected(), QRect(298, 40, 220, 62));

    m_addWorkButton = FilmTextButton(base, "add_work_button", QStringLiteral("BIGBRBUTTON"), QRect(534, 28, 138, 56),
                                     sStep5AddWork(), sStep5AddWorkHint());
    m_addWorkButton->SetWordWrap(true);
}

// Builds the bar at a nominal width of 1000 and leaves it hidden; Open gives it its real parent,
// place and width.
void TStep5Panel::BuildControlPanel() {
    // Made on the film; Open moves it under the work window.
    auto* bar = new TVelTripleCImage(this);
    bar->setObjectName(QStringLiteral("control_panel"));
    bar->SetPicResource(PS::kBar);
    bar->SetCropped(true);
    bar->SetBounds(0, 0, 1000, PS::kBarHeight);
    bar->hide();
    m_controlPanel.Reset(bar);

    auto* left = new QWidget(bar);
    left->setObjectName(QStringLiteral("left_control_panel"));
    left->setGeometry(0, 0, 420, PS::kBarHeight);
    m_makeUpLabel = FilmLabel(left, "makeup_label", sStep5MakeUpLabel(), QRect(18, 0, 96, PS::kBarHeight));
    m_makeUpLabel->SetFontColor(clWhite);
    m_makeUpLabel->setFont(SkinFont(-14, true));
    m_makeUpNameEdit = new TElEdit(left);
    m_makeUpNameEdit->setObjectName(QStringLiteral("makeup_name_edit"));
    m_makeUpNameEdit->setGeometry(118, 9, 280, 22);
    m_makeUpNameEdit->setFont(SkinFont(-13));

    auto* right = new QWidget(bar);
    right->setObjectName(QStringLiteral("right_control_panel"));
    // Starts at 1000 - 360 = 640, flush with the right end of the nominal bar. The right anchor is
    // there to keep it flush when Open sets the real width: in a bar 1200 wide it would start at
    // 840.
    right->setGeometry(1000 - 360, 0, 360, PS::kBarHeight);
    SetAnchors(right, akTop | akRight);
    m_createMakeUpButton = FilmTextButton(right, "create_makeup_button", QStringLiteral("COMMONBRBUTTON"),
                                          QRect(10, 8, 165, 24), sStep5CreateMakeUp(), sStep5CreateMakeUpHint());
    m_openMakeUpButton = FilmTextButton(right, "open_makeup_button", QStringLiteral("COMMONBRBUTTON"),
                                        QRect(182, 8, 165, 24), sStep5OpenMakeUp(), sStep5OpenMakeUpHint());
}

void TStep5Panel::Open() {
    // Shown again over itself, the film only shows the set-up again.
    if (m_opened) {
        UpdateFilm();
        return;
    }
    m_opened = true;
    // A set-up kept from an earlier visit only has its jobs refreshed; the current card is added
    // just to a newly made one, so coming back does not add it again.
    TMakeUp* makeUp = GetMakeUp();
    if (makeUp) {
        makeUp->RefreshJobs();
    } else {
        makeUp = &CreateMakeUp();
        AddCurrentCard();
    }
    // The registry takes ownership, and the film keeps a plain pointer to delete the recipient
    // early. Passing the present mismatch as the starting state keeps an old mismatch from
    // counting as a new one.
    m_recipient = makeUp->Registry().Register(std::make_unique<TStep5FilmRecepient>(this, makeUp->HasSizeMismatch()));

    // Without a main panel or a work window the film still opens, but with no bar, list or
    // preview.
    TBrindleMainPanel* panel = MainPanel();
    QWidget* work = panel ? panel->HolderForWorkWindow() : nullptr;
    if (work) {
        m_workWindow = work;
        TVelTripleCImage* bar = m_controlPanel;
        bar->setParent(panel);
        // Must come before the work window shrinks, or the bar height would be subtracted twice.
        // For a window at y = 100 and 600 high the bar's top is 700 - kBarHeight, exactly where
        // the shortened window will end.
        bar->setGeometry(work->x(), work->y() + work->height() - PS::kBarHeight, work->width(), PS::kBarHeight);
        SetAnchors(bar, akLeft | akRight | akBottom);
        bar->show();
        bar->raise();
        work->resize(work->width(), work->height() - PS::kBarHeight);
        // Serves as both the amount to give back and the sign that it was taken; CloseFilm sets it
        // to zero.
        m_barHeightTaken = PS::kBarHeight;

        m_jobsView = CreateMakeUpJobsView(*makeUp, work, kJobsLeft, kJobsTop);
        // The preview ends before the margin and, where there is one, the right border. A window
        // 1200 wide with a border of 10 gives 1200 - 20 - 10 = 1170; the corner points of a QRect
        // are inclusive, hence the - 1, and the preview spans 490 to 1169, 680 pixels. The height
        // used is the one already reduced by the bar.
        int right = work->width() - kPreviewMargin;
        if (QWidget* border = panel->findChild<QWidget*>(QStringLiteral("border_right")))
            right -= border->width();
        m_pageView.Reset(CreateMakeUpPageView(
            makeUp, work,
            QRect(QPoint(kPreviewLeft, kPreviewMargin), QPoint(right - 1, work->height() - kPreviewMargin - 1))));
    }
    // The controls are filled before the handlers are attached, so setting their first state
    // cannot run a handler.
    UpdateFilm();
    AttachHandlers();
}

void TStep5Panel::AttachHandlers() {
    // m_typedName, not the edit itself, decides whether and under what name the set-up is saved,
    // so code that sets the edit must set both.
    m_makeUpNameEdit->OnChange = [this](QObject*) { m_typedName = m_makeUpNameEdit->Text(); };
    m_paperSimpleButton->OnClick = [this](QObject*) { PaperClick(false); };
    m_paperSpecialButton->OnClick = [this](QObject*) { PaperClick(true); };
    m_orientationPortraitButton->OnClick = [this](QObject*) { OrientationClick(false); };
    m_orientationLandscapeButton->OnClick = [this](QObject*) { OrientationClick(true); };
    m_setPrinterButton->OnClick = [](QObject*) {
        PlayButtonSound();
        OpenPrinterSetupFilm();
    };
    m_createMakeUpButton->OnClick = [this](QObject*) { CreateMakeUpClick(); };
    // Read once, when the film opens: without a gallery the three buttons that depend on it stay
    // disabled.
    const bool gallery = bool(ModelHooks().gallery.open);
    m_openMakeUpButton->OnClick = [this](QObject*) { OpenMakeUpClick(); };
    m_selectMarkedPaperButton->OnClick = [this](QObject*) { SelectMarkedPaperClick(); };
    m_addWorkButton->OnClick = [this](QObject*) { AddWorkClick(); };
    for (QWidget* button : std::initializer_list<QWidget*>{m_openMakeUpButton, m_selectMarkedPaperButton,
                                                           m_addWorkButton})
        button->setEnabled(gallery);
}

// Reads everything from the printer and the set-up and keeps no copy, so it can be called again
// after any change to either.
void TStep5Panel::UpdateFilm() {
    TPrinter& printer = Printer();
    if (IsPrinterSelected()) {
        m_setPrinterButton->SetCaption(QStringLiteral("   ") + printer.PrinterName());
        // The orientation belongs to the printer, not to the set-up. With no printer selected, the
        // two buttons keep the state they had.
        const bool landscape = printer.Orientation() == TPrinterOrientation::poLandscape;
        (landscape ? m_orientationLandscapeButton : m_orientationPortraitButton)->SetDown(true);
    } else {
        m_setPrinterButton->SetCaption(sStep5PrinterNotSpecified());
    }
    TMakeUp* makeUp = GetMakeUp();
    const bool preCut = makeUp && makeUp->UsePreCutPaper();
    if (preCut) {
        m_paperSpecialButton->SetDown(true);
        // Pre-cut paper can be switched on before a page-marks file is chosen; the label then asks
        // for the choice instead of naming the paper.
        if (const TPaperMark* mark = makeUp->PaperMark()) {
            const QString text = mark->Producer + QLatin1Char(' ') + mark->Name;
            m_markedPaperLabel->SetCaption(text);
            m_markedPaperLabel->SetHint(text);
        } else {
            m_markedPaperLabel->SetCaption(sStep5PaperNotSelectedClick());
            m_markedPaperLabel->SetHint(QString());
        }
    } else {
        m_paperSimpleButton->SetDown(true);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{m_orientationPortraitButton, m_orientationLandscapeButton,
                                                            m_orientationLabel})
        control->setVisible(!preCut);
    m_selectMarkedPaperButton->setVisible(preCut);
    m_markedPaperLabel->setVisible(preCut);
}

// Only hides the bar, which the destructor removes later. A second call does not enlarge the work
// window again, because the height taken is zero by then, and a window already destroyed reads as
// null.
void TStep5Panel::CloseFilm() {
    if (m_controlPanel)
        m_controlPanel->hide();
    if (m_workWindow && m_barHeightTaken > 0)
        m_workWindow->resize(m_workWindow->width(), m_workWindow->height() + m_barHeightTaken);
    m_barHeightTaken = 0;
    if (TBrindleMainPanel* panel = MainPanel())
        panel->update();
}

// Clears pointers and deletes nothing, so that the destructor does not free these objects a second
// time.
void TStep5Panel::MakeUpDeleted() {
    // The set-up's registry frees both recipients with it.
    m_recipient = nullptr;
    m_jobsView = nullptr;
}

void TStep5Panel::AddCurrentCard() {
    TMakeUp* makeUp = GetMakeUp();
    if (TCard* card = CurrentWindowCard(); card && makeUp)
        makeUp->AddCard(MakeUpCardInfoOf(*card));
}

// Catches failures and tells them in a message window. The destructor calls it as well, and an
// exception leaving a destructor would end the program.
void TStep5Panel::SaveUnderTypedName() {
    TMakeUp* makeUp = GetMakeUp();
    if (m_typedName.isEmpty() || !makeUp)
        return;
    try {
        makeUp->SaveAs(m_typedName);
    } catch (const std::exception& error) {
        ShowMessageWindow(sMakeUpNotSaved().arg(m_typedName, ErrorText(error)));
    }
}

// ---- Handlers ------------------------------------------------------------------------

void TStep5Panel::PaperClick(bool preCut) {
    PlayButtonSound();
    TMakeUp* makeUp = GetMakeUp();
    if (!makeUp)
        return;
    makeUp->SetUsePreCutPaper(preCut);
    UpdateFilm();
    // Comes after the new paper kind is stored, so the set-up reacts to the new state;
    // OrientationClick ends with the same call.
    makeUp->PrinterChanged();
}

void TStep5Panel::OrientationClick(bool landscape) {
    PlayButtonSound();
    TMakeUp* makeUp = GetMakeUp();
    if (!IsPrinterSelected() || !makeUp) {
        UpdateFilm();
        return;
    }
    Printer().SetOrientation(landscape ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait);
    makeUp->PrinterChanged();
}

// Empties the existing set-up instead of making another, so the recipient, list and preview stay
// attached to it. Saving must come first, or the emptied set-up would be stored under the old
// name.
void TStep5Panel::CreateMakeUpClick() {
    PlayButtonSound();
    SaveUnderTypedName();
    TMakeUp* makeUp = GetMakeUp();
    if (!makeUp)
        return;
    makeUp->Clear();
    makeUp->DetachFromFolder();
    m_makeUpNameEdit->SetText(QString());
    // With the old name left in place, the next save would write the new set-up over the one just
    // saved.
    m_typedName.clear();
    AddCurrentCard();
}

void TStep5Panel::ShowGallery(TGalleryRequest request, bool (TStep5Panel::*take)(const QString& path)) {
    const auto& open = ModelHooks().gallery.open;
    if (!open)
        return;
    request.film = this;
    // The gallery may keep this callback longer than the film lives. The QPointer then reads null
    // and the answer is false, the same as for an item that take refuses.
    request.openItem = [self = QPointer<TStep5Panel>(this), take](const QString& path) {
        return self && (self.data()->*take)(path);
    };
    open(request);
}

void TStep5Panel::OpenMakeUpClick() {
    PlayButtonSound();
    // Saved before the gallery shows, even if the user then picks nothing, because loading
    // replaces the contents of this same set-up.
    SaveUnderTypedName();
    TGalleryRequest request;
    request.startFolder = GetStorageFolder(skMakeUps);
    request.acceptItem = [](const QString& path) {
        return path.toLower().endsWith(TMakeUp::kFolderExtension);
    };
    ShowGallery(request, &TStep5Panel::OpenMakeUpItem);
}

// Returns true even when loading fails: the item counts as dealt with, and the user has been told
// why.
bool TStep5Panel::OpenMakeUpItem(const QString& path) {
    TMakeUp* makeUp = GetMakeUp();
    if (!makeUp)
        return true;
    try {
        makeUp->LoadFromFolder(path);
    } catch (const std::exception& error) {
        ShowMessageWindow(sMakeUpNotOpened().arg(ErrorText(error)));
    }
    // Bar and typed name follow the set-up whether or not the load succeeded, so a later save goes
    // under the name the set-up itself carries.
    m_makeUpNameEdit->SetText(makeUp->Name());
    m_typedName = makeUp->Name();
    UpdateFilm();
    return true;
}

void TStep5Panel::SelectMarkedPaperClick() {
    PlayButtonSound();
    TGalleryRequest request;
    request.startValueName = QStringLiteral("page_marks");
    request.startFolder = PageMarksFolder();
    request.storageRoot = PageMarksFolder();
    request.acceptItem = [](const QString& path) { return IsPageMarksFile(path); };
    ShowGallery(request, &TStep5Panel::OpenPageMarksItem);
}

bool TStep5Panel::OpenPageMarksItem(const QString& path) {
    // Repeats the gallery's own filter, so a path that reaches this method another way is refused
    // too.
    if (!IsPageMarksFile(path))
        return false;
    if (TMakeUp* makeUp = GetMakeUp()) {
        makeUp->SetPaperMark(LoadPaperMark(path));
        // A file that yields no paper mark switches pre-cut paper off, so the film shows standard
        // paper again.
        makeUp->SetUsePreCutPaper(makeUp->PaperMark() != nullptr);
        try {
            // An unknown measure unit surfaces only here, after the mark is set; the user is told,
            // and the film is still brought up to date below.
            makeUp->Recalculate();
        } catch (const EUnknownMeasureUnit& error) {
            ShowMessageWindow(error.Message());
        }
    }
    UpdateFilm();
    return true;
}

void TStep5Panel::AddWorkClick() {
    PlayButtonSound();
    TGalleryRequest request;
    request.startValueName = QStringLiteral("makeup_works");
    request.startFolder = GetStorageFolder(skWorks);
    request.storageRoot = GetStorageFolder(skWorks);
    request.acceptItem = [](const QString& path) { return path.toLower().endsWith(kCardFolderExtension); };
    ShowGallery(request, &TStep5Panel::OpenCardItem);
}

bool TStep5Panel::OpenCardItem(const QString& path) {
    if (!path.toLower().endsWith(kCardFolderExtension))
        return false;
    // The search below compares whole strings, so the path has to be in the same form as the
    // card's root folder.
    const QString root = RemoveTrailingBackslash(path);
    // A card that is open already becomes the current card.
    TCardsList& cards = CardsList();
    // Choosing a card that is already open must not load a second copy of it; it is only made
    // current.
    for (int i = 0; i < cards.Count(); ++i) {
        if (GetCardRootFolder(cards.GetCard(i)) == root) {
            cards.SetCurrent(i);
            return true;
        }
    }
    std::unique_ptr<TCard> card;
    try {
        // A null result and an exception are treated alike, and both end in the one message below.
        card = LoadCard(root);
    } catch (const std::exception&) {
        card.reset();  // told below, as a card that does not load
    }
    if (!card) {
        ShowMessageWindow(sMakeUpCardNotOpened().arg(QFileInfo(root).completeBaseName()));
        return true;
    }
    // Opened as a recent work is: in the list of open cards with its window,
    // which stays hidden while Step V shows; becoming current, it joins the set-up.
    TCard* opened = card.get();
    cards.Add(std::move(card));
    if (const auto& openWindow = WorkbenchParts().openCardWindow)
        openWindow(opened);
    cards.SetCurrentCard(opened);
    return true;
}

// ---- Opening and closing -------------------------------------------------------------

void OpenStep5Film() {
    TFilmList& films = FilmList();
    films.OpenFilm(FilmClass<TStep5Panel>());
    if (TWindowsList* windows = WindowsList())
        windows->HideAll();
    // Open is run here and not by the constructor; asking for the film again is harmless, as Open
    // then only refreshes it.
    if (auto* film = dynamic_cast<TStep5Panel*>(films.CurrentFilm()))
        film->Open();
}

void CloseStep5Film() {}
