/*
 * Prepares card pictures page by page and works out where each slot shows them. The constructor
 * scans all pages once to learn the last page of each job and whether it is ever turned.
 * PrepareBitmaps lets the workers fill a local list and then moves the results into the shared job
 * list on the calling thread. Placements pairs the slots with the pictures that are ready, and
 * PrintPage draws those. For each page the order is prepare, place or draw, release; a slot whose
 * picture is not prepared is left out without an error.
 */
#include "MakeUpPrint.h"

#include "CardImageForPrinter.h"
#include "foundation/lib_MeasurementConvert.h"
#include "model/Card.h"
#include "model/CardThumbnail.h"
#include "model/ModelHooks.h"
#include "platform/Workers.h"
#include "workbench/makeup/MakeUp.h"

#include <QPainter>

#include <algorithm>
#include <optional>
#include <utility>

TMakeUpPrint::TMakeUpPrint(const TMakeUp& makeUp) : TMakeUpPrint(makeUp, CardPrintResolution(makeUp)) {}

TMakeUpPrint::TMakeUpPrint(const TMakeUp& makeUp, int cardResolution, TCardForm form)
    : m_makeUp(makeUp), m_cardResolution(cardResolution), m_form(form),
      m_jobs(size_t(std::max(makeUp.Jobs().Count(), 0))) {
    Check(cardResolution > 0, "cards are printed at a positive resolution");
    for (int p = 0; p < makeUp.PageCount(); ++p) {
        for (const TMakeUpCardSlot& slot : makeUp.GetPage(p).Slots()) {
            if (slot.JobIndex >= 0 && slot.JobIndex < int(m_jobs.size())) {
                TJobPictures& job = m_jobs[size_t(slot.JobIndex)];
                // Pages are visited in rising order, so the last write leaves the highest page
                // that uses the job.
                job.LastPage = p;
                job.TurnedSomewhere |= slot.Turned;
            }
        }
    }
}

TMakeUpPrint::~TMakeUpPrint() = default;

const TMakeUpPrint::TJobPictures* TMakeUpPrint::JobAt(int jobIndex) const {
    if (jobIndex < 0 || jobIndex >= int(m_jobs.size()))
        return nullptr;
    return &m_jobs[size_t(jobIndex)];
}

const TFastDIB* TMakeUpPrint::CardBitmap(int jobIndex) const {
    const TJobPictures* job = JobAt(jobIndex);
    return job && job->Card.Ready ? &job->Card.Bitmap : nullptr;
}

const TFastDIB* TMakeUpPrint::TurnedBitmap(int jobIndex) const {
    const TJobPictures* job = JobAt(jobIndex);
    return job && job->Turned.Ready ? &job->Turned.Bitmap : nullptr;
}

const TPdfImage* TMakeUpPrint::PdfImage(int jobIndex, bool turned) const {
    const TJobPictures* job = JobAt(jobIndex);
    if (!job)
        return nullptr;
    const TCardPicture& picture = turned ? job->Turned : job->Card;
    // Ready alone is not enough, since the bitmap form sets it too without filling Pdf.
    return picture.Ready && !picture.Pdf.IsEmpty() ? &picture.Pdf : nullptr;
}

void TMakeUpPrint::SetPicture(TCardPicture& picture, TFastDIB bitmap) {
    // The bitmap moves to its final place first, because Image points at its pixels and does not
    // own them. Replacing Bitmap later without renewing Image would leave the view on old memory.
    picture.Bitmap = std::move(bitmap);
    const TFastDIB& dib = picture.Bitmap;
    // A view onto the bitmap's pixels (24-bit rows are blue, green, red).
    picture.Image = QImage(dib.ScanLine(0), dib.Width(), dib.Height(), dib.Stride(), QImage::Format_BGR888);
    picture.Width = dib.Width();
    picture.Height = dib.Height();
    picture.Ready = true;
}

void TMakeUpPrint::SetPicture(TCardPicture& picture, TPdfImage image) {
    picture.Pdf = std::move(image);
    picture.Width = picture.Pdf.Width;
    picture.Height = picture.Pdf.Height;
    picture.Ready = true;
}

void TMakeUpPrint::PrepareBitmaps(int pageIndex) {
    if (pageIndex < 0 || pageIndex >= m_makeUp.PageCount())
        return;
    const TMakeUpJobList& jobs = m_makeUp.Jobs();
    const auto validJob = [&](int jobIndex) {
        // The array was sized when the helper was built, the job list is read now, so an index has
        // to lie in both.
        return jobIndex >= 0 && jobIndex < int(m_jobs.size()) && jobIndex < jobs.Count();
    };

    // The cards of the page not asked for yet, each once, in page order, with
    // whether a slot shows it turned.
    struct TPending {
        int JobIndex = -1;
        QString Folder;
        bool Turned = false;
        bool Rendered = false;
        std::optional<TFastDIB> Card;
        TFastDIB TurnedCard;
        TPdfImage CardPdf;
        TPdfImage TurnedPdf;
    };
    std::vector<TPending> pending;
    for (const TMakeUpCardSlot& slot : m_makeUp.GetPage(pageIndex).Slots()) {
        if (!validJob(slot.JobIndex))
            continue;
        TJobPictures& job = m_jobs[size_t(slot.JobIndex)];
        if (!job.Tried) {
            // Set before rendering, so a second slot of the same job on this page adds no second
            // entry, and a card that fails to load is not asked for again until ReleaseBitmaps
            // resets the job.
            job.Tried = true;
            TPending card;
            card.JobIndex = slot.JobIndex;
            card.Folder = CardSourceFolder(jobs.GetFolder(slot.JobIndex));
            // A PDF image cannot be turned later: every turned copy is made now.
            card.Turned = m_form != TCardForm::Bitmap && job.TurnedSomewhere;
            pending.push_back(std::move(card));
        }
        // A later slot may be the first turned one: with an upright slot followed by a turned slot
        // of the same job, the single entry ends up with Turned set.
        for (TPending& card : pending)
            card.Turned |= card.JobIndex == slot.JobIndex && slot.Turned;
    }

    // Each card is loaded, rendered, turned and encoded on its own on the
    // worker threads, at most one card per thread at a time.
    if (!pending.empty()) {
        PrepareCardRenderingOnWorkers();
        try {
            // Each call writes to its own entry alone and the list does not grow meanwhile, so the
            // workers need no lock.
            Workers::forEach(int(pending.size()), [&](int i) {
                TPending& card = pending[size_t(i)];
                if (card.Folder.isEmpty())
                    return;
                card.Card = RenderCardBitmap(m_cardResolution, card.Folder);
                // Kept as a flag of its own, because the PDF forms drop the card's bitmap below
                // and the hand-over could not tell from it whether rendering succeeded.
                card.Rendered = card.Card && !card.Card->IsEmpty();
                if (!card.Rendered)
                    return;
                // The turned copy is made from the upright bitmap, so this has to come before that
                // bitmap is reset.
                if (card.Turned)
                    card.TurnedCard = TurnCardBitmap(*card.Card);
                if (m_form != TCardForm::Bitmap) {
                    const auto encode = m_form == TCardForm::PdfGreyImage ? EncodePdfGreyImage : EncodePdfImage;
                    card.CardPdf = encode(*card.Card);
                    card.Card.reset();
                    // The turned bitmap moves into a temporary that ends with this statement, so
                    // its pixels do not wait in the list until all cards are done.
                    if (card.Turned)
                        card.TurnedPdf = encode(std::exchange(card.TurnedCard, TFastDIB()));
                }
            });
        } catch (...) {
            FlushModelMessages();
            throw;
        }
        FlushModelMessages();
    }

    // Handed over in page order.
    for (TPending& card : pending) {
        if (!card.Rendered)
            continue;
        TJobPictures& job = m_jobs[size_t(card.JobIndex)];
        ++m_renderedCards;
        if (m_form != TCardForm::Bitmap) {
            SetPicture(job.Card, std::move(card.CardPdf));
            if (card.Turned)
                SetPicture(job.Turned, std::move(card.TurnedPdf));
            continue;
        }
        SetPicture(job.Card, std::move(*card.Card));
        if (card.Turned)
            SetPicture(job.Turned, std::move(card.TurnedCard));
    }
    // Cards rendered for an earlier page that this page shows turned.
    for (const TMakeUpCardSlot& slot : m_makeUp.GetPage(pageIndex).Slots()) {
        if (!validJob(slot.JobIndex))
            continue;
        TJobPictures& job = m_jobs[size_t(slot.JobIndex)];
        // Only the bitmap form still has pixels to turn here. The check on Turned.Ready makes
        // several turned slots of one job share a single copy.
        if (slot.Turned && !job.Turned.Ready && job.Card.Ready && m_form == TCardForm::Bitmap)
            SetPicture(job.Turned, TurnCardBitmap(job.Card.Bitmap));
    }
}

void TMakeUpPrint::ReleaseBitmaps(int pageIndex) {
    for (TJobPictures& job : m_jobs) {
        // After page 3 this resets jobs last used on page 3 or before, and also those with no slot
        // at all, whose LastPage is -1.
        if (job.LastPage <= pageIndex) {
            // Asked for again (pages drawn out of order), the card is rendered anew.
            const int lastPage = job.LastPage;
            job = TJobPictures();
            job.LastPage = lastPage;
        }
    }
}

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
    // A quarter turn swaps the sides: a card 90 mm wide and 50 mm high lies 50 across and 90 down
    // in a turned slot.
    const double cardAcross = slot.Turned ? job.Height : job.Width;
    const double cardDown = slot.Turned ? job.Width : job.Height;
    const int cardWidth = MmToPixels(cardAcross, makeUp.DpiX());
    const int cardHeight = MmToPixels(cardDown, makeUp.DpiY());
    // A slot of exactly the card's size is filled whole, whatever the picture's resolution. A card
    // size that comes to no pixels ends here too, before it could be a divisor.
    if ((cardWidth == placedWidth && cardHeight == placedHeight) || cardWidth <= 0 || cardHeight <= 0)
        return placed;

    // The cell's white canvas at the picture's scale, the picture centred on it.
    const qint64 canvasWidth = qint64(placedWidth) * pictureWidth / cardWidth;
    const qint64 canvasHeight = qint64(placedHeight) * pictureHeight / cardHeight;
    if (canvasWidth <= 0 || canvasHeight <= 0)
        return placed;
    // Negative when the card is larger than the cell: the picture then sticks out evenly on both
    // sides, and the drawing code clips it to the cell.
    const qint64 offsetX = (canvasWidth - pictureWidth) / 2;
    const qint64 offsetY = (canvasHeight - pictureHeight) / 2;
    const double scaleX = double(placedWidth) / double(canvasWidth);
    const double scaleY = double(placedHeight) / double(canvasHeight);
    return {x + double(offsetX) * scaleX, y + double(offsetY) * scaleY, pictureWidth * scaleX,
            pictureHeight * scaleY};
}

std::vector<TCardPlacement> TMakeUpPrint::Placements(int pageIndex, TPoint origin) const {
    std::vector<TCardPlacement> placements;
    if (pageIndex < 0 || pageIndex >= m_makeUp.PageCount())
        return placements;
    for (const TMakeUpCardSlot& slot : m_makeUp.GetPage(pageIndex).Slots()) {
        const TJobPictures* job = JobAt(slot.JobIndex);
        if (!job)
            continue;
        const TCardPicture& picture = slot.Turned ? job->Turned : job->Card;
        // Covers cards that did not load as well as pages not prepared or already released; the
        // slot simply gets no placement.
        if (!picture.Ready)
            continue;
        TCardPlacement placement;
        placement.JobIndex = slot.JobIndex;
        placement.Turned = slot.Turned;
        placement.Placed = QRectF(slot.X - origin.X, slot.Y - origin.Y, slot.PlacedWidth(), slot.PlacedHeight());
        placement.Target = PictureRect(m_makeUp, slot, origin, picture.Width, picture.Height);
        placements.push_back(placement);
    }
    return placements;
}

void TMakeUpPrint::PrintPage(QPainter& canvas, int pageIndex, TPoint origin) const {
    canvas.save();
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const TCardPlacement& placement : Placements(pageIndex, origin)) {
        // Placements has already dropped indexes outside the job list and pictures that are not
        // ready, so neither is checked again.
        const TJobPictures& job = m_jobs[size_t(placement.JobIndex)];
        const QImage& image = placement.Turned ? job.Turned.Image : job.Card.Image;
        if (!placement.OnWhiteCell()) {
            canvas.drawImage(placement.Target, image);
            continue;
        }
        canvas.save();
        canvas.fillRect(placement.Placed, Qt::white);
        // Intersecting keeps a clip the caller has set on the canvas, and the inner restore takes
        // this cell's clip away before the next slot.
        canvas.setClipRect(placement.Placed, Qt::IntersectClip);
        canvas.drawImage(placement.Target, image);
        canvas.restore();
    }
    canvas.restore();
}
