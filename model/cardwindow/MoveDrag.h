#pragma once
// The floating drag of an element view: the view itself leaves its card and
// floats in a topmost window under the mouse, the grabbed point staying under
// the pointer, until the button is released; a drag started with no button
// held (a new element, after the click that made it) follows the bare
// pointer until the next click. On every move a callback hears
// the mouse point (screen coordinates); at the release the view goes back
// home (hidden, at its element's place) and a drop callback decides what
// becomes of it. Step III drags elements so, and its panel drags new
// elements in the same way.
//
// There is one shared move controller. It is pushed on the current card
// window's stack without giving it away, so a window that closes or a step
// that leaves mid-drag ends the drag (End): the view goes home and is shown
// again, and no drop happens. A view whose element goes mid-drag ends it too.
//
// GUI thread only.

#include "model/Controller.h"

#include "platform/FloatingWindow.h"

#include <QCursor>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class TCardWindow;
class TElementView;

// Called on every mouse move of a drag with the mouse point on the screen.
using TMoveDragCallback = std::function<void(QPoint screenPoint)>;
// Called once at the release with the view (back home, hidden), the release
// point on the screen and the point where the view was grabbed.
using TDropDragCallback = std::function<void(TElementView* view, QPoint screenPoint, int grabX, int grabY)>;

// The floating window of a drag: as large as the view it carries.
class TMoveForm : public FloatingWindow {
    Q_OBJECT
public:
    TMoveForm() = default;
};

class TMoveController : public TController {
public:
    TMoveController() = default;
    ~TMoveController() override;

    // The drag under way: its view, grab point and form; none between drags.
    TElementView* View() const { return m_view; }
    QPoint GrabPoint() const { return m_grab; }
    TMoveForm* Form() const { return m_form.get(); }
    bool Active() const { return m_form != nullptr; }

    // The cursor while the drag runs (the arrow until a callback sets one).
    void SetDragCursor(const QCursor& cursor);

    void MouseMove(TElementView* view, TShiftState shift, int x, int y) override;
    void MouseUp(TElementView* view, Qt::MouseButton button, TShiftState shift, int x, int y) override;
    // The window or step lets go mid-drag: the view goes home, shown, no drop.
    void End() override;

private:
    friend void StartMoveDrag(TElementView*, int, int, TMoveDragCallback, TDropDragCallback);
    void Begin(TElementView* view, int grabX, int grabY, TMoveDragCallback move, TDropDragCallback drop);
    // Form hidden, view back in its home parent at its element's place
    // (hidden), cursor and mouse free, form freed. The view; none when it is
    // gone or has no home left.
    TElementView* BringViewHome();
    // The view was freed mid-drag: the controller leaves its window's stack
    // and the drag ends, with no drop.
    void ViewGone();

    QPointer<TElementView> m_view;
    QPoint m_grab;
    std::unique_ptr<TMoveForm> m_form;
    QPointer<QWidget> m_homeParent;
    int m_homeIndex = 0;
    bool m_homeTracking = false;
    QPointer<TCardWindow> m_window;
    TMoveDragCallback m_move;
    TDropDragCallback m_drop;
    bool m_cursorSet = false;
};

// Starts a floating drag of the view grabbed at (grabX, grabY) of its client
// pixels; the frame of the current element is hidden for the drag. Nothing
// without a current card window, whose controllers carry the drag's input.
void StartMoveDrag(TElementView* view, int grabX, int grabY, TMoveDragCallback move, TDropDragCallback drop);
// The shared move controller, none before the first drag.
TMoveController* CurrentMoveController();
