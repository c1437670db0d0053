#pragma once
// What the three page layouts share: the printer metrics they lay out for, the
// usable area of plain paper, the size of a card in device pixels, and the page
// template (the cells one page offers, in order).
//
// On plain paper cards keep a gap of 3 pixels between each other and from the
// edge of the usable area. The usable area is the printable area less that gap
// on both sides and less 1 mm (at the horizontal resolution, on both axes).

#include "MakeUpJobs.h"

#include <vector>

// The selected printer as the layout sees it, in device pixels; the values
// without a printer (A4 at 600 dpi) to begin with.
struct TPrinterMetrics {
    int PhysicalWidth = 4961;
    int PhysicalHeight = 7016;
    int OffsetX = 150;
    int OffsetY = 150;
    int DpiX = 600;
    int DpiY = 600;
    friend bool operator==(const TPrinterMetrics&, const TPrinterMetrics&) = default;
};

constexpr int kCardGap = 3;

// A rectangle of the page in device pixels.
struct TLayoutArea {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

// The usable area of plain paper, in page coordinates.
TLayoutArea UsableArea(const TPrinterMetrics& metrics);

// One cell of a page template: its top-left corner and whether a card in it is turned.
struct TPageCell {
    int X = 0;
    int Y = 0;
    bool Turned = false;
    friend bool operator==(const TPageCell&, const TPageCell&) = default;
};
using TPageTemplate = std::vector<TPageCell>;

// The largest card the layouts place, in millimetres; a larger one, or one of no
// size, is damage and is never placed.
constexpr double kMaxCardMm = 10000;
// Whether the job's card has a size that can be laid out.
bool HasRealCardSize(const TMakeUpJob& job);
// The job's card in device pixels. False when it cannot be placed: no real
// size, or less than a pixel.
bool CardSizeInPixels(const TMakeUpJob& job, const TPrinterMetrics& metrics, int& width, int& height);

// True with one job or none, otherwise when every job's card has exactly the
// first one's width and height.
bool AllJobsSameSize(const TMakeUpJobList& jobs);
