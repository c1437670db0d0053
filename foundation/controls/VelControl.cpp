/*
 * Turns Qt mouse events into calls of the virtual MouseDown, MouseMove, MouseUp, DblClick and
 * Click, whose base versions raise the assigned callbacks. A click is put together from two
 * events: a left press sets m_clickPending and LeftButtonUp uses it up. Where members are needed
 * after a callback that may destroy the control, a QPointer is checked first.
 */
#include "VelControl.h"

#include <QMouseEvent>
#include <QPointer>

#include <cmath>

QFont SkinFont(int height, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    // A height of -11 gives 11 pixels, and 20 is scaled by 0.85 to 17; 0 leaves the font's default
    // size.
    if (height < 0)
        font.setPixelSize(-height);
    else if (height > 0)
        font.setPixelSize(std::max(1, int(std::lround(height * 0.85))));
    font.setBold(bold);
    return font;
}

TVelControl::TVelControl(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFont(SkinFont(-11));
}

void TVelControl::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, std::max(0, width), std::max(0, height));
}

void TVelControl::SetFontColor(TColor colour) {
    m_fontColor = colour;
    update();
}

void TVelControl::SetAutoSize(bool value) { m_autoSize = value; }

void TVelControl::Click() {
    if (OnClick)
        OnClick(this);
}

void TVelControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TVelControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TVelControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TVelControl::DblClick() {
    if (OnDblClick)
        OnDblClick(this);
}

void TVelControl::LeftButtonUp(TShiftState shift, int x, int y) {
    QPointer<TVelControl> self(this);
    if (m_clickPending) {
        // Cleared before Click, so a handler that runs its own event loop finds no click still
        // pending. A release outside drops the click, yet MouseUp still follows.
        m_clickPending = false;
        if (rect().contains(x, y))
            Click();
    }
    if (self)
        MouseUp(TMouseButton::mbLeft, shift, x, y);
}

TShiftState TVelControl::ShiftOf(const QMouseEvent* event) {
    TShiftState shift;
    shift.keys = event->modifiers();
    // On a release Qt leaves the released button out of this set; on a press the pressed one is in
    // it.
    shift.buttons = event->buttons();
    return shift;
}

void TVelControl::mousePressEvent(QMouseEvent* event) {
    TMouseButton button;
    if (!ToMouseButton(event->button(), button))
        return QWidget::mousePressEvent(event);
    // Set before MouseDown, so an override already sees ClickPending() as true.
    if (button == TMouseButton::mbLeft)
        m_clickPending = true;
    const QPoint p = event->position().toPoint();
    MouseDown(button, ShiftOf(event), p.x(), p.y());
    event->accept();
}

void TVelControl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    MouseMove(ShiftOf(event), p.x(), p.y());
    event->accept();
}

void TVelControl::mouseReleaseEvent(QMouseEvent* event) {
    TMouseButton button;
    if (!ToMouseButton(event->button(), button))
        return QWidget::mouseReleaseEvent(event);
    const QPoint p = event->position().toPoint();
    if (button == TMouseButton::mbLeft)
        LeftButtonUp(ShiftOf(event), p.x(), p.y());
    else
        MouseUp(button, ShiftOf(event), p.x(), p.y());
    event->accept();
}

void TVelControl::mouseDoubleClickEvent(QMouseEvent* event) {
    TMouseButton button;
    if (!ToMouseButton(event->button(), button))
        return QWidget::mouseDoubleClickEvent(event);
    QPointer<TVelControl> self(this);
    if (button == TMouseButton::mbLeft)
        DblClick();
    if (!self)
        return;
    // Qt sends the double click in place of a second press, so MouseDown is raised from here too,
    // marked by the flag. With both releases inside, OnClick comes once by default and twice when
    // m_clickAfterDouble is set.
    TShiftState shift = ShiftOf(event);
    shift.doubleClick = true;
    const QPoint p = event->position().toPoint();
    MouseDown(button, shift, p.x(), p.y());
    if (self && button == TMouseButton::mbLeft && m_clickAfterDouble)
        m_clickPending = true;
    event->accept();
}
