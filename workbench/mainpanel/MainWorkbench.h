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

#include "MainPanelControls.h"
#include "MainPanelFilmHolder.h"
#include "MainPanelHeader.h"
#include "MainPanelMiddle.h"

#include "foundation/controls/Z__BaseForm.h"
#include "model/WizardSteps.h"
#include "platform/Geometry.h"

#include <QString>

#include <memory>

class TBrindleMainPanel;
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

// The window is made of three parts, each building its widgets on it: the
// header (MainPanelHeader.h), the frame round the work area
// (MainPanelMiddle.h) and the control panel with the film area
// (MainPanelControls.h, MainPanelFilmHolder.h). The window owns the parts,
// the control panel its film area; their widgets are the window's children.
class TBrindleMainPanel : public TZBaseForm {
    Q_OBJECT
public:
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

    void ShowStep1() { SwitchToStep(kFirstStep); }
    void ShowStep2() { SwitchToStep(kBackgroundStep); }
    void ShowStep3() { SwitchToStep(kEditStep); }
    void ShowStep4() { SwitchToStep(kGalleryStep); }
    void ShowStep5() { SwitchToStep(kLayoutStep); }
    void ShowStep6() { SwitchToStep(kPrintStep); }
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
    // The page of what the workbench shows: the current film's, the
    // storage's in Step IV (which shows no film), the start page under the
    // covers, the page for films without one.
    QString CurrentHelpKeyword() const;
    void AboutClick();
    // Opens the settings film, unless it is open or the covers lie over the
    // film area: over the current film, or alone in the holder of a step
    // without films.
    void OpenSettings();
    void ReturnClick();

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
    bool NavigatorDocked() const { return m_controls->NavigatorDocked(); }
    void Maximize();
    void CancelMaximize();

    // The moving and resizing by hand.
    TMainPanelSizing& Sizing() const { return *m_sizing; }

    // --- Components -----------------------------------------------------
    QWidget* TopPanel() const { return m_header->TopPanel(); }
    TVelElHTMLLabel* StepNumberLabel() const { return m_header->StepNumberLabel(); }
    // Host of the strip of open cards.
    TVelCImage* HeaderTileImage() const { return m_header->TileImage(); }
    // Host of the card windows.
    TVelCImage* HolderForWorkWindow() const { return m_middle->HolderForWorkWindow(); }
    QWidget* ControlPanel() const { return m_controls->Panel(); }
    // Host of the films.
    QWidget* HolderForFilm() const { return m_controls->FilmHolder().Holder(); }
    TVelImgBtn* MaximizeButton() const { return m_header->MaximizeButton(); }
    TVelImgBtn* NotMaximizedButton() const { return m_header->NotMaximizedButton(); }
    TVelImgBtn* CloseButton() const { return m_header->CloseButton(); }
    TVelImgBtn* BackButton() const { return m_header->BackButton(); }
    TVelImgBtn* ForwardButton() const { return m_header->ForwardButton(); }
    TVelImgBtn* SettingsButton() const { return m_controls->SettingsButton(); }
    TVelImgBtn* ReturnButton() const { return m_controls->FilmHolder().ReturnButton(); }
    // Shown by the settings film.
    TVelHorzSizableImgBtn* ErrorButton() const { return m_controls->ErrorButton(); }

protected:
    // The window's shape follows its size: the cut-outs of the cropped
    // header and control-panel pictures are taken away.
    void AdjustLayout() override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend TBrindleMainPanel* CreateMainWorkbench();
    friend class TMainPanelSizing;

    // The handlers of the buttons, the navigator and the move and resize zones.
    void AttachMainWorkbenchEvents();
    void SwitchToStep(int step);

    std::unique_ptr<TMainPanelHeader> m_header;
    std::unique_ptr<TMainPanelMiddle> m_middle;
    std::unique_ptr<TMainPanelControls> m_controls;
    std::unique_ptr<TMainPanelSizing> m_sizing;

    TRect m_rememberedRect;
    TRect m_rectBeforeMaximizing;
    int m_currentStep = -1;
    int m_previousStep = -1;
    bool m_closing = false;
    // The strip of open cards renders the current card's thumbnail when it
    // hears NCardChanged; without it the workbench does.
    bool m_stripRendersThumbnails = false;
};
