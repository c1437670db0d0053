// The step navigator: docking and floating, its window shape, the group of
// step buttons, "What is this?", and pictures of it saved to the build
// folder (screenshots/) to be looked at.

#include "foundation/controls/MessageWindow.h"
#include "foundation/controls/MessageWindows.h"
#include "foundation/controls/SkinFamilies.h"
#include "foundation/controls/VelResourceStorage.h"
#include "foundation/controls/VelTripleCImage.h"
#include "resources/strings/NavigatorStrings.h"
#include "resources/strings/StartupStrings.h"
#include "tests/support/ControlTestSupport.h"
#include "tests/support/ScreenGrab.h"
#include "tests/support/Screenshots.h"
#include "workbench/mainpanel/SnailPanel.h"
#include "workbench/mainpanel/WorkbenchParts.h"
#ifdef BRINDLE_TEST_XCB
#include "tests/support/X11Client.h"
#endif

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace testing_controls;

namespace {

// A stand-in for the workbench: a window with a navy control panel along its
// bottom, and the film panel where the workbench has it.
struct Workbench {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QWidget* controlPanel = new QWidget(window.get());
    TSnailPanel* snail = nullptr;

    Workbench() {
        window->setWindowFlag(Qt::FramelessWindowHint);
        window->setGeometry(60, 300, 1024, 565);
        controlPanel->setObjectName(QStringLiteral("control_panel"));
        controlPanel->setGeometry(0, 565 - 153, 1024, 153);
        controlPanel->setAutoFillBackground(true);
        QPalette palette = controlPanel->palette();
        palette.setColor(QPalette::Window, QColor(50, 69, 96));
        controlPanel->setPalette(palette);
        auto* film = new TVelTripleCImage(controlPanel);
        film->SetPicResource(QStringLiteral("FILM"));
        film->SetBounds(282, 11, 687, 114);
        QCursor::setPos(0, 0);
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
        snail = CreateSnailPanel(window.get(), controlPanel);
    }

    TVelCImage* Base() const { return snail->SnailBase(); }
};

// The parts of a button's picture that are not cut away, in the coordinates
// of its parent.
QRegion ButtonShape(const TVelImgBtn* button) {
    QRegion shape(button->rect());
    CutKeyColorRuns(button->Pic(), kKeyColor, 0, 0, shape);
    return shape.translated(button->pos());
}

std::vector<TVelImgBtn*> AllButtons(const TSnailPanel* snail) {
    std::vector<TVelImgBtn*> buttons;
    for (int step = 1; step <= 6; ++step)
        buttons.push_back(snail->StepButton(step));
    buttons.push_back(snail->HelpButton());
    buttons.push_back(snail->AboutButton());
    buttons.push_back(snail->ContextHelpButton());
    return buttons;
}

int VisibleNavigatorWindows() {
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->objectName() == QLatin1String("SnailPanel"))
            ++count;
    return count;
}

} // namespace

TEST(SnailPanel, StartsDockedInTheControlPanelWithEveryButtonOnTheSnail) {
    Workbench wb;
    ASSERT_EQ(SnailPanel(), wb.snail);
    TVelCImage* base = wb.Base();
    EXPECT_EQ(base->parentWidget(), wb.controlPanel);
    EXPECT_EQ(base->geometry(), QRect(17, 0, 181, 130));
    EXPECT_TRUE(base->isVisible());
    EXPECT_FALSE(wb.snail->isVisible());
    EXPECT_FALSE(wb.snail->Floating());

    // Every button lies wholly on the snail's shape, and no two overlap.
    base->ApplyCrop();
    const QRegion snail = base->mask();
    QRegion taken;
    for (TVelImgBtn* button : AllButtons(wb.snail)) {
        ASSERT_NE(button, nullptr);
        const QRegion shape = ButtonShape(button);
        EXPECT_TRUE((shape - snail).isEmpty()) << button->objectName().toStdString();
        EXPECT_TRUE((shape & taken).isEmpty()) << button->objectName().toStdString();
        taken += shape;
    }
    for (int step = 1; step <= 6; ++step) {
        EXPECT_EQ(wb.snail->StepButton(step)->Tag(), step);
        EXPECT_EQ(wb.snail->StepButton(step)->Hint(), sStepButtonHint(step));
    }
    EXPECT_EQ(wb.snail->StepButton(0), nullptr);
    EXPECT_EQ(wb.snail->StepButton(7), nullptr);
}

TEST(SnailPanel, FloatsAtTheWorkbenchsCornerOnceAndDocksBack) {
    Workbench wb;
    TVelCImage* base = wb.Base();

    wb.snail->SetFloating(true);
    EXPECT_TRUE(wb.snail->Floating());
    EXPECT_EQ(base->parentWidget(), wb.snail);
    EXPECT_EQ(base->pos(), QPoint(0, 0));
    const QRect placed(wb.window->pos(), QSize(181, 130));
    EXPECT_EQ(wb.snail->geometry(), placed);
    // A window of the workbench, above it and never above other programs.
    EXPECT_EQ(wb.snail->windowType(), Qt::Tool);
    EXPECT_FALSE(wb.snail->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(wb.snail->parentWidget(), wb.window.get());
    ASSERT_NE(wb.snail->windowHandle(), nullptr);
    EXPECT_EQ(wb.snail->windowHandle()->transientParent(), wb.window->windowHandle());

    // Floating again: still one window, where it was (a moved window stays put).
    wb.snail->move(placed.topLeft() + QPoint(30, -5));
    wb.snail->SetFloating(true);
    EXPECT_EQ(VisibleNavigatorWindows(), 1);
    EXPECT_EQ(wb.snail->pos(), placed.topLeft() + QPoint(30, -5));

    wb.snail->SetFloating(false);
    EXPECT_FALSE(wb.snail->isVisible());
    EXPECT_EQ(base->parentWidget(), wb.controlPanel);
    EXPECT_EQ(base->geometry(), QRect(17, 0, 181, 130));
    EXPECT_TRUE(base->isVisible());
    EXPECT_EQ(VisibleNavigatorWindows(), 0);

    // Docking a docked navigator changes nothing.
    wb.controlPanel->findChild<TVelTripleCImage*>()->raise();
    wb.snail->SetFloating(false);
    EXPECT_EQ(base->parentWidget(), wb.controlPanel);
    EXPECT_EQ(base->geometry(), QRect(17, 0, 181, 130));
    EXPECT_NE(wb.controlPanel->children().last(), base); // not even brought to the front again
}

// Shown before the workbench, the navigator would be a window of its own to a
// window manager, and stacked below the workbench: it waits until the
// workbench's window is on the screen.
TEST(SnailPanel, TheFloatingNavigatorShowsOnlyAfterTheWorkbench) {
    Workbench wb;
    wb.window->hide();
    wb.snail->SetFloating(true);
    EXPECT_FALSE(wb.snail->isVisible());

    bool workbenchWasOnScreen = false;
    (void)wb.snail->winId();
    const QMetaObject::Connection watch =
        QObject::connect(wb.snail->windowHandle(), &QWindow::visibleChanged, [&](bool visible) {
            if (visible)
                workbenchWasOnScreen = wb.window->windowHandle()->isVisible();
        });
    wb.window->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(wb.snail->isVisible());
    EXPECT_TRUE(workbenchWasOnScreen);
    QObject::disconnect(watch);
}

TEST(SnailPanel, PlaceSnailPanelFollowsTheWorkbenchAndKeepsToTheScreen) {
    Workbench wb;
    wb.snail->SetFloating(true);
    wb.window->move(200, 240);
    QApplication::processEvents();
    PlaceSnailPanel();
    EXPECT_EQ(wb.snail->geometry(), QRect(200, 240, 181, 130));

    // A workbench reaching past the screen's corner: the navigator stays on it.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    wb.window->move(screen.right() - 100, screen.bottom() - 50);
    QApplication::processEvents();
    PlaceSnailPanel();
    EXPECT_EQ(wb.snail->geometry(), QRect(screen.right() + 1 - 181, screen.bottom() + 1 - 130, 181, 130));
}

TEST(SnailPanel, FloatingWindowHasTheSnailsShape) {
    Workbench wb;
    wb.snail->SetFloating(true);
    const QRegion mask = wb.snail->mask();
    ASSERT_FALSE(mask.isEmpty());
    EXPECT_EQ(mask, wb.Base()->mask());
    // Cut away: the picture's corners and the notch between shell and head.
    for (QPoint outside : {QPoint(0, 0), QPoint(180, 0), QPoint(0, 129), QPoint(134, 40)})
        EXPECT_FALSE(mask.contains(outside)) << outside.x() << "," << outside.y();
    // Kept: the middle of the shell, the head and the body.
    for (QPoint inside : {QPoint(65, 65), QPoint(160, 60), QPoint(130, 120)})
        EXPECT_TRUE(mask.contains(inside)) << inside.x() << "," << inside.y();
    // The red of the picture is never shown: the mask is the picture's non-red part.
    const TPicture& picture = wb.Base()->Picture();
    for (int y = 0; y < picture.Height(); y += 3)
        for (int x = 0; x < picture.Width(); x += 3)
            ASSERT_EQ(mask.contains(QPoint(x, y)), picture.Pixel(x, y) != kKeyColor) << x << "," << y;
}

TEST(SnailPanel, OnlyTheFloatingNavigatorIsDraggedByItsPicture) {
    Workbench wb;
    TVelCImage* base = wb.Base();
    // Docked: dragging the picture moves nothing.
    Press(base, {60, 100});
    Move(base, {80, 90}, Qt::LeftButton);
    Release(base, {80, 90});
    EXPECT_EQ(base->pos(), QPoint(17, 0));
    EXPECT_EQ(wb.window->pos(), QPoint(60, 300));

    wb.snail->SetFloating(true);
    const QPoint start = wb.snail->pos();
    Press(base, {60, 100});
    Move(base, {80, 90}, Qt::LeftButton);
    EXPECT_EQ(wb.snail->pos(), start + QPoint(20, -10));
    Release(base, {80, 90});
    // Without the left button held the window stays.
    Move(base, {100, 100});
    EXPECT_EQ(wb.snail->pos(), start + QPoint(20, -10));

    wb.snail->SetFloating(false);
    Press(base, {60, 100});
    Move(base, {90, 100}, Qt::LeftButton);
    Release(base, {90, 100});
    EXPECT_EQ(base->pos(), QPoint(17, 0));
}

TEST(SnailPanel, StepButtonsFormOneGroup) {
    Workbench wb;
    TSnailPanel* snail = wb.snail;
    const auto downSteps = [snail] {
        QString down;
        for (int step = 1; step <= 6; ++step)
            down += snail->StepButton(step)->Down() ? QString::number(step) : QStringLiteral("-");
        return down;
    };
    snail->PressStepButton(2);
    EXPECT_EQ(downSteps(), QStringLiteral("-2----"));
    snail->PressStepButton(5);
    EXPECT_EQ(downSteps(), QStringLiteral("----5-"));
    // A click on another step's button releases the current one; a click on
    // the current one leaves it down.
    Click(snail->StepButton(3), {14, 14});
    EXPECT_EQ(downSteps(), QStringLiteral("--3---"));
    Click(snail->StepButton(3), {14, 14});
    EXPECT_EQ(downSteps(), QStringLiteral("--3---"));
    // Releasing all of them leaves none down, and the group locks again.
    snail->ReleaseStepButtons();
    EXPECT_EQ(downSteps(), QStringLiteral("------"));
    for (int step = 1; step <= 6; ++step)
        EXPECT_FALSE(snail->StepButton(step)->AllowAllUp());
    snail->PressStepButton(1);
    Click(snail->StepButton(1), {14, 14});
    EXPECT_EQ(downSteps(), QStringLiteral("1-----"));
    // The tool buttons are no part of the group.
    Click(snail->HelpButton(), {13, 13});
    EXPECT_EQ(downSteps(), QStringLiteral("1-----"));
}

TEST(SnailPanel, WhatIsThisStartsContextHelpOrIsDisabledWithout) {
    auto& entry = WorkbenchParts().startContextHelp;
    const auto saved = entry;
    {
        entry = nullptr;
        Workbench wb;
        TVelImgBtn* button = wb.snail->ContextHelpButton();
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->PicResource(), SkinFamilies::Snail::kContextHelp + SkinFamilies::Snail::kDisabled);
        button->setEnabled(true);
        EXPECT_EQ(button->PicResource(), SkinFamilies::Snail::kContextHelp);
    }
    {
        int started = 0;
        entry = [&started] { ++started; };
        Workbench wb;
        TVelImgBtn* button = wb.snail->ContextHelpButton();
        ASSERT_TRUE(button->isEnabled());
        Enter(button);
        Click(button, {13, 13});
        EXPECT_EQ(started, 1);
        // The help pointer took over: the button shows its resting face.
        EXPECT_FALSE(button->MouseInside());
        EXPECT_EQ(button->Face(), bfNormal);
    }
    entry = saved;
}

TEST(SnailPanel, GoesWithItsWorkbench) {
    auto wb = std::make_unique<Workbench>();
    QPointer<TVelCImage> base = wb->Base();
    QPointer<TSnailPanel> snail = wb->snail;
    // The navigator alone takes its docked picture with it.
    snail->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(snail.isNull());
    EXPECT_TRUE(base.isNull());
    EXPECT_EQ(SnailPanel(), nullptr);

    // The workbench takes the navigator, docked or floating.
    wb = std::make_unique<Workbench>();
    snail = wb->snail;
    snail->SetFloating(true);
    wb.reset();
    EXPECT_TRUE(snail.isNull());
    EXPECT_EQ(SnailPanel(), nullptr);
}

// ---------------------------------------------------------------------------
// Pictures to look at.

namespace {

QImage Enlarged(const QImage& image, int factor) {
    return image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

TEST(SnailPanelShots, DockedAndFloating) {
    const auto saved = WorkbenchParts().startContextHelp;
    WorkbenchParts().startContextHelp = [] {};
    Workbench wb;
    wb.snail->PressStepButton(3);
    Enter(wb.snail->StepButton(4));
    Enter(wb.snail->AboutButton());
    const QImage docked = Shot(wb.controlPanel).copy(0, 0, 1024, 153);
    EXPECT_TRUE(docked.save(ScreenshotPath(QStringLiteral("navigator_docked.png"))));
    EXPECT_TRUE(
        Enlarged(docked.copy(0, 0, 480, 153), 2).save(ScreenshotPath(QStringLiteral("navigator_docked_x2.png"))));
    Leave(wb.snail->StepButton(4));
    Leave(wb.snail->AboutButton());

    WorkbenchParts().startContextHelp = nullptr;
    wb.snail->ContextHelpButton()->setEnabled(false);
    wb.snail->SetFloating(true);
    const QImage shot = wb.snail->grab().toImage();
    QImage desktop(shot.size() + QSize(40, 40), QImage::Format_RGB32);
    desktop.fill(QColor(58, 110, 165));
    {
        QPainter p(&desktop);
        p.translate(20, 20);
        p.setClipRegion(wb.snail->mask());
        p.drawImage(0, 0, shot);
    }
    EXPECT_TRUE(desktop.save(ScreenshotPath(QStringLiteral("navigator_floating.png"))));
    EXPECT_TRUE(Enlarged(desktop, 3).save(ScreenshotPath(QStringLiteral("navigator_floating_x3.png"))));
    WorkbenchParts().startContextHelp = saved;
}

// On a real display the shape and the stacking are the X server's: the
// floating navigator is taken from the screen, over a workbench it overlaps.
TEST(SnailOnX11, FloatingNavigatorIsShapedAndOnTop) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X11 display (xvfb-run with QT_QPA_PLATFORM=xcb)";
    QWidget desktop;
    desktop.setWindowFlag(Qt::FramelessWindowHint);
    desktop.setStyleSheet(QStringLiteral("background: rgb(58, 110, 165)"));
    desktop.setGeometry(QGuiApplication::primaryScreen()->geometry());
    desktop.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&desktop));

    Workbench wb;
    // The workbench reaches under the navigator's place at the left.
    wb.window->move(0, 300);
    wb.window->setStyleSheet(QStringLiteral("background: rgb(224, 240, 255)"));
    wb.window->activateWindow();
    wb.snail->SetFloating(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wb.snail));
    wb.window->raise();
    wb.snail->KeepOnTop();

    // The navigator lies over the workbench: a cut-away corner shows the
    // workbench, the shell and the head show the navigator in front of it.
    ASSERT_TRUE(wb.window->geometry().contains(wb.snail->geometry()));
    const QPoint origin = wb.snail->mapToGlobal(QPoint(0, 0));
    const QImage picture = wb.Base()->Picture().Image().convertToFormat(QImage::Format_RGB32);
    const QRgb workbench = qRgb(224, 240, 255);
    const QPoint navigator(120, 118);
    const QImage shot = GrabScreenWhen([&](const QImage& grab) {
        return ScreenPixel(grab, origin + QPoint(1, 1)) == workbench &&
               ScreenPixel(grab, origin + navigator) == At(picture, navigator.x(), navigator.y());
    });
    const QRect area = wb.snail->frameGeometry().adjusted(-20, -20, 20, 20) & shot.rect();
    EXPECT_TRUE(shot.copy(area).save(ScreenshotPath(QStringLiteral("x11_navigator_floating.png"))));
    EXPECT_EQ(At(shot, origin.x() + 1, origin.y() + 1), workbench);
    EXPECT_EQ(At(shot, origin.x() + 178, origin.y() + 2), workbench);
    for (QPoint inside : {QPoint(30, 110), QPoint(160, 122), QPoint(120, 118)})
        EXPECT_EQ(At(shot, origin.x() + inside.x(), origin.y() + inside.y()), At(picture, inside.x(), inside.y()))
            << inside.x() << "," << inside.y();
}

#ifdef BRINDLE_TEST_XCB
// The floating navigator is a window of its own, which the desktop (a task
// bar, a window list) names after the program.
TEST(SnailOnX11, FloatingNavigatorCarriesTheProgramsName) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X11 display (xvfb-run with QT_QPA_PLATFORM=xcb)";
    Workbench wb;
    wb.snail->SetFloating(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wb.snail));
    X11Client x11;
    ASSERT_TRUE(x11.Connected());
    const auto window = uint32_t(wb.snail->winId());
    EXPECT_EQ(QString::fromUtf8(x11.Bytes(window, "_NET_WM_NAME")), sApplicationTitle());
    EXPECT_EQ(QString::fromLatin1(x11.Bytes(window, "WM_NAME")), sApplicationTitle());
}
#endif

#ifdef BRINDLE_TEST_XCB
// Where the workbench fills the screen (the smallest screen the program
// takes), a window manager lifts it above windows that merely ask to stay on
// top. The floating navigator and the messages are windows of the workbench
// (WM_TRANSIENT_FOR), which a window manager keeps above it, and none asks to
// stay above other programs' windows; both lie on the screen.
TEST(SnailOnX11, TheNavigatorAndTheMessagesBelongToAWorkbenchFillingTheScreen) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X11 display (xvfb-run with QT_QPA_PLATFORM=xcb)";
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    Workbench wb;
    wb.window->setGeometry(screen);
    wb.controlPanel->move(0, screen.height() - 153);
    wb.snail->SetFloating(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wb.snail));
    RegisterMessageWindowClass<TMessageWindow>();
    TMessageBox::Instance().SetOwnerWindow(wb.window.get());
    ShowMessageWindow(QStringLiteral("Printer is not set"));
    QPointer<TMessageWindowBase1> message = OpenMessageWindow();
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(message));

    X11Client x11;
    ASSERT_TRUE(x11.Connected());
    const auto workbench = uint32_t(wb.window->winId());
    const uint32_t above = x11.Atom("_NET_WM_STATE_ABOVE");
    for (QWidget* window : std::initializer_list<QWidget*>{wb.snail, message}) {
        const auto id = uint32_t(window->winId());
        EXPECT_EQ(x11.Values(id, "WM_TRANSIENT_FOR"), std::vector<uint32_t>{workbench})
            << window->objectName().toStdString();
        const std::vector<uint32_t> state = x11.Values(id, "_NET_WM_STATE");
        EXPECT_EQ(std::count(state.begin(), state.end(), above), 0) << window->objectName().toStdString();
        EXPECT_TRUE(screen.contains(window->geometry())) << window->objectName().toStdString();
    }
    TMessageBox::Instance().SetOwnerWindow(nullptr);
    delete message.data();
}
#endif
