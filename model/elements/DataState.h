#pragma once
// An undo state: a recorded state of one element or of a whole card, with the
// caption shown for it ("Change card size" ...). The undo history captures a
// state before a change and restores it on undo; Clone makes a new, not yet
// captured state of the same kind for the same element, which the history
// captures to keep the present state for redo.

#include "platform/Errors.h"

#include <QString>

#include <memory>

class TElement;

// A recorded state that can no longer be put back (its saved copy is missing
// or damaged). Restore raises it before it changes anything.
class EUndoStateLost : public Exception {
public:
    using Exception::Exception;
};

class TZDataState {
public:
    TZDataState() = default;
    virtual ~TZDataState() = default;
    TZDataState(const TZDataState&) = delete;
    TZDataState& operator=(const TZDataState&) = delete;

    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& caption) { m_caption = caption; }

    // Records the present state.
    virtual void Capture() = 0;
    // Puts the recorded state back. Raises EUndoStateLost, with nothing
    // changed, when the recorded state is gone.
    virtual void Restore() = 0;
    // A new, not yet captured state of the same kind for the same element.
    virtual std::unique_ptr<TZDataState> Clone() const = 0;

private:
    QString m_caption;
};

// The in-memory state of one element of a card (a picture, an inscription);
// the element classes derive their own states from it. The state finds its
// element again by the element's folder path relative to the card's folder,
// not by the object: a whole-card undo rebuilds the tree with new objects, and
// renaming the card moves every folder, yet the element is found.
class TZElementState : public TZDataState {
public:
    // The card is the root of the element's tree (CardOfElement, Card.h); the
    // element may be the card itself. Both must have a folder.
    TZElementState(TElement* element, TElement* card);

    // The element now standing at the recorded place; none when it is gone.
    TElement* Element() const;
    TElement* CardElement() const { return m_card; }
    // The element's folder relative to the card's folder ("01.picture",
    // "03.picture/01.picture"); empty for the card itself.
    const QString& ElementPath() const { return m_path; }

private:
    TElement* m_card; // not owned: the card's history owns the state
    QString m_path;
};
