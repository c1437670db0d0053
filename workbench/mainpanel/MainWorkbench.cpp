#include "MainWorkbench.h"

#include "MainPanelBuilders.h"
#include "MainPanelPlacement.h"
#include "MainPanelSizing.h"
#include "ScreenCursors.h"
#include "SnailPanel.h"
#include "WorkbenchParts.h"
#include "resources/strings/GalleryStrings.h"
#include "resources/strings/WorkbenchStrings.h"

#include "model/Card.h"
#include "model/CardThumbnail.h"
#include "model/CardsList.h"
#include "model/ModelHooks.h"
#include "model/WindowsList.h"
#include "model/elements/ElementFiles.h"

#include "foundation/controls/MessageWindows.h"
#include "foundation/controls/SkinPalette.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/controls/WaitCursor.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_Sounds.h"
#include "foundation/Films.h"
#include "platform/Color.h"
#include "platform/CrashReporter.h"
#include "platform/Environment.h"
#include "storage/RecentWorks.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWindowStateChangeEvent>

#include <array>
#include <cstdlib>
#include <exception>

namespace {

// A window can only be freed while the application object lives. The program
// and the tests let the workbench go before that; a process that ends some
// other way leaves it to the system rather than freeing it too late.
struct TWorkbenchDeleter {
    void operator()(TBrindleMainPanel* panel) const {
        if (QCoreApplication::instance())
            delete panel;
    }
};

// The one workbench, from CreateMainWorkbench to DestroyMainWorkbench.
std::unique_ptr<TBrindleMainPanel, TWorkbenchDeleter> g_mainPanel;

// A process that ends outside its event loop (std::exit, as the platform does
// when the X server goes away) lets the workbench go unfreed: its window
// system, and objects its destructor uses, may be gone already. Runs before
// g_mainPanel's own end, having been registered after it was made.
void LetTheWorkbenchGoAtExit() {
    (void)g_mainPanel.release();
}

constexpr int kMinWidth = 800;
constexpr int kMinHeight = 450;

// Colours and fonts of the form; its text is navy.
constexpr TColor kFormColor = 14401709; // red 173, green 192, blue 219
// Screens of more pixels per inch than this show the workbench's text light.
constexpr int kLargeFontPixelsPerInch = 110;

// Help keywords that are not texts.
const QString kStartHelp = QStringLiteral("Start");
const QString kAboutHelp = QStringLiteral("About");
const QString kNoHelp = QStringLiteral("FNoHelp");

// The sound of each navigator step button; Step IV has none of its own.
const std::array<QString, 7> kStepSounds = {
    QString(),
    QStringLiteral("WAVE_01__STEP1_BUTTON"),
    QStringLiteral("WAVE_01__STEP2_BUTTON"),
    QStringLiteral("WAVE_01__STEP3_BUTTON"),
    QStringLiteral("WAVE_02__COMMON_BUTTON"),
    QStringLiteral("WAVE_01__STEP5_BUTTON"),
    QStringLiteral("WAVE_01__STEP6_BUTTON"),
};

QString ErrorText(const std::exception& error) { return QString::fromUtf8(error.what()); }

// Tells the user through the program's message window.
void Report(const QString& text) {
    if (ModelHooks().messageWindow.show)
        ShowModelMessage(text);
    else
        ShowMessageWindow(text);
}

// Runs one stage of closing: a failure is written to an error report and the
// program closes all the same, rather than staying hidden and half closed.
template <class Stage>
void CloseStage(const char* what, Stage&& stage) {
    try {
        stage();
    } catch (...) {
        CrashReporter::ReportException(std::current_exception(), QString::fromLatin1(what));
    }
}

// The screen cursors and the font.
void InitMainWorkbench(TBrindleMainPanel& panel) {
    LoadScreenCursors();
    panel.setFont(SkinFont(-16, Env::screenPixelsPerInch() <= kLargeFontPixelsPerInch));
}

// The current card's changes are taken up: NCardChanged for its listeners,
// and its thumbnail rendered here when no strip of open cards does it.
void TakeUpCurrentCard(bool stripRendersThumbnails) {
    TCardsList& cards = CardsList();
    if (!cards.CurrentCard())
        return;
    try {
        cards.NotifyCurrentChanged();
    } catch (const std::exception& error) {
        if (TCard* card = cards.CurrentCard())
            Report(sThumbnailNotSaved(card->Name(), ErrorText(error)));
    }
    TCard* card = cards.CurrentCard();
    if (stripRendersThumbnails || !card)
        return;
    try {
        RenderCardThumbnail(*card, Env::screenPixelsPerInch());
    } catch (const std::exception& error) {
        Report(sThumbnailNotSaved(card->Name(), ErrorText(error)));
    }
}

} // namespace

void ReportToUser(const QString& text) { Report(text); }

void WriteOpenCards() {
    TCardsList& cards = CardsList();
    for (int i = 0; i < cards.Count(); ++i) {
        TCard* card = cards.GetCard(i);
        try {
            SaveElement(card);
        } catch (const std::exception& error) {
            Report(sCardNotSaved(card->Name(), ErrorText(error)));
        }
    }
}

// ---------------------------------------------------------------------------
// The form

TBrindleMainPanel::TBrindleMainPanel(QWidget* owner) : TZBaseForm(owner) {
    setObjectName(QStringLiteral("TBrindleMainPanel"));
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle(sMainPanelCaption());
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setMinimumSize(kMinWidth, kMinHeight);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToQColor(kFormColor));
    colours.setColor(QPalette::WindowText, SkinPalette::kNavy.QtColor());
    setPalette(colours);
    setAutoFillBackground(true);
    // The parts are laid out for the design size.
    SetBounds(0, 0, MainPanelBuilders::kDesignWidth, MainPanelBuilders::kDesignHeight);

    m_header = std::make_unique<TMainPanelHeader>(this);
    m_middle = std::make_unique<TMainPanelMiddle>(this);
    m_controls = std::make_unique<TMainPanelControls>(this);
    m_sizing = std::make_unique<TMainPanelSizing>(this);
}

TBrindleMainPanel::~TBrindleMainPanel() { WriteMainPanelRect(m_rememberedRect); }

void TBrindleMainPanel::AdjustLayout() {
    QRegion shape(0, 0, width(), height());
    m_header->CutOut(this, shape);
    m_controls->CutOut(this, shape);
    m_middle->CutOut(this, shape);
    setMask(shape);
    update();
}

void TBrindleMainPanel::AttachMainWorkbenchEvents() {
    const TWorkbenchParts& parts = WorkbenchParts();
    if (TSnailPanel* snail = SnailPanel()) {
        for (int step = kFirstStep; step <= kLastStep; ++step)
            if (TVelImgBtn* button = snail->StepButton(step))
                button->OnClick = [this, step](QObject*) { StepButtonClick(step); };
        if (TVelImgBtn* help = snail->HelpButton()) {
            help->OnClick = [this](QObject*) { ShowHelp(); };
            help->setEnabled(bool(parts.showHelp));
        }
        if (TVelImgBtn* about = snail->AboutButton()) {
            about->OnClick = [this](QObject*) { AboutClick(); };
            about->setEnabled(bool(parts.showHelp));
        }
    }
    SettingsButton()->OnClick = [this](QObject*) { OpenSettings(); };
    SettingsButton()->setEnabled(bool(parts.openSettingsFilm) && !CoversVisible());
    ReturnButton()->OnClick = [this](QObject*) { ReturnClick(); };
    m_controls->MinimizeButton()->OnClick = [this](QObject*) {
        PlayWave(QStringLiteral("WAVE_01__MINIMIZE_BUTTON"));
        showMinimized();
    };
    CloseButton()->OnClick = [this](QObject*) { close(); };
    ErrorButton()->OnClick = [](QObject*) {
        if (const auto& show = WorkbenchParts().showSendErrorDialog)
            show();
    };
    ErrorButton()->setEnabled(bool(parts.showSendErrorDialog));
    MaximizeButton()->OnClick = [this](QObject*) { Maximize(); };
    NotMaximizedButton()->OnClick = [this](QObject*) { CancelMaximize(); };

    m_header->AttachSizing(*m_sizing);
    m_middle->AttachSizing(*m_sizing);
    m_controls->FilmHolder().AttachSizing(*m_sizing);
    m_controls->AttachSizing(*m_sizing);
}

// ---------------------------------------------------------------------------
// Steps

bool TBrindleMainPanel::CoversVisible() const { return m_controls->FilmHolder().CoversVisible(); }

void TBrindleMainPanel::SwitchToStep(int step) {
    if (step == kFirstStep && CardsList().Count() == 0)
        ResetMainWorkbench();
    {
        TWaitCursor wait;
        LeaveStep();
        m_currentStep = step;
        if (TSnailPanel* snail = SnailPanel())
            snail->PressStepButton(step);
        const auto& open = WorkbenchParts().steps[size_t(step)].open;
        // Step IV has no film: its hook opens the storage window over an
        // empty holder. A step whose films the program lacks shows an empty
        // holder too. Neither keeps the films of the step left.
        if (!HasStepFilm(step) || !open)
            m_controls->FilmHolder().Clear();
        if (open)
            open();
    }
    m_header->ShowStepTitle(step);
    if (step >= kEditStep && CoversVisible())
        ClosePanelCover();
}

void TBrindleMainPanel::LeaveStep() {
    m_header->FitText();
    if (m_currentStep < 0)
        return;
    if (const auto& closeHelp = WorkbenchParts().closeHelp)
        closeHelp();
    m_previousStep = m_currentStep;
    const int step = m_currentStep;
    const bool cardStep = IsCardStep(step);
    if (cardStep)
        TakeUpCurrentCard(m_stripRendersThumbnails);
    if (const auto& leave = WorkbenchParts().steps[size_t(step)].close)
        leave();
    else if (cardStep)
        WriteOpenCards();
    m_currentStep = -1;
}

void TBrindleMainPanel::ResetMainWorkbench() {
    LeaveStep();
    if (TSnailPanel* snail = SnailPanel())
        snail->ReleaseStepButtons();
    m_controls->FilmHolder().LayCovers();
    CloseButton()->show();
    CloseButton()->raise();
    SettingsButton()->setEnabled(false);
}

void TBrindleMainPanel::ClosePanelCover() {
    m_controls->FilmHolder().TakeCoversAway();
    SettingsButton()->setEnabled(bool(WorkbenchParts().openSettingsFilm));
}

// ---------------------------------------------------------------------------
// Buttons

void TBrindleMainPanel::StepButtonClick(int step) {
    if (!IsStep(step))
        return;
    PlayWave(kStepSounds[size_t(step)]);
    if (step != m_currentStep) {
        SwitchToStep(step);
        return;
    }
    // The step is shown already: back to its main film, nothing is left.
    m_controls->FilmHolder().BackToFirstFilm();
}

void TBrindleMainPanel::ShowHelp() {
    PlayWave(QStringLiteral("WAVE_01__TUTORIAL_BUTTON"));
    if (const auto& showHelp = WorkbenchParts().showHelp)
        showHelp(CurrentHelpKeyword(), true);
}

QString TBrindleMainPanel::CurrentHelpKeyword() const {
    QString keyword = m_currentStep == kGalleryStep ? sStorageHelpKeyword() : sStartWorkHelpKeyword();
    if (const TFilmBase* film = FilmList().CurrentFilm())
        keyword = film->HelpFile();
    if (CoversVisible() && m_currentStep == kFirstStep)
        keyword = sStartWorkHelpKeyword();
    if (keyword.isEmpty())
        keyword = kNoHelp;
    return keyword;
}

void TBrindleMainPanel::AboutClick() {
    PlayWave(QStringLiteral("WAVE_02__ABOUT"));
    if (const auto& showHelp = WorkbenchParts().showHelp)
        showHelp(kAboutHelp, true);
}

void TBrindleMainPanel::OpenSettings() {
    const auto& open = WorkbenchParts().openSettingsFilm;
    TMainPanelFilmHolder& films = m_controls->FilmHolder();
    if (!open || films.CoversVisible() || films.SettingsFilmOpen())
        return;
    PlayWave(QStringLiteral("WAVE_01_0_16__SETTINGS_BUTTON"));
    films.OpenSettingsFilm(open);
}

void TBrindleMainPanel::ReturnClick() {
    PlayWave(QStringLiteral("WAVE_02__RETURN_BUTTON"));
    m_controls->FilmHolder().Return();
}

// ---------------------------------------------------------------------------
// Closing

void TBrindleMainPanel::closeEvent(QCloseEvent* event) {
    if (!m_closing)
        PanelClose();
    event->accept();
}

void TBrindleMainPanel::PanelClose() {
    if (m_closing)
        return;
    // From now on the last card closing starts no new project.
    m_closing = true;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        if ((*it)->isVisible())
            (*it)->hide();
    PlayWaveAndWait(QStringLiteral("WAVE_02__EXIT"));
    CloseStage("leaving the step while the workbench closes", [this] { LeaveStep(); });
    CloseStage("closing the films while the workbench closes", [] { FilmList().CloseAllFilms(); });
    CloseStage("closing the card windows while the workbench closes", [] {
        if (TWindowsList* windows = WindowsList())
            windows->CloseAll();
    });
    StopWave();
    QCoreApplication::quit();
}

void TBrindleMainPanel::OnRestore() {
    ApplyMainPanelRect();
    if (TSnailPanel* snail = SnailPanel(); snail && !NavigatorDocked())
        snail->KeepOnTop();
}

void TBrindleMainPanel::changeEvent(QEvent* event) {
    TZBaseForm::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
        OnRestore();
}

// ---------------------------------------------------------------------------
// Entry points

TBrindleMainPanel* MainPanel() { return g_mainPanel.get(); }

TBrindleMainPanel* CreateMainWorkbench() {
    if (g_mainPanel)
        return g_mainPanel.get();
    TWorkbenchParts& parts = WorkbenchParts();
    g_mainPanel.reset(new TBrindleMainPanel());
    TBrindleMainPanel* panel = g_mainPanel.get();
    if (parts.setHelpReferenceWindow)
        parts.setHelpReferenceWindow(panel);
    // Messages float above the workbench.
    TMessageBox::Instance().SetOwnerWindow(panel);

    TFilmList& films = FilmList();
    films.SetHostPanel(panel->HolderForFilm());
    films.SetReturnButton(panel->ReturnButton());
    ModelHooks().filmList = {
        .hasFilm = [] { return FilmList().CurrentFilm() != nullptr; },
        .popToFirstFilm =
            [] {
                if (FilmList().CurrentFilm())
                    FilmList().PopToFirstFilm();
            },
        .updateFilm =
            [] {
                if (TFilmBase* film = FilmList().CurrentFilm())
                    film->UpdateFilm();
            },
    };

    CreateSnailPanel(panel, panel->ControlPanel(), panel->HolderForWorkWindow());
    InitMainWorkbench(*panel);
    panel->AttachMainWorkbenchEvents();
    panel->LoadMainPanelRect();
    panel->ApplyMainPanelRect();
    panel->m_stripRendersThumbnails = panel->m_header->CreateCardsStrip();
    if (!WindowsList())
        CreateWindowsList(CardsList());
    panel->Show();
    panel->repaint();
    PlaceSnailPanel();

    // The workbench goes with the event loop: its rectangle is stored then.
    static bool destroyAtQuit = false;
    if (!destroyAtQuit) {
        destroyAtQuit = true;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { DestroyMainWorkbench(); });
        std::atexit(LetTheWorkbenchGoAtExit);
    }
    return panel;
}

void DestroyMainWorkbench() { g_mainPanel.reset(); }

void CloseMainWorkbench() {
    if (TBrindleMainPanel* panel = MainPanel())
        panel->close();
}

void ShowStep(int step) {
    TBrindleMainPanel* panel = MainPanel();
    if (!panel)
        return;
    switch (step) {
    case kFirstStep: panel->ShowStep1(); break;
    case kBackgroundStep: panel->ShowStep2(); break;
    case kGalleryStep: panel->ShowStep4(); break;
    case kLayoutStep: panel->ShowStep5(); break;
    case kPrintStep: panel->ShowStep6(); break;
    default: panel->ShowStep3(); break;
    }
}

void StartNewProject() {
    TBrindleMainPanel* panel = MainPanel();
    if (panel && panel->Closing())
        return;
    if (panel)
        panel->ResetMainWorkbench();
    else
        panel = CreateMainWorkbench();
    if (TSnailPanel* snail = SnailPanel())
        for (int step : {kBackgroundStep, kEditStep, kLayoutStep, kPrintStep})
            if (TVelImgBtn* button = snail->StepButton(step))
                button->hide();
    panel->ShowStep1();
    if (const auto& showHelp = WorkbenchParts().showHelp)
        showHelp(kStartHelp, false);
}

namespace {

// The name the user knows a recent work by: its name in the list, else its
// project folder's name.
QString RecentWorkTitle(const QString& cardFolder) {
    const int index = IndexOfRecentWork(cardFolder);
    if (index >= 0 && !RecentWorkName(index).isEmpty())
        return RecentWorkName(index);
    QString folder = RemoveTrailingBackslash(cardFolder);
    if (GetFileName(folder) == QLatin1String("Source"))
        folder = RemoveTrailingBackslash(GetFolderOfPath(folder));
    return GetBaseName(folder);
}

} // namespace

bool OpenRecentWork(const QString& cardFolder) {
    if (!IsExistingFolder(cardFolder)) {
        // Told before the new project starts, so the user knows why it did.
        ShowModelMessage(sRecentWorkNotFound(RecentWorkTitle(cardFolder), cardFolder));
        StartNewProject();
        return false;
    }
    std::unique_ptr<TCard> card;
    try {
        card = LoadCard(cardFolder);
    } catch (const std::exception&) {
        card.reset();
    }
    if (!card) {
        StartNewProject();
        return false;
    }
    TBrindleMainPanel* panel = CreateMainWorkbench();
    TCard* opened = card.get();
    CardsList().Add(std::move(card));
    if (const auto& openWindow = WorkbenchParts().openCardWindow)
        openWindow(opened);
    panel->ShowStep3();
    panel->ClosePanelCover();
    return true;
}
