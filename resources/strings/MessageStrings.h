#pragma once
// Texts of the message windows and of the messages the program shows in them.

#include "StringTable.h"

// The message window's frame.
inline QString sMessageWindowCaption() { return BR_TEXT("Message"); }
inline QString sMessageHeader() { return BR_TEXT("MESSAGE"); }
inline QString sCloseMessageHint() { return BR_TEXT("Close message"); }
inline QString sDontShowAgain() { return BR_TEXT("Don't show again"); }

// Messages shown in the message window.
inline QString sBackgroundPictureError() {
    return BR_TEXT("An error occured while opening image file for background picture.  The image was replaced "
                   "with a white background. Select new background image in Step II.");
}
inline QString sTooManyProjectsWarning() {
    return BR_TEXT("Warning: If you open more than three Projects at the same time in Windows 98, it may cause an "
                   "error.\r\nClose unnecessary Projects to avoid an error.");
}
inline QString sImageFileError() {
    return BR_TEXT("An error occured while opening one of the image files.  The image was replaced with a black "
                   "rectangle. Replace this image in Step III.");
}
inline QString sCustomShapesError() {
    return BR_TEXT("An error occured while opening custom shapes. Check your business card\u2019s appearance.");
}
inline QString sPrinterNotSet() { return BR_TEXT("Printer is not set"); }
inline QString sPrinterNotSelected() { return BR_TEXT("Printer is not selected"); }
inline QString sPageSetupNotSpecified() {
    return BR_TEXT("Page Setup is not specified. Go to Step V and specify the number of business cards you want "
                   "to print.");
}
