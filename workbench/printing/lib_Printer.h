#pragma once
// Queries of the selected printer for the page layout, with the values of an
// A4 sheet at 600 dpi when no printer is selected (a printer is selected when
// the printer object lists printers and its index is 0 or more).

#include "platform/Geometry.h"

// Whether the printer object has a selected printer.
bool IsPrinterSelected();
// The printable area in millimetres; 210 x 297 without a printer.
TSize GetPrinterPageSizeMm();
// The sheet in device pixels; 4961 x 7016 without a printer.
TSize GetPrinterPhysicalSize();
// The unprintable margin at the left and top in device pixels; 150 x 150 without a printer.
TPoint GetPrinterPhysicalOffset();
// Pixels per inch across and down; 600 x 600 without a printer.
TSize GetPrinterDpi();
// Sets the selected printer's paper by its Windows number, in portrait. Nothing
// without a printer, and the paper stays when the printer does not know the number.
void SetPrinterPaperSize(int paperNumber);
