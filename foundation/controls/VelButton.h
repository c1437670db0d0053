#pragma once
// TVelButton: the base of the program's picture buttons. It knows whether the
// mouse is over it and raises OnMouseEnter and OnMouseLeave.

#include "VelControl.h"

class QEnterEvent;

class TVelButton : public TVelControl {
    Q_OBJECT
public:
    explicit TVelButton(QWidget* parent = nullptr);

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    // The mouse is over the button (between its entering and leaving).
    bool MouseInside() const { return m_mouseInside; }

    // The mouse entered or left: the same as the system's notices, also used
    // by controls that hand their mouse over (a label to its switch).
    void NotifyMouseEnter();
    void NotifyMouseLeave();

protected:
    // The button's own reaction; overrides call the base to raise the events.
    virtual void MouseEnter();
    virtual void MouseLeave();

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_mouseInside = false;
};
