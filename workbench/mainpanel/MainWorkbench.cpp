#include "MainWorkbench.h"

#include "MainPanelPlacement.h"
#include "MainPanelSizing.h"
#include "ScreenCursors.h"
#include "SnailPanel.h"
#include "WorkbenchParts.h"
#include "resources/strings/WorkbenchStrings.h"

#include "model/Card.h"
#include "model/CardThumbnail.h"
#include "model/CardsList.h"
#include "model/ElementFiles.h"
#include "model/ModelHooks.h"
#include "model/WindowsList.h"
#include "model/WizardSteps.h"

#include "foundation/controls/ControlAlign.h"
#include "foundation/controls/MessageWindows.h"
#include "foundation/controls/SkinFamilies.h"
#include "foundation/controls/SkinPalette.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/controls/WorkbenchGeometry.h"
#include "foundation/controls/WaitCursor.h"
#include "foundation/controls/Base1.h"
#include "foundation/controls/lib_RGN.h"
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
#include <exception>

namespace WB = SkinFamilies::Workbench;

namespace {

// The one workbench, from CreateMainWorkbench to DestroyMainWorkbench.
std::unique_ptr<TBrindleMainPanel> g_mainPanel;

// Layout at the design size (1024 x 565).
constexpr int W = TBrindleMainPanel::kDesignWidth;
constexpr int H = TBrindleMainPanel::kDesignHeight;
constexpr int kMinWidth = 800;
constexpr int kMinHeight = 450;
using namespace WorkbenchGeometry;
constexpr QRect kFilmArea{kFilmLeft, kFilmTop, kFilmWidth, kFilmHeight};
// The film's right end lies over the first 51 pixels of control_panel_3; its
// two buttons stand one above the other in the rest of it.
constexpr QRect kMinimizeBounds{59, 24, 40, 40};
constexpr QRect kSettingsBounds{59, 72, 40, 40};
constexpr QRect kReturnBounds{238, 50, 36, 36};
constexpr QRect kErrorBounds{236, 100, 40, 24};

// Colours and fonts of the form.
constexpr TColor kFormColor = 14401709; // red 173, green 192, blue 219
constexpr TColor kFontColor = SkinPalette::kNavy.Color();
// The header's titles stand on its pale plates: navy, for a contrast well
// above 4.5:1.
constexpr TColor kTitleColor = kFontColor;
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

QString StepTitle(int step) {
    switch (step) {
    case 1: return sStep1Title();
    case 2: return sStep2Title();
    case 3: return sStep3Title();
    case 4: return sStep4Title();
    case 5: return sStep5Title();
    case 6: return sStep6Title();
    default: return sStepNumberPlaceholder();
    }
}

// The film that stands in the holder for a moment while the films of a step
// are taken away: opening it hides the old films at once and frees them only
// after the present event, so a film whose button started the switch
// outlives its own handler.
class TEmptyFilm final : public TFilm {
public:
    using TFilm::TFilm;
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

TVelCImage* Picture(QWidget* parent, const char* name, const QString& picture, QRect bounds, bool tile = false,
                    bool cropped = false) {
    auto* image = new TVelCImage(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->SetPicResource(picture);
    image->SetTile(tile);
    image->SetCropped(cropped);
    image->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    return image;
}

TVelImgBtn* Button(QWidget* parent, const char* name, const QString& family, QRect bounds, const QString& hint) {
    auto* button = new TVelImgBtn(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->SetPicResource(family);
    button->SetCropped(true);
    button->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    button->SetHint(hint);
    return button;
}

QWidget* Panel(QWidget* parent, const char* name, QRect bounds) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(bounds);
    return panel;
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
    colours.setColor(QPalette::WindowText, ToQColor(kFontColor));
    setPalette(colours);
    setAutoFillBackground(true);
    SetBounds(0, 0, W, H);

    BuildHeader();
    BuildMiddle();
    BuildControlPanel();

    m_sizing = std::make_unique<TMainPanelSizing>(this);
}

TBrindleMainPanel::~TBrindleMainPanel() { WriteMainPanelRect(m_rememberedRect); }

void TBrindleMainPanel::BuildHeader() {
    m_topPanel = Panel(this, "top_panel", QRect(0, 0, W, kHeaderHeight));
    SetAlign(m_topPanel, alTop);

    m_headerLeftImage = Picture(m_topPanel, "header_left_image", WB::kHeaderLeft,
                                QRect(0, 0, kHeaderLeftWidth, kHeaderHeight), false, true);
    SetAlign(m_headerLeftImage, alLeft);
    m_stepNumberLabel = new TVelElHTMLLabel(m_headerLeftImage);
    m_stepNumberLabel->setObjectName(QStringLiteral("step_number_label"));
    m_stepNumberLabel->SetAutoSize(false);
    m_stepNumberLabel->SetBounds(0, 1, kHeaderLeftWidth, kHeaderHeight - 2);
    m_stepNumberLabel->SetAlignment(taCenter);
    m_stepNumberLabel->SetLayout(tlCenter);
    m_stepNumberLabel->setFont(SkinFont(-14, true));
    m_stepNumberLabel->SetFontColor(kTitleColor);
    m_stepNumberLabel->SetCaption(sStepNumberPlaceholder());

    m_headerTextImage = Picture(m_topPanel, "header_text_image", WB::kHeaderText,
                                QRect(kHeaderLeftWidth, 0, 80, kHeaderHeight), true);
    SetAlign(m_headerTextImage, alLeft);
    m_chooseLabel = new TVelElHTMLLabel(m_headerTextImage);
    m_chooseLabel->setObjectName(QStringLiteral("choose_label"));
    m_chooseLabel->setFont(SkinFont(-14, true));
    m_chooseLabel->SetFontColor(kTitleColor);
    m_chooseLabel->SetCaption(sChooseLabel());
    m_chooseLabel->SetHint(sChooseLabelHint());
    m_chooseLabel->move(4, 14);

    m_headerTextRightImage = Picture(m_topPanel, "header_text_right_image", WB::kHeaderTextRight,
                                     QRect(kHeaderLeftWidth + 80, 0, kHeaderTextRightWidth, kHeaderHeight));
    SetAlign(m_headerTextRightImage, alLeft);

    m_headerRightImage = Picture(m_topPanel, "header_right_image", WB::kHeaderRight,
                                 QRect(W - kHeaderRightWidth, 0, kHeaderRightWidth, kHeaderHeight), false, true);
    SetAlign(m_headerRightImage, alRight);
    m_backButton = Button(m_headerRightImage, "back_button", WB::kStripBack, QRect(6, 5, 20, 36), QString());
    m_backButton->hide();
    m_forwardButton = Button(m_headerRightImage, "forward_button", WB::kStripForward, QRect(30, 5, 20, 36), QString());
    m_forwardButton->hide();
    m_maximizeButton =
        Button(m_headerRightImage, "maximize_button", WB::kMaximize, QRect(246, 9, 28, 28), sMaximizeHint());
    m_notMaximizedButton = Button(m_headerRightImage, "not_maximized_button", WB::kNotMaximized,
                                  QRect(246, 9, 28, 28), sCancelMaximizeHint());
    m_notMaximizedButton->hide();
    m_closeButton = Button(m_headerRightImage, "close_button", WB::kClose, QRect(282, 9, 28, 28), sCloseWorkbenchHint());

    m_headerTileImage = Picture(m_topPanel, "header_tile_image", WB::kHeaderTile,
                                QRect(kHeaderLeftWidth + 80 + kHeaderTextRightWidth, 0, 100, kHeaderHeight), true);
    SetAlign(m_headerTileImage, alClient);
    FitHeaderText();
}

void TBrindleMainPanel::BuildMiddle() {
    const int top = kHeaderHeight;
    const int sideTop = top + kTopBorder;
    const int sideHeight = H - kControlHeight - sideTop;
    m_leftCorner = Picture(this, "left_corner", WB::kCornerLeft, QRect(0, top, kSideBorder, kTopBorder), false, true);
    m_rightCorner = Picture(this, "SBCImage3", WB::kCornerRight, QRect(W - kSideBorder, top, kSideBorder, kTopBorder),
                            false, true);
    SetAnchors(m_rightCorner, akTop | akRight);
    m_borderTop = Picture(this, "border_top", WB::kBorderTop, QRect(kSideBorder, top, W - 2 * kSideBorder, kTopBorder),
                          true);
    SetAnchors(m_borderTop, akLeft | akTop | akRight);
    m_borderLeft = Picture(this, "border_left", WB::kBorderLeft, QRect(0, sideTop, kSideBorder, sideHeight), true);
    SetAnchors(m_borderLeft, akLeft | akTop | akBottom);
    m_borderRight =
        Picture(this, "border_right", WB::kBorderRight, QRect(W - kSideBorder, sideTop, kSideBorder, sideHeight), true);
    SetAnchors(m_borderRight, akTop | akRight | akBottom);
    m_borderRight->setCursor(Qt::SizeHorCursor);
    m_holderForWorkWindow = Picture(this, "holder_for_work_window", WB::kWorkArea,
                                    QRect(kSideBorder, sideTop, W - 2 * kSideBorder, sideHeight), true);
    SetAnchors(m_holderForWorkWindow, akLeft | akTop | akRight | akBottom);
}

void TBrindleMainPanel::BuildControlPanel() {
    m_controlPanel = Panel(this, "control_panel", QRect(0, H - kControlHeight, W, kControlHeight));
    SetAnchors(m_controlPanel, akLeft | akRight | akBottom);

    m_controlPanel1 = Picture(m_controlPanel, "control_panel_1", WB::kControlLeft,
                              QRect(0, 0, kControlLeftWidth, kControlHeight), false, true);
    SetAlign(m_controlPanel1, alLeft);
    m_controlPanel3 = Picture(m_controlPanel, "control_panel_3", WB::kControlRight,
                              QRect(W - kControlRightWidth, 0, kControlRightWidth, kControlHeight), false, true);
    SetAlign(m_controlPanel3, alRight);
    m_controlPanel2 = Picture(m_controlPanel, "control_panel_2", WB::kControlTile,
                              QRect(kControlLeftWidth, 0, W - kControlLeftWidth - kControlRightWidth, kControlHeight),
                              true);
    SetAlign(m_controlPanel2, alClient);

    m_minimizeButton =
        Button(m_controlPanel3, "minimize_button", WB::kMinimize, kMinimizeBounds, sMinimizeWorkbenchHint());
    m_settingsButton = Button(m_controlPanel3, "settings_button", WB::kSettings, kSettingsBounds, sSettingsHint());

    m_holderForFilm = Panel(m_controlPanel, "holder_for_film", kFilmArea);
    SetAnchors(m_holderForFilm, akLeft | akTop | akRight);

    const int tileLeft = kFilmArea.x() + kCoverLeftWidth;
    const int rightLeft = kFilmArea.x() + kFilmArea.width() - kCoverRightWidth;
    m_coverLeft = Picture(m_controlPanel, "cover_for_film_left", WB::kCoverLeft,
                          QRect(kFilmArea.x(), kFilmArea.y(), kCoverLeftWidth, kFilmArea.height()));
    m_coverTile = Picture(m_controlPanel, "cover_for_film_tile", WB::kCoverTile,
                          QRect(tileLeft, kFilmArea.y(), rightLeft - tileLeft, kFilmArea.height()), true);
    SetAnchors(m_coverTile, akLeft | akTop | akRight);
    m_coverRight = Picture(m_controlPanel, "cover_for_film_right", WB::kCoverRight,
                           QRect(rightLeft, kFilmArea.y(), kCoverRightWidth, kFilmArea.height()));
    SetAnchors(m_coverRight, akTop | akRight);

    m_returnButton = Button(m_controlPanel, "return_button", WB::kReturn, kReturnBounds, sReturnHint());
    m_returnButton->hide();

    m_errorButton = new TVelHorzSizableImgBtn(m_controlPanel);
    m_errorButton->setObjectName(QStringLiteral("error_button"));
    m_errorButton->SetPicResource(QStringLiteral("COMMONBRBUTTON"));
    m_errorButton->SetCropped(true);
    m_errorButton->SetBounds(kErrorBounds.x(), kErrorBounds.y(), kErrorBounds.width(), kErrorBounds.height());
    m_errorButton->setFont(SkinFont(-12, true));
    m_errorButton->SetCaption(sErrorButtonCaption());
    m_errorButton->SetHint(sErrorButtonHint());
    m_errorButton->hide();
}

void TBrindleMainPanel::AdjustLayout() {
    QRegion shape(0, 0, width(), height());
    for (TVelCImage* piece : {m_headerLeftImage, m_headerRightImage, m_controlPanel1, m_controlPanel3, m_leftCorner,
                              m_rightCorner}) {
        piece->ApplyCrop();
        SubtractChildCutouts(this, shape, piece);
    }
    setMask(shape);
    update();
}

void TBrindleMainPanel::FitHeaderText() {
    const int right = m_chooseLabel->x() + m_chooseLabel->width();
    if (m_headerTextImage->width() != right) {
        m_headerTextImage->resize(right, kHeaderHeight);
        RealignChildren(m_topPanel);
    }
}

void TBrindleMainPanel::InitMainWorkbench() {
    m_closing = false;
    LoadScreenCursors();
    setFont(SkinFont(-16, Env::screenPixelsPerInch() <= kLargeFontPixelsPerInch));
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
    m_settingsButton->OnClick = [this](QObject*) { OpenSettings(); };
    m_settingsButton->setEnabled(bool(parts.openSettingsFilm) && !CoversVisible());
    m_returnButton->OnClick = [this](QObject*) { ReturnClick(); };
    m_minimizeButton->OnClick = [this](QObject*) { MinimizeClick(); };
    m_closeButton->OnClick = [this](QObject*) { CloseClick(); };
    m_errorButton->OnClick = [this](QObject*) { ErrorClick(); };
    m_errorButton->setEnabled(bool(parts.showSendErrorDialog));
    m_maximizeButton->OnClick = [this](QObject*) { Maximize(); };
    m_notMaximizedButton->OnClick = [this](QObject*) { CancelMaximize(); };

    TMainPanelSizing& sizing = *m_sizing;
    for (TVelControl* part : std::initializer_list<TVelControl*>{
             m_headerLeftImage, m_headerRightImage, m_headerTextImage, m_headerTextRightImage, m_headerTileImage,
             m_chooseLabel, m_stepNumberLabel, m_borderLeft, m_coverLeft, m_coverTile, m_coverRight})
        sizing.AttachMove(part);
    sizing.AttachRightEdge(m_borderRight);
    for (TVelControl* part : std::initializer_list<TVelControl*>{m_controlPanel1, m_controlPanel2, m_controlPanel3})
        sizing.AttachControlPanel(part);
}

void TBrindleMainPanel::CreateCardsStrip() {
    const auto& create = WorkbenchParts().createCardsListView;
    if (!create)
        return;
    create(m_headerTileImage, m_backButton, m_forwardButton);
    m_stripRendersThumbnails = true;
}

// ---------------------------------------------------------------------------
// Steps

bool TBrindleMainPanel::CoversVisible() const { return !m_coverLeft->isHidden(); }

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
            ClearFilmHolder();
        if (open)
            open();
    }
    m_stepNumberLabel->SetCaption(StepTitle(step));
    if (step >= kEditStep && CoversVisible())
        ClosePanelCover();
}

void TBrindleMainPanel::ClearFilmHolder() {
    TFilmList& films = FilmList();
    if (!films.CurrentFilm() || !films.HostPanel())
        return;
    films.OpenFilm(FilmClass<TEmptyFilm>());
    films.CloseAllFilms();
}

void TBrindleMainPanel::LeaveStep() {
    FitHeaderText();
    if (m_currentStep < 0)
        return;
    if (const auto& closeHelp = WorkbenchParts().closeHelp)
        closeHelp();
    m_previousStep = m_currentStep;
    const int step = m_currentStep;
    const bool cardStep = IsCardStep(step);
    if (cardStep)
        TakeUpCurrentCard();
    if (const auto& leave = WorkbenchParts().steps[size_t(step)].close)
        leave();
    else if (cardStep)
        SaveAllOpenCards();
    m_currentStep = -1;
}

void TBrindleMainPanel::TakeUpCurrentCard() {
    TCardsList& cards = CardsList();
    if (!cards.CurrentCard())
        return;
    try {
        cards.NotifyCurrentChanged();
    } catch (const std::exception& error) {
        if (TCard* card = cards.CurrentCard())
            Report(sThumbnailNotSaved(card->Name(), ErrorText(error)));
    }
    // The strip of open cards renders the thumbnail on NCardChanged; without
    // a strip nobody else does.
    TCard* card = cards.CurrentCard();
    if (m_stripRendersThumbnails || !card)
        return;
    try {
        RenderCardThumbnail(*card, Env::screenPixelsPerInch());
    } catch (const std::exception& error) {
        Report(sThumbnailNotSaved(card->Name(), ErrorText(error)));
    }
}

void TBrindleMainPanel::SaveAllOpenCards() { WriteOpenCards(); }

void TBrindleMainPanel::ResetMainWorkbench() {
    LeaveStep();
    if (TSnailPanel* snail = SnailPanel())
        snail->ReleaseStepButtons();
    for (TVelCImage* cover : {m_coverLeft, m_coverTile, m_coverRight}) {
        cover->show();
        cover->raise();
    }
    m_closeButton->show();
    m_closeButton->raise();
    m_returnButton->hide();
    m_settingsButton->setEnabled(false);
}

void TBrindleMainPanel::ClosePanelCover() {
    for (TVelCImage* cover : {m_coverLeft, m_coverTile, m_coverRight})
        cover->hide();
    m_returnButton->update();
    m_settingsButton->setEnabled(bool(WorkbenchParts().openSettingsFilm));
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
    if (!FilmList().CurrentFilm())
        return;
    if (FilmList().FirstFilm() == m_settingsFilm)
        ClearFilmHolder(); // the settings over a step without films
    else
        FilmList().PopToFirstFilm();
}

void TBrindleMainPanel::ShowHelp() {
    PlayWave(QStringLiteral("WAVE_01__TUTORIAL_BUTTON"));
    if (const auto& showHelp = WorkbenchParts().showHelp)
        showHelp(CurrentHelpKeyword(), true);
}

QString TBrindleMainPanel::CurrentHelpKeyword() const {
    QString keyword = sStartWorkHelpKeyword();
    if (const TFilmBase* film = FilmList().CurrentFilm())
        keyword = film->HelpFile();
    if (CoversVisible() && m_currentStep == 1)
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

bool TBrindleMainPanel::SettingsFilmOpen() const {
    if (!m_settingsFilm)
        return false;
    for (TFilmBase* film = FilmList().CurrentFilm(); film; film = film->PreviousFilm())
        if (film == m_settingsFilm)
            return true;
    return false;
}

void TBrindleMainPanel::OpenSettings() {
    const auto& open = WorkbenchParts().openSettingsFilm;
    if (!open || CoversVisible() || SettingsFilmOpen())
        return;
    PlayWave(QStringLiteral("WAVE_01_0_16__SETTINGS_BUTTON"));
    // The settings film opens over a step's film and returns to it; in a
    // step without films (Step IV) it is the only film, and the back button
    // takes it away again.
    open();
    m_settingsFilm = FilmList().CurrentFilm();
    if (m_settingsFilm && !m_settingsFilm->PreviousFilm())
        m_returnButton->show();
}

void TBrindleMainPanel::ReturnClick() {
    PlayWave(QStringLiteral("WAVE_02__RETURN_BUTTON"));
    const TFilmBase* film = FilmList().CurrentFilm();
    if (film && film->PreviousFilm())
        FilmList().PopFilm();
    else if (film && film == m_settingsFilm)
        ClearFilmHolder();
}

void TBrindleMainPanel::MinimizeClick() {
    PlayWave(QStringLiteral("WAVE_01__MINIMIZE_BUTTON"));
    showMinimized();
}

void TBrindleMainPanel::CloseClick() { close(); }

void TBrindleMainPanel::ErrorClick() {
    if (const auto& show = WorkbenchParts().showSendErrorDialog)
        show();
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
    g_mainPanel = std::make_unique<TBrindleMainPanel>();
    TBrindleMainPanel* panel = g_mainPanel.get();
    if (parts.setHelpReferenceWindow)
        parts.setHelpReferenceWindow(panel);

    TFilmList& films = FilmList();
    films.SetHostPanel(panel->m_holderForFilm);
    films.SetReturnButton(panel->m_returnButton);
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

    CreateSnailPanel(panel, panel->m_controlPanel);
    panel->InitMainWorkbench();
    panel->AttachMainWorkbenchEvents();
    panel->LoadMainPanelRect();
    panel->ApplyMainPanelRect();
    panel->m_currentStep = -1;
    panel->m_previousStep = -1;
    panel->CreateCardsStrip();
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
    case 1: panel->ShowStep1(); break;
    case 2: panel->ShowStep2(); break;
    case 4: panel->ShowStep4(); break;
    case 5: panel->ShowStep5(); break;
    case 6: panel->ShowStep6(); break;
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
        for (int step : {2, 3, 5, 6})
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
