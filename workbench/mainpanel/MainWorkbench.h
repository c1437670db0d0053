#pragma once
// The main workbench: the program's working window (TBrindleMainPanel) and the
// switching between the six wizard steps. Showing a step opens its first film
// through the table of steps (WorkbenchParts.h); leaving a step from Steps I
// to III writes every open card after the current card's thumbnail was
// rendered again.
//
// The window has no system frame: it keeps the rectangle it should have
// (MainPanelPlacement.h), offers its own maximize button and is moved by its
// header, borders and covers and resized by its right border and the bottom
// edge and corner of its control panel. Its width decides whether the step
// navigator is docked in the control panel or floats above it.
//
// GUI thread only.

#include "foundation/controls/Z__BaseForm.h"
#include "platform/Geometry.h"

#include <QPointer>
#include <QString>

#include <memory>

class TBrindleMainPanel;
class TFilmBase;
class TMainPanelSizing;
class TVelCImage;
class TVelElHTMLLabel;
class TVelHorzSizableImgBtn;
class TVelImgBtn;

// The one workbench of the process, or null before a project was started and
// after it closed.
TBrindleMainPanel* MainPanel();

// Resets the workbench (or creates it), hides the navigator's step 2, 3, 5
// and 6 buttons, shows Step I and the "Start" help page.
void StartNewProject();
// Loads the card in the folder and opens it in Step III; a card that cannot
// be loaded starts a new project instead. Returns whether the card loaded.
bool OpenRecentWork(const QString& cardFolder);

// Writes every open card, each on its own; a card that cannot be written is
// reported and the others are written all the same.
void WriteOpenCards();
// Tells the user through the program's message window.
void ReportToUser(const QString& text);

// Creates the workbench when it does not exist yet; returns it.
TBrindleMainPanel* CreateMainWorkbench();

// 1, 2, 4, 5 and 6 show that step; anything else shows Step III.
void ShowStep(int step);

// Closes the workbench when it exists (its close handler runs: the open cards
// are written, the exit sound plays and the application ends).
void CloseMainWorkbench();

// Destroys the workbench when it exists; its rectangle is stored for the next
// run. Runs by itself when the application's event loop ends.
void DestroyMainWorkbench();

class TBrindleMainPanel : public TZBaseForm {
    Q_OBJECT
public:
    // The design size of the window.
    static constexpr int kDesignWidth = 1024;
    static constexpr int kDesignHeight = 565;

    // Builds the form; CreateMainWorkbench wires and shows it.
    explicit TBrindleMainPanel(QWidget* owner = nullptr);
    // Stores the remembered rectangle for the next run.
    ~TBrindleMainPanel() override;

    // --- Steps ---------------------------------------------------------
    // The step shown: 1 to 6, or -1 between steps and before the first.
    int CurrentStep() const { return m_currentStep; }
    // The step last left, or -1.
    int PreviousStep() const { return m_previousStep; }
    // Set while the workbench closes.
    bool Closing() const { return m_closing; }

    void ShowStep1() { SwitchToStep(1); }
    void ShowStep2() { SwitchToStep(2); }
    void ShowStep3() { SwitchToStep(3); }
    void ShowStep4() { SwitchToStep(4); }
    void ShowStep5() { SwitchToStep(5); }
    void ShowStep6() { SwitchToStep(6); }
    // Leaves the current step: the help window closes; in Steps I to III the
    // current card's thumbnail is rendered again; the step's leave hook runs
    // (for Steps I to III without one, every open card is written here).
    void LeaveStep();
    // Leaves the step and lays the covers over the film area again, with the
    // step buttons released, the return button hidden and settings disabled.
    void ResetMainWorkbench();
    // Takes the covers away and enables the settings button.
    void ClosePanelCover();
    // The covers lie over the film area (no project under way).
    bool CoversVisible() const;

    // --- Buttons (wired by AttachMainWorkbenchEvents) --------------------
    // A navigator step button: that step, or back to its main film when it is
    // the current step.
    void StepButtonClick(int step);
    // The help page of the current film, forced.
    void ShowHelp();
    // The page of what the workbench shows: the current film's, the start
    // page under the covers, the page for films without one.
    QString CurrentHelpKeyword() const;
    void AboutClick();
    // Opens the settings film, unless it is open or the covers lie over the
    // film area: over the current film, or alone in the holder of a step
    // without films.
    void OpenSettings();
    void ReturnClick();
    void MinimizeClick();
    void CloseClick();
    void ErrorClick();

    // --- Closing --------------------------------------------------------
    // The close handler: hides every window, plays the exit sound, leaves the
    // step (which writes the cards in Steps I to III), closes the films and
    // card windows and ends the application.
    void PanelClose();
    // The application comes back from the task bar: the rectangle again.
    void OnRestore();

    // --- Placement ------------------------------------------------------
    // The bounds the window is to have.
    TRect RememberedRect() const { return m_rememberedRect; }
    void SetRememberedRect(const TRect& rect) { m_rememberedRect = rect; }
    // The bounds before maximizing; empty while not maximized.
    TRect RectBeforeMaximizing() const { return m_rectBeforeMaximizing; }

    // Reads the stored rectangle and fits it into the work area.
    void LoadMainPanelRect();
    // Gives the window the remembered rectangle; docks the navigator at 1024
    // pixels and more, lets it float below.
    void ApplyMainPanelRect();
    // The navigator's part of the control panel is inside the window.
    bool NavigatorDocked() const;
    void Maximize();
    void CancelMaximize();

    // The moving and resizing by hand.
    TMainPanelSizing& Sizing() const { return *m_sizing; }

    // --- Components -----------------------------------------------------
    QWidget* TopPanel() const { return m_topPanel; }
    TVelElHTMLLabel* StepNumberLabel() const { return m_stepNumberLabel; }
    TVelElHTMLLabel* ChooseLabel() const { return m_chooseLabel; }
    TVelCImage* HeaderTextImage() const { return m_headerTextImage; }
    // Host of the strip of open cards.
    TVelCImage* HeaderTileImage() const { return m_headerTileImage; }
    // Host of the card windows.
    TVelCImage* HolderForWorkWindow() const { return m_holderForWorkWindow; }
    QWidget* ControlPanel() const { return m_controlPanel; }
    // Host of the films.
    QWidget* HolderForFilm() const { return m_holderForFilm; }
    TVelImgBtn* MaximizeButton() const { return m_maximizeButton; }
    TVelImgBtn* NotMaximizedButton() const { return m_notMaximizedButton; }
    TVelImgBtn* CloseButton() const { return m_closeButton; }
    TVelImgBtn* BackButton() const { return m_backButton; }
    TVelImgBtn* ForwardButton() const { return m_forwardButton; }
    TVelImgBtn* MinimizeButton() const { return m_minimizeButton; }
    TVelImgBtn* SettingsButton() const { return m_settingsButton; }
    TVelImgBtn* ReturnButton() const { return m_returnButton; }
    // Shown by the settings film.
    TVelHorzSizableImgBtn* ErrorButton() const { return m_errorButton; }

protected:
    // The window's shape follows its size: the cut-outs of the cropped
    // header and control-panel pictures are taken away.
    void AdjustLayout() override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend TBrindleMainPanel* CreateMainWorkbench();
    friend class TMainPanelSizing;

    void BuildHeader();
    void BuildMiddle();
    void BuildControlPanel();

    // Closing flag off, the screen cursors, the font.
    void InitMainWorkbench();
    // The handlers of the buttons, the navigator and the move and resize zones.
    void AttachMainWorkbenchEvents();
    // Creates the strip of open cards when the program has one.
    void CreateCardsStrip();

    void SwitchToStep(int step);
    // In a step without films (Step IV, or a step whose films this program
    // lacks) the films of the step before must not stay usable.
    void ClearFilmHolder();
    // The current card's changes are taken up: NCardChanged for its
    // listeners, and its thumbnail rendered here when no strip does it.
    void TakeUpCurrentCard();
    // Writes every open card, each on its own; a card that cannot be written
    // is reported and the others are written all the same.
    void SaveAllOpenCards();
    // header_text_image ends where choose_label ends.
    void FitHeaderText();
    bool SettingsFilmOpen() const;

    // Components (objectName = the member's name without "m_", in the
    // program's spelling).
    QWidget* m_topPanel = nullptr;
    TVelCImage* m_headerLeftImage = nullptr;
    TVelElHTMLLabel* m_stepNumberLabel = nullptr;
    TVelCImage* m_headerTextImage = nullptr;
    TVelElHTMLLabel* m_chooseLabel = nullptr;
    TVelCImage* m_headerTextRightImage = nullptr;
    TVelCImage* m_headerTileImage = nullptr;
    TVelCImage* m_headerRightImage = nullptr;
    TVelImgBtn* m_maximizeButton = nullptr;
    TVelImgBtn* m_notMaximizedButton = nullptr;
    TVelImgBtn* m_closeButton = nullptr;
    TVelImgBtn* m_backButton = nullptr;
    TVelImgBtn* m_forwardButton = nullptr;
    TVelCImage* m_holderForWorkWindow = nullptr;
    TVelCImage* m_borderLeft = nullptr;
    TVelCImage* m_borderTop = nullptr;
    TVelCImage* m_borderRight = nullptr;
    TVelCImage* m_leftCorner = nullptr;
    TVelCImage* m_rightCorner = nullptr; // SBCImage3
    QWidget* m_controlPanel = nullptr;
    TVelCImage* m_controlPanel1 = nullptr;
    TVelCImage* m_controlPanel2 = nullptr;
    TVelCImage* m_controlPanel3 = nullptr;
    TVelImgBtn* m_minimizeButton = nullptr;
    TVelImgBtn* m_settingsButton = nullptr;
    QWidget* m_holderForFilm = nullptr;
    TVelCImage* m_coverLeft = nullptr;
    TVelCImage* m_coverTile = nullptr;
    TVelCImage* m_coverRight = nullptr;
    TVelImgBtn* m_returnButton = nullptr;
    TVelHorzSizableImgBtn* m_errorButton = nullptr;

    TRect m_rememberedRect;
    TRect m_rectBeforeMaximizing;
    int m_currentStep = -1;
    int m_previousStep = -1;
    bool m_closing = false;

    // The strip of open cards renders the current card's thumbnail when it
    // hears NCardChanged; without it the workbench does.
    bool m_stripRendersThumbnails = false;
    // The film the settings button opened.
    QPointer<TFilmBase> m_settingsFilm;

    std::unique_ptr<TMainPanelSizing> m_sizing;
};
