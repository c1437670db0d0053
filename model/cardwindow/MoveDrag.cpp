#include "MoveDrag.h"

#include "CardWindow.h"
#include "ControllerStack.h"
#include "CurrentElement.h"
#include "ElementView.h"

#include "platform/Errors.h"

#include <QGuiApplication>
#include <QImage>

namespace {

std::unique_ptr<TMoveController>& Shared() {
    static std::unique_ptr<TMoveController> controller;
    return controller;
}

// Where the platform lets a program hold the mouse.
bool CanGrabMouse() {
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

int IndexAmongWidgets(QWidget* parent, QWidget* child) {
    int index = 0;
    for (QObject* object : parent->children()) {
        if (object == child)
            return index;
        if (object->isWidgetType())
            ++index;
    }
    return index;
}

// Puts the child back at its place in its parent's stacking order: the
// widget that now stands at that place goes above it.
void RestackAt(QWidget* parent, QWidget* child, int index) {
    int i = 0;
    for (QObject* object : parent->children()) {
        auto* widget = object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
        if (!widget || widget == child)
            continue;
        if (i++ == index) {
            child->stackUnder(widget);
            return;
        }
    }
}

// The view as it looks on its own, transparent where it draws nothing.
QImage LoneViewPicture(QWidget* view) {
    QImage picture(view->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    view->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

} // namespace

TMoveController::~TMoveController() {
    // A drag still under way at program end: the view goes home first, so
    // the form does not take it along.
    if (Active())
        BringViewHome();
}

void TMoveController::SetDragCursor(const QCursor& cursor) {
    if (!Active())
        return;
    if (m_cursorSet) {
        QGuiApplication::changeOverrideCursor(cursor);
    } else {
        QGuiApplication::setOverrideCursor(cursor);
        m_cursorSet = true;
    }
}

void TMoveController::Begin(TElementView* view, int grabX, int grabY, TMoveDragCallback move, TDropDragCallback drop) {
    m_view = view;
    m_grab = QPoint(grabX, grabY);
    m_move = std::move(move);
    m_drop = std::move(drop);
    m_window = CurrentCardWindow();
    m_window->PushController(this);

    const QRect home = view->geometry();
    m_homeParent = view->parentWidget();
    m_homeIndex = m_homeParent ? IndexAmongWidgets(m_homeParent, view) : 0;

    m_form = std::make_unique<TMoveForm>();
    m_form->resize(view->size());
    // A view whose element goes mid-drag (an undo reloads the card) is freed
    // later; the drag ends then, once the view is out of the way.
    QObject::connect(
        view, &QObject::destroyed, m_form.get(), [this] { ViewGone(); }, Qt::QueuedConnection);
    const QImage picture = LoneViewPicture(view);
    // The keyboard stays on the card while the view floats; the drop gives
    // it to the view again when it selects it.
    if (m_homeParent)
        HandFocusOver(view, CardViewOf(m_homeParent));
    view->setParent(m_form.get());
    view->move(0, 0);
    // The view follows the pointer also with no button held (a new element
    // waiting for the click that places it).
    m_homeTracking = view->hasMouseTracking();
    view->setMouseTracking(true);
    view->show();
    // The place the view left is shown without it before the screen is read.
    if (m_homeParent)
        m_homeParent->repaint(home);
    m_form->TakeBackdrop();
    m_form->ShapeTo(picture);
    // The grabbed point under the pointer, from the start.
    m_form->ShowAt(QCursor::pos() - m_grab);
    if (CanGrabMouse())
        view->grabMouse();
}

void TMoveController::MouseMove(TElementView* view, TShiftState, int x, int y) {
    if (!Active() || view != m_view)
        return;
    const QPoint screenPoint = view->mapToGlobal(QPoint(x, y));
    m_form->MoveTo(m_form->pos() + QPoint(x, y) - m_grab);
    if (m_move)
        m_move(screenPoint);
}

void TMoveController::MouseUp(TElementView* view, Qt::MouseButton, TShiftState, int x, int y) {
    if (!Active() || view != m_view)
        return;
    const QPoint screenPoint = view->mapToGlobal(QPoint(x, y));
    if (m_move)
        m_move(screenPoint);
    // The callbacks leave the controller first: a drop may start another drag.
    TDropDragCallback drop = std::move(m_drop);
    m_move = nullptr;
    m_drop = nullptr;
    const QPoint grab = m_grab;
    if (m_window && m_window->TopController() == this)
        m_window->PopController();
    else if (m_window)
        m_window->Controllers().Remove(this);
    const bool home = BringViewHome() != nullptr;
    if (home && drop)
        drop(view, screenPoint, grab.x(), grab.y());
    ShowCurrentFrame();
}

void TMoveController::End() {
    if (!Active())
        return;
    m_move = nullptr;
    m_drop = nullptr;
    if (TElementView* view = BringViewHome())
        view->show();
    ShowCurrentFrame();
}

void TMoveController::ViewGone() {
    if (!Active() || m_view)
        return;
    if (m_window)
        m_window->Controllers().Remove(this);
    End();
}

TElementView* TMoveController::BringViewHome() {
    std::unique_ptr<TMoveForm> form = std::move(m_form);
    form->hide();
    if (m_cursorSet) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
    TElementView* view = m_view;
    m_view = nullptr;
    m_window = nullptr;
    if (!view)
        return nullptr;
    if (QWidget::mouseGrabber() == view)
        view->releaseMouse();
    view->setMouseTracking(m_homeTracking);
    view->hide();
    if (!m_homeParent || !view->Element()) {
        // Its card view or its element went meanwhile: nothing to go home to.
        view->setParent(nullptr);
        view->deleteLater();
        return nullptr;
    }
    view->setParent(m_homeParent);
    RestackAt(m_homeParent, view, m_homeIndex);
    view->SetBoundsFromElement();
    return view;
}

void StartMoveDrag(TElementView* view, int grabX, int grabY, TMoveDragCallback move, TDropDragCallback drop) {
    Check(view != nullptr && view->Element() != nullptr, "a drag has a view of an element");
    // The drag's input comes through the current window's controllers:
    // without a current window there is no drag.
    if (!CurrentCardWindow())
        return;
    HideCurrentFrame();
    std::unique_ptr<TMoveController>& shared = Shared();
    if (!shared) {
        shared = std::make_unique<TMoveController>();
    } else if (shared->Active()) {
        shared->End();
        RemoveControllerFromWindows(shared.get());
    }
    shared->Begin(view, grabX, grabY, std::move(move), std::move(drop));
}

TMoveController* CurrentMoveController() {
    return Shared().get();
}
