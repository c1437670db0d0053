#include "VelButton.h"

#include <QEnterEvent>

TVelButton::TVelButton(QWidget* parent) : TVelControl(parent) {}

void TVelButton::NotifyMouseEnter() {
    if (m_mouseInside)
        return;
    m_mouseInside = true;
    MouseEnter();
}

void TVelButton::NotifyMouseLeave() {
    if (!m_mouseInside)
        return;
    m_mouseInside = false;
    MouseLeave();
}

void TVelButton::MouseEnter() {
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TVelButton::MouseLeave() {
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TVelButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // A press on the button means the mouse is over it, whether or not the
    // window system has said so yet.
    if (rect().contains(x, y))
        NotifyMouseEnter();
    TVelControl::MouseDown(button, shift, x, y);
}

void TVelButton::MouseMove(TShiftState shift, int x, int y) {
    // While a button is held the mouse stays with this control; follow it
    // out of the button and back in.
    if (rect().contains(x, y))
        NotifyMouseEnter();
    else
        NotifyMouseLeave();
    TVelControl::MouseMove(shift, x, y);
}

void TVelButton::enterEvent(QEnterEvent* event) {
    NotifyMouseEnter();
    TVelControl::enterEvent(event);
}

void TVelButton::leaveEvent(QEvent* event) {
    NotifyMouseLeave();
    TVelControl::leaveEvent(event);
}
