#pragma once
// Dragging a cell of a contact window. The cell's frame leaves its window for
// a small top-most form that follows the mouse; the window closes the gap.
// Where the mouse is released decides what happens:
//  - over the cell's own contact window: the cell moves before the cell there;
//  - over another contact window: the value is copied into that contact under
//    the cell's label (into its first empty cell of that label, or a new one);
//  - over the card of the current card window: a new inscription with the
//    value is made at that point and linked to the cell;
//  - anywhere else: the cell is deleted (the cursor says so on the way).
// On release, and whenever the drag ends early, the frame returns to its
// window first, at its former place.
//
// GUI thread only.

#include <QPoint>
#include <QPointer>
#include <QWidget>

class TAddressSlipView;
class TCardWindow;
class TSlipCellView;

enum class TCellDropKind { Contact, Card, Outside };

// The borderless form that carries a cell during a drag ("MoveForm"). It
// hands the mouse it has captured to the controller.
class TMoveCellForm : public QWidget {
    Q_OBJECT
public:
    TMoveCellForm();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Where a screen point lies for a drop: the contact window or the current
// card window it names, when the kind is one of those.
struct TCellDropTarget {
    TCellDropKind kind = TCellDropKind::Outside;
    TAddressSlipView* contactWindow = nullptr;
    TCardWindow* cardWindow = nullptr;
};
TCellDropTarget CellDropTargetAt(QPoint screenPoint);

class TMoveCellController {
public:
    TMoveCellController() = default;
    ~TMoveCellController();
    TMoveCellController(const TMoveCellController&) = delete;
    TMoveCellController& operator=(const TMoveCellController&) = delete;

    // Takes the cell's frame into the drag form, placed so that the grab
    // point (the frame's coordinates) lies under the mouse, and captures the
    // mouse. Nothing while another drag runs.
    void Start(TSlipCellView* cell, QPoint grab, QPoint screenMouse);
    // The form follows the mouse; the cursor tells what a release would do.
    void Move(QPoint screenMouse);
    // Ends the drag: the frame returns to its window, then the drop is done.
    void Drop(QPoint screenMouse);
    // Ends the drag without a drop; the frame returns to its window.
    void Cancel();
    // The cell view goes: its drag ends without a drop.
    void Forget(TSlipCellView* cell);

    bool Dragging() const { return m_cell != nullptr; }
    TSlipCellView* Cell() const { return m_cell; }
    TMoveCellForm* Form() const { return m_form; }
    // What the last move or release found under the mouse.
    TCellDropKind DropKind() const { return m_kind; }

private:
    // Puts the frame back, restores the cursor, releases the mouse and lets
    // the form go.
    void EndDrag();

    QPointer<TSlipCellView> m_cell;
    QPointer<QWidget> m_holder;
    QPointer<QWidget> m_formerParent;
    QPoint m_formerPlace;
    QPoint m_grab;
    QPointer<TMoveCellForm> m_form;
    TCellDropKind m_kind = TCellDropKind::Outside;
    QPointer<TAddressSlipView> m_target;
    bool m_cursorSet = false;
};

// The one controller, made on first use.
TMoveCellController& MoveCellController();
