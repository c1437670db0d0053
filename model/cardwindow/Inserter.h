#pragma once
// Inserting a new element by dragging its rectangle on the card view. While
// the inserter is active the element views let the mouse through to the card
// view and the cursor is a pointing hand; a press starts the rectangle, the
// release creates an element of the class there, in the window's current
// layer, never smaller than the class's minimum size (a smaller rectangle grows
// from its press corner). A click without a drag inserts nothing. Either way
// the inserter stops; Escape cancels it and closes the current film.
//
// One shared inserter, pushed on the card window's stack without giving it
// away: closing the window or leaving the step ends it.
//
// GUI thread only.

#include "model/Controller.h"

#include "platform/Geometry.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class TCardView;
class TCardWindow;

class TInserter : public TController {
public:
    TInserter() = default;

    bool Active() const { return m_active; }
    bool Dragging() const { return m_dragging; }
    // The normalised rectangle in the card view's pixels.
    const TRect& Rect() const { return m_rect; }
    // The dotted rectangle shown while dragging (none before the first drag).
    QWidget* FocusFrame() const { return m_focusFrame; }

    void MouseDown(TElementView* view, Qt::MouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TElementView* view, TShiftState shift, int x, int y) override;
    void MouseUp(TElementView* view, Qt::MouseButton button, TShiftState shift, int x, int y) override;
    void KeyPress(TElementView* view, QChar& key) override;
    // The window or the step lets go mid-insert.
    void End() override;

private:
    friend void StartInserter(TCardView* cardView, const QString& className);
    friend void StopInserter();
    // Children enabled, cursor reset, inactive; nothing more.
    void Deactivate();
    void ShowFocusFrame();
    void Insert();

    QPointer<TCardView> m_view;
    QPointer<TCardWindow> m_window;
    QPointer<QWidget> m_focusFrame; // a child of the card view
    QString m_className;
    QPoint m_anchor;
    TRect m_rect;
    bool m_active = false;
    bool m_dragging = false;
};

// Starts inserting an element of the class on the card view; an insert already
// running is an invariant failure.
void StartInserter(TCardView* cardView, const QString& className);
// Stops the insert when one runs: it must be on top of its window's stack.
void StopInserter();
// The shared inserter, none before the first insert.
TInserter* CurrentInserter();
