#include "CalculateMakeUp.h"

TPendingCards::TPendingCards(const TMakeUpJobList& jobs, const TPrinterMetrics& metrics) {
    for (int i = 0; i < jobs.Count(); ++i) {
        int width = 0;
        int height = 0;
        const int quantity = jobs.GetQuantity(i);
        if (quantity <= 0 || !CardSizeInPixels(jobs.GetJob(i), metrics, width, height))
            continue;
        m_entries.push_back({i, width, height, quantity});
        m_total += quantity;
    }
}

bool TPendingCards::TakeFitting(int x, int y, int width, int height, TMakeUpCardSlot& slot) {
    Entry* found = nullptr;
    bool turned = false;
    for (Entry& entry : m_entries) {
        if (entry.Left > 0 && entry.Width <= width && entry.Height <= height) {
            found = &entry;
            break;
        }
    }
    if (!found) {
        for (Entry& entry : m_entries) {
            if (entry.Left > 0 && entry.Width <= height && entry.Height <= width) {
                found = &entry;
                turned = true;
                break;
            }
        }
    }
    if (!found)
        return false;
    --found->Left;
    --m_total;
    slot = TMakeUpCardSlot(found->JobIndex);
    slot.SetBounds(x, y, found->Width, found->Height);
    slot.Turned = turned;
    return true;
}

namespace {

// One area still to fill.
struct TFreeArea {
    int X;
    int Y;
    int Width;
    int Height;
};

// Fills the area into the page: a card at its corner, then the strip below the
// card, then the area right of it. The areas wait on a stack, so a page of many
// small cards needs no deep recursion; the strip below is pushed last so that it
// is filled first.
bool PackRect(TMakeUpPage& page, TPendingCards& pending, const TFreeArea& whole) {
    bool placed = false;
    std::vector<TFreeArea> areas{whole};
    while (!areas.empty()) {
        const TFreeArea area = areas.back();
        areas.pop_back();
        if (area.Width <= 0 || area.Height <= 0)
            continue;
        TMakeUpCardSlot slot;
        if (!pending.TakeFitting(area.X, area.Y, area.Width, area.Height, slot))
            continue;
        page.AddSlot(slot);
        placed = true;
        const int placedWidth = slot.PlacedWidth();
        const int placedHeight = slot.PlacedHeight();
        areas.push_back({area.X + placedWidth + kCardGap, area.Y, area.Width - placedWidth - kCardGap, area.Height});
        areas.push_back(
            {area.X, area.Y + placedHeight + kCardGap, placedWidth, area.Height - placedHeight - kCardGap});
    }
    return placed;
}

} // namespace

bool PackPage(TMakeUpPageList& pages, const TPrinterMetrics& metrics, int areaWidth, int areaHeight,
              TPendingCards& pending) {
    pages.emplace_back();
    const TLayoutArea area = UsableArea(metrics);
    return PackRect(pages.back(), pending, {area.X, area.Y, areaWidth, areaHeight});
}

TMakeUpPageList LayoutPackedPages(const TMakeUpJobList& jobs, const TPrinterMetrics& metrics) {
    TMakeUpPageList pages;
    TPendingCards pending(jobs, metrics);
    const TLayoutArea area = UsableArea(metrics);
    while (!pending.IsEmpty()) {
        if (!PackPage(pages, metrics, area.Width, area.Height, pending)) {
            // Nothing fits any more: the page that stayed empty goes, unless it is the only one.
            if (pages.size() > 1)
                pages.pop_back();
            break;
        }
    }
    if (pages.empty())
        pages.emplace_back();
    return pages;
}
