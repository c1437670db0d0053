#pragma once
// The layout on pre-cut business-card paper: one card per perforated position
// of the sheet (its page marks), every page the same, positions row by row.
// A slot takes the size of its cell, whatever the card's own size (printing
// centres a card of another size in its cell); a card whose orientation
// differs from the cell's (portrait against landscape) is turned, so it fills
// the cell lengthwise either way.

#include "MakeUpLayout.h"
#include "MakeUpPages.h"

class TPaperMark;

// One cell per card position of the mark, at the position's top-left corner in
// device pixels from the paper's edge (no offset, no gap), none turned. Raises
// EUnknownMeasureUnit for a mark whose unit is not known.
TPageTemplate BuildMarkedPaperTemplate(const TPaperMark& mark, int dpiX, int dpiY);

// Appends pages as FillPagesFromTemplate does, each slot exactly at its cell:
// width cellWidth and height cellHeight, or for a card whose orientation
// differs from the cell's, turned with width cellHeight and height cellWidth.
// A card of no real size is not placed.
void FillPagesFromMarkedTemplate(TMakeUpPageList& pages, const TMakeUpJobList& jobs,
                                 const TPageTemplate& pageTemplate, int cellWidth, int cellHeight);

// The layout of the jobs on the mark's sheet. Always at least one page. Raises
// EUnknownMeasureUnit for a mark whose unit is not known.
TMakeUpPageList LayoutMarkedPaperPages(const TMakeUpJobList& jobs, const TPrinterMetrics& metrics,
                                       const TPaperMark& mark);
