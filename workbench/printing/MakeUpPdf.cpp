/*
 * Writes the set-up's pages into one PDF, sharing each card's image object between pages. For each
 * page the cards are prepared and placed, pictures not yet in the document are added, and then the
 * page is drawn in device pixels under a transform to PDF points. The map from job and turn to
 * image number outlives the pages, while the encoded pictures are released after each one.
 */
#include "MakeUpPdf.h"

#include "CardImageForPrinter.h"
#include "MarkersForCut.h"
#include "MakeUpPrint.h"
#include "foundation/pdf/PdfWriter.h"
#include "workbench/makeup/MakeUp.h"

#include <QPageLayout>

#include <map>
#include <utility>

namespace {

constexpr double kPointsPerInch = 72.0;

void drawPage(TPdfWriter& writer, const std::vector<TCardPlacement>& placements,
              const std::map<std::pair<int, bool>, int>& images) {
    for (const TCardPlacement& placement : placements) {
        // The caller adds an image for every placement before it draws the page; at() would throw
        // for a missing one.
        const int image = images.at({placement.JobIndex, placement.Turned});
        if (!placement.OnWhiteCell()) {
            writer.DrawImage(image, placement.Target);
            continue;
        }
        // Save and Restore keep the clip to this cell, so that it does not cut the pictures drawn
        // after it.
        writer.Save();
        writer.FillRect(placement.Placed, 255, 255, 255);
        writer.ClipRect(placement.Placed);
        writer.DrawImage(image, placement.Target);
        writer.Restore();
    }
}

} // namespace

TPdfPageFrame PdfPageFrame(const QPageLayout& layout, int resolution) {
    Check(resolution > 0, "a printer has a positive resolution");
    const QRect sheet = layout.fullRectPoints();
    const QRect printable = layout.paintRectPixels(resolution);
    TPdfPageFrame frame;
    frame.SizePoints = QSizeF(sheet.size());
    frame.Scale = kPointsPerInch / resolution;
    // PDF points run upwards from the bottom, so the top margin is taken from the sheet's height.
    // At 600 dpi the scale is 0.12; a printable top of 100 pixels on a sheet 842 points high gives
    // 842 - 12 = 830.
    frame.Origin = QPointF(printable.left() * frame.Scale, sheet.height() - printable.top() * frame.Scale);
    return frame;
}

int WriteMakeUpPdf(QIODevice& device, const TMakeUp& makeUp, bool drawCutMarks, const TPdfPageFrame& frame,
                   const QString& title, bool grey) {
    TMakeUpPrint pictures(makeUp, CardPrintResolution(makeUp), grey ? TCardForm::PdfGreyImage : TCardForm::PdfImage);
    TPdfWriter writer(device, title);
    const TPoint origin(makeUp.PhysicalOffsetX(), makeUp.PhysicalOffsetY());
    // Each picture's image object, by job and turn, written once for every page.
    std::map<std::pair<int, bool>, int> images;
    for (int page = 0; page < makeUp.PageCount(); ++page) {
        pictures.PrepareBitmaps(page);
        const std::vector<TCardPlacement> placements = pictures.Placements(page, origin);
        for (const TCardPlacement& placement : placements) {
            const std::pair key(placement.JobIndex, placement.Turned);
            // Checked before PdfImage is asked, so a picture shown by many slots or pages is added
            // once.
            if (images.contains(key))
                continue;
            const TPdfImage* image = pictures.PdfImage(placement.JobIndex, placement.Turned);
            Check(image != nullptr, "a placed card has its PDF image");
            images[key] = writer.AddImage(*image);
        }
        writer.BeginPage(frame.SizePoints);
        writer.Save();
        // Device pixels from the printable area's corner, downwards.
        writer.Transform(frame.Scale, 0, 0, -frame.Scale, frame.Origin.x(), frame.Origin.y());
        drawPage(writer, placements, images);
        if (drawCutMarks) {
            for (const QRect& mark : CutMarkRects(makeUp, makeUp.GetPage(page), origin))
                writer.FillRect(mark, 0, 0, 0);
        }
        writer.Restore();
        writer.EndPage();
        pictures.ReleaseBitmaps(page);
    }
    writer.Finish();
    return writer.PageCount();
}
