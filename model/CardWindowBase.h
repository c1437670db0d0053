#pragma once
// What the lists of open cards and windows and the undo history ask of a card
// window. The card window (a QWidget) implements it; the lists keep windows
// through this interface only and never own them.

class TCard;
class TCardHistory;
class TZRecepient;

class TCardWindowBase {
public:
    TCardWindowBase() = default;
    // A window takes itself out of the windows list in its own destructor
    // (TWindowsList::Remove), while it is still whole; this one only makes sure
    // that the list never keeps a window that is gone.
    virtual ~TCardWindowBase();
    TCardWindowBase(const TCardWindowBase&) = delete;
    TCardWindowBase& operator=(const TCardWindowBase&) = delete;

    // The card the window shows.
    virtual TCard* Card() const = 0;
    // The card's undo history the window holds; none before it took one.
    virtual TCardHistory* History() const = 0;
    // The window's recipient on its card's registry, which turns the history's
    // NChangeUndoRedoState into the undo and redo buttons; none once the card
    // is being destroyed.
    virtual TZRecepient* CardRecepient() const = 0;

    // Raises the window above the other windows on the screen.
    virtual void BringToFront() = 0;
    // Enables or disables every direct child control: only the current window
    // takes input directly.
    virtual void EnableControls() = 0;
    virtual void DisableControls() = 0;
    virtual void HideWindow() = 0;
    virtual void ShowWindow() = 0;
    // Builds the card view anew from the model (after the card was reloaded).
    virtual void RebuildCardView() = 0;
    // Hides the window and has it destroyed once the present event is handled,
    // never at once.
    virtual void ReleaseWindow() = 0;
};
