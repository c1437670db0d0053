/*
 * Turns a sheet's card positions into pixel cells, then deals the jobs' copies into those cells,
 * page after page. LayoutMarkedPaperPages drives both steps and converts the cell size at the same
 * resolution as the positions, so slots line up with the sheet. No state is kept between calls.
 */
#include "CalculateMakeUpForMarkedPaper.h"

#include "PageMarks.h"
#include "foundation/lib_MeasurementConvert.h"

TPageTemplate BuildMarkedPaperTemplate(const TPaperMark& mark, int dpiX, int dpiY) {
    UnitToMm(mark.Measure, 0); // an unknown unit raises here, before anything else
    TPageTemplate cells;
    const int count = mark.CardCount();
    cells.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const QPointF origin = mark.CardOrigin(i);
        cells.push_back(
            {UnitToPixels(mark.Measure, dpiX, origin.x()), UnitToPixels(mark.Measure, dpiY, origin.y()), false});
    }
    return cells;
}

void FillPagesFromMarkedTemplate(TMakeUpPageList& pages, const TMakeUpJobList& jobs,
                                 const TPageTemplate& pageTemplate, int cellWidth, int cellHeight) {
    if (pageTemplate.empty())
        return;
    const bool portraitCell = cellWidth < cellHeight;
    size_t k = 0;
    for (int jobIndex = 0; jobIndex < jobs.Count(); ++jobIndex) {
        const TMakeUpJob& job = jobs.GetJob(jobIndex);
        if (!HasRealCardSize(job))
            continue;
        // Portrait means width strictly less than height, so a square counts as landscape. A 50 x
        // 90 card on a 90 x 50 cell gives true != false, so its slot is 50 wide and 90 high.
        const bool turned = (job.Width < job.Height) != portraitCell;
        for (int copy = 0; copy < job.Quantity; ++copy) {
            // k runs on across jobs, so a new job continues on a part-filled page. With 10 cells
            // and jobs of 4 and 8 copies, the first page takes 4 + 6 and the second takes 2.
            if (k == 0)
                pages.emplace_back();
            const TPageCell& cell = pageTemplate[k];
            TMakeUpCardSlot slot(jobIndex);
            if (turned)
                slot.SetBounds(cell.X, cell.Y, cellHeight, cellWidth);
            else
                slot.SetBounds(cell.X, cell.Y, cellWidth, cellHeight);
            slot.Turned = turned;
            pages.back().AddSlot(slot);
            if (++k == pageTemplate.size())
                k = 0;
        }
    }
}

TMakeUpPageList LayoutMarkedPaperPages(const TMakeUpJobList& jobs, const TPrinterMetrics& metrics,
                                       const TPaperMark& mark) {
    TMakeUpPageList pages;
    const TPageTemplate cells = BuildMarkedPaperTemplate(mark, metrics.DpiX, metrics.DpiY);
    if (!cells.empty()) {
        // The sheet is real (it has positions), so its card size converts safely.
        const int cellWidth = UnitToPixels(mark.Measure, metrics.DpiX, mark.CardWidth);
        const int cellHeight = UnitToPixels(mark.Measure, metrics.DpiY, mark.CardHeight);
        FillPagesFromMarkedTemplate(pages, jobs, cells, cellWidth, cellHeight);
    }
    if (pages.empty())
        pages.emplace_back();
    return pages;
}
