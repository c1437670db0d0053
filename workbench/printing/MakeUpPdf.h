#pragma once
// A page set-up's pages as a PDF document of our own making, for the print
// run: each card is rendered and encoded on the worker threads and written
// once as an image object, in page order; the crop marks are filled black
// strokes. The sheets come out as a printer canvas draws them: the same sheet
// size, the same place for every picture and mark, the same picture encoding
// and so the same pixels.
//
// GUI thread only.

#include <QPointF>
#include <QSizeF>
#include <QString>

class QIODevice;
class QPageLayout;
class TMakeUp;

// Where a printer's device pixels lie on its sheet.
struct TPdfPageFrame {
    QSizeF SizePoints; // the sheet
    double Scale = 1;  // points per device pixel
    // The printer canvas's point (0, 0), the printable area's corner, in
    // points from the sheet's bottom-left corner (the canvas runs downwards).
    QPointF Origin;
};

// The frame of a printer's pages at the resolution: the sheet in whole
// points, the printable area's corner on whole device pixels.
TPdfPageFrame PdfPageFrame(const QPageLayout& layout, int resolution);

// Writes every page of the set-up, each on its own sheet, with crop marks
// when drawCutMarks is true, to the open device; the cards in shades of grey
// when grey is true. The cards are rendered as
// TMakeUpPrint renders them (a card that does not load leaves its slots
// empty), at most as many at once as there are threads. Raises what
// rendering raises (EOutOfMemory) and EPdfWriteError; the device then holds
// an unusable document. Returns the pages written.
int WriteMakeUpPdf(QIODevice& device, const TMakeUp& makeUp, bool drawCutMarks, const TPdfPageFrame& frame,
                   const QString& title, bool grey = false);
