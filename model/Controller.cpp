#include "Controller.h"

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState state;
    state.setFlag(ssShift, modifiers.testFlag(Qt::ShiftModifier));
    state.setFlag(ssAlt, modifiers.testFlag(Qt::AltModifier));
    state.setFlag(ssCtrl, modifiers.testFlag(Qt::ControlModifier));
    state.setFlag(ssLeft, buttons.testFlag(Qt::LeftButton));
    state.setFlag(ssRight, buttons.testFlag(Qt::RightButton));
    state.setFlag(ssMiddle, buttons.testFlag(Qt::MiddleButton));
    return state;
}

void TController::MouseDown(TElementView*, Qt::MouseButton, TShiftState, int, int) {}

void TController::MouseMove(TElementView*, TShiftState, int, int) {}

void TController::MouseUp(TElementView*, Qt::MouseButton, TShiftState, int, int) {}

void TController::DblClick(TElementView*) {}

void TController::KeyDown(TElementView*, int&, TShiftState) {}

void TController::KeyPress(TElementView*, QChar&) {}
