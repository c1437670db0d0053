#pragma once
// Small helpers for the skinned-control tests: pictures drawn from text rows,
// a host window, and pixel reads of what a widget shows.

#include "foundation/controls/SkinPicture.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QRegion>
#include <QWidget>

#include <initializer_list>
#include <string>

namespace testing_controls {

// Colours of the fixture pictures.
inline QRgb ColorOf(char c) {
    switch (c) {
    case 'R': return qRgb(255, 0, 0); // the key colour, cut away
    case '#': return qRgb(50, 69, 96);
    case 'a': return qRgb(10, 200, 10);
    case 'b': return qRgb(10, 10, 200);
    case 'c': return qRgb(200, 200, 10);
    default: return qRgb(255, 255, 255);
    }
}

// A picture from rows of characters: "R" is the key colour, "." white, "#",
// "a", "b", "c" other colours.
inline TPicture Pic(std::initializer_list<const char*> rows) {
    const int h = int(rows.size());
    const int w = h ? int(std::string(*rows.begin()).size()) : 0;
    QImage image(w, h, QImage::Format_RGB32);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, ColorOf(row[x]));
        ++y;
    }
    return TPicture(image);
}

// A plain picture of one colour.
inline TPicture Solid(int w, int h, char colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(ColorOf(colour));
    return TPicture(image);
}

// What a widget shows (its children included), as an image.
inline QImage Shot(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

inline QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

// The rows of a region inside a rectangle as text: "X" inside, "." outside.
inline std::string RegionRows(const QRegion& region, int w, int h) {
    std::string rows;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            rows += region.contains(QPoint(x, y)) ? 'X' : '.';
        rows += '\n';
    }
    return rows;
}

// Lets queued events and timers run.
inline void Process() { QApplication::processEvents(); }

} // namespace testing_controls

#include <QEnterEvent>
#include <QMouseEvent>
#include <QtTest/QTest>

namespace testing_controls {

// Mouse events as the control under the mouse (or holding it) receives them.
inline void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}
inline void Press(QWidget* w, QPoint pos = {2, 2}, Qt::MouseButton b = Qt::LeftButton) {
    SendMouse(w, QEvent::MouseButtonPress, pos, b, b);
}
inline void Move(QWidget* w, QPoint pos, Qt::MouseButtons held = Qt::NoButton) {
    SendMouse(w, QEvent::MouseMove, pos, Qt::NoButton, held);
}
inline void Release(QWidget* w, QPoint pos = {2, 2}, Qt::MouseButton b = Qt::LeftButton) {
    SendMouse(w, QEvent::MouseButtonRelease, pos, b, Qt::NoButton);
}
inline void DoubleClick(QWidget* w, QPoint pos = {2, 2}) {
    SendMouse(w, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton);
}
inline void Click(QWidget* w, QPoint pos = {2, 2}) {
    Press(w, pos);
    Release(w, pos);
}
inline void Enter(QWidget* w) {
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(w, &event);
}
// Shows a window away from the mouse and waits until it is on screen, so
// that painting happens when asked for and no control is hovered by chance.
inline void ShowExposed(QWidget& window) {
    QCursor::setPos(0, 0);
    window.move(50, 50);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
}

inline void Leave(QWidget* w) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(w, &event);
}

} // namespace testing_controls
