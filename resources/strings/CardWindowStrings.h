/*
 * Supplies the labels, hints and failure messages of the card window as small inline functions, so
 * each text is built when it is asked for. Fixed texts are returned as they are, while the failure
 * messages take the project's name and, in some cases, a reason on a second line.
 */
#pragma once
// Texts of the card window, its side panel and the strip of open cards.

#include "StringTable.h"

// A QStringLiteral rather than a BR_TEXT, because this is a key for finding a help page and not a
// text for the user.
inline QString sCardWindowHelpKeyword() { return QStringLiteral("WBCardWindow"); }

inline QString sTitleLabel() { return BR_TEXT("Title:"); }
// A bare percent sign is no arg marker, and no arg call follows, so it reaches the label
// unchanged.
inline QString sPercentLabel() { return BR_TEXT("%"); }
inline QString sShadowHint() {
    return BR_TEXT("This is a Shadow. Brindle made it after\r\nyou have changed a Contact in Address Book.");
}
inline QString sDeleteShadowHint() { return BR_TEXT("Delete Shadow"); }
inline QString sCloseWindowHint() { return BR_TEXT("Close window"); }
inline QString sMaximizeHint() { return BR_TEXT("Maximize"); }
inline QString sCardScaleHint() { return BR_TEXT("Card Scale"); }
inline QString sZoomInHint() { return BR_TEXT("Zoom In"); }
inline QString sZoomOutHint() { return BR_TEXT("Zoom Out"); }
inline QString sOpenAssemblyDeskHint() { return BR_TEXT("Open Assembly Desk"); }
inline QString sUndoHint() { return BR_TEXT("Undo last action"); }
inline QString sRedoHint() { return BR_TEXT("Redo"); }
// "Undo: <caption>", "Redo: <caption>".
inline QString sUndoCaptionHint(const QString& caption) { return BR_TEXT("Undo") + QStringLiteral(": ") + caption; }
// The caption is joined on with + instead of arg, so percent signs in it stay as they are. The
// caption "Move" gives "Redo: Move".
inline QString sRedoCaptionHint(const QString& caption) { return BR_TEXT("Redo") + QStringLiteral(": ") + caption; }

// The side panel.
inline QString sExtraFeaturesCaption() { return BR_TEXT("Extra Features"); }
inline QString sOpenExtraFeaturesHint() { return BR_TEXT("Open Extra Features panel"); }
inline QString sCloseExtraFeaturesHint() { return BR_TEXT("Close Extra Features panel"); }
inline QString sNewWindowHint() { return BR_TEXT("Open a new window\r\nfor this project"); }
inline QString sDuplicateHint() { return BR_TEXT("Make a copy of this project"); }
inline QString sThrowOutHint() { return BR_TEXT("Delete this project"); }
inline QString sQuickSaveHint() { return BR_TEXT("Quick save"); }
inline QString sQuickLoadHint() { return BR_TEXT("Quick load"); }

// The name a duplicate gets before the original's name.
inline QString sCopyOfPrefix() { return BR_TEXT("Copy of "); }

// Failures the user is told of.
inline QString sCardNotClosed(const QString& name, const QString& reason) {
    // Name and reason must go into the same arg call. With two chained calls, a project named
    // "Sale %2" would have the reason put into its name as well.
    return BR_TEXT("The project \"%1\" could not be saved, so its window stays open.\r\n%2").arg(name, reason);
}
// Takes no reason, unlike sDuplicateFailed: here the copy was made but would not open, while that
// one is for a copy that could not be made.
inline QString sDuplicateNotLoaded(const QString& name) {
    return BR_TEXT("The copy of the project \"%1\" could not be opened and was removed again.").arg(name);
}
inline QString sDuplicateFailed(const QString& name, const QString& reason) {
    return BR_TEXT("The project \"%1\" could not be copied.\r\n%2").arg(name, reason);
}
inline QString sThrowOutFailed(const QString& name) {
    return BR_TEXT("The project \"%1\" could not be moved into the recycle bin, so it stays in your projects.")
        .arg(name);
}
// Tells the user that the incomplete save is gone, so the caller has to remove it before showing
// this.
inline QString sQuickSaveFailed(const QString& name) {
    return BR_TEXT("The quick save of the project \"%1\" could not be written whole and was removed.").arg(name);
}
// Differs from sCardNotClosed in promising nothing about the window, so it suits a save that is
// not part of closing.
inline QString sCardNotSavedForCommand(const QString& name, const QString& reason) {
    return BR_TEXT("The project \"%1\" could not be saved.\r\n%2").arg(name, reason);
}
inline QString sCardThumbnailNotWritten(const QString& name, const QString& reason) {
    return BR_TEXT("The picture of the project \"%1\" could not be written.\r\n%2").arg(name, reason);
}
