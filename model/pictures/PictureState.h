#pragma once
// The in-memory undo state of one picture element: its "picture.lx" keys and
// its bounds, so the frequent picture edits avoid whole-card copies. The state
// finds its picture again by the element's place in the card (TZElementState).

#include "foundation/files/StringList.h"
#include "model/elements/DataState.h"

class TPictureElement;

class TZPictureState : public TZElementState {
public:
    // The picture must belong to a card; nothing is recorded until Capture.
    explicit TZPictureState(TPictureElement* picture);

    // Records the picture's keys and bounds; nothing when the picture is gone.
    void Capture() override;
    // Reads the keys back (missing ones taking the read defaults), marks the
    // picture changed, sets the bounds and sends NCalcPicture. Raises
    // EUndoStateLost, changing nothing, when the picture is gone or nothing was
    // recorded.
    void Restore() override;
    // A new, not yet captured state of the same picture (one that records
    // nothing and cannot be restored when the picture is gone).
    std::unique_ptr<TZDataState> Clone() const override;

    const TStringList& Keys() const { return m_keys; }

private:
    // The picture standing at the recorded place, or none.
    TPictureElement* Picture() const;

    TStringList m_keys;
    bool m_captured = false;
    double m_left = 0;
    double m_top = 0;
    double m_width = 0;
    double m_height = 0;
};
