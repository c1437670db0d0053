/*
 * Gives the frame pieces handlers that share one press point and shift the window by the mouse's
 * distance from it, which keeps the grabbed spot under the pointer.
 */
#include "WindowDragging.h"

#include "foundation/controls/VelControl.h"

#include <QPointer>
#include <QWidget>

#include <memory>

void DragWindowByParts(QWidget* window, std::initializer_list<TVelControl*> parts) {
    // Where the press was, in the piece's coordinates; shared by the pieces.
    auto start = std::make_shared<QPoint>();
    // Becomes null when the window is destroyed, so a late mouse move does nothing.
    QPointer<QWidget> target = window;
    for (TVelControl* part : parts) {
        part->OnMouseDown = [start](QObject*, TMouseButton, TShiftState, int x, int y) { *start = QPoint(x, y); };
        // The piece travels with the window, so the press point stays valid: pressed at x 10 and
        // moved to 14, the window shifts by 4 and the pointer is at 10 in the piece again.
        part->OnMouseMove = [start, target](QObject*, TShiftState shift, int x, int y) {
            if (shift.Left() && target)
                target->move(target->pos() + QPoint(x, y) - *start);
        };
        part->OnMouseUp = nullptr;
    }
}
