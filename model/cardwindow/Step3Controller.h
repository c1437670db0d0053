#pragma once
// The controller of Step III on every card window. The left button selects an
// element (it becomes the current view) and, in an inscription, places the
// caret and selects text; the right button drags an element in a floating
// window (MoveDrag.h), and where it is released decides what becomes of it:
//
//   over the card view of a card window: moved there on its own card, copied
//       into the window's current layer on another card;
//   over a layer column of a window's montage desk: moved into that layer on
//       its own card, copied into it on another card;
//   over the recycle bin: moved into the storage's recycle-bin folder with a
//       thumbnail, deleted from its card (one whole-card undo step);
//   over a contact window (inscriptions only): its text goes into the contact
//       under the cell the inscription is linked to;
//   over the gallery showing an existing folder: copied into that folder;
//   anywhere else: it snaps back.
//
// Delete deletes the element under the keyboard (text in an inscription),
// Ctrl+Z and Alt+Backspace undo the card's last change, a double click on the
// card view switches to Step II, and typing goes to the inscription controller.
//
// The step's film owns the controller and shares it with the windows.
//
// GUI thread only.

#include "model/Controller.h"

#include <QPoint>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QWidget;
class TCard;
class TCardWindow;
class TElement;

// Where a dragged element would land.
enum class TDropKind : int {
    Card = 0,       // the card view of a card window
    Nowhere = 1,    // nothing useful: it snaps back
    Layer = 2,      // a layer column of a card window's montage desk
    RecycleBin = 3, // the recycle bin on the workbench
    Contact = 4,    // a contact window of the address book (inscriptions)
    Gallery = 5,    // the gallery showing an existing folder
};

class TStep3Controller : public TController {
public:
    TStep3Controller() = default;

    void MouseDown(TElementView* view, Qt::MouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TElementView* view, TShiftState shift, int x, int y) override;
    void MouseUp(TElementView* view, Qt::MouseButton button, TShiftState shift, int x, int y) override;
    void DblClick(TElementView* view) override;
    void KeyDown(TElementView* view, int& key, TShiftState shift) override;
    void KeyPress(TElementView* view, QChar& key) override;

    // The drag's move callback: classifies the screen point, stores the result
    // and shows its cursor.
    void Classify(QPoint screenPoint);
    // The drag's drop callback: does what the last classification says.
    void Drop(TElementView* view, QPoint screenPoint, int grabX, int grabY);

    // The last classification.
    TDropKind DropKind() const { return m_dropKind; }
    TCardWindow* TargetWindow() const { return m_targetWindow; }
    int TargetLayer() const { return m_targetLayer; }
    QWidget* TargetContact() const { return m_targetContact; }
    TElementView* DraggedView() const { return m_draggedView; }

private:
    void SetTarget(TDropKind kind, TCardWindow* window = nullptr, int layer = -1, QWidget* contact = nullptr);

    TDropKind m_dropKind = TDropKind::Nowhere;
    QPointer<TCardWindow> m_targetWindow;
    int m_targetLayer = -1;
    QPointer<QWidget> m_targetContact;
    QPointer<TElementView> m_draggedView;
};

// Copies the element folder into the card's folder under a unique name made
// from the folder's base name and extension, clears read-only marks in the
// copy and loads it with its children. None when the copy or the loading
// fails (a folder that was copied but cannot be loaded stays where it is).
// The copy is not added to the card: the caller does that.
std::unique_ptr<TElement> CopyElementIntoCard(TCard* card, const QString& elementFolder);

// The layer of a window's montage desk under the screen point: none when the
// window has no open desk or the point is not on it; -1 on the desk but on no
// layer column.
std::optional<int> MontageDeskLayerUnder(TCardWindow* window, QPoint screenPoint);
