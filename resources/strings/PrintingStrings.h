#pragma once
// Texts of printing a page set-up. The messages that stop a print before it
// starts ("Printer is not set" ...) are the message window's, in MessageStrings.h.

#include "StringTable.h"

// The document's name in the printer queue and the title of a PDF document.
inline QString sPrintDocumentTitle() { return BR_TEXT("Brindle"); }

// The name of a PDF document when the page set-up has none of its own.
inline QString sPrintPdfFileName() { return BR_TEXT("Business cards"); }

// Where the PDF printer put the pages.
inline QString sPrintedToPdf() { return BR_TEXT("The pages were saved in the PDF document \"%1\"."); }

// A print that could not be finished; nothing of it was sent.
inline QString sPrintFailed() {
    return BR_TEXT("The pages could not be printed, and nothing of them was sent to the printer.\r\n%1");
}
inline QString sPrintOutOfMemory() { return BR_TEXT("There is not enough memory."); }
