#pragma once
// The undo state of one inscription, held in memory: its font and alignments,
// text, character formats, caret and bounds. The inscription is found again by
// its place in the card on every use (see TZElementState), so the state
// outlives the element object it was taken from (a card reloaded in between),
// and does nothing once no inscription stands there.

#include "InscriptionHost.h"
#include "model/elements/DataState.h"

#include <QStringList>

class TInscriptionElement;

class TZInscriptionState : public TZElementState {
public:
    // The inscription must lie on a card.
    explicit TZInscriptionState(TElement* inscription);

    // Records the inscription's present state; nothing when it is gone.
    void Capture() override;
    // Puts the captured state back; nothing when none was captured or the
    // inscription is gone.
    void Restore() override;
    std::unique_ptr<TZDataState> Clone() const override;

    // The inscription standing at the recorded place, or none.
    TInscriptionElement* FindInscription() const;

private:
    bool m_captured = false;
    QStringList m_fontLines;
    QStringList m_text;
    QStringList m_formats;
    int m_caretLine = 0;
    int m_caretColumn = 0;
    TBoxMm m_bounds;
};
