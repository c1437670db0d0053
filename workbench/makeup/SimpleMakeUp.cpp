/*
 * Lays out cards of one size by building a single page of cells and repeating it. LayoutGridPages
 * converts the first job's size to pixels, has BuildGridTemplate try both orientations, and passes
 * the fuller template to FillPagesFromTemplate, which deals the copies out to the cells. The other
 * jobs are taken to have the first one's size; that is not checked here.
 */
#include "SimpleMakeUp.h"

namespace {

// Cells column by column, each column top to bottom.
void addBlock(TPageTemplate& cells, int left, int top, int cols, int rows, int stepX, int stepY, bool turned) {
    for (int col = 0; col < cols; ++col) {
        for (int row = 0; row < rows; ++row)
            cells.push_back({left + col * stepX, top + row * stepY, turned});
    }
}

} // namespace

TPageTemplate BuildGridTemplate(int areaWidth, int areaHeight, int cellWidth, int cellHeight, bool turned) {
    TPageTemplate cells;
    if (areaWidth <= 0 || areaHeight <= 0 || cellWidth <= 0 || cellHeight <= 0)
        return cells;
    // Each cell carries its own gap. A 1200 x 700 area with 300 x 200 cells has steps of 303 and
    // 203, so 3 columns by 3 rows; 291 pixels remain on the right, enough for one turned column of
    // 2, which makes 11 cells.
    const int stepW = cellWidth + kCardGap;
    const int stepH = cellHeight + kCardGap;
    const int cols = areaWidth / stepW;
    const int rows = areaHeight / stepH;
    cells.reserve(size_t(cols) * size_t(rows));
    addBlock(cells, 0, 0, cols, rows, stepW, stepH, turned);

    if (cellHeight < cellWidth) {
        // A strip of the other orientation right of the block.
        const int used = stepW * cols;
        const int cols2 = (areaWidth - used) / stepH;
        const int rows2 = areaHeight / stepW;
        addBlock(cells, used, 0, cols2, rows2, stepH, stepW, !turned);
    } else {
        // A strip of the other orientation below the block, one gap further down.
        const int used = stepH * rows + kCardGap;
        const int cols2 = areaWidth / stepH;
        // The extra gap can push the remainder down to -3, but stepW is at least 4, so the
        // division still gives 0 rows.
        const int rows2 = (areaHeight - used) / stepW;
        addBlock(cells, 0, used, cols2, rows2, stepH, stepW, !turned);
    }
    return cells;
}

void FillPagesFromTemplate(TMakeUpPageList& pages, const TMakeUpJobList& jobs, const TPrinterMetrics& metrics,
                           const TPageTemplate& pageTemplate, int width, int height) {
    if (pageTemplate.empty())
        return;
    const TLayoutArea area = UsableArea(metrics);
    size_t k = 0;
    for (int jobIndex = 0; jobIndex < jobs.Count(); ++jobIndex) {
        for (int copy = 0; copy < jobs.GetQuantity(jobIndex); ++copy) {
            // The cell index runs on across jobs, so a new job continues on a partly filled page.
            // A page is added only when a card needs it, which leaves no empty page at the end.
            if (k == 0)
                pages.emplace_back();
            const TPageCell& cell = pageTemplate[k];
            TMakeUpCardSlot slot(jobIndex);
            slot.SetBounds(cell.X + area.X, cell.Y + area.Y, width, height);
            slot.Turned = cell.Turned;
            pages.back().AddSlot(slot);
            if (++k == pageTemplate.size())
                k = 0;
        }
    }
}

TMakeUpPageList LayoutGridPages(const TMakeUpJobList& jobs, const TPrinterMetrics& metrics) {
    TMakeUpPageList pages;
    int width = 0;
    int height = 0;
    if (jobs.Count() > 0 && CardSizeInPixels(jobs.GetJob(0), metrics, width, height)) {
        const TLayoutArea area = UsableArea(metrics);
        TPageTemplate upright = BuildGridTemplate(area.Width, area.Height, width, height, false);
        // Width and height are swapped to match the turned cards of the main block; its strip then
        // holds upright ones. A tie keeps the upright template.
        TPageTemplate turned = BuildGridTemplate(area.Width, area.Height, height, width, true);
        FillPagesFromTemplate(pages, jobs, metrics, turned.size() > upright.size() ? turned : upright, width,
                              height);
    }
    if (pages.empty())
        pages.emplace_back();
    return pages;
}
