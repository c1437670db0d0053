#pragma once
// Texts of the main workbench: its caption, the step titles, the hints of its
// buttons, the help keyword of the start page and its messages.

#include "StringTable.h"

inline QString sMainPanelCaption() {
    return BR_TEXT("Brindle");
}

// The step titles in the header, two lines each.
inline QString sStep1Title() {
    return BR_TEXT("Step I\r\nCreating a Card");
}
inline QString sStep2Title() {
    return BR_TEXT("Step II\r\nCard Background");
}
inline QString sStep3Title() {
    return BR_TEXT("Step III\r\nCard Editing");
}
inline QString sStep4Title() {
    return BR_TEXT("Step IV\r\nStorage");
}
inline QString sStep5Title() {
    return BR_TEXT("Step V\r\nPage Setup");
}
inline QString sStep6Title() {
    return BR_TEXT("Step VI\r\nPrinting");
}
// The title before a step was shown.
inline QString sStepNumberPlaceholder() {
    return BR_TEXT("Step #");
}

inline QString sChooseLabel() {
    return BR_TEXT("Projects:");
}
inline QString sChooseLabelHint() {
    return BR_TEXT("Opened projects");
}

inline QString sMaximizeHint() {
    return BR_TEXT("Maximize to full screen");
}
inline QString sCancelMaximizeHint() {
    return BR_TEXT("Cancel maximizing to full screen");
}
inline QString sCloseWorkbenchHint() {
    return BR_TEXT("     Exit Brindle\r\n\r\nDon't worry - your work\r\nhas already been saved.");
}
inline QString sMinimizeWorkbenchHint() {
    return BR_TEXT("Minimize Brindle");
}
inline QString sSettingsHint() {
    return BR_TEXT("Settings");
}
inline QString sReturnHint() {
    return BR_TEXT("Back to previous panel");
}
inline QString sErrorButtonCaption() {
    return BR_TEXT("Error");
}
inline QString sErrorButtonHint() {
    return BR_TEXT("Send Error Message to Brindle Developers");
}

// The help page shown while no project is under way.
inline QString sStartWorkHelpKeyword() {
    return BR_TEXT("StartWork");
}

// Leaving a step could not write the current card's picture; the card itself
// is saved all the same.
inline QString sThumbnailNotSaved(const QString& card, const QString& error) {
    return BR_TEXT("The picture of the project \"%1\" could not be saved:\r\n%2").arg(card, error);
}
// Leaving a step could not write an open card.
inline QString sCardNotSaved(const QString& card, const QString& error) {
    return BR_TEXT("The project \"%1\" could not be saved:\r\n%2").arg(card, error);
}
// A recent work whose folder is gone was chosen; %1 is its name, %2 its folder.
inline QString sRecentWorkNotFound(const QString& work, const QString& folder) {
    return BR_TEXT("The project \"%1\" could not be found: its folder\r\n%2\r\nis gone. A new project is "
                   "started instead.")
        .arg(work, folder);
}
