// Pictures of the message window and of a hint, saved to the build folder
// (screenshots/) to be looked at: drawn offscreen, and on a real X11 display
// when the tests run under xvfb-run with QT_QPA_PLATFORM=xcb.

#include "SkinShowcase.h"
#include "foundation/controls/MessageWindows.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/br_Hints.h"
#include "foundation/controls/lib_Hints.h"
#include "foundation/controls/MessageWindow.h"
#include "resources/strings/CardStrings.h"
#include "resources/strings/MessageStrings.h"
#include "resources/strings/PictureStrings.h"
#include "tests/support/ControlTestSupport.h"
#include "tests/support/ScreenGrab.h"
#include "tests/support/Screenshots.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <gtest/gtest.h>

using namespace testing_controls;

namespace {

const QColor kDesktop(58, 110, 165);

// Draws a window onto a desktop picture where it stands, showing only its shape.
void DrawShaped(QPainter& p, QWidget* window, QPoint origin) {
    const QImage shot = window->grab().toImage();
    p.save();
    p.translate(window->pos() - origin);
    if (!window->mask().isEmpty())
        p.setClipRegion(window->mask());
    p.drawImage(0, 0, shot);
    p.restore();
}

void SaveShot(const QImage& image, const QString& name) {
    const QString path = ScreenshotPath(name);
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

// The program's message window and hints, as the program sets them up.
void UseProgramWindows() {
    RegisterMessageWindowClass<TMessageWindow>();
    InstallHintsWindow();
    ClearHintDrawers();
    RegisterProgramHintDrawer();
}

void CloseAll() {
    CancelHint();
    if (OpenMessageWindow())
        delete OpenMessageWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(MessageWindowShots, MessageWindowsAndTheCloseButtonsHint) {
    UseProgramWindows();
    ShowMessageWindow(sPageSetupNotSpecified());
    TMessageWindowBase1* window = OpenMessageWindow();
    ASSERT_NE(window, nullptr);
    (void)QTest::qWaitForWindowExposed(window);

    auto* close = window->findChild<TVelImgBtn*>(QStringLiteral("close_button"));
    const QPoint pointer = close->mapToGlobal(QPoint(18, 18));
    ShowHintFor(close, pointer);
    THintsWindow* hint = HintWindow();
    ASSERT_TRUE(hint && hint->isVisible());

    // The window with the hint below the pointer, on a desktop.
    const QRect area = window->frameGeometry().united(hint->geometry()).adjusted(-24, -24, 24, 24);
    QImage desktop(area.size(), QImage::Format_RGB32);
    desktop.fill(kDesktop);
    {
        QPainter p(&desktop);
        DrawShaped(p, window, area.topLeft());
        DrawShaped(p, hint, area.topLeft());
        const QPoint tip = pointer - area.topLeft();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygon({tip, tip + QPoint(0, 16), tip + QPoint(4, 12), tip + QPoint(11, 12)}));
    }
    SaveShot(desktop, QStringLiteral("message_window_hint.png"));

    QImage hintOnly(hint->size() + QSize(24, 24), QImage::Format_RGB32);
    hintOnly.fill(kDesktop);
    {
        QPainter p(&hintOnly);
        DrawShaped(p, hint, hint->pos() - QPoint(12, 12));
    }
    SaveShot(hintOnly, QStringLiteral("hint_close_message.png"));
    CancelHint();

    // A longer message with a line break, in the same window.
    ShowMessageWindow(sTooManyProjectsWarning() + QStringLiteral("\r\n\r\n") + sPictureFileError() +
                      QStringLiteral("\r\n\r\n") + sBackgroundPictureError());
    SaveShot(OnDesktop(window, kDesktop, 24), QStringLiteral("message_window_long.png"));
    EXPECT_GT(window->height(), 265);
    CloseAll();
}

// On a real display the window's shape and its place on top of the others
// are the X server's: the picture is taken from the screen.
TEST(SkinOnX11, MessageWindowAndHintOnScreen) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X11 display (xvfb-run with QT_QPA_PLATFORM=xcb)";
    UseProgramWindows();
    QWidget behind;
    behind.setWindowFlag(Qt::FramelessWindowHint);
    behind.setStyleSheet(QStringLiteral("background: rgb(58, 110, 165)"));
    behind.setGeometry(QGuiApplication::primaryScreen()->geometry());
    behind.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&behind));

    ShowMessageWindow(sCustomShapesError());
    TMessageWindowBase1* window = OpenMessageWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* close = window->findChild<TVelImgBtn*>(QStringLiteral("close_button"));
    ShowHintFor(close, close->mapToGlobal(QPoint(18, 18)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(HintWindow()));

    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    const QPoint hintCentre = HintWindow()->geometry().center();
    const QImage shot = GrabScreenWhen([&](const QImage& grab) {
        const QRgb behind = ScreenPixel(grab, origin - QPoint(10, 10));
        return ScreenPixel(grab, origin) == behind && ScreenPixel(grab, origin + QPoint(216, 100)) != behind &&
               ScreenPixel(grab, hintCentre) != behind;
    });
    const QRect area =
        window->frameGeometry().united(HintWindow()->frameGeometry()).adjusted(-20, -20, 20, 20) & shot.rect();
    SaveShot(shot.copy(area), QStringLiteral("x11_message_window_hint.png"));

    const QRgb desktop = At(shot, origin.x() - 10, origin.y() - 10);
    EXPECT_EQ(At(shot, origin.x(), origin.y()), desktop);             // the rounded corner is cut away
    EXPECT_NE(At(shot, origin.x() + 216, origin.y() + 100), desktop); // the work area is there
    EXPECT_NE(At(shot, hintCentre.x(), hintCentre.y()), desktop);
    CloseAll();
}

// A window of the program shown while a message is open (the workbench after
// a start-up message) goes below the message, also without a window manager.
TEST(SkinOnX11, MessageWindowStaysAboveAWindowShownAfterIt) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X11 display (xvfb-run with QT_QPA_PLATFORM=xcb)";
    UseProgramWindows();
    ShowMessageWindow(sCustomShapesError());
    TMessageWindowBase1* window = OpenMessageWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    QWidget later;
    later.setWindowFlag(Qt::FramelessWindowHint);
    later.setStyleSheet(QStringLiteral("background: rgb(58, 110, 165)"));
    later.setGeometry(QGuiApplication::primaryScreen()->geometry());
    later.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&later));
    // Once the later window shows beside the message, the message's place is settled.
    const QRect screen = later.geometry();
    const QPoint centre = window->geometry().center();
    const QPoint beside(centre.x() < screen.center().x() ? screen.right() - 2 : screen.left() + 2,
                        centre.y() < screen.center().y() ? screen.bottom() - 2 : screen.top() + 2);
    const QImage shot =
        GrabScreenWhen([&](const QImage& grab) { return ScreenPixel(grab, beside) == qRgb(58, 110, 165); });
    const QPoint middle = window->geometry().center();
    EXPECT_NE(At(shot, middle.x(), middle.y()), qRgb(58, 110, 165)) << "the message is covered";
    CloseAll();
}
