/*
 * Turns a drag on a frame handle into new bounds for an element. StartResize ends an earlier
 * resize, chooses the plain or the picture controller and calls Begin, which fixes the rules and
 * grabs the mouse. Each mouse move then runs the element's current bounds through ResizedBounds
 * and sets the result on the element. MouseUp and End both finish through Release, which undoes
 * what Begin did to the view.
 */
#include "ResizeController.h"

#include "CardWindow.h"
#include "ControllerStack.h"
#include "CurrentElement.h"
#include "ElementView.h"
#include "PictureView.h"

#include "model/CardHistory.h"
#include "model/ModelHooks.h"
#include "model/elements/Element.h"
#include "model/pictures/PictureElement.h"

#include "foundation/lib_MeasurementConvert.h"
#include "platform/Color.h"
#include "resources/strings/EditingStrings.h"

#include <QGuiApplication>

#include <algorithm>
#include <memory>

namespace {

// The smallest side, in pixels of the view, a drag leaves an element.
constexpr int kMinResizedPixels = 12;

// Returns a reference to the owning pointer, so that StartResize can replace the controller
// through it.
std::unique_ptr<TResizeController>& Shared() {
    static std::unique_ptr<TResizeController> controller;
    return controller;
}

// The free size of a handle: the opposite side stays, the minimum holds.
TBoundsMm FreeBounds(const TBoundsMm& b, int handle, double x, double y, double mw, double mh) {
    switch (handle) {
    case kHandleTopLeft:
        // x and y count from the element's top-left corner, so here they are both the shift of
        // that corner and the loss in size; negative values enlarge. With width 50, minimum 5 and
        // x 48, x is cut to 45: left moves by 45, the width becomes 5 and the right edge stays.
        x = std::min(x, b.width - mw);
        y = std::min(y, b.height - mh);
        return {b.left + x, b.top + y, b.width - x, b.height - y};
    case kHandleTop: y = std::min(y, b.height - mh); return {b.left, b.top + y, b.width, b.height - y};
    case kHandleTopRight:
        // On the right side x is itself the new width, as it is measured from the left edge that
        // stays; likewise y is the height for the bottom handles.
        x = std::max(x, mw);
        y = std::min(y, b.height - mh);
        return {b.left, b.top + y, x, b.height - y};
    case kHandleLeft: x = std::min(x, b.width - mw); return {b.left + x, b.top, b.width - x, b.height};
    case kHandleRight: return {b.left, b.top, std::max(x, mw), b.height};
    case kHandleBottomLeft: x = std::min(x, b.width - mw); return {b.left + x, b.top, b.width - x, std::max(y, mh)};
    case kHandleBottom: return {b.left, b.top, b.width, std::max(y, mh)};
    case kHandleBottomRight: return {b.left, b.top, std::max(x, mw), std::max(y, mh)};
    default: return b;
    }
}

bool MovesLeftEdge(int handle) {
    return handle == kHandleTopLeft || handle == kHandleLeft || handle == kHandleBottomLeft;
}
bool MovesTopEdge(int handle) {
    return handle == kHandleTopLeft || handle == kHandleTop || handle == kHandleTopRight;
}

} // namespace

TBoundsMm ResizedBounds(const TBoundsMm& bounds, int handle, double x, double y, const TResizeRules& rules) {
    TBoundsMm free = FreeBounds(bounds, handle, x, y, rules.minWidth, rules.minHeight);
    // Unchanged bounds return before the ratio is applied, so an unknown handle code or a handle
    // that has not moved does not snap the element to the ratio. The ratio must be positive
    // because it is divided by below.
    if (!rules.keepAspect || free == bounds || rules.aspect <= 0)
        return free;
    // The picture area (the element less the margin) keeps its ratio.
    const double m = rules.margin, a = rules.aspect;
    // With aspect 2, margin 2 and a corner dragged to 42 x 32, the picture area is 40 x 30. Its
    // ratio of 1.33 is below 2, so the width grows to 60 and the element becomes 62 x 32.
    double w = free.width - m, h = free.height - m;
    if (handle == kHandleTop || handle == kHandleBottom)
        w = h * a;
    else if (handle == kHandleLeft || handle == kHandleRight)
        h = w / a;
    else if (w / h < a) // a corner: the relatively smaller side grows
        w = h * a;
    else
        h = w / a;
    // Never below the minimum, whichever side the ratio shrank.
    if (w + m < rules.minWidth) {
        w = rules.minWidth - m;
        h = w / a;
    }
    // Raising the height can only widen the area further, so the width minimum met above still
    // holds. With aspect 2, no margin and minimum 12 x 12, an area of 10 x 5 becomes 12 x 6 and
    // then 24 x 12.
    if (h + m < rules.minHeight) {
        h = rules.minHeight - m;
        w = h * a;
    }
    // Starts from the old corner because the ratio may have changed both sides since FreeBounds
    // placed them. An edge handle thus lets the other dimension grow to the right or downwards.
    TBoundsMm result{bounds.left, bounds.top, w + m, h + m};
    // The side or corner opposite the handle stays where it was.
    if (MovesLeftEdge(handle))
        result.left = bounds.Right() - result.width;
    if (MovesTopEdge(handle))
        result.top = bounds.Bottom() - result.height;
    return result;
}

// ---- TResizeController --------------------------------------------------------------

TResizeRules TResizeController::MakeRules() const {
    TResizeRules rules;
    if (!m_view || !m_view->Element())
        return rules;
    const TElement* element = m_view->Element();
    element->GetMinimumSize(rules.minWidth, rules.minHeight);
    // A drag never leaves the element too small to see and take hold of
    // again; one that is smaller already is not made larger by the start.
    const double grab = PixelsToMm(kMinResizedPixels, m_view->PPI());
    // At 96 pixels per inch the 12 pixels are 3.175 mm: an element 40 mm wide can shrink to that,
    // one 2 mm wide keeps 2 mm as its limit, unless its own minimum is larger.
    rules.minWidth = std::max(rules.minWidth, std::min(grab, element->Width()));
    rules.minHeight = std::max(rules.minHeight, std::min(grab, element->Height()));
    return rules;
}

// A plain resize has nothing more to restore.
void TResizeController::Finish() {}

void TResizeController::Begin(TElementView* view, int handle, TCardWindow* window) {
    m_view = view;
    m_window = window;
    m_handle = handle;
    m_active = true;
    TElement* element = view->Element();
    const TElementLayer* layer = element->Layer();
    NElementViewFrame highlight(true, ToQColor(layer ? layer->Color() : TColor(0)));
    if (TElementViewRecepient* recepient = view->Recepient())
        recepient->Notify(highlight);
    // Needs m_view, set above. The rules are worked out once, from the size at the press, and stay
    // the same for the whole drag.
    m_rules = MakeRules();
    if (window)
        window->PushController(this);
    // The view follows the mouse wherever it goes until the release (where
    // the platform lets a program hold the mouse).
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        view->grabMouse();
}

void TResizeController::MouseMove(TElementView* view, TShiftState, int x, int y) {
    if (!m_active || view != m_view)
        return;
    TElement* element = view->Element();
    if (!element)
        return;
    const int ppi = view->PPI();
    // Read anew for each move: x and y are relative to the view's present top-left corner, which
    // the left and top handles themselves move.
    const TBoundsMm bounds{element->Left(), element->Top(), element->Width(), element->Height()};
    const TBoundsMm next = ResizedBounds(bounds, m_handle, PixelsToMm(x, ppi), PixelsToMm(y, ppi), m_rules);
    if (next == bounds)
        return;
    // Taken before the bounds change, so that the area a shrinking view uncovers is repainted too.
    const QRect before = view->geometry();
    element->SetBounds(next.left, next.top, next.width, next.height);
    UpdateCurrentFilm();
    // At once: where the view was and where it is now, with what lies around.
    if (m_view) {
        if (QWidget* parent = m_view->parentWidget())
            parent->repaint(before.united(m_view->geometry()));
        else
            m_view->repaint();
    }
}

void TResizeController::MouseUp(TElementView* view, Qt::MouseButton, TShiftState, int, int) {
    if (!m_active || view != m_view)
        return;
    QPointer<TElementView> resized = m_view;
    // Popped only when on top, so that another controller lying above is not removed in its place.
    if (m_window && m_window->TopController() == this)
        m_window->PopController();
    Release();
    if (resized)
        SetCurrentView(resized);
}

// The test makes this harmless on a resize already released, which is what StartResize usually
// finds in the shared controller.
void TResizeController::End() {
    if (m_active)
        Release();
}

void TResizeController::Release() {
    // Cleared first, so that a mouse move or an End arriving during the steps below does nothing.
    m_active = false;
    if (m_view) {
        // The mouse may never have been grabbed, or another widget may hold it by now.
        if (QWidget::mouseGrabber() == m_view)
            m_view->releaseMouse();
        m_view->unsetCursor();
        NElementViewFrame off(false, QColor());
        if (TElementViewRecepient* recepient = m_view->Recepient())
            recepient->Notify(off);
    }
    ShowCurrentFrame();
    Finish();
}

// ---- TPictureResizeController --------------------------------------------------------

TResizeRules TPictureResizeController::MakeRules() const {
    TResizeRules rules = TResizeController::MakeRules();
    // The lock and the margin are read once, during Begin; later changes to them do not affect a
    // running resize.
    rules.keepAspect = m_picture->AspectLock().on;
    rules.aspect = m_picture->AspectLock().ratio;
    rules.margin = m_picture->DropShadow().Margin();
    return rules;
}

void TPictureResizeController::Finish() {
    if (auto* view = qobject_cast<TPictureView*>(View()))
        view->SetLiveResize(false);
}

// ---- Starting --------------------------------------------------------------------------

void StartResize(TElementView* view, int handle) {
    Check(view != nullptr && view->Element() != nullptr, "a resize has a view of an element");
    TElement* element = view->Element();
    // Recorded before the drag touches the bounds, so that the undo state holds the old size.
    RecordElementState(sChangeSizeCaption(), element);
    HideCurrentFrame();
    std::unique_ptr<TResizeController>& shared = Shared();
    if (shared) {
        // The old controller lets go of its view and leaves the window stacks before the
        // assignment below destroys it, since the stacks hold plain pointers.
        shared->End();
        RemoveControllerFromWindows(shared.get());
    }
    if (auto* picture = dynamic_cast<TPictureElement*>(element)) {
        shared = std::make_unique<TPictureResizeController>(picture);
        // Switched on before Begin and switched off again by Finish.
        if (auto* pictureView = qobject_cast<TPictureView*>(view))
            pictureView->SetLiveResize(true);
    } else {
        shared = std::make_unique<TResizeController>();
    }
    shared->Begin(view, handle, CurrentCardWindow());
}

TResizeController* CurrentResizeController() {
    return Shared().get();
}
