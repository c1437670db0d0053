/*
 * Gives two finished warnings for images or custom shapes that fail to open; neither has a
 * placeholder, so the failing file goes unnamed.
 */
#pragma once
// Texts of the picture element.

#include "StringTable.h"

inline QString sPictureFileError() {
    return BR_TEXT("An error occurred while opening one of the image files.  The image was replaced with a black "
                   "rectangle. Replace this image in Step III.");
}
inline QString sCustomShapesError() {
    return BR_TEXT("An error occurred while opening custom shapes. Check your business card’s appearance.");
}
