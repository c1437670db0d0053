#pragma once
// What a real display shows, for the tests that look at the screen as a user
// does. The X server and the program's own paint events take their time, more
// so on a busy machine, so a test grabs until the screen shows what it waits
// for, and then checks the grab it got.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <functional>

// The whole screen, in 32-bit RGB.
inline QImage GrabScreen() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// Grabs the screen, handling events between grabs, until `shows` holds of the
// grab or `timeoutMs` passed; returns the last grab, which the test checks.
inline QImage GrabScreenWhen(const std::function<bool(const QImage&)>& shows, int timeoutMs = 15000) {
    QImage shot = GrabScreen();
    if (shows(shot))
        return shot;
    // The test checks the last grab, whether or not it came in time.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            shot = GrabScreen();
            return shows(shot);
        },
        timeoutMs));
    return shot;
}

// The colour at a point of a grab, or none (0) outside it.
inline QRgb ScreenPixel(const QImage& shot, QPoint at) {
    return shot.rect().contains(at) ? shot.pixel(at) : 0;
}

// Waits until every visible window of the program is exposed and two grabs of
// the screen, with events handled between them, are the same: the windows
// finished moving and painting.
inline bool WaitForSettledScreen(int timeoutMs = 15000) {
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && !QTest::qWaitForWindowExposed(window, timeoutMs))
            return false;
    }
    QImage last = GrabScreen();
    return QTest::qWaitFor(
        [&] {
            QCoreApplication::processEvents();
            const QImage now = GrabScreen();
            const bool same = now == last;
            last = now;
            return same;
        },
        timeoutMs);
}
