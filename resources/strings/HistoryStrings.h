#pragma once
// Texts of the undo history.

#include "StringTable.h"

// Captions of on/off undo states; %s is the name of what was switched.
inline QString sStateOn() {
    return BR_TEXT("%s On");
}
inline QString sStateOff() {
    return BR_TEXT("%s Off");
}
inline QString sUndoStateLost() {
    return BR_TEXT("This step cannot be undone or redone: the copy of the card kept for it is missing or "
                   "damaged. The card was left as it is.");
}
