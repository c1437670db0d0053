#include "Journey.h"

#include "tests/support/ScreenGrab.h"
#include "tests/support/Screenshots.h"
#include "workbench/mainpanel/MainWorkbench.h"
#include "workbench/startup/ProgramEntry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// The exit code of a run the journey had to end.
constexpr int kEndedByForce = 97;

// A script that stopped with the program still running: every window goes
// and the event loop ends.
void EndProgramByForce() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->hide();
    QCoreApplication::exit(kEndedByForce);
}

bool Shown(const QWidget* widget) {
    return widget && widget->isVisible() && widget->window()->isVisible();
}

QString Describe(const QWidget* widget) {
    return widget ? QStringLiteral("%1 \"%2\"")
                        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName())
                  : QStringLiteral("nothing");
}

// Whether the user can reach the point of the widget: it and its window are
// shown and enabled, and no sibling of it or of its parents lies over it.
bool Reachable(QWidget* widget, QPoint at, QString& why) {
    if (!Shown(widget)) {
        why = Describe(widget) + QStringLiteral(" is not shown");
        return false;
    }
    if (!widget->isEnabled()) {
        why = Describe(widget) + QStringLiteral(" is disabled");
        return false;
    }
    if (!widget->rect().contains(at)) {
        why = QStringLiteral("the point lies outside ") + Describe(widget);
        return false;
    }
    QWidget* window = widget->window();
    QWidget* hit = window->childAt(widget->mapTo(window, at));
    if (widget != window && hit != widget && !widget->isAncestorOf(hit)) {
        // A widget that lets the mouse through passes the click on.
        QWidget* up = hit;
        while (up && up != window && up->testAttribute(Qt::WA_TransparentForMouseEvents))
            up = up->parentWidget();
        if (up != widget) {
            why = Describe(widget) + QStringLiteral(" lies under ") + Describe(hit);
            return false;
        }
    }
    return true;
}

QPoint Middle(const QWidget* widget, QPoint at) {
    return at == QPoint(-1, -1) ? widget->rect().center() : at;
}

// The widget under the point that gets the mouse: the deepest one that does
// not let it through.
QWidget* Receiver(QWidget* widget, QPoint at, QPoint& local) {
    QWidget* window = widget->window();
    const QPoint inWindow = widget->mapTo(window, at);
    QWidget* hit = window->childAt(inWindow);
    while (hit && hit != widget && hit->testAttribute(Qt::WA_TransparentForMouseEvents))
        hit = hit->parentWidget();
    if (!hit || (hit != widget && !widget->isAncestorOf(hit)))
        hit = widget;
    local = hit->mapFrom(window, inWindow);
    return hit;
}

// Windows in the order they are drawn on a screen without a window manager:
// ordinary windows, then tool windows and those that stay on top.
QList<QWidget*> WindowsBottomUp() {
    QList<QWidget*> low, high;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->windowType() == Qt::ToolTip)
            continue;
        const bool onTop = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ||
                           window->windowType() == Qt::Tool || window->windowType() == Qt::Popup;
        (onTop ? high : low).push_back(window);
    }
    return low + high;
}

} // namespace

int RunProgram(const std::function<void()>& script, const QStringList& parameters) {
    // Owns the run's timers, which go with it.
    QObject run;
    auto* starter = new QTimer(&run);
    starter->setInterval(10);
    bool started = false;
    QObject::connect(starter, &QTimer::timeout, &run, [&] {
        // The script runs in the program's own event loop, never inside a
        // loop of the start-up (it would hold that step up).
        if (started || QThread::currentThread()->loopLevel() < 1)
            return;
        started = true;
        starter->stop();
        script();
        // The user ends the program; a script that returns and leaves it
        // running stopped early.
        QTimer::singleShot(3000, &run, [] { EndProgramByForce(); });
    });
    starter->start();
    const int result = RunMainBlock(parameters);
    EXPECT_TRUE(started) << "the program ended before its event loop ran";
    EXPECT_NE(result, kEndedByForce) << "the journey had to end the program";
    return result;
}

namespace User {

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    // Events are handled and windows that went are freed between the looks.
    return QTest::qWaitFor(condition, timeoutMs);
}

QWidget* Find(const QString& name, QWidget* within, int timeoutMs) {
    QWidget* found = nullptr;
    const auto look = [&] {
        const QList<QWidget*> roots = within ? QList<QWidget*>{within} : QApplication::topLevelWidgets();
        for (QWidget* root : roots) {
            if (!Shown(root))
                continue;
            if (root->objectName() == name) {
                found = root;
                return true;
            }
            for (QWidget* widget : root->findChildren<QWidget*>(name))
                if (Shown(widget)) {
                    found = widget;
                    return true;
                }
        }
        return false;
    };
    WaitFor(look, timeoutMs);
    return found;
}

QWidget* Window(const char* className, int timeoutMs) {
    QWidget* found = nullptr;
    WaitFor(
        [&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->inherits(className) && window->isVisible()) {
                    found = window;
                    return true;
                }
            return false;
        },
        timeoutMs);
    return found;
}

namespace {

// The window the user presses a button in becomes the active one, as the
// window manager makes it (synthetic events pass no window manager).
void ActivateWindowOf(QWidget* widget) {
    QWidget* window = widget->window();
    if (window->isActiveWindow() || window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus) ||
        window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
        return;
    window->activateWindow();
    WaitFor([window] { return window->isActiveWindow(); }, 1000);
}

// Presses the left button once or twice where the user points at the widget
// (the second press comes to a widget as a double click) and releases it.
bool PressAt(QWidget* widget, QPoint at, int presses, const char* verb) {
    if (!widget) {
        ADD_FAILURE() << "nothing to " << verb;
        return false;
    }
    at = Middle(widget, at);
    QString why;
    if (!Reachable(widget, at, why)) {
        ADD_FAILURE() << "the user cannot " << verb << ": " << why.toStdString();
        return false;
    }
    ActivateWindowOf(widget);
    QPoint local;
    QWidget* receiver = Receiver(widget, at, local);
    const QPointer<QWidget> guard(receiver);
    for (int press = 0; press < presses && guard; ++press) {
        if (press == 0) {
            QTest::mousePress(receiver, Qt::LeftButton, Qt::NoModifier, local);
        } else {
            QMouseEvent twice(QEvent::MouseButtonDblClick, local, receiver->mapToGlobal(local), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(receiver, &twice);
        }
        if (guard)
            QTest::mouseRelease(receiver, Qt::LeftButton, Qt::NoModifier, local);
    }
    // The program goes back to its event loop after a click, where what the
    // click released (a film that was left, say) goes.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

} // namespace

bool Click(QWidget* widget, QPoint at) {
    return PressAt(widget, at, 1, "click");
}

bool DoubleClick(QWidget* widget, QPoint at) {
    return PressAt(widget, at, 2, "double-click");
}

bool Hold(QWidget* widget, Qt::MouseButton button, QPoint at) {
    if (!widget) {
        ADD_FAILURE() << "nothing to press";
        return false;
    }
    at = Middle(widget, at);
    QString why;
    if (!Reachable(widget, at, why)) {
        ADD_FAILURE() << "the user cannot press: " << why.toStdString();
        return false;
    }
    ActivateWindowOf(widget);
    QPoint local;
    QWidget* receiver = Receiver(widget, at, local);
    QTest::mousePress(receiver, button, Qt::NoModifier, local);
    QCoreApplication::processEvents();
    return true;
}

void Release(QWidget* widget, Qt::MouseButton button, QPoint at) {
    if (!widget) {
        ADD_FAILURE() << "nothing to release the mouse on";
        return;
    }
    at = Middle(widget, at);
    QPoint local;
    QWidget* receiver = QWidget::mouseGrabber();
    if (receiver)
        local = receiver->mapFromGlobal(widget->mapToGlobal(at));
    else
        receiver = Receiver(widget, at, local);
    QTest::mouseRelease(receiver, button, Qt::NoModifier, local);
    QCoreApplication::processEvents();
}

namespace {

void SendMouse(QWidget* fallback, QEvent::Type type, QPoint screenPoint, Qt::MouseButtons held) {
    QWidget* target = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : fallback;
    if (!target)
        return;
    const QPoint local = target->mapFromGlobal(screenPoint);
    QMouseEvent event(type, local, screenPoint, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
    QCoreApplication::processEvents();
}

} // namespace

bool Drag(QWidget* widget, QPoint from, QPoint to) {
    if (!widget) {
        ADD_FAILURE() << "nothing to drag on";
        return false;
    }
    QString why;
    if (!Reachable(widget, from, why)) {
        ADD_FAILURE() << "the user cannot drag: " << why.toStdString();
        return false;
    }
    QPoint local;
    QWidget* receiver = Receiver(widget, from, local);
    const QPointer<QWidget> pressed(receiver);
    const QPoint start = receiver->mapToGlobal(local), end = widget->mapToGlobal(to);
    SendMouse(receiver, QEvent::MouseButtonPress, start, Qt::LeftButton);
    constexpr int kSteps = 6;
    for (int step = 1; step <= kSteps; ++step)
        SendMouse(pressed, QEvent::MouseMove, start + (end - start) * step / kSteps, Qt::LeftButton);
    SendMouse(pressed, QEvent::MouseButtonRelease, end, Qt::NoButton);
    return true;
}

void ReleaseAt(QWidget* holder, QPoint screenPoint) {
    // Where the program cannot hold the mouse (the offscreen platform), the
    // pointer rests on what the window following it carries, as it would
    // on a display: the widget in the window's middle.
    QPointer<QWidget> target = holder;
    if (holder && !QWidget::mouseGrabber())
        if (QWidget* carried = holder->childAt(holder->rect().center()))
            target = carried;
    SendMouse(target, QEvent::MouseMove, screenPoint, Qt::LeftButton);
    SendMouse(target, QEvent::MouseButtonRelease, screenPoint, Qt::NoButton);
}

void Key(int key, Qt::KeyboardModifiers modifiers, QWidget* fallback) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : fallback;
    if (!target) {
        ADD_FAILURE() << "no widget has the keyboard";
        return;
    }
    QTest::keyClick(target, Qt::Key(key), modifiers);
    QCoreApplication::processEvents();
}

void Type(const QString& text, QWidget* fallback) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : fallback;
    if (!target) {
        ADD_FAILURE() << "no widget has the keyboard";
        return;
    }
    QTest::keyClicks(target, text);
    QCoreApplication::processEvents();
}

QString Shot(const QString& name) {
    QCoreApplication::processEvents();
    // On a real display the windows finish moving and painting first.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        WaitForSettledScreen();
    const QString path = ScreenshotPath(QStringLiteral("journey-%1.png").arg(name));
    QFile::remove(path);
    QScreen* screen = QGuiApplication::primaryScreen();
    QImage image;
    if (QGuiApplication::platformName() == QLatin1String("xcb") && screen)
        image = screen->grabWindow(0).toImage();
    if (image.isNull()) {
        // Without a screen to read back, the windows are drawn where they stand.
        const QRect area = screen ? screen->geometry() : QRect(0, 0, 1280, 1024);
        image = QImage(area.size(), QImage::Format_RGB32);
        image.fill(QColor(40, 44, 52));
        QPainter painter(&image);
        for (QWidget* window : WindowsBottomUp())
            painter.drawPixmap(window->geometry().topLeft() - area.topLeft(), window->grab());
    }
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    return path;
}

QString Picture(const QString& name) {
    const QString path = Shot(name);
#ifdef BRINDLE_DOCS_PICTURES_DIR
    if (qEnvironmentVariableIntValue("BRINDLE_DOCS_PICTURES") == 1 &&
        QGuiApplication::platformName() == QLatin1String("offscreen")) {
        const QString copy = QStringLiteral(BRINDLE_DOCS_PICTURES_DIR "/") + name + QStringLiteral(".png");
        QFile shot(path), kept(copy);
        const QByteArray bytes = shot.open(QIODevice::ReadOnly) ? shot.readAll() : QByteArray();
        const bool same = kept.open(QIODevice::ReadOnly) && kept.readAll() == bytes;
        kept.close();
        if (!bytes.isEmpty() && !same) {
            QDir().mkpath(QStringLiteral(BRINDLE_DOCS_PICTURES_DIR));
            QFile::remove(copy);
            EXPECT_TRUE(QFile::copy(path, copy)) << copy.toStdString();
        }
    }
#endif
    return path;
}

} // namespace User
