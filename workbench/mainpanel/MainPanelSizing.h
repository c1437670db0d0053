#pragma once
// Moving and resizing the main workbench by hand. The header, the left
// border and the covers move the window; the right border changes its width;
// the control panel's pictures move it, except in their lowest 10 pixels,
// which change its height, and in the window's rightmost 10 pixels of that
// zone, which change both. Every step of a drag changes the workbench's
// remembered rectangle and applies it, repaints the windows and puts a
// floating navigator back on top.
//
// GUI thread only; one drag at a time, so one drag state serves all zones.

#include "foundation/controls/ControlTypes.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

class TBrindleMainPanel;
class TVelControl;

class TMainPanelSizing : public QObject {
    Q_OBJECT
public:
    explicit TMainPanelSizing(TBrindleMainPanel* panel);

    // The control panel's drag modes.
    enum Mode { Move = 0, Corner = 1, BottomEdge = 2 };
    // The height of the bottom resize zone and the width of the corner zone.
    static constexpr int kZone = 10;

    // Points the control's mouse-down and mouse-move events at the handlers.
    void AttachMove(TVelControl* control);
    void AttachRightEdge(TVelControl* control);
    void AttachControlPanel(TVelControl* control);

    // x and y are in the pressed control's coordinates.
    void MoveStart(QObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void MoveDrag(QObject* sender, TShiftState shift, int x, int y);
    void RightEdgeStart(QObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void RightEdgeDrag(QObject* sender, TShiftState shift, int x, int y);
    void BottomEdgeStart(QObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void BottomEdgeDrag(QObject* sender, TShiftState shift, int x, int y);
    void CornerStart(QObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void CornerDrag(QObject* sender, TShiftState shift, int x, int y);
    void ControlPanelMouseDown(QObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void ControlPanelMouseMove(QObject* sender, TShiftState shift, int x, int y);

    Mode ControlPanelMode() const { return m_mode; }

protected:
    // Notes the screen position of each mouse event of a zone.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(TVelControl* control);
    // The point of the event in the pressed control's coordinates as the
    // window stands now. A window moved by the program reaches the screen a
    // little later than the next mouse events are made, so those events'
    // own control coordinates can still refer to the old place; the screen
    // position cannot.
    QPoint DragPoint(QObject* sender, int x, int y) const;
    // A drag starts from where the window stands.
    void TakeWindowPosition();
    // After every step of a drag.
    void StepDone();

    TBrindleMainPanel* m_panel;
    int m_startX = 0;
    int m_startY = 0;
    Mode m_mode = Move;
    // The last mouse event of a zone: its control, its point there and on screen.
    QPointer<QObject> m_lastControl;
    QPoint m_lastLocal;
    QPoint m_lastGlobal;
};
