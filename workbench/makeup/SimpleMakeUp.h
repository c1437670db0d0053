#pragma once
// The grid layout on plain paper, for jobs whose cards all have one size: every
// page holds the same template of cells, a block of upright cells filled column
// by column with a strip of turned cells in the space left over, or the other
// way round when that gives more cells.

#include "MakeUpLayout.h"
#include "MakeUpPages.h"

// The cells of one page in an area of areaWidth x areaHeight for cells of
// cellWidth x cellHeight (whose cards are turned when turned is true):
//  - the main block, column by column and top to bottom within a column, each
//    cell followed by the gap;
//  - then a strip of cells of the other orientation: right of the block when
//    the cell is wider than high, below it (one gap further down) otherwise.
// Positions are relative to the area's top-left corner. No cell for an empty
// area or an empty cell.
TPageTemplate BuildGridTemplate(int areaWidth, int areaHeight, int cellWidth, int cellHeight, bool turned);

// Appends pages holding every copy of every job in job order, one per cell of
// the template in template order, starting a page whenever the template starts
// again. Each slot is placed at its cell offset by the usable area's origin,
// with the card size width x height. A template without cells places nothing.
void FillPagesFromTemplate(TMakeUpPageList& pages, const TMakeUpJobList& jobs, const TPrinterMetrics& metrics,
                           const TPageTemplate& pageTemplate, int width, int height);

// The grid layout of the jobs (all of one card size): the upright template, or
// the turned one when it has strictly more cells. Always at least one page.
TMakeUpPageList LayoutGridPages(const TMakeUpJobList& jobs, const TPrinterMetrics& metrics);
