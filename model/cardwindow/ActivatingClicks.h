#pragma once
// The first click on a card window that is not the current one. That
// window's controls are disabled, so the click comes to the window itself:
// any of the three buttons makes the window current and goes on to the
// control under the mouse, which then has the mouse, in its own coordinates,
// until every button is up. A double click counts as a click. Other events,
// and any event while the window itself is disabled, take their usual way.
//
// GUI thread only.

#include <QObject>
#include <QPointer>

class QMouseEvent;
class QWidget;
class TCardWindow;

class TActivatingClicks : public QObject {
public:
    // Watches the window's own mouse events.
    explicit TActivatingClicks(TCardWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Press(QMouseEvent* event);
    // Hands a mouse event to the control the click went on to, in its coordinates.
    void Forward(QMouseEvent* event);

    TCardWindow* m_window;
    QPointer<QWidget> m_target; // the control an activating click went on to
};
