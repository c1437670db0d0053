/*
 * Filters a card window's own mouse events and passes an activating click on to a control. Press
 * picks the control, and Forward sends it that press and the moves and releases that follow.
 * m_target is set only while such a click runs.
 */
#include "ActivatingClicks.h"

#include "CardWindow.h"

#include "model/WindowsList.h"

#include "foundation/controls/VelButton.h"

#include <QCoreApplication>
#include <QMouseEvent>

TActivatingClicks::TActivatingClicks(TCardWindow* window) : m_window(window) {
    window->installEventFilter(this);
}

bool TActivatingClicks::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window || !m_window->isEnabled())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: return Press(static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
        if (!m_target)
            return false;
        Forward(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease: {
        if (!m_target)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        Forward(mouse);
        // buttons() tells what is still down after this release: with left and right held, letting
        // go of left keeps the target.
        if (mouse->buttons() == Qt::NoButton)
            m_target = nullptr;
        return true;
    }
    default: return false;
    }
}

bool TActivatingClicks::Press(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton)
        return false;
    event->accept();
    // Comes before the lookup: becoming current enables the window's controls, and a target still
    // disabled gets nothing.
    if (TWindowsList* list = WindowsList())
        list->Activate(m_window);
    QWidget* target = m_window->childAt(event->position().toPoint());
    if (!target || !target->isEnabled())
        return true;
    if (auto* velButton = qobject_cast<TVelButton*>(target))
        velButton->NotifyMouseEnter();
    m_target = target;
    Forward(event);
    return true;
}

void TActivatingClicks::Forward(QMouseEvent* event) {
    QWidget* target = m_target;
    const QPointF local = target->mapFrom(m_window, event->position());
    // Only the local position differs: for a control at (30, 40), a press at (35, 50) arrives as
    // (5, 10).
    QMouseEvent copy(event->type(), local, event->scenePosition(), event->globalPosition(), event->button(),
                     event->buttons(), event->modifiers());
    QCoreApplication::sendEvent(target, &copy);
}
