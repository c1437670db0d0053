#pragma once
// Texts of Steps V and VI: the page preview, the list of cards of the page
// set-up, the printer choice, the print film and the print-shop panel.

#include "StringTable.h"

// ---- Page preview ----
inline QString sPreviewCaption() { return BR_TEXT("Review Page Setup"); }
inline QString sPreviewTitle() { return BR_TEXT("Page Setup"); }
inline QString sPreviewPageOf() { return BR_TEXT("Page Setup: Page %1 of %2"); }
inline QString sPreviousPageHint() { return BR_TEXT("Previous page"); }
inline QString sNextPageHint() { return BR_TEXT("Next page"); }
inline QString sBigSignHint() {
    return BR_TEXT("In the Page Setup there are one or more cards with sizes\r\n"
                   "that don't coincide with the marked cards on the paper.\r\n"
                   "Click on this button in order to move to the first page\r\n"
                   "where such a card is situated.");
}
// Filled with the card's width and height, then the cell's, each followed by the unit.
inline QString sSlotSizeHint() {
    return BR_TEXT("Size of the card - \r\n     %1 %2 * %3 %4.\r\nSize of the marked card on the paper - \r\n"
                   "     %5 %6 * %7 %8.");
}
inline QString sSlotCutHint() { return BR_TEXT("\r\nDuring printing part of the card will be cutted."); }

// ---- Step V film ----
inline QString sStep5PrinterLabel() { return BR_TEXT("Printer:"); }
inline QString sStep5OrientationLabel() { return BR_TEXT("Page\r\norientation:"); }
inline QString sStep5SimplePaper() { return BR_TEXT("Standard paper"); }
inline QString sStep5MarkedPaper() { return BR_TEXT("Business card paper"); }
inline QString sStep5PaperNotSelected() { return BR_TEXT("Paper is not selected."); }
inline QString sStep5PaperNotSelectedClick() { return BR_TEXT("Paper is not selected. Click on the button:"); }
inline QString sStep5PrinterNotSpecified() { return BR_TEXT("   Printer is not specified"); }
inline QString sStep5SelectPrinterHint() { return BR_TEXT("Select Printer and Settings"); }
inline QString sStep5AddWork() { return BR_TEXT("Add project\r\nto the\r\nPage Setup"); }
inline QString sStep5AddWorkHint() { return BR_TEXT("Choose a card from the storage for the Page Setup"); }
inline QString sStep5PortraitHint() { return BR_TEXT("Portrait"); }
inline QString sStep5LandscapeHint() { return BR_TEXT("Landscape"); }
inline QString sStep5ChoosePaper() { return BR_TEXT("Choose"); }
inline QString sStep5MakeUpLabel() { return BR_TEXT("Page Setup"); }
inline QString sStep5CreateMakeUp() { return BR_TEXT("Create Page Setup"); }
inline QString sStep5CreateMakeUpHint() { return BR_TEXT("Create new Page Setup"); }
inline QString sStep5OpenMakeUp() { return BR_TEXT("Open Page Setup"); }
inline QString sStep5OpenMakeUpHint() { return BR_TEXT("Open Page Setup"); }
// The page set-up could not be saved under the typed name.
inline QString sMakeUpNotSaved() { return BR_TEXT("The Page Setup \"%1\" could not be saved.\r\n%2"); }
// A saved page set-up could not be opened.
inline QString sMakeUpNotOpened() { return BR_TEXT("The Page Setup could not be opened.\r\n%1"); }
// A card chosen for the page set-up could not be opened.
inline QString sMakeUpCardNotOpened() { return BR_TEXT("The card \"%1\" could not be opened."); }

// ---- Job view ----
inline QString sJobQuantityLabel() { return BR_TEXT("Number\r\nof copies"); }
inline QString sJobName() { return BR_TEXT("%1"); }
inline QString sJobDeleteHint() { return BR_TEXT("Delete this project\r\nfrom the Page Setup"); }

// ---- Printer choice ----
inline QString sPrinterListLabel() { return BR_TEXT("List of available printers: "); }
inline QString sPrinterSettings() { return BR_TEXT("Printer\r\nSettings"); }

// ---- Step VI film ----
inline QString sStep6CropMarks() { return BR_TEXT("Print crop marks "); }
inline QString sStep6PrinterLabel() { return BR_TEXT("Printer:"); }
inline QString sStep6Print() { return BR_TEXT("Send\r\nto the printer\r\n"); }
inline QString sStep6PrintShop() { return BR_TEXT("Prepare for\r\nprint shop\r\n"); }
inline QString sStep6CropMarksHint() { return BR_TEXT("Print crop marks On/Off"); }

// ---- Print-shop panel ----
inline QString sPressWholePage() { return BR_TEXT("Save page as a whole."); }
inline QString sPressEachCard() { return BR_TEXT("Save each card in separate file."); }
inline QString sPressResolution() { return BR_TEXT("Resolution:"); }
inline QString sPressDpi() { return BR_TEXT("(dots per inch)"); }
inline QString sPressFolderLabel() {
    return BR_TEXT("Each project will be saved in separate file on the Desktop in folder:");
}
inline QString sPressFormat() { return BR_TEXT("Format:"); }
inline QString sPressTif() { return BR_TEXT("     TIF"); }
inline QString sPressJpg() { return BR_TEXT("     JPG"); }
inline QString sPressPng() { return BR_TEXT("     PNG"); }
inline QString sPressBmp() { return BR_TEXT("     BMP"); }
inline QString sPressSave() { return BR_TEXT("Save"); }
// The first word of the target folder's name; the date follows after a blank.
inline QString sPressFolderName() { return BR_TEXT("Ready"); }
// The name of the file of a whole page, with its two-digit number.
inline QString sPressPageFile() { return BR_TEXT("Page %1"); }
// Where the files went, or what stopped the saving.
inline QString sPressSaved() { return BR_TEXT("The pictures for the print shop were saved in the folder \"%1\"."); }
inline QString sPressFolderNotMade() {
    return BR_TEXT("The folder \"%1\" could not be made, and no picture was saved.\r\n%2");
}
inline QString sPressFileNotWritten() {
    return BR_TEXT("The picture \"%1\" could not be saved, and the saving stopped.\r\n%2");
}
inline QString sPressNoDesktop() { return BR_TEXT("There is no Desktop folder to save the pictures in."); }
inline QString sPressFolderNotWritable() { return BR_TEXT("The Desktop may not be written to."); }
inline QString sPressDesktopNotMade() { return BR_TEXT("The Desktop folder cannot be made."); }
