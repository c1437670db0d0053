#pragma once
// Texts of the message windows and of the messages the program shows in them.

#include "StringTable.h"

// The message window's frame.
inline QString sMessageWindowCaption() { return BR_TEXT("Message"); }
inline QString sMessageHeader() { return BR_TEXT("MESSAGE"); }
inline QString sCloseMessageHint() { return BR_TEXT("Close message"); }
inline QString sDontShowAgain() { return BR_TEXT("Don't show again"); }

// Messages shown in the message window.
inline QString sPrinterNotSet() { return BR_TEXT("Printer is not set"); }
inline QString sPrinterNotSelected() { return BR_TEXT("Printer is not selected"); }
inline QString sPageSetupNotSpecified() {
    return BR_TEXT("Page Setup is not specified. Go to Step V and specify the number of business cards you want "
                   "to print.");
}
