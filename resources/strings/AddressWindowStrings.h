#pragma once
// Texts of the address book's windows: the panel holder of Steps II and III,
// the address-book window and the contact windows.

#include "StringTable.h"

// The panel holder.
inline QString sAddressPanelBook() {
    return BR_TEXT("Address Book");
}
inline QString sCloseAddressPanelHint() {
    return BR_TEXT("Close Address Book panel");
}
inline QString sOpenAddressPanelHint() {
    return BR_TEXT("Open Address Book panel");
}

// The address-book window.
inline QString sAddressBookCaption() {
    return BR_TEXT("Address Book");
}
inline QString sCloseAddressBookHint() {
    return BR_TEXT("Close Address Book");
}
inline QString sCreateContact() {
    return BR_TEXT("Create");
}
inline QString sDeleteContact() {
    return BR_TEXT("Delete");
}
inline QString sOpenContactHint() {
    return BR_TEXT("Open Contact");
}
inline QString sOpenContact() {
    return BR_TEXT("Open");
}
inline QString sContactNotCreated(const QString& folder) {
    return BR_TEXT("A new contact could not be made in %1.").arg(folder);
}

// The contact window (the caption keeps its fifteen leading blanks).
inline QString sContactCaption() {
    return BR_TEXT("               Contact");
}
inline QString sCloseContactHint() {
    return BR_TEXT("Close card");
}
inline QString sTransferToProjectHint() {
    return BR_TEXT("Transfer data to project");
}
inline QString sCellValueSeparator() {
    return BR_TEXT(":");
}
