/*
 * Holds one shared record of callable entries and fills it with the real card-editing functions.
 * The entries that act on a running drag look up the current move controller at each call and do
 * nothing, or return none, unless it is active, so a caller need not know whether the drag has
 * already ended.
 */
#include "Step3Editing.h"

#include "model/cardwindow/CardWindow.h"
#include "model/cardwindow/ElementView.h"
#include "model/cardwindow/MoveDrag.h"
#include "model/cardwindow/RecycleBin.h"
#include "model/cardwindow/Step3Controller.h"

TStep3EditingParts& Step3EditingParts() {
    static TStep3EditingParts parts;
    return parts;
}

void ConnectStep3Editing() {
    TStep3EditingParts& parts = Step3EditingParts();
    parts.createController = [] { return std::make_unique<TStep3Controller>(); };
    parts.startMoveDrag = StartMoveDrag;
    parts.setDragCursor = [](const QCursor& cursor) {
        if (TMoveController* drag = CurrentMoveController(); drag && drag->Active())
            drag->SetDragCursor(cursor);
    };
    parts.endMoveDrag = [] {
        if (TMoveController* drag = CurrentMoveController(); drag && drag->Active()) {
            // The controller comes off the windows while the drag is still active; End is last,
            // and the drag is not touched after it.
            RemoveControllerFromWindows(drag);
            drag->End();
        }
    };
    parts.moveDragLifetime = []() -> QObject* {
        TMoveController* drag = CurrentMoveController();
        return drag && drag->Active() ? drag->Form() : nullptr;
    };
    parts.showRecycleBin = ShowRecycleBin;
    parts.hideRecycleBin = HideRecycleBin;
    parts.findRecycleBin = FindRecycleBin;
    parts.montageDeskLayerUnder = MontageDeskLayerUnder;
}
