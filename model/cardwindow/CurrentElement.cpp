/*
 * Keeps one program-wide record of the current view, its four frame tiles, the hide counter and
 * the two listeners that keep the frame in step. SetCurrentView switches the film, the focus and
 * the frame; after that the view's listener hides and shows the frame around each change of
 * bounds, and the window's listener places it again when the card view moves. PlaceFrame creates
 * the tiles on first use. A press on a tile is turned into a resize handle by way of the cursor
 * shown at that point.
 */
#include "CurrentElement.h"

#include "CardWindow.h"
#include "EditorFilms.h"
#include "ElementView.h"
#include "ResizeController.h"

#include "model/ModelHooks.h"
#include "model/elements/Element.h"

#include "foundation/controls/CardWindowSkinFamilies.h"
#include "foundation/controls/SkinPalette.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelResourceStorage.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/Films.h"
#include "platform/Errors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <array>

namespace {

class TCurrentViewRecepient : public TZRecepient {
public:
    void Notify(Notification& notification) override;
};

class TCurrentWindowRecepient : public TZRecepient {
public:
    void Notify(Notification& notification) override;
};

struct TCurrentElement {
    QPointer<TElementView> view;
    int counter = 0;
    // Tiles belong to their parent widget; a tile destroyed with it turns null here and PlaceFrame
    // makes a new one.
    std::array<QPointer<TLFrameTile>, 4> tiles;
    // The listeners live in the registries they are registered on.
    QPointer<TElementView> listenedView;
    TCurrentViewRecepient* viewListener = nullptr;
    QPointer<TCardWindow> listenedWindow;
    TCurrentWindowRecepient* windowListener = nullptr;
};

TCurrentElement& State() {
    static TCurrentElement state;
    return state;
}

const TFilmClass& EditorFilmOf(const TElementView* view) {
    const TElement* element = view->Element();
    Check(element != nullptr, "the current view shows an element");
    const auto it = EditorFilms().find(element->ClassName());
    Check(it != EditorFilms().end(), "every element class has an editor film");
    return it->second;
}

QString ClassOf(const TElementView* view) {
    return view && view->Element() ? view->Element()->ClassName() : QString();
}

// Films are in play while a step shows its film.
bool FilmsOpen() {
    return FilmList().CurrentFilm() != nullptr;
}

// Moves a listener to the registry of another watched object: out of the
// former one's registry (which frees it) and into the new one's.
template <class Watched, class Listener>
void MoveListener(QPointer<Watched>& listened, Listener*& listener, Watched* watched) {
    // This return is more than a shortcut: PlaceFrame can run from inside the window listener's
    // own Notify, and registering again there would free the listener while it is executing.
    if (listened == watched && listener)
        return;
    // listened is a QPointer, so it is null once the watched object is destroyed and no dead
    // registry is touched.
    if (listened && listener)
        listened->Registry().Unregister(listener);
    listener = nullptr;
    listened = watched;
    if (watched)
        listener = watched->Registry().Register(std::make_unique<Listener>());
}

void ListenToView(TElementView* view) {
    MoveListener(State().listenedView, State().viewListener, view);
}

void ListenToWindow(TCardWindow* window) {
    MoveListener(State().listenedWindow, State().windowListener, window);
}

void HideTiles() {
    for (const QPointer<TLFrameTile>& tile : State().tiles)
        if (tile)
            tile->hide();
}

void PlaceFrame(TElementView* view) {
    TCardWindow* window = CardWindowOf(view);
    QWidget* parent = view->parentWidget();
    // A view that is not on a card window gets no frame; the counter is left as it is.
    if (!window || !parent || !window->Holder())
        return;
    QWidget* holder = window->Holder();
    TCurrentElement& s = State();
    const QPoint topLeft = parent->mapTo(holder, view->pos());
    const int w = view->width(), h = view->height(), t = kFrameTileWidth;
    // The tiles lie just outside the view and overlap at the corners. For a view of 100 by 60 at
    // (20, 30) and a tile width of 5, the left tile is at (15, 25), 5 by 70, the right at (120,
    // 25), 5 by 70, the top at (15, 25), 110 by 5, and the bottom at (15, 90), 110 by 5. Being
    // raised last, the top and bottom tiles cover the shared corners.
    const std::array<QRect, 4> bounds{
        QRect(topLeft.x() - t, topLeft.y() - t, t, h + 2 * t), QRect(topLeft.x() + w, topLeft.y() - t, t, h + 2 * t),
        QRect(topLeft.x() - t, topLeft.y() - t, w + 2 * t, t), QRect(topLeft.x() - t, topLeft.y() + h, w + 2 * t, t)};
    for (int i = 0; i < 4; ++i) {
        QPointer<TLFrameTile>& tile = s.tiles[size_t(i)];
        // The current view may now be on another window, so an existing tile is moved to the new
        // holder. setParent hides a widget, which is why show() below is needed for a moved tile
        // as well.
        if (!tile)
            tile = new TLFrameTile(i, holder);
        else if (tile->parentWidget() != holder)
            tile->setParent(holder);
        tile->SetView(view);
        tile->setGeometry(bounds[size_t(i)]);
        tile->raise();
        tile->show();
    }
    // Follows the window the frame was just placed on, so that its scrolling and zooming reach
    // this frame.
    ListenToWindow(window);
}

void TCurrentViewRecepient::Notify(Notification& notification) {
    TCurrentElement& s = State();
    if (const auto* before = dynamic_cast<NElementViewBeforeSetBounds*>(&notification)) {
        // The hide here and the show after the new bounds form a pair, so the counter returns to
        // its former value.
        if (before->View() == s.view)
            HideCurrentFrame();
    } else if (const auto* after = dynamic_cast<NElementViewAfterSetBounds*>(&notification)) {
        if (after->View() == s.view)
            ShowCurrentFrame();
    } else if (const auto* deleted = dynamic_cast<NElementViewDeleted*>(&notification)) {
        // The view's registry frees this listener; a view that goes is no
        // longer current, whatever freed it.
        s.viewListener = nullptr;
        s.listenedView = nullptr;
        // The tiles are hidden directly and not through HideCurrentFrame, because no show would
        // follow to balance the counter.
        if (deleted->View() == s.view || !s.view) {
            s.view = nullptr;
            HideTiles();
        }
    }
}

void TCurrentWindowRecepient::Notify(Notification& notification) {
    TCurrentElement& s = State();
    if (dynamic_cast<NCardWindowDeleted*>(&notification)) {
        s.windowListener = nullptr;
        s.listenedWindow = nullptr;
    } else if (dynamic_cast<NCardWindowCardViewPositionChanged*>(&notification)) {
        // The pair leaves the counter unchanged and places the frame anew. While an outer hide is
        // still open the counter stays below 0, so the frame remains hidden.
        HideCurrentFrame();
        ShowCurrentFrame();
    }
}

} // namespace

std::map<QString, TFilmClass>& EditorFilms() {
    static std::map<QString, TFilmClass> films;
    return films;
}

TElementView* GetCurrentView() {
    return State().view;
}

void SetCurrentView(TElementView* view) {
    TCurrentElement& s = State();
    const bool films = FilmsOpen();
    // A class without an editor fails before anything changed.
    const TFilmClass* editor = films && view ? &EditorFilmOf(view) : nullptr;
    // The frame and the listeners already fit the view, so only the film and the focus are seen
    // to. With films in play, an editor that is already open just gives the focus back to the
    // view, while a closed one is opened again.
    if (view == s.view) {
        if (!films) {
            if (view)
                view->setFocus(Qt::MouseFocusReason);
        } else if (!view) {
            FilmList().PopToFirstFilm();
        } else if (FilmList().HasFilm(*editor)) {
            view->setFocus(Qt::MouseFocusReason);
        } else {
            FilmList().PushOverFirstFilm(*editor);
        }
        UpdateCurrentFilm();
        return;
    }
    // Paired with the show at the end. The film and focus steps between them run while s.view is
    // still the former view, whose class decides whether another editor is needed: going from one
    // picture view to another pushes no film.
    HideCurrentFrame();
    if (films && !view)
        FilmList().PopToFirstFilm();
    else if (editor && (!s.view || ClassOf(view) != ClassOf(s.view)) && !FilmList().HasFilm(*editor))
        FilmList().PushOverFirstFilm(*editor);
    if (view) {
        // With no view to edit, the keyboard goes to the card window instead, unless that is
        // disabled.
        if (view->focusPolicy() != Qt::NoFocus)
            view->setFocus(Qt::MouseFocusReason);
    } else if (TCardWindow* window = CurrentCardWindow(); window && window->isEnabled()) {
        window->setFocus(Qt::OtherFocusReason);
    }
    s.view = view;
    ListenToView(view);
    ShowCurrentFrame();
    UpdateCurrentFilm();
}

void HideCurrentFrame() {
    // Two nested hides bring the counter from 0 to -2; the first show makes it -1 and places
    // nothing, the second makes it 0 and the frame returns.
    --State().counter;
    HideTiles();
}

void ShowCurrentFrame() {
    TCurrentElement& s = State();
    ++s.counter;
    if (s.view && s.counter >= 0)
        PlaceFrame(s.view);
}

int CurrentFrameCounter() {
    return State().counter;
}

TLFrameTile* CurrentFrameTile(int index) {
    // The result is null before the first frame was placed.
    Check(index >= 0 && index < 4, "a frame tile is 0 to 3");
    return State().tiles[size_t(index)];
}

// ---- Geometry shared with the selection tiles ---------------------------------------------

int CornerZoneOf(int length, std::optional<int> cap) {
    // Both rules meet at 40, where 40 / 8 is 5. A line of 80 gets 10, and one of 400 gets 50,
    // which a cap of 30 cuts to 30.
    int zone = length >= 40 ? length / 8 : 5;
    if (cap)
        zone = std::min(zone, *cap);
    return zone;
}

Qt::CursorShape EdgeCursor(int edge, int along, int length, int zone) {
    // With a length of 80 and a zone of 10, 0 to 9 is the start and 71 to 79 the end. On a line so
    // short that the zones overlap, the start wins.
    const bool start = along<zone, end = along> length - zone;
    switch (edge) {
    case 0: return start ? Qt::SizeFDiagCursor : end ? Qt::SizeBDiagCursor : Qt::SizeHorCursor;
    case 1: return start ? Qt::SizeBDiagCursor : end ? Qt::SizeFDiagCursor : Qt::SizeHorCursor;
    case 2: return start ? Qt::SizeFDiagCursor : end ? Qt::SizeBDiagCursor : Qt::SizeVerCursor;
    case 3: return start ? Qt::SizeBDiagCursor : end ? Qt::SizeFDiagCursor : Qt::SizeVerCursor;
    default: Check(false, "an edge is 0 to 3"); return Qt::ArrowCursor;
    }
}

const QBrush& FramePatternBrush() {
    // Built on the first call and kept for good, so the resource pictures have to be loaded before
    // anything paints with it.
    static const QBrush brush = [] {
        const QString& name = SkinFamilies::CardWindow::kFramePattern;
        if (HasResourcePicture(name))
            return QBrush(GetResourcePicture(name).Image());
        return QBrush(SkinPalette::kNavy.QtColor(), Qt::Dense4Pattern);
    }();
    return brush;
}

// ---- TLFrameTile ----------------------------------------------------------------------------

// The longest corner zone of a frame tile.
constexpr int kMaxFrameCornerZone = 30;

TLFrameTile::TLFrameTile(int index, QWidget* parent) : QWidget(parent), m_index(index) {
    Check(index >= 0 && index < 4, "a frame tile is 0 to 3");
    setObjectName(QStringLiteral("frame_tile_%1").arg(index));
    // The attribute promises Qt that paintEvent covers the whole tile. Mouse tracking brings move
    // events without a pressed button, which the cursor depends on.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

int TLFrameTile::Length() const {
    return m_index < 2 ? height() : width();
}

int TLFrameTile::CornerZone() const {
    return CornerZoneOf(Length(), kMaxFrameCornerZone);
}

Qt::CursorShape TLFrameTile::CursorAt(QPoint point) const {
    return EdgeCursor(m_index, m_index < 2 ? point.y() : point.x(), Length(), CornerZone());
}

// The handle is derived from the cursor, so the two cannot disagree. A diagonal cursor stands for
// two opposite corners, and the tile's index tells which is meant: the same shape is top left on
// the top tile and bottom right on the bottom one.
int TLFrameTile::HandleAt(QPoint point) const {
    const Qt::CursorShape cursor = CursorAt(point);
    switch (m_index) {
    case 2:
        return cursor == Qt::SizeFDiagCursor ? kHandleTopLeft
               : cursor == Qt::SizeVerCursor ? kHandleTop
                                             : kHandleTopRight;
    case 3:
        return cursor == Qt::SizeBDiagCursor ? kHandleBottomLeft
               : cursor == Qt::SizeVerCursor ? kHandleBottom
                                             : kHandleBottomRight;
    case 0:
        return cursor == Qt::SizeFDiagCursor ? kHandleTopLeft
               : cursor == Qt::SizeHorCursor ? kHandleLeft
                                             : kHandleBottomLeft;
    default:
        return cursor == Qt::SizeBDiagCursor ? kHandleTopRight
               : cursor == Qt::SizeHorCursor ? kHandleRight
                                             : kHandleBottomRight;
    }
}

void TLFrameTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // White goes first because the pattern may leave gaps. The brush origin is set to the parent's
    // top left corner, (-120, -25) for a tile at (120, 25), so the pattern runs on from tile to
    // tile without a seam.
    painter.fillRect(rect(), Qt::white);
    painter.setBrushOrigin(-pos());
    painter.fillRect(rect(), FramePatternBrush());
}

void TLFrameTile::mouseMoveEvent(QMouseEvent* event) {
    setCursor(CursorAt(event->position().toPoint()));
    event->accept();
}

void TLFrameTile::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // m_view is null once the view is gone; a tile still on screen then ignores the press.
    if (event->button() != Qt::LeftButton || !m_view)
        return;
    // The handle under the press point, whether or not the mouse moved here first.
    const QPoint point = event->position().toPoint();
    setCursor(CursorAt(point));
    StartResize(m_view, HandleAt(point));
}
