#pragma once
// What the Step III film takes from the editing on the card: the controller
// each card window carries in Step III, the floating drag of an element view,
// the recycle bin and the montage desk's layer columns. The program fills the
// record at start (ConnectStep3Editing); an entry left empty makes the film
// go without it (no controller pushed, no drag, no bin), which is also what
// tests get unless they fill it with their doubles.
//
// GUI thread only.

#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QCursor;
class QObject;
class QWidget;
class TCardWindow;
class TController;
class TElementView;

// Called on every mouse move of a drag with the mouse point on the screen.
using TDragHoverCallback = std::function<void(QPoint screenPoint)>;
// Called once at the release with the view (back home, hidden), the release
// point on the screen and the point where the view was grabbed.
using TDragDropCallback = std::function<void(TElementView* view, QPoint screenPoint, int grabX, int grabY)>;

struct TStep3EditingParts {
    // A new Step III controller for one card window.
    std::function<std::unique_ptr<TController>()> createController;
    // Floats the view under the mouse until the button is released.
    std::function<void(TElementView* view, int grabX, int grabY, TDragHoverCallback hover, TDragDropCallback drop)>
        startMoveDrag;
    // The cursor of the drag under way.
    std::function<void(const QCursor& cursor)> setDragCursor;
    // Ends the drag under way with no drop: the view goes home, shown.
    std::function<void()> endMoveDrag;
    // What lives exactly as long as the drag under way (its floating
    // window); none without a drag.
    std::function<QObject*()> moveDragLifetime;
    // The recycle bin on the workbench, owned by the owner.
    std::function<void(QWidget* owner)> showRecycleBin;
    std::function<void()> hideRecycleBin;
    // The bin while it is shown; none otherwise.
    std::function<QWidget*()> findRecycleBin;
    // The layer of the window's montage desk under the screen point: none off
    // the desk, -1 on the desk but on no layer.
    std::function<std::optional<int>(TCardWindow* window, QPoint screenPoint)> montageDeskLayerUnder;
};

TStep3EditingParts& Step3EditingParts();

// Fills the record with the editing on the card.
void ConnectStep3Editing();
