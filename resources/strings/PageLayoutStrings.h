#pragma once
// Texts of the printer layer, the page set-up and its layout.

#include "StringTable.h"

// The printer of our own that writes a PDF file, as the printer list shows it.
inline QString sPdfPrinterName() { return BR_TEXT("Save as PDF"); }

// Why a print run could not start.
inline QString sPrintRunNoPrinter() { return BR_TEXT("No printer is selected."); }
inline QString sPrintRunNoPdfFile() { return BR_TEXT("No file is chosen for the PDF document."); }
inline QString sPrintRunAlreadyStarted() { return BR_TEXT("The printer is already printing."); }
inline QString sPrintRunCannotStart() { return BR_TEXT("The printer \"%1\" cannot start printing."); }
inline QString sPrintRunCannotTurnPage() { return BR_TEXT("The printer \"%1\" cannot start a new sheet."); }

// Saving a page set-up.
inline QString sMakeUpFolderNotCreated() { return BR_TEXT("The folder of the Page Setup cannot be created: %1"); }

// The printing system refused a finished document: the printer, the reason.
inline QString sPrintJobRefused() { return BR_TEXT("The printer \"%1\" did not take the pages: %2"); }
// The private document of a print run could not be written.
inline QString sPrintSpoolNotWritten() { return BR_TEXT("The pages could not be prepared for the printer: %1"); }
