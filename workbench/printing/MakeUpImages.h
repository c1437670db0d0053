#pragma once
// Pictures of a page set-up for a print shop: each page as a picture of the
// whole sheet, or each card of it as a picture of its own, at a chosen
// resolution and drawn exactly as printing draws them (the same cards, turns,
// centring in pre-cut cells and crop marks).
//
// A sheet picture covers the whole paper (the printer's unprintable margins
// too), white where no card is; a card picture is the card in its own
// orientation. Both are 24-bit pictures, ready for the picture codecs.
//
// GUI thread only. The set-up must outlive the object and keep its pages.

#include "MakeUpPrint.h"
#include "platform/Bitmap.h"

#include <optional>
#include <vector>

class TMakeUp;

class TMakeUpImages {
public:
    // The resolution is in dots per inch, 1 to kMaxCardPrintResolution.
    TMakeUpImages(const TMakeUp& makeUp, int resolution);
    TMakeUpImages(const TMakeUpImages&) = delete;
    TMakeUpImages& operator=(const TMakeUpImages&) = delete;

    int Resolution() const { return m_resolution; }
    int PageCount() const;
    // The size of a sheet picture in pixels.
    TSize PageSize() const;

    // The sheet of the page with its cards, and crop marks when asked. Pages
    // asked for in order render each card once and free it after its last page.
    // Raises EOutOfMemory when the picture cannot be had.
    TFastDIB RenderPage(int pageIndex, bool drawCutMarks);
    // The same into the sheet, whose memory is used again when it already has
    // the size of a sheet picture (pages written one after another need no
    // new sheet each).
    void RenderPage(int pageIndex, bool drawCutMarks, TFastDIB& sheet);

    // The jobs whose card is on some page, in the order of the job list.
    std::vector<int> PrintedJobs() const;
    // The job's card at the resolution; none when its card does not load.
    std::optional<TFastDIB> RenderCard(int jobIndex) const;

private:
    const TMakeUp& m_makeUp;
    int m_resolution;
    TMakeUpPrint m_pictures;
};
