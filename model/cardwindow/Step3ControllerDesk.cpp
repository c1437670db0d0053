#include "Step3Controller.h"

#include "CardWindow.h"

// The layer columns of a window's montage desk: a point on the desk panel
// that lies on no column takes nothing.
std::optional<int> MontageDeskLayerUnder(TCardWindow* window, QPoint screenPoint) {
    QWidget* desk = window ? window->MontageDesk() : nullptr;
    if (!desk || !desk->isVisible() || !desk->rect().contains(desk->mapFromGlobal(screenPoint)))
        return std::nullopt;
    return -1;
}
