#pragma once
// Texts of dragging elements with the right mouse button and of the recycle
// bin: undo captions, the bin's hint and what the user is told when a drop
// cannot be carried out.

#include "StringTable.h"

inline QString sMoveCaption() {
    return BR_TEXT("Move");
}
inline QString sCopyFromAnotherCardCaption() {
    return BR_TEXT("Copy from another card");
}
inline QString sMoveToAnotherLayerCaption() {
    return BR_TEXT("Move to another layer");
}
inline QString sDeleteCaption() {
    return BR_TEXT("Delete");
}

inline QString sRecycleBinHint() {
    return BR_TEXT("Recycle Bin");
}
inline QString sRecycleBinHelpKeyword() {
    return QStringLiteral("WBRecycleBin");
}
inline QString sRecycleBinGalleryCaption() {
    return BR_TEXT("Recycle Bin");
}

inline QString sRecycleFailed() {
    return BR_TEXT("The element could not be moved into the recycle bin, so it stays on the card.");
}
inline QString sCopyToGalleryFailed(const QString& folder) {
    return BR_TEXT("The element could not be copied into the folder \"%1\".").arg(folder);
}
inline QString sDropNotSaved(const QString& reason) {
    return BR_TEXT("The element could not be saved, so it stays where it was.\r\n%1").arg(reason);
}
inline QString sCopyIntoCardFailed() {
    return BR_TEXT("The element could not be copied onto the other card.");
}
