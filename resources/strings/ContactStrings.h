#pragma once
// Texts of the address-book contacts and of the card shadows their saves make.

#include "StringTable.h"

// The labels of a new contact's cells.
inline QString sContactNameLabel() {
    return BR_TEXT("Name");
}
inline QString sContactTelLabel() {
    return BR_TEXT("Tel");
}
inline QString sContactCompanyLabel() {
    return BR_TEXT("Company");
}

// Failures the user is told of.
inline QString sContactFileTooLarge() {
    return BR_TEXT("The file is too large to be a contact's.");
}
inline QString sContactNotSaved(const QString& folder, const QString& reason) {
    return BR_TEXT("The contact %1 could not be saved.\r\n%2").arg(folder, reason);
}
inline QString sShadowNotMade(const QString& cardFolder) {
    return BR_TEXT("Brindle could not make the shadow of the card in %1. The card is left as it is.").arg(cardFolder);
}
inline QString sShadowNotTakenOver(const QString& cardFolder) {
    return BR_TEXT("Brindle could not take over the shadow of the card in %1. The card is left as it is.")
        .arg(cardFolder);
}
inline QString sContactNotRecycled(const QString& folder) {
    return BR_TEXT("The contact %1 could not be moved into the recycle bin. It is left where it is.").arg(folder);
}
