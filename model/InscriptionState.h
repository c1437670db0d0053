#pragma once
// The undo state of one inscription, held in memory: its font and alignments,
// text, character formats, caret and bounds. The inscription is looked up on
// every use by its folder among the children of its card, so a state outlives
// the element object it was taken from (a card reloaded in between) and does
// nothing once the inscription is gone.

#include "DataState.h"
#include "InscriptionHost.h"

#include <QString>
#include <QStringList>

class TElement;
class TInscriptionElement;

class TZInscriptionState : public TZDataState {
public:
    // owner: the card the inscription lies on (not owned); folder: the
    // inscription's folder path.
    TZInscriptionState(TElement* owner, const QString& folder);

    void Capture() override;
    // Puts the captured state back; nothing when none was captured.
    void Restore() override;
    std::unique_ptr<TZDataState> Clone() const override;

    // The first child of the owner with exactly this folder that is an
    // inscription, or none.
    TInscriptionElement* FindInscription() const;

private:
    TElement* m_owner;
    QString m_folder;
    bool m_captured = false;
    QStringList m_fontLines;
    QStringList m_text;
    QStringList m_formats;
    int m_caretLine = 0;
    int m_caretColumn = 0;
    TBoxMm m_bounds;
};
