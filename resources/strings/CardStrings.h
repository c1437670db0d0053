/*
 * Supplies the messages shown when a card, its background or its project folder cannot be used,
 * plus a warning about too many open projects. The refusal message is put together from two parts:
 * one of the reason functions below fills the second marker of sCardRefused.
 */
#pragma once
// Texts of the card element, its background and the lists of open cards.

#include "StringTable.h"

inline QString sBackgroundPictureError() {
    return BR_TEXT("An error occurred while opening image file for background picture.  The image was replaced "
                   "with a white background. Select new background image in Step II.");
}
inline QString sTooManyProjectsWarning() {
    return BR_TEXT("Warning: If you open more than three Projects at the same time in Windows 98, it may cause "
                   "an error.\r\nClose unnecessary Projects to avoid an error.");
}
inline QString sCannotCreateProjectFolder(const QString& path) {
    return BR_TEXT("Cannot create the project folder \"%1\".").arg(path);
}
// A card that cannot be opened; %1 is its folder, %2 the reason below.
inline QString sCardRefused(const QString& folder, const QString& reason) {
    // The reason lands in mid-sentence, so it starts in lower case and ends with its own full
    // stop. Both values go into one arg call, which leaves a "%2" inside the folder name alone.
    return BR_TEXT("The project \"%1\" cannot be opened: %2 Its files were left as they are.").arg(folder, reason);
}
inline QString sCardFileDamaged(const QString& file) {
    return BR_TEXT("its card file \"%1\" is damaged or cannot be read.").arg(file);
}
// The caller passes the limit itself, not the count found: 500 gives "more than 500 elements".
inline QString sCardTreeTooLarge(int most) {
    return BR_TEXT("it holds more than %1 elements, more than any card can have, so its files are damaged.")
        .arg(most);
}
inline QString sCardTreeTooDeep(int most) {
    return BR_TEXT("its elements lie more than %1 levels deep, deeper than any card's, so its files are damaged.")
        .arg(most);
}
