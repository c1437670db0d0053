/*
 * Draws the shaped start window and turns clicks and keys on it into actions. The constructor
 * builds a picture that owns the buttons, wires them, and publishes the panel for StartPanel().
 * Choosing a project or the storage runs a callback from m_actions and then HideStartPanel, which
 * drops the picture, so methods that can run later check their pointers first. One index, m_index,
 * decides which two recent works are shown and how paging moves. Closing the window ends the
 * program.
 */
#include "StartPanel.h"

#include "foundation/controls/SkinFamilies.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/WaitCursor.h"
#include "foundation/controls/lib_RGN.h"
#include "foundation/lib_Sounds.h"
#include "model/WizardSteps.h"
#include "resources/strings/StartPanelStrings.h"
#include "resources/strings/StartupStrings.h"
#include "storage/RecentWorkButton.h"
#include "storage/RecentWorks.h"
#include "workbench/mainpanel/MainWorkbench.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace S = SkinFamilies::Start;

namespace {

// A QPointer clears itself when the panel is destroyed, so StartPanel() then answers null instead
// of a dangling pointer.
QPointer<TBrindleStartPanel>& thePanel() {
    static QPointer<TBrindleStartPanel> panel;
    return panel;
}

// The pale work area of the panel, shown where its picture is missing.
const QColor kPanelColor(226, 232, 241);

// Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter. Press and release
// both test with this function, so they agree on which keys count.
bool IsStartKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}


} // namespace

TBrindleStartPanel* StartPanel() {
    return thePanel();
}

bool QuitAfterStartPanelShown() {
    return qEnvironmentVariable("BRINDLE_QUIT_AFTER_START_PANEL") == QLatin1String("1");
}

// The order matters: the picture comes before the buttons, which are its children, and the window
// takes its size before it is shaped and centred, since both calculations read width() and
// height().
TBrindleStartPanel::TBrindleStartPanel(QWidget* owner) : TZBaseForm(owner) {
    setObjectName(QStringLiteral("TBrindleStartPanel"));
    setWindowTitle(sApplicationTitle());
    setWindowFlag(Qt::FramelessWindowHint);
    setFocusPolicy(Qt::StrongFocus);
    m_actions.startNewProject = [] { StartNewProject(); };
    m_actions.openRecentWork = [](const QString& folder) { return OpenRecentWork(folder); };
    m_actions.openStorage = [] {
        CreateMainWorkbench();
        ShowStep(kGalleryStep);
    };

    m_image = new TVelCImage(this);
    m_image->setObjectName(QStringLiteral("start_panel_image"));
    m_image->SetBounds(0, 0, kWidth, kHeight);
    m_image->SetPicResource(S::kPanel);
    m_image->SetAutoSize(true);
    m_image->SetCropped(true);

    m_startButton = AddButton("start_button", S::kStart, QRect(40, 92, 200, 150), sStartPanelStartHint());
    m_startButton->SetAllowAllUp(true);
    m_storageButton = AddButton("storage_button", S::kStorage, QRect(40, 300, 200, 40), sStartPanelStorageHint());
    m_storageButton->setCursor(Qt::PointingHandCursor);
    m_recentWork1Button = AddButton("open_recent_work1_button", QString(), QRect(370, 130, 69, 42), QString());
    m_recentWork2Button = AddButton("open_recent_work2_button", QString(), QRect(370, 230, 69, 42), QString());
    // These two have no picture family of their own. They stay hidden until UpdateButtons, at the
    // end of the constructor, passes them to SetButtonForRecentWork.
    for (TVelImgBtn* button : {m_recentWork1Button.data(), m_recentWork2Button.data()}) {
        button->setCursor(Qt::PointingHandCursor);
        button->SetCropped(false);
        button->hide();
    }
    m_showNextButton = AddButton("show_next_button", S::kShowNext, QRect(452, 130, 28, 42), sStartPanelShowNextHint());
    m_showPrevButton = AddButton("show_prev_button", S::kShowPrev, QRect(452, 230, 28, 42), sStartPanelShowPrevHint());
    m_minimizeButton = AddButton("minimize_button", S::kMinimize, QRect(516, 18, 28, 28), sStartPanelMinimizeHint());
    m_exitButton = AddButton("exit_button", S::kExit, QRect(552, 18, 28, 28), sStartPanelExitHint());

    // The window is the picture's size and shape, in the middle of the screen.
    resize(m_image->size());
    setMaximumSize(m_image->size());
    ApplyShape();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        CentreOn(screen->geometry());
        // A work area narrower than the panel (a small screen with a task
        // bar at its side) would hide part of it: the panel stays on top.
        if (screen->availableGeometry().width() < width())
            setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    FollowScreen();

    // The newest work is last in the list, so five works give index 4. An empty list gives -1, and
    // both paging buttons are then hidden.
    m_index = RecentWorkCount() - 1;
    AttachCommands();
    UpdateButtons();
    thePanel() = this;
}

TBrindleStartPanel::~TBrindleStartPanel() = default;

TVelImgBtn* TBrindleStartPanel::AddButton(const char* name, const QString& family, const QRect& bounds,
                                          const QString& hint) {
    // The picture is the parent: bounds count from its corner, and deleting it deletes the button
    // and clears the QPointer that holds it.
    auto* button = new TVelImgBtn(m_image);
    button->setObjectName(QString::fromLatin1(name));
    if (!family.isEmpty())
        button->SetPicResource(family);
    button->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    button->SetCropped(true);
    button->SetHint(hint);
    return button;
}

void TBrindleStartPanel::AttachCommands() {
    m_startButton->OnClick = [this](QObject*) { StartClick(); };
    m_storageButton->OnClick = [this](QObject*) { StorageClick(); };
    // m_index is read at the click, not when the handler is wired, so paging needs no new wiring.
    m_recentWork1Button->OnClick = [this](QObject*) { OpenRecentWorkClick(m_index); };
    m_recentWork2Button->OnClick = [this](QObject*) { OpenRecentWorkClick(m_index - 1); };
    m_showNextButton->OnClick = [this](QObject*) { ShowNextClick(); };
    m_showPrevButton->OnClick = [this](QObject*) { ShowPrevClick(); };
    m_minimizeButton->OnClick = [this](QObject*) { MinimizeClick(); };
    m_exitButton->OnClick = [this](QObject*) { ExitClick(); };
}

void TBrindleStartPanel::UpdateButtons() {
    if (!m_image)
        return;
    SetButtonForRecentWork(m_index, m_recentWork1Button);
    SetButtonForRecentWork(m_index - 1, m_recentWork2Button);
    // With five works, index 4 hides this button (4 + 1 equals 5) and index 3 shows it. The other
    // one goes at index 1, where works 1 and 0 are on show and nothing older is left.
    m_showNextButton->setVisible(m_index + 1 != RecentWorkCount());
    m_showPrevButton->setVisible(m_index >= 2);
}

void TBrindleStartPanel::StartClick() {
    StopWave();
    PlayWave(QStringLiteral("WAVE_01__START_BUTTON"));
    m_actions.startNewProject();
    HideStartPanel();
}

void TBrindleStartPanel::StorageClick() {
    StopWave();
    PlayWave(QStringLiteral("WAVE_02__COMMON_BUTTON"));
    m_actions.openStorage();
    HideStartPanel();
}

void TBrindleStartPanel::OpenRecentWorkClick(int index) {
    StopWave();
    PlayWave(QStringLiteral("WAVE_01__LAST_WORK_BUTTON"));
    // The named object lives until the method returns, so it spans the loading, the list change
    // and the hiding.
    const TWaitCursor wait;
    if (index >= 0 && index < RecentWorkCount())
        MoveRecentWorkToEnd(index); // it becomes the most recent work
    // The chosen work is last by now: of five works, index 2 has moved to 4, and 4 is read here.
    // An index out of range moves nothing, so the newest work is taken.
    const QString folder = RecentWorkFolder(RecentWorkCount() - 1);
    if (!m_actions.openRecentWork(folder)) {
        // The card cannot be loaded any more (a new project was started in
        // its place): the work leaves the list, so it is not offered again.
        const int at = IndexOfRecentWork(folder);
        // The position is looked up by folder after the call, so it holds even if the callback
        // changed the list.
        if (!folder.isEmpty() && at >= 0)
            RemoveRecentWork(at);
    }
    HideStartPanel();
}

void TBrindleStartPanel::ShowNextClick() {
    StopWave();
    PlayWave(QStringLiteral("WAVE_01__NEXT_BUTTON"));
    if (m_index < RecentWorkCount() - 1) {
        ++m_index;
        UpdateButtons();
    }
}

void TBrindleStartPanel::ShowPrevClick() {
    StopWave();
    PlayWave(QStringLiteral("WAVE_01__PREV_BUTTON"));
    // Stops at 1, so that the second button still has work 0 to show.
    if (m_index > 1) {
        --m_index;
        UpdateButtons();
    }
}

void TBrindleStartPanel::MinimizeClick() {
    StopWave();
    PlayWave(QStringLiteral("WAVE_01__MINIMIZE_BUTTON"));
    showMinimized();
}

void TBrindleStartPanel::ExitClick() {
    StopWave();
    close();
}

void TBrindleStartPanel::HideStartPanel() {
    hide();
    // The picture and its buttons are not needed again; they go once the
    // click that led here has been handled, as it may be one of theirs.
    if (m_image) {
        // The deletion waits for the event loop, but m_image is cleared at once, so UpdateButtons
        // and ApplyShape already treat the picture as gone. A second call finds it null and skips
        // this.
        m_image->hide();
        m_image->deleteLater();
        m_image = nullptr;
    }
}

void TBrindleStartPanel::CentreOn(const QRect& screen) {
    // A 600 by 376 panel on a 1920 by 1080 screen goes to 660, 352. Adding left() and top() keeps
    // it on the right screen when that screen does not start at 0, 0.
    move(screen.left() + (screen.width() - width()) / 2, screen.top() + (screen.height() - height()) / 2);
}

void TBrindleStartPanel::ShowCentred() {
    if (const QScreen* panelScreen = screen())
        CentreOn(panelScreen->geometry());
    showNormal();
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void TBrindleStartPanel::FollowScreen() {
    // A change of the display's size centres the panel again.
    const auto follow = [this](QScreen* screen) {
        if (!screen)
            return;
        connect(screen, &QScreen::geometryChanged, this, [this, screen](const QRect& geometry) {
            // The connection to a former primary screen remains, so changes of a screen that is no
            // longer primary are ignored here.
            if (screen == QGuiApplication::primaryScreen())
                CentreOn(geometry);
        });
    };
    follow(QGuiApplication::primaryScreen());
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, [this, follow](QScreen* screen) {
        if (!screen)
            return;
        follow(screen);
        CentreOn(screen->geometry());
    });
}

void TBrindleStartPanel::ApplyShape() {
    // Starts from the full rectangle, which is also the final shape once the picture is gone.
    QRegion region(0, 0, width(), height());
    if (m_image) {
        m_image->ApplyCrop();
        SubtractChildCutouts(this, region, m_image);
    }
    setMask(region);
}

void TBrindleStartPanel::AdjustLayout() {
    ApplyShape();
}

void TBrindleStartPanel::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), kPanelColor);
    if (!m_shownReported && QuitAfterStartPanelShown()) {
        // Set before the timer fires, so further paints queue no second exit. The zero timer lets
        // this paint finish before the panel closes.
        m_shownReported = true;
        QTimer::singleShot(0, this, [this] {
            std::fputs("start panel shown\n", stdout);
            std::fflush(stdout);
            ExitClick();
        });
    }
}

void TBrindleStartPanel::keyPressEvent(QKeyEvent* event) {
    if (!IsStartKey(event->key())) {
        TZBaseForm::keyPressEvent(event);
        return;
    }
    event->accept();
    // Repeats of a held key are accepted but change nothing; the button is null once the picture
    // has been deleted.
    if (event->isAutoRepeat() || !m_startButton)
        return;
    m_pressedKey = event->key();
    m_startButton->ShowFace(bfDown);
}

void TBrindleStartPanel::keyReleaseEvent(QKeyEvent* event) {
    if (!IsStartKey(event->key())) {
        TZBaseForm::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat())
        return;
    // Only a key that went down here counts: the release of a key pressed to
    // confirm something in another window must not start a project.
    const bool pressedHere = m_pressedKey == event->key();
    // Must follow the comparison above, as it clears m_pressedKey. If Enter is held and Space is
    // released, the keys differ: nothing starts, and the later release of Enter does nothing
    // either.
    ForgetPressedKey();
    if (!pressedHere || !m_startButton || !isVisible())
        return;
    // Draws the raised button at once, as StartClick runs before the event loop can paint again.
    m_startButton->repaint();
    StartClick();
}

void TBrindleStartPanel::ForgetPressedKey() {
    m_pressedKey = 0;
    if (m_startButton) {
        m_startButton->SetDown(false);
        m_startButton->ShowFace(bfNormal);
    }
}

void TBrindleStartPanel::focusOutEvent(QFocusEvent* event) {
    // Once the focus is elsewhere the release may never arrive here, so the button is raised and
    // the key forgotten now.
    ForgetPressedKey();
    TZBaseForm::focusOutEvent(event);
}

void TBrindleStartPanel::hideEvent(QHideEvent* event) {
    ForgetPressedKey();
    TZBaseForm::hideEvent(event);
}

void TBrindleStartPanel::closeEvent(QCloseEvent* event) {
    event->accept();
    // The workbench exists only after a project or the storage was opened, so a close straight
    // from the start panel skips this.
    if (MainPanel())
        CloseMainWorkbench();
    // The start panel is the main form: closing it ends the program.
    QCoreApplication::quit();
}
