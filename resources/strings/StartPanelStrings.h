#pragma once
// Texts of the start panel: its hints, and the captions its picture carries.

#include "StringTable.h"

// Hints of the panel's buttons.
inline QString sStartPanelStartHint() {
    return BR_TEXT("Start new project");
}
inline QString sStartPanelStorageHint() {
    return BR_TEXT("Open Storage");
}
// The button beside the first recent work, which shows the more recent ones.
inline QString sStartPanelShowNextHint() {
    return BR_TEXT("Show previous project");
}
// The button beside the second recent work, which shows the older ones.
inline QString sStartPanelShowPrevHint() {
    return BR_TEXT("Show next project");
}
inline QString sStartPanelExitHint() {
    return BR_TEXT("Close Brindle");
}
inline QString sStartPanelMinimizeHint() {
    return BR_TEXT("Minimize Brindle");
}

// The captions drawn into the panel's picture are in SkinStrings.h.
