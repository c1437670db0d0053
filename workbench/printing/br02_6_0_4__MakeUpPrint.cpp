/*
 * Draws the cards of a page set-up onto a painter, one page at a time, and holds each card's
 * pixels only between the first page that needs it and the last. A page goes through
 * PrepareBitmaps, then PrintPage, then ReleaseBitmaps. PrintPage renders nothing itself and leaves
 * out a card without a ready picture. These methods share m_jobs, which has one entry per job of
 * the set-up, sized at construction and indexed by a slot's JobIndex. Worker threads render the
 * cards, but only the calling thread writes to m_jobs.
 */
#include "br02_6_0_4__MakeUpPrint.h"

#include "br02_6_0_2__CardImageForPrinter.h"
#include "foundation/lib_MeasurementConvert.h"
#include "model/Card.h"
#include "model/CardThumbnail.h"
#include "model/ModelHooks.h"
#include "platform/Workers.h"
#include "workbench/makeup/br02_0_08__MakeUp.h"

#include <QPainter>

#include <algorithm>
#include <optional>

TMakeUpPrint::TMakeUpPrint(const TMakeUp& makeUp) : TMakeUpPrint(makeUp, CardPrintResolution(makeUp)) {}

TMakeUpPrint::TMakeUpPrint(const TMakeUp& makeUp, int cardResolution)
    : m_makeUp(makeUp), m_cardResolution(cardResolution), m_jobs(size_t(std::max(makeUp.Jobs().Count(), 0))) {
    Check(cardResolution > 0, "cards are printed at a positive resolution");
    // Pages are walked in ascending order, so the last write wins: a card on pages 0 and 3 ends
    // with LastPage 3 and is kept through pages 1 and 2.
    for (int p = 0; p < makeUp.PageCount(); ++p) {
        for (const TMakeUpCardSlot& slot : makeUp.GetPage(p).Slots()) {
            if (slot.JobIndex >= 0 && slot.JobIndex < int(m_jobs.size()))
                m_jobs[size_t(slot.JobIndex)].LastPage = p;
        }
    }
}

TMakeUpPrint::~TMakeUpPrint() = default;

const TMakeUpPrint::TJobPictures* TMakeUpPrint::JobAt(int jobIndex) const {
    if (jobIndex < 0 || jobIndex >= int(m_jobs.size()))
        return nullptr;
    return &m_jobs[size_t(jobIndex)];
}

// Null until the card has been prepared, when it could not be rendered, and again after its
// release. The pointer leads into m_jobs, so it must not be kept across ReleaseBitmaps.
const TFastDIB* TMakeUpPrint::CardBitmap(int jobIndex) const {
    const TJobPictures* job = JobAt(jobIndex);
    return job && job->Card.Ready ? &job->Card.Bitmap : nullptr;
}

const TFastDIB* TMakeUpPrint::TurnedBitmap(int jobIndex) const {
    const TJobPictures* job = JobAt(jobIndex);
    return job && job->Turned.Ready ? &job->Turned.Bitmap : nullptr;
}

// The bitmap is moved to its final place before the image is made, because the QImage does not own
// or copy the pixels. Whoever replaces Bitmap must renew Image with it, or the image points at
// freed memory.
void TMakeUpPrint::SetPicture(TCardPicture& picture, TFastDIB bitmap) {
    picture.Bitmap = std::move(bitmap);
    const TFastDIB& dib = picture.Bitmap;
    // A view onto the bitmap's pixels (24-bit rows are blue, green, red).
    picture.Image = QImage(dib.ScanLine(0), dib.Width(), dib.Height(), dib.Stride(), QImage::Format_BGR888);
    picture.Ready = true;
}

// Works in three passes: collect the cards not tried yet, render them on the workers, then store
// the results and add turned pictures that are still lacking. A page number out of range does
// nothing.
void TMakeUpPrint::PrepareBitmaps(int pageIndex) {
    if (pageIndex < 0 || pageIndex >= m_makeUp.PageCount())
        return;
    const TMakeUpJobList& jobs = m_makeUp.Jobs();
    const auto validJob = [&](int jobIndex) {
        return jobIndex >= 0 && jobIndex < int(m_jobs.size()) && jobIndex < jobs.Count();
    };

    // The cards of the page not asked for yet, each once, in page order, with
    // whether a slot shows it turned.
    struct TPending {
        int JobIndex = -1;
        QString Folder;
        bool Turned = false;
        std::optional<TFastDIB> Card;
        TFastDIB TurnedCard;
    };
    std::vector<TPending> pending;
    for (const TMakeUpCardSlot& slot : m_makeUp.GetPage(pageIndex).Slots()) {
        if (!validJob(slot.JobIndex))
            continue;
        TJobPictures& job = m_jobs[size_t(slot.JobIndex)];
        // Tried is set before rendering, so a card that fails is not attempted again for each slot
        // or page that shows it, until ReleaseBitmaps resets the entry.
        if (!job.Tried) {
            job.Tried = true;
            TPending card;
            card.JobIndex = slot.JobIndex;
            card.Folder = CardSourceFolder(jobs.GetFolder(slot.JobIndex));
            pending.push_back(std::move(card));
        }
        // Runs for every slot, not just the one that queued the card: a card upright in the first
        // slot and turned in the fifth still gets both pictures from one render.
        for (TPending& card : pending)
            card.Turned |= card.JobIndex == slot.JobIndex && slot.Turned;
    }

    // Each card is loaded, rendered and turned on its own on the worker
    // threads, at most one card per thread at a time.
    if (!pending.empty()) {
        PrepareCardRenderingOnWorkers();
        try {
            // Each call touches just its own element of pending, which no longer grows, so the
            // workers need no lock.
            Workers::forEach(int(pending.size()), [&](int i) {
                TPending& card = pending[size_t(i)];
                if (card.Folder.isEmpty())
                    return;
                card.Card = RenderCardBitmap(m_cardResolution, card.Folder);
                if (card.Card && !card.Card->IsEmpty() && card.Turned)
                    card.TurnedCard = TurnCardBitmap(*card.Card);
            });
        } catch (...) {
            FlushModelMessages();
            throw;
        }
        FlushModelMessages();
    }

    // Handed over in page order.
    for (TPending& card : pending) {
        // A card without a bitmap keeps Ready false, and PrintPage then leaves its place on the
        // sheet empty.
        if (!card.Card || card.Card->IsEmpty())
            continue;
        TJobPictures& job = m_jobs[size_t(card.JobIndex)];
        ++m_renderedCards;
        SetPicture(job.Card, std::move(*card.Card));
        if (card.Turned)
            SetPicture(job.Turned, std::move(card.TurnedCard));
    }
    // Cards rendered for an earlier page that this page shows turned.
    for (const TMakeUpCardSlot& slot : m_makeUp.GetPage(pageIndex).Slots()) {
        if (!validJob(slot.JobIndex))
            continue;
        TJobPictures& job = m_jobs[size_t(slot.JobIndex)];
        // The upright picture is still held, so it is turned here on the calling thread instead of
        // being rendered a second time.
        if (slot.Turned && !job.Turned.Ready && job.Card.Ready)
            SetPicture(job.Turned, TurnCardBitmap(job.Card.Bitmap));
    }
}

void TMakeUpPrint::ReleaseBitmaps(int pageIndex) {
    for (TJobPictures& job : m_jobs) {
        // Releasing page 2 frees the cards last shown on pages 0, 1 or 2 and keeps one that page 3
        // still shows.
        if (job.LastPage <= pageIndex) {
            // Asked for again (pages drawn out of order), the card is rendered anew.
            const int lastPage = job.LastPage;
            // The whole entry is reset so that pixels, image view and flags go together. LastPage
            // is carried over because only the constructor works it out.
            job = TJobPictures();
            job.LastPage = lastPage;
        }
    }
}

// Gives the rectangle, relative to origin, that the whole picture must be drawn into so the card
// keeps its own size in the slot. It may be smaller or larger than the slot.
QRectF TMakeUpPrint::PictureRect(const TMakeUp& makeUp, const TMakeUpCardSlot& slot, TPoint origin,
                                 int pictureWidth, int pictureHeight) {
    const double x = slot.X - origin.X;
    const double y = slot.Y - origin.Y;
    const int placedWidth = slot.PlacedWidth();
    const int placedHeight = slot.PlacedHeight();
    const QRectF placed(x, y, placedWidth, placedHeight);
    if (slot.JobIndex < 0 || slot.JobIndex >= makeUp.Jobs().Count())
        return placed;

    // The card's own size on the page, in the orientation the slot shows it.
    const TMakeUpJob& job = makeUp.Jobs().GetJob(slot.JobIndex);
    const double cardAcross = slot.Turned ? job.Height : job.Width;
    const double cardDown = slot.Turned ? job.Width : job.Height;
    const int cardWidth = MmToPixels(cardAcross, makeUp.DpiX());
    const int cardHeight = MmToPixels(cardDown, makeUp.DpiY());
    // With equal sizes the picture simply fills the slot. The zero checks also protect the
    // divisions below.
    if ((cardWidth == placedWidth && cardHeight == placedHeight) || cardWidth <= 0 || cardHeight <= 0)
        return placed;

    // The cell's white canvas at the picture's scale, the picture centred on it.
    const qint64 canvasWidth = qint64(placedWidth) * pictureWidth / cardWidth;
    const qint64 canvasHeight = qint64(placedHeight) * pictureHeight / cardHeight;
    if (canvasWidth <= 0 || canvasHeight <= 0)
        return placed;
    // Example across: slot 1000, card 800, picture 400 pixels wide. The canvas is 500, the offset
    // 50 and the scale 2, so the picture starts 100 in and is 800 wide. With a slot of 600 the
    // canvas is 300 and the offset -50, so it starts 100 before the slot and PrintPage clips it.
    const qint64 offsetX = (canvasWidth - pictureWidth) / 2;
    const qint64 offsetY = (canvasHeight - pictureHeight) / 2;
    const double scaleX = double(placedWidth) / double(canvasWidth);
    const double scaleY = double(placedHeight) / double(canvasHeight);
    return {x + double(offsetX) * scaleX, y + double(offsetY) * scaleY, pictureWidth * scaleX,
            pictureHeight * scaleY};
}

void TMakeUpPrint::PrintPage(QPainter& canvas, int pageIndex, TPoint origin) const {
    if (pageIndex < 0 || pageIndex >= m_makeUp.PageCount())
        return;
    canvas.save();
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const TMakeUpCardSlot& slot : m_makeUp.GetPage(pageIndex).Slots()) {
        const TJobPictures* job = JobAt(slot.JobIndex);
        if (!job)
            continue;
        const TCardPicture& picture = slot.Turned ? job->Turned : job->Card;
        if (!picture.Ready)
            continue;
        const QRectF placed(slot.X - origin.X, slot.Y - origin.Y, slot.PlacedWidth(), slot.PlacedHeight());
        const QRectF target = PictureRect(m_makeUp, slot, origin, picture.Image.width(), picture.Image.height());
        if (target == placed) {
            canvas.drawImage(target, picture.Image);
            continue;
        }
        // The inner save and restore confine the clip to this slot; without them the next slots
        // would be cut off by it. Intersecting keeps a clip the caller has already set.
        canvas.save();
        canvas.fillRect(placed, Qt::white);
        canvas.setClipRect(placed, Qt::IntersectClip);
        canvas.drawImage(target, picture.Image);
        canvas.restore();
    }
    canvas.restore();
}
