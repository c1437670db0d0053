#pragma once
// The packed layout on plain paper, for cards of mixed sizes. Each page is
// filled by splitting its usable area: the first card still pending that fits
// the area (upright, or else turned) goes to its top-left corner; then the strip
// below that card, as wide as the card, is filled the same way, then the area
// to the right of the card at the area's full height. Every split keeps the gap
// between a card and the next area, and no card ever reaches past the area it
// was placed in, so every card lies inside the usable area.

#include "MakeUpLayout.h"
#include "MakeUpPages.h"

// The copies still to place: for every job in job order, how many copies of its
// card are pending, with the card's size in pixels. Copies of one job are taken
// in order, so "the first pending copy that fits" is a copy of the first job
// (in job order) that has one left and fits.
class TPendingCards {
public:
    // Every copy of every job whose card can be placed; the others are left out.
    TPendingCards(const TMakeUpJobList& jobs, const TPrinterMetrics& metrics);

    bool IsEmpty() const { return m_total == 0; }
    int Count() const { return m_total; }

    // The first pending copy, in order, whose card fits width x height upright,
    // or else the first that fits turned; it leaves the list as a slot at (x, y).
    // False when none fits.
    bool TakeFitting(int x, int y, int width, int height, TMakeUpCardSlot& slot);

private:
    struct Entry {
        int JobIndex;
        int Width;
        int Height;
        int Left; // copies still pending
    };
    std::vector<Entry> m_entries;
    int m_total = 0;
};

// Appends a page and fills its usable area of areaWidth x areaHeight from the
// pending cards. True when a card was placed on it.
bool PackPage(TMakeUpPageList& pages, const TPrinterMetrics& metrics, int areaWidth, int areaHeight,
              TPendingCards& pending);

// The packed layout of the jobs. Packing stops at a page that takes no card (the
// cards still pending can never be placed); that page is dropped unless it is
// the only one. Always at least one page.
TMakeUpPageList LayoutPackedPages(const TMakeUpJobList& jobs, const TPrinterMetrics& metrics);
