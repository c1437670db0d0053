/*
 * Narrows Qt's modifiers and mouse buttons to the few a TShiftState carries, and gives the
 * TController handlers empty bodies.
 */
#include "Controller.h"

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState state;
    // The mask drops flags such as Meta and keypad, so Shift with a keypad key gives Shift alone.
    state.keys = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    state.buttons = buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
    return state;
}

void TController::MouseDown(TElementView*, Qt::MouseButton, TShiftState, int, int) {}

void TController::MouseMove(TElementView*, TShiftState, int, int) {}

void TController::MouseUp(TElementView*, Qt::MouseButton, TShiftState, int, int) {}

void TController::DblClick(TElementView*) {}

void TController::KeyDown(TElementView*, int&, TShiftState) {}

void TController::KeyPress(TElementView*, QChar&) {}

void TController::End() {}
