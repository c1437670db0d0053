/*
 * Saves an inscription's content and position and puts them back later. Capture and Restore both
 * begin with FindInscription, and Restore acts only after a Capture that found its element. The
 * owner is a raw pointer used on each lookup, so it must live as long as the state is used.
 */
#include "InscriptionState.h"

#include "InscriptionElement.h"

TZInscriptionState::TZInscriptionState(TElement* owner, const QString& folder) : m_owner(owner), m_folder(folder) {}

TInscriptionElement* TZInscriptionState::FindInscription() const {
    if (!m_owner)
        return nullptr;
    for (int i = 0; i < m_owner->ChildCount(); ++i) {
        TElement* child = m_owner->GetChild(i);
        if (child->Folder() == m_folder)
            if (auto* inscription = dynamic_cast<TInscriptionElement*>(child))
                return inscription;
    }
    return nullptr;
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
    // The copy gets the owner and folder but not the captured values, so it restores nothing
    // before its own Capture.
    return std::make_unique<TZInscriptionState>(m_owner, m_folder);
}
