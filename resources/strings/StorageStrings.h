#pragma once
// Texts of the storage dialogs shown at start (first creation, restoration, the
// folder picker and the creation progress), their message boxes, the folder
// tree of the picker and the recent-work buttons of the start panel.

#include "StringTable.h"

// The frame of every storage dialog.
inline QString sStorageDialogTitle() { return BR_TEXT("Brindle"); }
inline QString sPrepareToStart() { return BR_TEXT("PREPARE TO START"); }
inline QString sCloseBrindleHint() { return BR_TEXT("Close Brindle"); }
inline QString sNextHint() { return BR_TEXT("Next"); }
inline QString sSelectLocation() { return BR_TEXT("Select Location"); }

// First creation.
inline QString sCreatingWorkshop() { return BR_TEXT("Creating Brindle Workshop"); }
inline QString sFirstCreationText() {
    return BR_TEXT("<p>&nbsp;&nbsp;&nbsp;&nbsp;Brindle has been opened for the first time.</p>"
                   "<p>&nbsp;&nbsp;&nbsp;&nbsp;Before starting, Brindle will create <b>Brindle Workshop</b>, "
                   "where all your projects and the Gallery with all its images and templates will be "
                   "located.</p>"
                   "<p>&nbsp;&nbsp;&nbsp;&nbsp;Brindle can create it inside your <b>Documents</b> folder: press "
                   "the <b>Next</b> button at the bottom of this window.</p>"
                   "<p>&nbsp;&nbsp;&nbsp;&nbsp;To choose another location for the Workshop, press the "
                   "<b>Select Location</b> button.</p>");
}

// Restoration of a main folder that has gone; %s is the folder (HTML-escaped).
inline QString sRestoringStorage() { return BR_TEXT("Restoring Storage"); }
inline QString sRestoreText() {
    return BR_TEXT("<p>&nbsp;&nbsp;&nbsp;&nbsp;Brindle Workshop was located in the folder <b>%s</b>, which is now "
                   "missing.</p>"
                   "<p>&nbsp;&nbsp;&nbsp;&nbsp;If you have moved the Workshop, click <b>Select Location</b> and "
                   "specify its new place.</p>"
                   "<p>&nbsp;&nbsp;&nbsp;&nbsp;Click <b>Next</b> to re-create the Workshop in the same location as "
                   "before.</p>");
}

// The folder picker.
inline QString sSelectFolderText() {
    return BR_TEXT("Choose a folder where to create <b>Brindle Workshop</b> and press the <b>Next</b> button.");
}
// The picker of a moved storage, while the folder below is no storage.
inline QString sSelectMovedFolderText() {
    return BR_TEXT("Choose the folder your Workshop was moved to. <b>Next</b> creates a new, empty "
                   "<b>Brindle Workshop</b> in the folder below.");
}
// The folder below is a storage.
inline QString sSelectFolderTakesStorage() {
    return BR_TEXT("The folder below holds a Workshop. <b>Next</b> takes it, with all your projects.");
}

// The creation dialog, in creation and in restore wording.
inline QString sCreateStorageText() {
    return BR_TEXT("Please wait while Brindle is creating <b>Brindle Workshop</b>. \r\nIt may take a few minutes.\r\n");
}
inline QString sRestoringWorkshop() { return BR_TEXT("Restoring Workshop"); }
inline QString sRestoreStorageText() {
    return BR_TEXT("<p>Some of your Storage folders are missing. <p>Please wait while Brindle restores them.  This "
                   "process may take a few minutes.");
}

// A main storage folder that cannot be created; %s is the folder.
inline QString sErrorCreatingWorkshop() { return BR_TEXT("Error creating Brindle Workshop"); }
inline QString sUnableToCreateWorkshopFolder() {
    return BR_TEXT("Brindle was unable to create the folder \"%s\" for its Storage.  Select another folder.");
}
inline QString sErrorCreatingStorage() { return BR_TEXT("Error creating Brindle Storage"); }
inline QString sUnableToCreateStorageFolder() {
    return BR_TEXT("Brindle was unable to create the \"%s\" folder for its Storage.  Select another folder.");
}
// The picker's path is not a full path; %s is what was typed.
inline QString sStorageFolderNotAbsolute() {
    return BR_TEXT("\"%s\" is not a full path.  Type the whole path of the folder, beginning with \"/\", or select "
                   "a folder in the tree.");
}

// Storage folders that could not be filled from their archives; %s is one line
// per folder, each made by sSeedFailureLine.
inline QString sSeedingFailed() {
    return BR_TEXT("Brindle could not fill these folders of Brindle Workshop:\r\n\r\n%s\r\n"
                   "Brindle will try again at its next start. ");
}
// The advice that ends sSeedingFailed: for a fault of the program's files, and
// for a disk that took no more.
inline QString sSeedingAdviceReinstall() {
    return BR_TEXT("If this message appears again, reinstall Brindle.");
}
inline QString sSeedingAdviceDisk() {
    return BR_TEXT("Free some space on the disk, or make the folders writable, before you start Brindle again.");
}
// One folder that could not be filled: %s the folder, %s the reason below.
inline QString sSeedFailureLine() { return BR_TEXT("%s: %s"); }
inline QString sSeedReasonNoModule() { return BR_TEXT("the archive library is missing"); }
inline QString sSeedReasonDamaged() { return BR_TEXT("its archive \"%s\" is damaged or cannot be read"); }
inline QString sSeedReasonNoFolder() { return BR_TEXT("the folder cannot be created"); }
// Why a folder could not be made or filled, as the end of a sentence.
inline QString sFolderErrorReadOnly() {
    return BR_TEXT("the disk is read-only");
}
inline QString sFolderErrorNoSpace() {
    return BR_TEXT("there is not enough space on the disk");
}
inline QString sFolderErrorNoPermission() {
    return BR_TEXT("Brindle has no permission to write there");
}
inline QString sFolderErrorFileInTheWay() {
    return BR_TEXT("a file stands where a folder is needed");
}
// Follows sUnableToCreateWorkshopFolder or sUnableToCreateStorageFolder; %s is
// one of the reasons above.
inline QString sUnableToCreateFolderReason() {
    return BR_TEXT("\r\n\r\nThe reason: %s.");
}

// Captions of the picker's folder tree.
inline QString sTreeComputer() { return BR_TEXT("Computer"); }
inline QString sTreeHome() { return BR_TEXT("Home"); }

// Hint of a recent-work button of the start panel; the work's name follows in
// double quotes.
inline QString sContinueEditing() { return BR_TEXT("Continue Editing "); }
