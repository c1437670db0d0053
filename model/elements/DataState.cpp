/*
 * Records where an element stands in its card as a folder path relative to the card's folder, and
 * later walks the tree along that path to whatever element now stands there.
 */
#include "DataState.h"

#include "Element.h"
#include "foundation/files/lib_Files.h"

namespace {

TElement* rootOf(TElement* element) {
    while (element->Parent())
        element = element->Parent();
    return element;
}

} // namespace

TZElementState::TZElementState(TElement* element, TElement* card) : m_card(card) {
    Check(element != nullptr && m_card != nullptr && rootOf(element) == m_card,
          "an element state belongs to an element of its card");
    const QString cardFolder = m_card->Folder();
    const QString folder = element->Folder();
    if (element == m_card)
        return;
    Check(!cardFolder.isEmpty() && folder.startsWith(cardFolder + QLatin1Char('/')),
          "an element state's element lies in its card's folder");
    // The extra 1 skips the slash: card "/c/A" and element "/c/A/03.picture/01.picture" give
    // "03.picture/01.picture".
    m_path = folder.mid(cardFolder.size() + 1);
}

TElement* TZElementState::Element() const {
    TElement* element = m_card;
    if (m_path.isEmpty())
        return element;
    // Each element's folder lies directly in its parent's, one name a level.
    for (const QString& name : m_path.split(QLatin1Char('/'))) {
        TElement* found = nullptr;
        for (int i = 0; i < element->ChildCount() && !found; ++i)
            if (GetFileName(element->GetChild(i)->Folder()) == name)
                found = element->GetChild(i);
        // One missing level ends the search, since nothing deeper can match; callers must expect
        // none.
        if (!found)
            return nullptr;
        element = found;
    }
    return element;
}
