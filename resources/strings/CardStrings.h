#pragma once
// Texts of the card element, its background and the lists of open cards.

#include "StringTable.h"

inline QString sBackgroundPictureError() {
    return BR_TEXT("An error occured while opening image file for background picture.  The image was replaced "
                   "with a white background. Select new background image in Step II.");
}
inline QString sTooManyProjectsWarning() {
    return BR_TEXT("Warning: If you open more than three Projects at the same time in Windows 98, it may cause "
                   "an error.\r\nClose unnecessary Projects to avoid an error.");
}
inline QString sCannotCreateProjectFolder(const QString& path) {
    return BR_TEXT("Cannot create the project folder \"%1\".").arg(path);
}
