/*
 * Turns mouse and keyboard input on element views into selection, text editing, deletion and
 * drags. A right-button drag runs in three stages: MouseDown remembers the view and starts the
 * drag, Classify stores what lies under each reported point and sets the cursor, and Drop acts on
 * the stored result. Drop does not look at the windows again to find its target, so the stored
 * classification is the contract between the two callbacks. The file and card work of a drop is
 * done by the free functions of the drops header.
 */
#include "Step3Controller.h"

#include "CardWindow.h"
#include "CurrentElement.h"
#include "ElementView.h"
#include "InscriptionController.h"
#include "InscriptionView.h"
#include "MoveDrag.h"
#include "RecycleBin.h"
#include "Step3ControllerDrops.h"

#include "model/Card.h"
#include "model/CardHistory.h"
#include "model/ModelHooks.h"
#include "model/WindowsList.h"
#include "model/WizardSteps.h"
#include "model/elements/Element.h"

#include "foundation/files/lib_Files.h"
#include "resources/strings/DragStrings.h"

#include <QCursor>

namespace {

// A null view gives false here and in the inscription test, so the handlers may pass one on
// unchecked.
bool IsCardView(const TElementView* view) {
    return qobject_cast<const TCardView*>(view) != nullptr;
}
bool IsInscriptionView(const TElementView* view) {
    return qobject_cast<const TInscriptionView*>(view) != nullptr;
}

bool ContainsScreenPoint(const QWidget* widget, QPoint screenPoint) {
    return widget && widget->isVisible() && widget->rect().contains(widget->mapFromGlobal(screenPoint));
}

// Whether the point lies on the part of the widget its ancestors up to the
// stop widget leave visible (a card view scrolled partly out of its window).
bool ShowsScreenPoint(const QWidget* widget, const QWidget* stop, QPoint screenPoint) {
    // Each ancestor's own rectangle must contain the point, because a child's rectangle also
    // covers parts that its parent clips away.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (!ContainsScreenPoint(w, screenPoint))
            return false;
        if (w == stop)
            return true;
    }
    return true;
}

QCursor DeleteCursor() {
    const auto& cursor = ModelHooks().workbench.deleteCursor;
    return cursor ? cursor() : QCursor(Qt::ForbiddenCursor);
}

// Does nothing when no drag is running, so Classify can be called without one.
void ShowDragCursor(const QCursor& cursor) {
    if (TMoveController* move = CurrentMoveController())
        move->SetDragCursor(cursor);
}

} // namespace

// ---- Input --------------------------------------------------------------------------

void TStep3Controller::MouseDown(TElementView* view, Qt::MouseButton button, TShiftState shift, int x, int y) {
    if (!view)
        return;
    if (button == Qt::RightButton) {
        if (IsCardView(view) || !view->Element())
            return;
        m_draggedView = view;
        // Clears the result of an earlier drag, so a drop that comes before the first
        // classification snaps back.
        SetTarget(TDropKind::Nowhere);
        StartMoveDrag(
            view, x, y, [this](QPoint point) { Classify(point); },
            [this](TElementView* dropped, QPoint point, int grabX, int grabY) { Drop(dropped, point, grabX, grabY); });
    } else if (button == Qt::LeftButton) {
        if (IsCardView(view)) {
            SetCurrentView(nullptr);
            return;
        }
        // Changing the current view can run code that destroys the view; the guarded pointer then
        // turns null and the inscription controller is not called.
        QPointer<TElementView> self(view);
        SetCurrentView(view);
        if (self && IsInscriptionView(view))
            GetStep3InscriptionController()->MouseDown(view, button, shift, x, y);
    }
}

void TStep3Controller::MouseMove(TElementView* view, TShiftState shift, int x, int y) {
    if (IsInscriptionView(view))
        GetStep3InscriptionController()->MouseMove(view, shift, x, y);
}

void TStep3Controller::MouseUp(TElementView* view, Qt::MouseButton button, TShiftState shift, int x, int y) {
    if (IsInscriptionView(view))
        GetStep3InscriptionController()->MouseUp(view, button, shift, x, y);
}

void TStep3Controller::KeyPress(TElementView* view, QChar& key) {
    if (IsInscriptionView(view))
        GetStep3InscriptionController()->KeyPress(view, key);
}

void TStep3Controller::DblClick(TElementView* view) {
    if (!IsCardView(view))
        return;
    if (const auto& showStep = ModelHooks().workbench.showStep)
        showStep(kBackgroundStep);
}

void TStep3Controller::KeyDown(TElementView* view, int& key, TShiftState shift) {
    // The modifiers must match exactly: Ctrl+Shift+Z is not taken as undo.
    const bool undo = (shift.keys == Qt::ControlModifier && key == Qt::Key_Z) ||
                      (shift.keys == Qt::AltModifier && key == Qt::Key_Backspace);
    if (undo) {
        // A zero key tells the caller that the key has been used up.
        key = 0;
        if (TCardWindow* window = CurrentCardWindow())
            window->UndoClick();
        return;
    }
    // Tested before Delete, so in an inscription that key edits the text and does not remove the
    // element.
    if (IsInscriptionView(view)) {
        GetStep3InscriptionController()->KeyDown(view, key, shift);
        return;
    }
    if (key != Qt::Key_Delete || !view || IsCardView(view))
        return;
    TElement* element = view->Element();
    TCardWindow* window = CurrentCardWindow();
    if (!element || !element->Parent() || !window)
        return;
    key = 0;
    // The order matters: the state is recorded while the element is still on the card, and the
    // selection is dropped before its element goes.
    RecordCardState(sDeleteCaption(), window->Card());
    SetCurrentView(nullptr);
    element->Parent()->DeleteChild(element);
}

// ---- Classification -----------------------------------------------------------------

void TStep3Controller::SetTarget(TDropKind kind, TCardWindow* window, int layer, QWidget* contact) {
    m_dropKind = kind;
    // Window and contact are held by guarded pointers, so a target closed before the drop reads as
    // null.
    m_targetWindow = window;
    m_targetLayer = layer;
    m_targetContact = contact;
}

// The first match wins: gallery, recycle bin, contact window, then card windows. A point inside
// the gallery ends the search even when its folder cannot take the element.
void TStep3Controller::Classify(QPoint screenPoint) {
    const TGalleryHooks& gallery = ModelHooks().gallery;
    if (gallery.pointInGallery && gallery.pointInGallery(screenPoint)) {
        const QString folder = gallery.currentFolder ? gallery.currentFolder() : QString();
        const TElement* element = m_draggedView ? m_draggedView->Element() : nullptr;
        if (IsGalleryDropFolder(folder, element)) {
            SetTarget(TDropKind::Gallery);
            ShowDragCursor(QCursor(Qt::DragMoveCursor));
        } else {
            SetTarget(TDropKind::Nowhere);
            ShowDragCursor(QCursor(Qt::ForbiddenCursor));
        }
        return;
    }
    if (ContainsScreenPoint(FindRecycleBin(), screenPoint)) {
        SetTarget(TDropKind::RecycleBin);
        ShowDragCursor(DeleteCursor());
        return;
    }
    const TAddressBookHooks& addressBook = ModelHooks().addressBook;
    if (IsInscriptionView(m_draggedView) && addressBook.contactWindowAt) {
        if (QWidget* contact = addressBook.contactWindowAt(screenPoint)) {
            SetTarget(TDropKind::Contact, nullptr, -1, contact);
            ShowDragCursor(QCursor(Qt::DragMoveCursor));
            return;
        }
    }
    if (const TWindowsList* list = WindowsList()) {
        // Searched from the end of the list, so where card windows overlap the later one is
        // chosen.
        for (int i = list->Count() - 1; i >= 0; --i) {
            auto* window = dynamic_cast<TCardWindow*>(list->GetWindow(i));
            if (!window || !ContainsScreenPoint(window, screenPoint))
                continue;
            if (window->CardView() && ShowsScreenPoint(window->CardView(), window, screenPoint)) {
                SetTarget(TDropKind::Card, window);
                ShowDragCursor(QCursor(Qt::PointingHandCursor));
                return;
            }
            if (const std::optional<int> layer = MontageDeskLayerUnder(window, screenPoint)) {
                if (*layer >= 0) {
                    SetTarget(TDropKind::Layer, window, *layer);
                    ShowDragCursor(QCursor(Qt::DragMoveCursor));
                    return;
                }
            }
            // The window that contains the point hides the ones before it in the list; a miss
            // inside it means nowhere, not the next window.
            break;
        }
    }
    SetTarget(TDropKind::Nowhere);
    ShowDragCursor(QCursor(Qt::ForbiddenCursor));
}

// ---- Drop -----------------------------------------------------------------------------

void TStep3Controller::Drop(TElementView* view, QPoint screenPoint, int grabX, int grabY) {
    m_draggedView = nullptr;
    TElement* element = view ? view->Element() : nullptr;
    if (!element)
        return;
    // The target is copied out and reset before anything is done, so code run by the drop finds no
    // leftover classification.
    const TDropKind kind = m_dropKind;
    TCardWindow* target = m_targetWindow;
    const int layer = m_targetLayer;
    QWidget* contact = m_targetContact;
    SetTarget(TDropKind::Nowhere);

    const auto reselect = [view] {
        view->show();
        SetCurrentView(view);
        view->update();
    };
    switch (kind) {
    case TDropKind::Card:
    case TDropKind::Layer:
        if (!target || !target->CardView()) {
            reselect();
            return;
        }
        // The same card means a move of the element itself, another card means a copy that leaves
        // the original in place.
        if (target->Card() == CardOfElement(element)) {
            if (kind == TDropKind::Card)
                MoveElementOnCard(view, target, screenPoint, QPoint(grabX, grabY));
            else
                MoveElementToLayer(view, layer);
        } else {
            // With layer 2 current, a drop on the card view goes into layer 2, while a drop on the
            // desk's column 0 goes into layer 0.
            const int intoLayer = kind == TDropKind::Card ? target->CurrentLayerIndex() : layer;
            CopyElementOntoCard(view, target, intoLayer, screenPoint, QPoint(grabX, grabY));
        }
        return;
    case TDropKind::RecycleBin: RecycleElement(view); return;
    case TDropKind::Contact:
        reselect();
        if (contact)
            PutTextIntoContact(element, contact);
        return;
    case TDropKind::Gallery: {
        reselect();
        const auto& currentFolder = ModelHooks().gallery.currentFolder;
        const QString folder = currentFolder ? currentFolder() : QString();
        // Asked again because the gallery's folder may have changed or vanished since the last
        // classification.
        if (IsGalleryDropFolder(folder, element))
            CopyElementIntoFolder(element, folder);
        return;
    }
    case TDropKind::Nowhere: reselect(); return;
    }
}
