#pragma once
// The controller of typing and selecting in an inscription (Step III hands it
// every input that concerns an inscription view). The left button places the
// caret and drags a selection; the keys move the caret (with Shift: selecting),
// type, delete, split lines and use the clipboard. Every key stroke that
// changes the text is one undo step of the inscription, recorded before it.
// Every handled input ends with the current film refreshed.
//
// One shared instance (GetStep3InscriptionController). GUI thread only.

#include "model/Controller.h"

class TStep3InscriptionController : public TController {
public:
    void MouseDown(TElementView* view, Qt::MouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TElementView* view, TShiftState shift, int x, int y) override;
    void MouseUp(TElementView* view, Qt::MouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(TElementView* view, int& key, TShiftState shift) override;
    // A character beyond the basic plane arrives as its two halves; it is
    // typed, one step, when the second half comes.
    void KeyPress(TElementView* view, QChar& key) override;

private:
    QChar m_highSurrogate; // the first half of a character, while the second is awaited
};

TStep3InscriptionController* GetStep3InscriptionController();
