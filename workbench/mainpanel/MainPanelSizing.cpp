/*
 * Keeps the workbench's remembered rectangle and its window in step, when the rectangle is
 * applied, maximized or restored and while the user drags a zone. A press or move on an attached
 * control first passes the event filter, which notes its screen position, and then reaches a start
 * or drag handler. A start handler takes over the window's position and stores the grabbed point;
 * a drag handler adds the distance from that point to m_rememberedRect, and ApplyMainPanelRect
 * places the window from it. DragPoint measures from m_rememberedRect too, so the rectangle has to
 * be current before a point is taken.
 */
#include "MainPanelSizing.h"

#include "MainPanelBuilders.h"
#include "MainPanelPlacement.h"
#include "MainWorkbench.h"
#include "SnailPanel.h"

#include "foundation/controls/VelControl.h"
#include "foundation/controls/lib_FormsTools.h"

#include <QMouseEvent>

using MainPanelBuilders::kDesignWidth;

// ---------------------------------------------------------------------------
// The workbench's rectangle

void TBrindleMainPanel::LoadMainPanelRect() { m_rememberedRect = FitMainPanelRect(ReadMainPanelRect(), DesktopWorkArea()); }

// Docking changes only when the wanted width and the window's present width lie on different sides
// of kNavigatorDockWidth, so a plain move skips both branches.
void TBrindleMainPanel::ApplyMainPanelRect() {
    const TRect wanted = m_rememberedRect;
    // The width is exactly the design width while the control panel's anchors
    // change, so that they always refer to the design layout.
    if (wanted.Width() >= kNavigatorDockWidth && width() < kNavigatorDockWidth) {
        SetBounds(x(), y(), kDesignWidth, height());
        m_controls->DockNavigator(true);
    } else if (wanted.Width() < kNavigatorDockWidth && width() >= kNavigatorDockWidth) {
        SetBounds(x(), y(), kDesignWidth, height());
        m_controls->DockNavigator(false);
    }
    // The form's own minimum size may enlarge it.
    SetBounds(wanted.Left, wanted.Top, wanted.Width(), wanted.Height());
    // This only clears the header's maximized state. A rectangle equal to the work area leaves it
    // as it was, so Maximize and CancelMaximize set it themselves afterwards.
    if (wanted != DesktopWorkArea())
        m_header->ShowMaximized(false);
}

void TBrindleMainPanel::Maximize() {
    // Taken before m_rememberedRect is overwritten, because CancelMaximize goes back to it.
    m_rectBeforeMaximizing = TRect::fromQRect(geometry());
    m_rememberedRect = DesktopWorkArea();
    ApplyMainPanelRect();
    m_header->ShowMaximized(true);
}

void TBrindleMainPanel::CancelMaximize() {
    // Empty when no Maximize came before or the last one was cancelled already; the stored
    // rectangle, fitted into the work area, then serves instead.
    if (m_rectBeforeMaximizing.IsEmpty())
        LoadMainPanelRect();
    else
        m_rememberedRect = m_rectBeforeMaximizing;
    m_rectBeforeMaximizing = TRect();
    ApplyMainPanelRect();
    m_header->ShowMaximized(false);
}

// ---------------------------------------------------------------------------
// Dragging

TMainPanelSizing::TMainPanelSizing(TBrindleMainPanel* panel) : m_panel(panel) {}

void TMainPanelSizing::Watch(TVelControl* control) {
    // Installing the filter anew makes it the latest one on the control, and Qt runs the latest
    // filter first.
    control->removeEventFilter(this);
    control->installEventFilter(this);
}

// The handlers replace those the control had and capture this object, which therefore has to
// outlive the control's mouse events.
void TMainPanelSizing::AttachMove(TVelControl* control) {
    Watch(control);
    control->OnMouseDown = [this](QObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        MoveStart(sender, button, shift, x, y);
    };
    control->OnMouseMove = [this](QObject* sender, TShiftState shift, int x, int y) { MoveDrag(sender, shift, x, y); };
}

void TMainPanelSizing::AttachRightEdge(TVelControl* control) {
    Watch(control);
    control->OnMouseDown = [this](QObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        RightEdgeStart(sender, button, shift, x, y);
    };
    control->OnMouseMove = [this](QObject* sender, TShiftState shift, int x, int y) {
        RightEdgeDrag(sender, shift, x, y);
    };
}

void TMainPanelSizing::AttachControlPanel(TVelControl* control) {
    Watch(control);
    control->OnMouseDown = [this](QObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        ControlPanelMouseDown(sender, button, shift, x, y);
    };
    control->OnMouseMove = [this](QObject* sender, TShiftState shift, int x, int y) {
        ControlPanelMouseMove(sender, shift, x, y);
    };
}

// Qt calls this before the control handles the event itself, so the noted values are current when
// a handler asks DragPoint. The second press of a double click arrives as MouseButtonDblClick and
// is noted as well. Returning false lets the event go on to the control.
bool TMainPanelSizing::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        m_lastControl = watched;
        m_lastLocal = mouse->position().toPoint();
        m_lastGlobal = mouse->globalPosition().toPoint();
    }
    return false;
}

QPoint TMainPanelSizing::DragPoint(QObject* sender, int x, int y) const {
    auto* control = qobject_cast<QWidget*>(sender);
    // The screen position counts only for the control and point it was noted with; otherwise x and
    // y are used as given.
    if (!control || sender != m_lastControl || m_lastLocal != QPoint(x, y))
        return QPoint(x, y);
    // Where the control stands on the screen as the window was last placed
    // (the window stands where its remembered rectangle begins).
    const QPoint origin = m_panel->m_rememberedRect.TopLeft().toQPoint() + control->mapTo(m_panel, QPoint(0, 0));
    // With the remembered corner at (100, 50), the control at (10, 20) in the window and the mouse
    // at (130, 90) on screen, the origin is (110, 70) and the result (20, 20).
    return m_lastGlobal - origin;
}

void TMainPanelSizing::TakeWindowPosition() {
    // The system may have moved the window meanwhile (a window manager's
    // keyboard move): the drag starts where the window stands.
    TRect& rect = m_panel->m_rememberedRect;
    const QPoint at = m_panel->pos();
    rect = rect.Offset(at.x() - rect.Left, at.y() - rect.Top);
}

void TMainPanelSizing::StepDone() {
    UpdateVisibleForms();
    if (TSnailPanel* snail = SnailPanel(); snail && !m_panel->NavigatorDocked())
        snail->KeepOnTop();
}

void TMainPanelSizing::MoveStart(QObject* sender, TMouseButton button, TShiftState, int x, int y) {
    if (button != TMouseButton::mbLeft && button != TMouseButton::mbRight)
        return;
    TakeWindowPosition();
    const QPoint at = DragPoint(sender, x, y);
    m_startX = at.x();
    m_startY = at.y();
}

void TMainPanelSizing::MoveDrag(QObject* sender, TShiftState shift, int x, int y) {
    if (!shift.Left() && !shift.Right())
        return;
    const QPoint at = DragPoint(sender, x, y);
    if (at == QPoint(m_startX, m_startY))
        return;
    // The start point stays the same during the drag because the control travels with the window.
    // Grabbed at x 20 and now at 25, the rectangle moves 5 to the right; another event at that
    // screen position gives 20 again and ends at the check above.
    m_panel->m_rememberedRect = m_panel->m_rememberedRect.Offset(at.x() - m_startX, at.y() - m_startY);
    m_panel->ApplyMainPanelRect();
    StepDone();
}

void TMainPanelSizing::RightEdgeStart(QObject* sender, TMouseButton button, TShiftState, int x, int y) {
    if (button != TMouseButton::mbLeft)
        return;
    TakeWindowPosition();
    m_startX = DragPoint(sender, x, y).x();
}

void TMainPanelSizing::RightEdgeDrag(QObject* sender, TShiftState shift, int x, int y) {
    if (!shift.Left())
        return;
    TRect& rect = m_panel->m_rememberedRect;
    // The start is not renewed, so this relies on the control shifting with the right edge; one
    // that stayed put would add the whole distance at each event. With Left 100 and Right 950, a
    // drag of -100 asks for width 750, the form stays at its minimum of 800, and Right becomes 900
    // below.
    rect.Right += DragPoint(sender, x, y).x() - m_startX;
    m_panel->ApplyMainPanelRect();
    // The form's minimum size shows in the remembered rectangle.
    rect.Right = rect.Left + m_panel->width();
    StepDone();
}

void TMainPanelSizing::BottomEdgeStart(QObject* sender, TMouseButton button, TShiftState, int x, int y) {
    if (button != TMouseButton::mbLeft)
        return;
    TakeWindowPosition();
    m_startY = DragPoint(sender, x, y).y();
}

void TMainPanelSizing::BottomEdgeDrag(QObject* sender, TShiftState shift, int x, int y) {
    if (!shift.Left())
        return;
    m_panel->m_rememberedRect.Bottom += DragPoint(sender, x, y).y() - m_startY;
    m_panel->ApplyMainPanelRect();
    TRect& rect = m_panel->m_rememberedRect;
    // Takes the size the form really got, so that a height below its minimum does not build up in
    // the rectangle over further steps.
    rect = TRect::FromSize(rect.Left, rect.Top, m_panel->width(), m_panel->height());
    StepDone();
}

void TMainPanelSizing::CornerStart(QObject* sender, TMouseButton button, TShiftState, int x, int y) {
    if (button != TMouseButton::mbLeft)
        return;
    TakeWindowPosition();
    const QPoint at = DragPoint(sender, x, y);
    m_startX = at.x();
    m_startY = at.y();
}

void TMainPanelSizing::CornerDrag(QObject* sender, TShiftState shift, int x, int y) {
    if (!shift.Left())
        return;
    const QPoint at = DragPoint(sender, x, y);
    TRect& rect = m_panel->m_rememberedRect;
    rect.Right += at.x() - m_startX;
    rect.Bottom += at.y() - m_startY;
    m_panel->ApplyMainPanelRect();
    rect = TRect::FromSize(rect.Left, rect.Top, m_panel->width(), m_panel->height());
    StepDone();
}

void TMainPanelSizing::ControlPanelMouseDown(QObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    auto* picture = qobject_cast<QWidget*>(sender);
    if (!picture || (button != TMouseButton::mbLeft && button != TMouseButton::mbRight))
        return;
    // In a picture 60 pixels high, y from 51 on resizes and y 50 still moves the window.
    if (y > picture->height() - kZone) {
        if (button == TMouseButton::mbRight)
            return;
        // The corner is counted from the window's right edge, not the picture's, so the point is
        // converted first.
        const int windowX = picture->mapTo(m_panel, QPoint(x, y)).x();
        if (windowX > m_panel->width() - kZone) {
            m_mode = Corner;
            CornerStart(sender, button, shift, x, y);
        } else {
            m_mode = BottomEdge;
            BottomEdgeStart(sender, button, shift, x, y);
        }
        return;
    }
    m_mode = Move;
    MoveStart(sender, button, shift, x, y);
}

void TMainPanelSizing::ControlPanelMouseMove(QObject* sender, TShiftState shift, int x, int y) {
    auto* picture = qobject_cast<QWidget*>(sender);
    if (!picture)
        return;
    if (shift.Left()) {
        // The mode chosen at the press holds for the whole drag, even when the mouse leaves the
        // zone it began in.
        switch (m_mode) {
        case Move: MoveDrag(sender, shift, x, y); break;
        case Corner: CornerDrag(sender, shift, x, y); break;
        case BottomEdge: BottomEdgeDrag(sender, shift, x, y); break;
        }
        return;
    }
    // Without the left button the mouse only picks the cursor, using the same limits as
    // ControlPanelMouseDown; the two have to change together.
    const bool bottomZone = y > picture->height() - kZone;
    const bool cornerZone = bottomZone && picture->mapTo(m_panel, QPoint(x, y)).x() > m_panel->width() - kZone;
    picture->setCursor(cornerZone ? Qt::SizeFDiagCursor : bottomZone ? Qt::SizeVerCursor : Qt::ArrowCursor);
}
