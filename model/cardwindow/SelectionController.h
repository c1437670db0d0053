#pragma once
// A rubber band on the card view: the user drags a rectangle, then moves it as
// a whole (any button inside it) or resizes it by its edges and corners (the
// left button within 5 pixels of an edge). Four patterned one-pixel lines show
// it. Every new rectangle goes through a callback first, which may alter it;
// what the callback leaves is stored and shown. The crop tool uses it.
//
// The controller's state is its three handlers (down, move, up): at first
// {down: start}; while the first rectangle is dragged {move: drag, up:
// finish}; afterwards {down: grab, move: hover}; while it is edited {move:
// drag, horizontal, vertical or move whole; up: finish}.
//
// GUI thread only.

#include "model/Controller.h"

#include "foundation/OwnedObject.h"
#include "platform/Geometry.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class TElementView;

// One line of a rubber band; it ignores the mouse.
class TLSelectFrameTile : public QWidget {
    Q_OBJECT
public:
    TLSelectFrameTile(int index, QWidget* parent);
    int Index() const { return m_index; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_index;
};

class TSelectionController : public TController {
public:
    // Receives every new rectangle and may alter it.
    using TChangeCallback = std::function<void(TRect& rect)>;

    TSelectionController(TElementView* cardView, TChangeCallback callback);
    // Resets the cursor, releases the mouse, frees the tiles.
    ~TSelectionController() override;

    // Left, top, right, bottom in the card view's pixels; (0, 0, -1, -1) before
    // the first drag.
    const TRect& Rect() const { return m_rect; }
    TLSelectFrameTile* Tile(int index) const { return m_tiles.at(size_t(index)); }

    void MouseDown(TElementView* view, Qt::MouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TElementView* view, TShiftState shift, int x, int y) override;
    void MouseUp(TElementView* view, Qt::MouseButton button, TShiftState shift, int x, int y) override;

private:
    using TButtonHandler = void (TSelectionController::*)(Qt::MouseButton, QPoint);
    using TMoveHandler = void (TSelectionController::*)(QPoint);

    // The point in the card view's pixels, wherever the input came from.
    QPoint ToCardView(TElementView* view, int x, int y) const;
    void SetRect(TRect rect);
    // Moves without a button reach the controller, or no longer do.
    void TrackMouse(bool on);
    void ShowTiles();
    // A point in the zone of an edge: which edge (0 left, 1 right, 2 top,
    // 3 bottom), how far along it and its length.
    struct TEdgePoint {
        int edge, along, length;
    };
    std::optional<TEdgePoint> EdgeAt(QPoint point) const;
    // Within the rectangle grown by the edge reach.
    bool Near(QPoint point) const;

    void Start(Qt::MouseButton button, QPoint point);
    void Grab(Qt::MouseButton button, QPoint point);
    void Finish(Qt::MouseButton button, QPoint point);
    void Drag(QPoint point);
    void Hover(QPoint point);
    void Horizontal(QPoint point);
    void Vertical(QPoint point);
    void MoveWhole(QPoint point);

    QPointer<TElementView> m_view;
    TChangeCallback m_callback;
    TRect m_rect{0, 0, -1, -1};
    QPoint m_anchor;
    QPoint m_last;
    std::array<TOwnedObject<TLSelectFrameTile>, 4> m_tiles;
    TButtonHandler m_down = &TSelectionController::Start;
    TMoveHandler m_move = nullptr;
    TButtonHandler m_up = nullptr;
};

// A rubber band on the card view, pushed on the current card window's stack.
// The caller takes it off when it is on top and frees it.
std::unique_ptr<TSelectionController> StartSelectionRectangle(TElementView* cardView,
                                                              TSelectionController::TChangeCallback callback);

// How far outside an edge a press still takes it.
constexpr int kSelectionEdgeReach = 5;
