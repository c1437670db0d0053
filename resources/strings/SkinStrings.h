#pragma once
// Texts of the skinned controls.

#include "StringTable.h"

// An animation of a picture button was asked for with no frames.
inline QString sAnimationWithoutFrames() {
    return BR_TEXT("An animated picture cannot have zero frames");
}

// Words drawn into the skin pictures when they are made.
// The program's name, the wordmark in the start panel's header.
inline QString sSkinProgramName() { return BR_TEXT("Brindle"); }
// Under the start panel's big new-project button.
inline QString sSkinNewProject() { return BR_TEXT("New project"); }
// Title of the start panel's column of recent works.
inline QString sSkinRecentWorks() { return BR_TEXT("Recent works"); }
// On the start panel's storage button.
inline QString sSkinOpenStorage() { return BR_TEXT("Open Storage"); }
