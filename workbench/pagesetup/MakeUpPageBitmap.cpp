/*
 * Turns one page of a page set-up into a small 24-bit picture and judges whether its slots fit
 * their cards. Slots are kept in printer pixels, so DrawMakeUpPage scales every position and size
 * by picture side over physical side, fetches each card's thumbnail through the cache, fits and
 * turns it, and lays the cut marks over the result. The size checks work from the same slots,
 * converting the card's millimetres to pixels at the set-up's resolution. Nothing here changes the
 * set-up; the thumbnail cache is the one state that lasts between calls.
 */
#include "MakeUpPageBitmap.h"

#include "foundation/br_Measures.h"
#include "foundation/lib_MeasurementConvert.h"
#include "model/CardThumbnail.h"
#include "resources/strings/PageSetupStrings.h"
#include "workbench/makeup/MakeUp.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kCutMarkLength = 10;

// a x b / c in 64 bits, truncated towards zero; 0 for c = 0.
int Scale(qint64 a, qint64 b, qint64 c) {
    // The product is formed before the division so that the fraction is lost only once: Scale(400,
    // 7000, 5000) is 2800000 / 5000 = 560.
    return c == 0 ? 0 : int(a * b / c);
}

TFastDIB WhitePicture(int width, int height) {
    TFastDIB picture(width, height, 24);
    picture.Fill(255);
    return picture;
}

// A slot may carry an index with no job behind it. Callers must handle the null: drawing skips the
// slot, the size check passes it and the hint stays empty.
const TMakeUpJob* JobOf(const TMakeUp& makeUp, const TMakeUpCardSlot& slot) {
    if (slot.JobIndex < 0 || slot.JobIndex >= makeUp.Jobs().Count())
        return nullptr;
    return &makeUp.Jobs().GetJob(slot.JobIndex);
}

// The thumbnail as the slot shows it, tw x th before a turn.
TFastDIB SlotPicture(const TMakeUp& makeUp, const TMakeUpCardSlot& slot, const TMakeUpJob& job,
                     const TFastDIB& thumbnail, int tw, int th) {
    TFastDIB target(tw, th, 24);
    if (SlotHasCardSize(makeUp, slot)) {
        target.ResizeBilinear(thumbnail);
        return target;
    }
    // A cell of another size: the card unscaled in the middle of a white
    // canvas of the cell's proportions, as printing puts it.
    const int cardWidth = std::max(1, MmToPixels(job.Width, makeUp.DpiX()));
    const int cardHeight = std::max(1, MmToPixels(job.Height, makeUp.DpiY()));
    // The canvas is measured in thumbnail pixels, so the cell keeps its ratio to the card. With a
    // thumbnail 200 wide for a card of 1000 and a cell of 1200, the canvas is 240 wide and the
    // thumbnail starts at 20; a cell of 800 gives 160 and a start of -20, which leaves the card's
    // edges outside.
    const int cw = std::max(1, Scale(thumbnail.Width(), slot.Width, cardWidth));
    const int ch = std::max(1, Scale(thumbnail.Height(), slot.Height, cardHeight));
    TFastDIB canvas = WhitePicture(cw, ch);
    canvas.Draw(thumbnail, (cw - thumbnail.Width()) / 2, (ch - thumbnail.Height()) / 2);
    target.ResizeBilinear(canvas);
    return target;
}

void HorizontalStroke(TFastDIB& picture, int x, int y, int length) {
    if (y < 0 || y >= picture.Height())
        return;
    // The sign of the length gives the direction, and x itself belongs to the stroke either way.
    // From x = 50 a length of 10 covers 50 to 59 and -10 covers 41 to 50. Clipping to the picture
    // keeps memset inside the scan line.
    const int from = std::max(0, length >= 0 ? x : x + length + 1);
    const int to = std::min(picture.Width(), length >= 0 ? x + length : x + 1);
    if (from < to)
        std::memset(picture.ScanLine(y) + size_t(from) * 3, 0, size_t(to - from) * 3);
}

void VerticalStroke(TFastDIB& picture, int x, int y, int length) {
    if (x < 0 || x >= picture.Width())
        return;
    // Same rule as the horizontal stroke, counted in rows, with one pixel of three bytes blackened
    // in each.
    const int from = std::max(0, length >= 0 ? y : y + length + 1);
    const int to = std::min(picture.Height(), length >= 0 ? y + length : y + 1);
    for (int row = from; row < to; ++row)
        std::memset(picture.ScanLine(row) + size_t(x) * 3, 0, 3);
}

// Two strokes from the corner point along the card's edges.
void Corner(TFastDIB& picture, int x, int dx, int y, int dy) {
    HorizontalStroke(picture, x, y, dx);
    VerticalStroke(picture, x, y, dy);
}

QString Length(double mm, const QString& unit) {
    const int decimals = unit == QLatin1String("in") ? 2 : 1;
    return QString::number(MmToUnit(unit, mm), 'f', decimals);
}

} // namespace

const TFastDIB* TPreviewThumbnails::Get(const QString& cardFolder) {
    auto found = m_thumbnails.find(cardFolder);
    // A failed load is stored as an empty optional, so it is not tried again until Clear. The
    // returned pointer stays good while other cards are added, because map nodes do not move;
    // Clear ends it.
    if (found == m_thumbnails.end()) {
        std::optional<TFastDIB> thumbnail = LoadCardThumbnail(cardFolder);
        if (thumbnail && (thumbnail->Width() <= 0 || thumbnail->Height() <= 0))
            thumbnail.reset();
        if (thumbnail && thumbnail->Bpp() != 24)
            thumbnail->ConvertTo(24);
        found = m_thumbnails.emplace(cardFolder, std::move(thumbnail)).first;
    }
    return found->second ? &*found->second : nullptr;
}

TFastDIB DrawMakeUpPage(const TMakeUp& makeUp, int pageIndex, int width, TPreviewThumbnails* thumbnails) {
    // At least 1, since both sides serve as divisors below.
    const int physicalWidth = std::max(1, makeUp.PhysicalWidth());
    const int physicalHeight = std::max(1, makeUp.PhysicalHeight());
    const int w = std::clamp(width, 1, MaxPictureSide);
    const int h = std::clamp(Scale(w, physicalHeight, physicalWidth), 1, MaxPictureSide);
    TFastDIB picture = WhitePicture(w, h);
    if (pageIndex < 0 || pageIndex >= makeUp.PageCount())
        return picture;

    TPreviewThumbnails ownThumbnails;
    TPreviewThumbnails& cache = thumbnails ? *thumbnails : ownThumbnails;
    const TMakeUpPage& page = makeUp.GetPage(pageIndex);
    for (const TMakeUpCardSlot& slot : page.Slots()) {
        const TMakeUpJob* job = JobOf(makeUp, slot);
        if (!job)
            continue;
        const TFastDIB* thumbnail = cache.Get(job->Folder);
        if (!thumbnail)
            continue;
        // The slot's own width and height are used here, not the placed ones: the picture is made
        // upright and only then turned, so tw x th becomes th x tw on the page.
        const int tw = std::clamp(Scale(slot.Width, w, physicalWidth), 1, MaxPictureSide);
        const int th = std::clamp(Scale(slot.Height, h, physicalHeight), 1, MaxPictureSide);
        TFastDIB target = SlotPicture(makeUp, slot, *job, *thumbnail, tw, th);
        if (slot.Turned)
            target = target.TurnedRight();
        picture.Draw(target, Scale(slot.X, w, physicalWidth), Scale(slot.Y, h, physicalHeight));
    }
    // Drawn after all cards, otherwise a neighbouring thumbnail could cover a mark.
    DrawPreviewCutMarks(makeUp, page, w, h, picture);
    return picture;
}

void DrawPreviewCutMarks(const TMakeUp& makeUp, const TMakeUpPage& page, int width, int height, TFastDIB& picture) {
    const int physicalWidth = std::max(1, makeUp.PhysicalWidth());
    const int physicalHeight = std::max(1, makeUp.PhysicalHeight());
    for (const TMakeUpCardSlot& slot : page.Slots()) {
        // The marks lie just outside the slot: x1 is the pixel before its left edge, x2 the first
        // one past its right edge. At width 400 for a physical 5000, a slot at 500 that is 1000
        // wide gives 39 and 120. A slot at 0 gives -1, where the vertical stroke is dropped and
        // the horizontal one loses a pixel.
        const int x1 = Scale(width, slot.X, physicalWidth) - 1;
        const int y1 = Scale(height, slot.Y, physicalHeight) - 1;
        const int x2 = Scale(width, slot.X + slot.PlacedWidth(), physicalWidth);
        const int y2 = Scale(height, slot.Y + slot.PlacedHeight(), physicalHeight);
        Corner(picture, x1, kCutMarkLength, y1, kCutMarkLength);
        Corner(picture, x2, -kCutMarkLength, y1, kCutMarkLength);
        Corner(picture, x1, kCutMarkLength, y2, -kCutMarkLength);
        Corner(picture, x2, -kCutMarkLength, y2, -kCutMarkLength);
    }
}

bool SlotHasCardSize(const TMakeUp& makeUp, const TMakeUpCardSlot& slot) {
    const TMakeUpJob* job = JobOf(makeUp, slot);
    if (!job)
        return true;
    // The comparison is exact, so a single pixel of difference counts as another size. Slot sizes
    // are taken before the turn, which lets a turned slot match its card.
    return slot.Width == MmToPixels(job->Width, makeUp.DpiX()) && slot.Height == MmToPixels(job->Height, makeUp.DpiY());
}

QString SlotMismatchHint(const TMakeUp& makeUp, const TMakeUpCardSlot& slot) {
    const TMakeUpJob* job = JobOf(makeUp, slot);
    if (!job)
        return {};
    const QString unit = GetMeasureUnit();
    const QString caption = GetMeasureUnitCaption();
    QString hint = sSlotSizeHint()
                       .arg(Length(job->Width, unit), caption, Length(job->Height, unit), caption)
                       .arg(Length(PixelsToMm(slot.Width, makeUp.DpiX()), unit), caption,
                            Length(PixelsToMm(slot.Height, makeUp.DpiY()), unit), caption);
    // Compared in printer pixels, not in the rounded lengths shown to the user; one side being too
    // large is enough.
    if (MmToPixels(job->Width, makeUp.DpiX()) > slot.Width || MmToPixels(job->Height, makeUp.DpiY()) > slot.Height)
        hint += sSlotCutHint();
    return hint;
}

bool PreviewShowsMismatches(const TMakeUp& makeUp) {
    return makeUp.UsePreCutPaper() && makeUp.PaperMark() != nullptr;
}

std::optional<int> FirstMismatchPage(const TMakeUp& makeUp) {
    if (!PreviewShowsMismatches(makeUp))
        return std::nullopt;
    for (int p = 0; p < makeUp.PageCount(); ++p) {
        for (const TMakeUpCardSlot& slot : makeUp.GetPage(p).Slots()) {
            if (!SlotHasCardSize(makeUp, slot))
                return p;
        }
    }
    return std::nullopt;
}
