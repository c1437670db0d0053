/*
 * Saves an inscription's content for undo and puts it back. Capture copies the parts one by one,
 * while Restore hands them all back in a single call. Both look the element up first and return
 * without effect when the lookup fails.
 */
#include "InscriptionState.h"

#include "InscriptionElement.h"
#include "model/Card.h"

TZInscriptionState::TZInscriptionState(TElement* inscription)
    : TZElementState(inscription, CardOfElement(inscription)) {}

TInscriptionElement* TZInscriptionState::FindInscription() const {
    return dynamic_cast<TInscriptionElement*>(Element());
}

void TZInscriptionState::Capture() {
    TInscriptionElement* inscription = FindInscription();
    if (!inscription)
        return;
    m_bounds = inscription->Box();
    m_caretLine = inscription->CaretLine();
    m_caretColumn = inscription->CaretColumn();
    m_fontLines = inscription->FontFileLines();
    m_text = inscription->Lines();
    m_formats = inscription->FormatFileLines();
    m_captured = true;
}

void TZInscriptionState::Restore() {
    TInscriptionElement* inscription = FindInscription();
    if (!inscription || !m_captured)
        return;
    inscription->RestoreState(m_fontLines, m_text, m_formats, m_caretLine, m_caretColumn, m_bounds);
}

std::unique_ptr<TZDataState> TZInscriptionState::Clone() const {
    // With the inscription gone the clone stands for the card, where no
    // inscription is found: it does nothing, as this state does.
    TElement* inscription = Element();
    // The constructor takes only an element, so the clone carries none of the captured values. Its
    // Restore does nothing until its own Capture has run.
    return std::make_unique<TZInscriptionState>(inscription ? inscription : CardElement());
}
