#pragma once
// The start panel: the small shaped window that greets the user with a new
// project, the recent works and exit. It is the application's main form for
// the whole run; choosing a project hides it for good, closing it ends the
// program.
//
// Components (objectName), all on start_panel_image:
//   start_panel_image          the shaped picture; its red pixels are cut out of the window
//   start_button               a new project
//   storage_button             "Open Storage"; hidden, as there is no storage window to open
//   open_recent_work1_button   the work at the index (the newest shown)
//   open_recent_work2_button   the work before it
//   show_next_button           beside the first: pages to more recent works
//   show_prev_button           beside the second: pages to older works
//   minimize_button, exit_button
//
// Enter and Space start a new project when they are released, but only when
// the panel saw the key go down itself: a key pressed in another window (a
// confirmation) and released here does nothing.
//
// GUI thread only.

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/Z__BaseForm.h"

#include <QPointer>
#include <QString>

#include <functional>

// What the panel's choices do. By default the workbench's StartNewProject and
// OpenRecentWork (which answers whether the card loaded).
struct TStartPanelActions {
    std::function<void()> startNewProject;
    std::function<bool(const QString& cardFolder)> openRecentWork;
    // Opens the workbench on the storage of works (Step IV).
    std::function<void()> openStorage;
};

class TBrindleStartPanel : public TZBaseForm {
    Q_OBJECT
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 376;

    // Builds the panel hidden, centred on the screen, showing the newest
    // recent works (the list must be loaded).
    explicit TBrindleStartPanel(QWidget* owner = nullptr);
    ~TBrindleStartPanel() override;

    TStartPanelActions& Actions() { return m_actions; }

    // Wires the buttons.
    void AttachCommands();
    // Shows the two recent works at the index and the paging buttons that apply.
    void UpdateButtons();
    // The recent work shown on the first button (an index into the list of
    // recent works, newest last); -1 when there is none.
    int RecentIndex() const { return m_index; }

    // The button handlers.
    void StartClick();
    void StorageClick();
    void OpenRecentWorkClick(int index);
    void ShowNextClick();
    void ShowPrevClick();
    void MinimizeClick();
    void ExitClick();

    // Hides the panel for good and frees its picture with its buttons; the
    // panel itself stays, hidden, until the program ends.
    void HideStartPanel();

    // Places the panel in the middle of a screen area.
    void CentreOn(const QRect& screen);
    // Restores the panel, centres it on its screen and shows it in front.
    void ShowCentred();

    // The panel's picture; none once the panel was hidden for good.
    TVelCImage* StartPanelImage() const { return m_image; }

protected:
    // The window's shape follows the picture's.
    void AdjustLayout() override;

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Closing the panel closes the workbench too and ends the program.
    void closeEvent(QCloseEvent* event) override;

private:
    TVelImgBtn* AddButton(const char* name, const QString& family, const QRect& bounds, const QString& hint);
    void ApplyShape();
    void ForgetPressedKey();
    void FollowScreen();

    TStartPanelActions m_actions;
    QPointer<TVelCImage> m_image;
    QPointer<TVelImgBtn> m_startButton;
    QPointer<TVelImgBtn> m_storageButton;
    QPointer<TVelImgBtn> m_recentWork1Button;
    QPointer<TVelImgBtn> m_recentWork2Button;
    QPointer<TVelImgBtn> m_showNextButton;
    QPointer<TVelImgBtn> m_showPrevButton;
    QPointer<TVelImgBtn> m_minimizeButton;
    QPointer<TVelImgBtn> m_exitButton;
    int m_index = -1;
    int m_pressedKey = 0; // Enter or Space seen going down here and not up yet
    bool m_shownReported = false;
};

// The one start panel of the process, or null.
TBrindleStartPanel* StartPanel();

// The test hook BRINDLE_QUIT_AFTER_START_PANEL=1: once the start panel has
// been painted on the screen for the first time, the program writes
// "start panel shown" on its standard output and ends as the exit button
// would end it.
bool QuitAfterStartPanelShown();
