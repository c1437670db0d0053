#pragma once
// Texts of the step navigator: the hints of its buttons (its window carries
// the program's name).

#include "StringTable.h"

// Hints of the six step buttons, by step number 1..6 (empty for any other).
inline QString sStepButtonHint(int step) {
    switch (step) {
    case 1: return BR_TEXT("Step 1 - Creating a Card and Choosing a Template");
    case 2: return BR_TEXT("Step 2 - Setting a Card Background");
    case 3: return BR_TEXT("Step 3 - Card Editing");
    case 4: return BR_TEXT("Step 4 - Storage");
    case 5: return BR_TEXT("Step 5 - Page Setup");
    case 6: return BR_TEXT("Step 6 - Printing");
    default: return {};
    }
}

inline QString sOpenHelpHint() { return BR_TEXT("Open Help"); }
inline QString sAboutHint() { return BR_TEXT("About Brindle"); }
inline QString sContextHelpHint() { return BR_TEXT("What is this?"); }
