/*
 * Runs a rubber band on the card view by swapping three member-function pointers, for press, move
 * and release; a null pointer means that the event is ignored in the present phase. The public
 * mouse methods convert the point to card view pixels and call the current handler. Handlers that
 * change the rectangle pass it through SetRect, and the dragging ones then let ShowTiles lay the
 * four lines along what was stored. Right and bottom are exclusive: the lines there are drawn one
 * pixel further in.
 */
#include "SelectionController.h"

#include "CardWindow.h"
#include "ControllerStack.h"
#include "CurrentElement.h"
#include "ElementView.h"

#include <QPainter>

#include <algorithm>
#include <optional>

// ---- TLSelectFrameTile ---------------------------------------------------------------

TLSelectFrameTile::TLSelectFrameTile(int index, QWidget* parent) : QWidget(parent), m_index(index) {
    setObjectName(QStringLiteral("select_tile_%1").arg(index));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without this the lines would take the presses and moves meant for the views under them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void TLSelectFrameTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The pattern starts at the parent's origin and not at the tile's own, so it runs on unbroken
    // from line to line and stands still while the tiles move over it.
    painter.setBrushOrigin(-pos());
    painter.fillRect(rect(), FramePatternBrush());
}

// ---- TSelectionController --------------------------------------------------------------

TSelectionController::TSelectionController(TElementView* cardView, TChangeCallback callback)
    : m_view(cardView), m_callback(std::move(callback)) {
    for (int i = 0; i < 4; ++i)
        m_tiles[size_t(i)].Reset(new TLSelectFrameTile(i, cardView));
    // The band shows where it can be taken while the mouse only hovers, over
    // the card and over its elements.
    TrackMouse(true);
}

// Reaches the element views at every depth that exist at the time of the call.
void TSelectionController::TrackMouse(bool on) {
    if (!m_view)
        return;
    m_view->setMouseTracking(on);
    for (TElementView* view : m_view->findChildren<TElementView*>())
        view->setMouseTracking(on);
}

TSelectionController::~TSelectionController() {
    // Freed while a window still holds it: it leaves that stack first.
    RemoveControllerFromWindows(this);
    TrackMouse(false);
    // The card view may have been destroyed before the controller; the guarded pointer is null
    // then.
    if (m_view) {
        m_view->unsetCursor();
        if (QWidget::mouseGrabber() == m_view)
            m_view->releaseMouse();
    }
}

QPoint TSelectionController::ToCardView(TElementView* view, int x, int y) const {
    // mapTo needs an ancestor, so a point from the card view itself or from a view outside it is
    // returned as it is. A point (5, 5) in an element view lying at (100, 50) becomes (105, 55).
    if (!view || !m_view || view == m_view || !m_view->isAncestorOf(view))
        return QPoint(x, y);
    return view->mapTo(m_view, QPoint(x, y));
}

// The callback works on the local copy, so Rect still gives the previous rectangle while it runs.
void TSelectionController::SetRect(TRect rect) {
    if (m_callback)
        m_callback(rect);
    m_rect = rect;
}

void TSelectionController::ShowTiles() {
    const TRect& r = m_rect;
    // Guards against an inverted rectangle, whose lines get length 0. For (10, 10, 60, 40) the
    // lines are 30 high and 50 wide, the right one at x 59 and the bottom one at y 39.
    const int w = std::max(0, r.Right - r.Left), h = std::max(0, r.Bottom - r.Top);
    const std::array<QRect, 4> bounds{QRect(r.Left, r.Top, 1, h), QRect(r.Right - 1, r.Top, 1, h),
                                      QRect(r.Left, r.Top, w, 1), QRect(r.Left, r.Bottom - 1, w, 1)};
    for (int i = 0; i < 4; ++i)
        if (TLSelectFrameTile* tile = m_tiles[size_t(i)]) {
            tile->setGeometry(bounds[size_t(i)]);
            tile->raise();
            tile->show();
        }
}

// An edge's zone reaches outwards only: with Left at 10 it covers x from 5 to 10. The other
// coordinate is not tested, so the distance along the edge can be negative or exceed the length;
// callers first check that the point is near the rectangle. Near a corner the earlier edge in the
// order wins.
std::optional<TSelectionController::TEdgePoint> TSelectionController::EdgeAt(QPoint p) const {
    const TRect& r = m_rect;
    const int reach = kSelectionEdgeReach;
    const int h = r.Bottom - r.Top, w = r.Right - r.Left;
    // Checked in this order: left, right, top, bottom.
    if (p.x() >= r.Left - reach && p.x() <= r.Left)
        return TEdgePoint{0, p.y() - r.Top, h};
    if (p.x() >= r.Right && p.x() <= r.Right + reach)
        return TEdgePoint{1, p.y() - r.Top, h};
    if (p.y() >= r.Top - reach && p.y() <= r.Top)
        return TEdgePoint{2, p.x() - r.Left, w};
    if (p.y() >= r.Bottom && p.y() <= r.Bottom + reach)
        return TEdgePoint{3, p.x() - r.Left, w};
    return std::nullopt;
}

bool TSelectionController::Near(QPoint p) const {
    const TRect& r = m_rect;
    const int reach = kSelectionEdgeReach;
    return p.x() > r.Left - reach && p.x() < r.Right + reach && p.y() > r.Top - reach && p.y() < r.Bottom + reach;
}

void TSelectionController::MouseDown(TElementView* view, Qt::MouseButton button, TShiftState, int x, int y) {
    if (m_down)
        (this->*m_down)(button, ToCardView(view, x, y));
}

void TSelectionController::MouseMove(TElementView* view, TShiftState, int x, int y) {
    if (m_move)
        (this->*m_move)(ToCardView(view, x, y));
}

void TSelectionController::MouseUp(TElementView* view, Qt::MouseButton button, TShiftState, int x, int y) {
    if (m_up)
        (this->*m_up)(button, ToCardView(view, x, y));
}

// Other buttons leave the state as it is, still waiting for a left press. No lines appear until
// the first move. With m_down cleared, a second button pressed during the drag cannot start again.
void TSelectionController::Start(Qt::MouseButton button, QPoint p) {
    if (button != Qt::LeftButton)
        return;
    m_anchor = p;
    SetRect(TRect(p.x(), p.y(), p.x(), p.y()));
    m_down = nullptr;
    m_move = &TSelectionController::Drag;
    m_up = &TSelectionController::Finish;
}

void TSelectionController::Drag(QPoint p) {
    // Horizontal and vertical changes go to the callback one after the other, and the second
    // builds on what it left of the first. The minimum and maximum let the pointer cross the
    // anchor: from (50, 50) to (20, 80) gives (20, 50, 50, 80).
    SetRect(TRect(std::min(p.x(), m_anchor.x()), m_rect.Top, std::max(p.x(), m_anchor.x()), m_rect.Bottom));
    SetRect(TRect(m_rect.Left, std::min(p.y(), m_anchor.y()), m_rect.Right, std::max(p.y(), m_anchor.y())));
    ShowTiles();
}

// Uses only the anchor's x, as Vertical uses only its y; Grab sets just that coordinate for them.
void TSelectionController::Horizontal(QPoint p) {
    SetRect(TRect(std::min(p.x(), m_anchor.x()), m_rect.Top, std::max(p.x(), m_anchor.x()), m_rect.Bottom));
    ShowTiles();
}

void TSelectionController::Vertical(QPoint p) {
    SetRect(TRect(m_rect.Left, std::min(p.y(), m_anchor.y()), m_rect.Right, std::max(p.y(), m_anchor.y())));
    ShowTiles();
}

void TSelectionController::MoveWhole(QPoint p) {
    const int dx = p.x() - m_last.x(), dy = p.y() - m_last.y();
    SetRect(TRect(m_rect.Left + dx, m_rect.Top + dy, m_rect.Right + dx, m_rect.Bottom + dy));
    ShowTiles();
    // Taken even when the callback altered the move, so a distance it held back is not made up at
    // the next step.
    m_last = p;
}

// The release of any button ends the drag. The rectangle stays and can be grabbed again.
void TSelectionController::Finish(Qt::MouseButton, QPoint) {
    m_down = &TSelectionController::Grab;
    m_move = &TSelectionController::Hover;
    m_up = nullptr;
    if (m_view)
        m_view->unsetCursor();
}

void TSelectionController::Hover(QPoint p) {
    if (!m_view)
        return;
    if (!Near(p)) {
        m_view->unsetCursor();
        return;
    }
    // Near has passed, so a point in no edge zone lies strictly inside, where a press moves the
    // whole rectangle.
    const std::optional<TEdgePoint> edge = EdgeAt(p);
    m_view->setCursor(edge ? EdgeCursor(edge->edge, edge->along, edge->length, CornerZoneOf(edge->length, std::nullopt))
                           : Qt::SizeAllCursor);
}

void TSelectionController::Grab(Qt::MouseButton button, QPoint p) {
    const TRect& r = m_rect;
    const int reach = kSelectionEdgeReach;
    // EdgeAt alone would accept points far beyond the ends of an edge, so those are turned away
    // here.
    if (p.x() < r.Left - reach || p.x() > r.Right + reach || p.y() < r.Top - reach || p.y() > r.Bottom + reach)
        return;
    if (p.x() >= r.Left + 1 && p.x() <= r.Right - 1 && p.y() >= r.Top + 1 && p.y() <= r.Bottom - 1) {
        // Inside, any button: the whole rectangle follows.
        m_last = p;
        m_down = nullptr;
        m_move = &TSelectionController::MoveWhole;
        m_up = &TSelectionController::Finish;
        return;
    }
    const std::optional<TEdgePoint> edge = EdgeAt(p);
    if (button != Qt::LeftButton || !edge)
        return;
    // By edge (left, right, top, bottom): the corner that stays when the start
    // or the end of the edge is taken, and the side that stays for its middle.
    const std::array<QPoint, 4> stayForStart{QPoint(r.Right, r.Bottom), QPoint(r.Left, r.Bottom),
                                             QPoint(r.Right, r.Bottom), QPoint(r.Right, r.Top)};
    const std::array<QPoint, 4> stayForEnd{QPoint(r.Right, r.Top), QPoint(r.Left, r.Top), QPoint(r.Left, r.Bottom),
                                           QPoint(r.Left, r.Top)};
    const std::array<int, 4> staySide{r.Right, r.Left, r.Bottom, r.Top};
    const size_t e = size_t(edge->edge);
    const int zone = CornerZoneOf(edge->length, std::nullopt);
    // The distance runs from the top or left end of the edge. For (10, 10, 110, 60), a press on
    // the left edge at y 12 is 2 along; if that is within the corner zone, the corner (110, 60)
    // stays and both sides follow. A slightly negative distance, just outside the corner, counts
    // as the start too.
    if (edge->along < zone) {
        m_anchor = stayForStart[e];
        m_move = &TSelectionController::Drag;
    } else if (edge->along > edge->length - zone) {
        m_anchor = stayForEnd[e];
        m_move = &TSelectionController::Drag;
    } else if (e < 2) {
        m_anchor.setX(staySide[e]);
        m_move = &TSelectionController::Horizontal;
    } else {
        m_anchor.setY(staySide[e]);
        m_move = &TSelectionController::Vertical;
    }
    // Changed only once a drag is certain; the returns above leave Grab and Hover in force.
    m_down = nullptr;
    m_up = &TSelectionController::Finish;
}

std::unique_ptr<TSelectionController> StartSelectionRectangle(TElementView* cardView,
                                                              TSelectionController::TChangeCallback callback) {
    auto controller = std::make_unique<TSelectionController>(cardView, std::move(callback));
    // The stack gets a plain pointer while the caller owns the controller. Without a current
    // window the controller is returned all the same, but is on no stack.
    if (TCardWindow* window = CurrentCardWindow())
        window->PushController(controller.get());
    return controller;
}
