/*
 * Answers the layout's questions from the platform's printer object, checking for a selected
 * printer before each one.
 */
#include "lib_Printer.h"

#include "platform/Printer.h"

bool IsPrinterSelected() {
    TPrinter& printer = Printer();
    return !printer.Printers().isEmpty() && printer.PrinterIndex() >= 0;
}

TSize GetPrinterPageSizeMm() {
    return IsPrinterSelected() ? Printer().PrintableSizeMm() : TSize{210, 297};
}

// The fallback is A4 at 600 dpi: 210 / 25.4 * 600 = 4960.6, rounded to 4961, and 297 mm likewise
// gives 7016.
TSize GetPrinterPhysicalSize() {
    return IsPrinterSelected() ? Printer().PhysicalSize() : TSize{4961, 7016};
}

TPoint GetPrinterPhysicalOffset() {
    return IsPrinterSelected() ? Printer().PhysicalOffset() : TPoint{150, 150};
}

TSize GetPrinterDpi() {
    if (!IsPrinterSelected())
        return {600, 600};
    const int dpi = Printer().Resolution();
    return {dpi, dpi};
}

void SetPrinterPaperSize(int paperNumber) {
    if (!IsPrinterSelected())
        return;
    Printer().SetPaperSize(paperNumber);
    Printer().SetOrientation(TPrinterOrientation::poPortrait);
}
