#pragma once
// The base of the mouse and keyboard controllers of card windows.
//
// Element views do not handle input themselves: every view hands each
// mouse-down, mouse-move, mouse-up, double click, key-down and key-press it
// receives to the controller on top of the active card window's controller
// stack, and the controllers turn them into edits. The wizard steps install
// their own base controller on every window; drags push a temporary one and pop
// it at their end. TController does nothing in each operation, so a controller
// overrides only what it needs.

#include "foundation/controls/ControlTypes.h"

#include <QChar>
#include <Qt>

class TElementView;

// The keys and mouse buttons held, as the skinned controls carry them: only
// Shift, Ctrl and Alt and the left, right and middle buttons.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);

class TController {
public:
    TController() = default;
    virtual ~TController() = default;
    TController(const TController&) = delete;
    TController& operator=(const TController&) = delete;

    // x and y are in the view's client pixels.
    virtual void MouseDown(TElementView* view, Qt::MouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TElementView* view, TShiftState shift, int x, int y);
    virtual void MouseUp(TElementView* view, Qt::MouseButton button, TShiftState shift, int x, int y);
    virtual void DblClick(TElementView* view);
    // The key is a Qt key code; a controller may change it. After the call the
    // view clears it, so no key reaches the default handling of the platform.
    virtual void KeyDown(TElementView* view, int& key, TShiftState shift);
    // The character typed; a controller may change it.
    virtual void KeyPress(TElementView* view, QChar& key);
    // The window lets go of the controller while it may be at work (a drag
    // holding the mouse): it ends what it does. Nothing here.
    virtual void End();
};
