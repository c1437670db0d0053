/*
 * Drags a window or control by comparing each mouse position with the point stored at the press,
 * then repaints all visible windows at once. The mouse-down handler must therefore be wired along
 * with the mouse-move handler, or the distance is measured from an old point. Click handlers are
 * attached by component name.
 */
#include "lib_FormsTools.h"

#include "VelButton.h"

#include <QApplication>
#include <QWidget>

void THorisontalAndVerticalMovement::GripMouseDown(QObject*, TMouseButton button, TShiftState, int x, int y) {
    if (button != TMouseButton::mbLeft)
        return;
    m_startX = x;
    m_startY = y;
}

void THorisontalAndVerticalMovement::GripMouseMove(QObject* sender, TShiftState shift, int x, int y) {
    if (!shift.Left())
        return;
    if (x == m_startX && y == m_startY)
        return;
    // The stored point is not advanced. If the grip moves along with what it drags, a press at
    // (10, 5) and a move to (13, 9) shift it by (3, 4); the pointer is then at (10, 5) in the grip
    // again, which the test above ignores.
    const int dx = x - m_startX, dy = y - m_startY;
    // A target that has been destroyed reads as null here, so dragging falls back to the sender's
    // window.
    if (m_target) {
        m_target->move(m_target->x() + dx, m_target->y() + dy);
        if (QWidget* parent = m_target->parentWidget())
            parent->repaint();
        else
            m_target->repaint();
    } else if (auto* pressed = qobject_cast<QWidget*>(sender)) {
        QWidget* window = pressed->window();
        window->move(window->x() + dx, window->y() + dy);
    }
    UpdateVisibleForms();
}

TMouseEvent THorisontalAndVerticalMovement::MouseDownHandler() {
    // The guarded pointer turns the event into a no-op once this object is gone.
    QPointer<THorisontalAndVerticalMovement> self(this);
    return [self](QObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        if (self)
            self->GripMouseDown(sender, button, shift, x, y);
    };
}

TMouseMoveEvent THorisontalAndVerticalMovement::MouseMoveHandler() {
    QPointer<THorisontalAndVerticalMovement> self(this);
    return [self](QObject* sender, TShiftState shift, int x, int y) {
        if (self)
            self->GripMouseMove(sender, shift, x, y);
    };
}

void UpdateVisibleForms() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->repaint();
}

bool AttachCommand(QWidget* form, const QString& componentName, TNotifyEvent handler) {
    if (!form || componentName.isEmpty())
        return false;
    // findChild also searches nested children. The cast then rejects a component of another type,
    // and a successful call replaces the button's earlier click handler.
    auto* button = qobject_cast<TVelButton*>(form->findChild<QObject*>(componentName));
    if (!button)
        return false;
    button->OnClick = std::move(handler);
    return true;
}
