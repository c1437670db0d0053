/*
 * Turns a widget into a tool window tied to its owner's window, and works out where such a window
 * may stand. FloatAbove settles the flags first and names the transient parent afterwards.
 * ScreenWorkArea yields a rectangle that FitIntoArea can take as its area; neither of these two
 * changes a window.
 */
#include "OwnedWindows.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

void FloatAbove(QWidget* window, const QWidget* owner) {
    if (!window)
        return;
    const Qt::WindowFlags flags =
        (window->windowFlags() & ~(Qt::WindowType_Mask | Qt::WindowStaysOnTopHint)) | Qt::Tool;
    // Changing the flags takes the window off the screen: it comes back at
    // the place it had, once it names its transient parent.
    const bool reshow = window->windowFlags() != flags && window->isVisible();
    // Read before the flags change; pos() and move() both count the window frame, so this value
    // fits the move below.
    const QPoint place = window->pos();
    if (window->windowFlags() != flags)
        window->setWindowFlags(flags);
    const QWidget* ownerWindow = owner ? owner->window() : nullptr;
    if (ownerWindow && ownerWindow != window && window->parentWidget() != ownerWindow) {
        // Both windows need their window-system windows to name one the
        // other's transient parent.
        (void)window->winId();
        (void)ownerWindow->winId();
        if (QWindow* handle = window->windowHandle())
            handle->setTransientParent(ownerWindow->windowHandle());
    }
    if (reshow) {
        window->move(place);
        window->show();
    }
}

QRect ScreenWorkArea(const QWidget* widget) {
    const QScreen* screen = nullptr;
    if (widget)
        screen = QGuiApplication::screenAt(widget->mapToGlobal(widget->rect().center()));
    if (!screen && widget)
        screen = widget->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect available = screen->availableGeometry();
    return available.isEmpty() ? screen->geometry() : available;
}

QRect FitIntoArea(QRect bounds, const QRect& area) {
    if (area.isEmpty())
        return bounds;
    bounds.setWidth(std::min(bounds.width(), area.width()));
    bounds.setHeight(std::min(bounds.height(), area.height()));
    // The sides already fit, so pulling the right edge in cannot push the left one out. In an area
    // of x 0 to 99, a rectangle 50 wide at x 80 ends at 129 and moves to x 50.
    if (bounds.right() > area.right())
        bounds.moveRight(area.right());
    if (bounds.bottom() > area.bottom())
        bounds.moveBottom(area.bottom());
    if (bounds.left() < area.left())
        bounds.moveLeft(area.left());
    if (bounds.top() < area.top())
        bounds.moveTop(area.top());
    return bounds;
}
