/*
 * Draws whole sheets through the shared page helper, or renders one card straight from its folder.
 * For a sheet, the paper is sized and filled white, the page's cards are prepared, a painter
 * scaled from device pixels to the chosen resolution draws them, and the cards no later page needs
 * are released. The helper keeps its pictures from one page to the next, so the order of the pages
 * decides how often a card is rendered.
 */
#include "MakeUpImages.h"

#include "CardImageForPrinter.h"
#include "MarkersForCut.h"
#include "platform/Numbers.h"
#include "platform/Workers.h"
#include "workbench/makeup/MakeUp.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

// Rows of white paper a worker fills at least.
constexpr int kMinFillRows = 64;

} // namespace

TMakeUpImages::TMakeUpImages(const TMakeUp& makeUp, int resolution)
    : m_makeUp(makeUp), m_resolution(resolution), m_pictures(makeUp, std::clamp(resolution, 1, kMaxCardPrintResolution)) {
    // The helper is built before this check runs and demands a positive resolution itself.
    // Clamping lets it be built for a value such as 0, so that the range error is raised here.
    Check(resolution >= 1 && resolution <= kMaxCardPrintResolution, "pictures of pages are made at 1 to 600 dpi");
}

int TMakeUpImages::PageCount() const {
    return m_makeUp.PageCount();
}

TSize TMakeUpImages::PageSize() const {
    // Device pixels become picture pixels, each axis by its own resolution: 4960 pixels at 600 dpi
    // give 2480 at 300.
    return {MulDiv(m_makeUp.PhysicalWidth(), m_resolution, m_makeUp.DpiX()),
            MulDiv(m_makeUp.PhysicalHeight(), m_resolution, m_makeUp.DpiY())};
}

TFastDIB TMakeUpImages::RenderPage(int pageIndex, bool drawCutMarks) {
    TFastDIB sheet;
    RenderPage(pageIndex, drawCutMarks, sheet);
    return sheet;
}

void TMakeUpImages::RenderPage(int pageIndex, bool drawCutMarks, TFastDIB& sheet) {
    Check(pageIndex >= 0 && pageIndex < PageCount(), "a page of the set-up is drawn");
    const TSize size = PageSize();
    if (size.Width <= 0 || size.Height <= 0 || size.Width > MaxPictureSide || size.Height > MaxPictureSide)
        throw EOutOfMemory(QStringLiteral("A sheet of %1 x %2 pixels is too large").arg(size.Width).arg(size.Height));
    if (sheet.Width() != size.Width || sheet.Height() != size.Height || sheet.Bpp() != 24)
        sheet.SetSize(size.Width, size.Height, 24);
    // White paper, on the workers.
    Workers::forStripes(sheet.Height(), kMinFillRows, [&sheet](int first, int last) {
        const size_t rowBytes = size_t(sheet.Width()) * 3;
        // A sheet used again still holds the page before, so every row is filled each time.
        for (int y = first; y < last; ++y)
            std::memset(sheet.ScanLine(y), 255, rowBytes);
    });

    m_pictures.PrepareBitmaps(pageIndex);
    {
        // The painter draws straight onto the sheet's pixels.
        QImage canvasImage(sheet.ScanLine(0), sheet.Width(), sheet.Height(), sheet.Stride(), QImage::Format_BGR888);
        QPainter canvas(&canvasImage);
        // Device pixels of the set-up, measured from the paper's corner.
        canvas.scale(double(m_resolution) / m_makeUp.DpiX(), double(m_resolution) / m_makeUp.DpiY());
        // Origin zero keeps places measured from the paper's edge; a printer canvas would take off
        // the physical offset instead.
        m_pictures.PrintPage(canvas, pageIndex, TPoint(0, 0));
        if (drawCutMarks)
            DrawCutMarks(canvas, m_makeUp, m_makeUp.GetPage(pageIndex), TPoint(0, 0));
    }
    m_pictures.ReleaseBitmaps(pageIndex);
}

std::vector<int> TMakeUpImages::PrintedJobs() const {
    // One flag for each job makes a card on many slots count once and yields list order, not page
    // order.
    std::vector<bool> used(size_t(std::max(m_makeUp.Jobs().Count(), 0)), false);
    for (int p = 0; p < m_makeUp.PageCount(); ++p) {
        for (const TMakeUpCardSlot& slot : m_makeUp.GetPage(p).Slots()) {
            if (slot.JobIndex >= 0 && slot.JobIndex < int(used.size()))
                used[size_t(slot.JobIndex)] = true;
        }
    }
    std::vector<int> jobs;
    for (int j = 0; j < int(used.size()); ++j) {
        if (used[size_t(j)])
            jobs.push_back(j);
    }
    return jobs;
}

std::optional<TFastDIB> TMakeUpImages::RenderCard(int jobIndex) const {
    if (jobIndex < 0 || jobIndex >= m_makeUp.Jobs().Count())
        return std::nullopt;
    return RenderCardBitmap(m_pictures.CardResolution(), m_makeUp.Jobs().GetFolder(jobIndex));
}
