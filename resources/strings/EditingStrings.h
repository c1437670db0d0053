#pragma once
// Texts of editing elements on the card: the undo captions of resizing and typing.

#include "StringTable.h"

inline QString sChangeSizeCaption() {
    return BR_TEXT("Change size");
}
inline QString sInsertTextCaption() {
    return BR_TEXT("Insert text");
}
inline QString sDeleteTextCaption() {
    return BR_TEXT("Delete text");
}
