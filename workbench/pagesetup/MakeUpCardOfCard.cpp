/*
 * Copies the page set-up's details out of an open card, dropping the trailing separator from its
 * folder.
 */
#include "MakeUpCardOfCard.h"

#include "foundation/files/lib_Files.h"
#include "model/Card.h"

TMakeUpCardInfo MakeUpCardInfoOf(const TCard& card) {
    TMakeUpCardInfo info;
    info.Folder = RemoveTrailingBackslash(card.Folder());
    info.Name = card.Name();
    info.Width = card.Width();
    info.Height = card.Height();
    info.PageMarks = card.PageMarks();
    return info;
}
