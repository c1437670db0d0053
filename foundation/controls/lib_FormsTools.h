#pragma once
// Window plumbing the skinned windows share: dragging a borderless window (or
// one control) by any of its parts, repainting all windows at once after a
// move by hand, and wiring a button's click by the button's name.

#include "ControlTypes.h"

#include <QObject>
#include <QPointer>

class QWidget;

// Moves a window, or one control, by the parts whose mouse-down and
// mouse-move events are pointed at GripMouseDown and GripMouseMove. Owned by
// the form that creates it.
class THorisontalAndVerticalMovement : public QObject {
    Q_OBJECT
public:
    explicit THorisontalAndVerticalMovement(QObject* owner = nullptr) : QObject(owner) {}

    // The control to move; none moves the pressed control's window.
    QWidget* Target() const { return m_target; }
    void SetTarget(QWidget* target) { m_target = target; }

    // The left button records where it went down; other buttons do nothing.
    void GripMouseDown(QObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    // With the left button held, moves the target (or the window) by the
    // distance from the recorded point.
    void GripMouseMove(QObject* sender, TShiftState shift, int x, int y);

    // The two handlers as events, to assign to a control.
    TMouseEvent MouseDownHandler();
    TMouseMoveEvent MouseMoveHandler();

private:
    int m_startX = 0;
    int m_startY = 0;
    QPointer<QWidget> m_target;
};

// Repaints at once every visible top-level window.
void UpdateVisibleForms();

// Makes `handler` the click event of the form's button of that name. A name
// no component has, or a component that is not a picture button, changes
// nothing. Returns whether a button took the handler.
bool AttachCommand(QWidget* form, const QString& componentName, TNotifyEvent handler);
