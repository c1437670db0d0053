/*
 * Finds the layer column of a window's montage desk at a screen point, treating a hidden desk like
 * no desk.
 */
#include "Step3Controller.h"

#include "CardWindow.h"
#include "MontageDesk.h"

std::optional<int> MontageDeskLayerUnder(TCardWindow* window, QPoint screenPoint) {
    QWidget* desk = window ? MontageDeskOf(window) : nullptr;
    if (!desk || !desk->isVisible())
        return std::nullopt;
    const QPoint point = desk->mapFromGlobal(screenPoint);
    if (!desk->rect().contains(point))
        return std::nullopt;
    return MontageDeskLayerAtPoint(desk, point);
}
