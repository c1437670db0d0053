#pragma once
// Draws the pages of a page set-up: every card slot of a page gets its card's
// picture, turned for a turned slot, stretched into the slot's place.
//
// Each job's card is rendered once for all the pages drawn with one helper, and
// its turned copy is made only for a job with a turned slot. The pictures are
// kept only as long as a page still to come needs them: ReleaseBitmaps after
// each page frees those of jobs that no later page uses, so a long run never
// holds every card at once.
//
// For a PDF document the cards are kept as encoded PDF images instead
// (TCardForm::PdfImage, PdfGreyImage): each is encoded on the worker that rendered it, its
// turned copy too when any page shows it turned, and the bitmaps are dropped
// there, so at most one card per thread is held as pixels.
//
// Coordinates are the set-up's device pixels. A slot's place is measured from
// the paper's edge; the canvas's point (0, 0) is the page point `origin` (the
// printer's physical offset on the printer canvas).
//
// GUI thread only (the cards themselves render on the worker threads). The
// set-up must outlive the helper and keep its pages.

#include "foundation/pdf/PdfWriter.h"
#include "platform/Bitmap.h"
#include "platform/Geometry.h"

#include <QImage>
#include <QRectF>

#include <vector>

class QPainter;
class TMakeUp;
class TMakeUpCardSlot;

// How the prepared cards are kept: as bitmaps to draw with a painter, or as
// PDF images in colour or in shades of grey.
enum class TCardForm { Bitmap, PdfImage, PdfGreyImage };

// Where a slot of a page shows its prepared picture.
struct TCardPlacement {
    int JobIndex = -1;
    bool Turned = false;
    QRectF Placed;  // the slot's place
    QRectF Target;  // the picture's place (PictureRect)
    // A picture placed otherwise than its slot is drawn on the slot's white,
    // clipped to the slot.
    bool OnWhiteCell() const { return Target != Placed; }
};

class TMakeUpPrint {
public:
    // Cards rendered at the set-up's card print resolution, as bitmaps.
    explicit TMakeUpPrint(const TMakeUp& makeUp);
    // Cards rendered at the resolution (a positive value).
    TMakeUpPrint(const TMakeUp& makeUp, int cardResolution, TCardForm form = TCardForm::Bitmap);
    ~TMakeUpPrint();
    TMakeUpPrint(const TMakeUpPrint&) = delete;
    TMakeUpPrint& operator=(const TMakeUpPrint&) = delete;

    int CardResolution() const { return m_cardResolution; }

    // Renders the cards the page needs that are not rendered yet, and the
    // turned copies its turned slots need: each card on a worker thread of its
    // own, at most as many at once as there are threads. A card that does not
    // load leaves its slots empty and is not tried again. Raises when a card
    // cannot be rendered (EOutOfMemory), once the other cards are done.
    void PrepareBitmaps(int pageIndex);
    // The slots of the page whose picture is prepared, in page order.
    std::vector<TCardPlacement> Placements(int pageIndex, TPoint origin) const;
    // Draws every slot of the page whose picture is prepared (bitmap form).
    void PrintPage(QPainter& canvas, int pageIndex, TPoint origin) const;
    // Frees the pictures of the jobs that no page after this one uses (a page
    // drawn again later renders them anew).
    void ReleaseBitmaps(int pageIndex);

    // The job's card picture, or its turned copy; none while not prepared.
    const TFastDIB* CardBitmap(int jobIndex) const;
    const TFastDIB* TurnedBitmap(int jobIndex) const;
    // The job's picture as a PDF image (PDF image forms); none while not prepared.
    const TPdfImage* PdfImage(int jobIndex, bool turned) const;
    // How many cards were rendered so far.
    int RenderedCards() const { return m_renderedCards; }

    // Where a slot's picture goes on the canvas (pictureWidth x pictureHeight,
    // as the slot shows it): the slot's placed rectangle, or, when the slot is
    // not of the card's size (a pre-cut cell of another size), the picture
    // unscaled and centred in the cell, as if on a white canvas of the cell's
    // proportions stretched to the cell.
    static QRectF PictureRect(const TMakeUp& makeUp, const TMakeUpCardSlot& slot, TPoint origin,
                              int pictureWidth, int pictureHeight);

private:
    // A card picture: a bitmap and a Qt image sharing its pixels, or its PDF
    // image.
    struct TCardPicture {
        TFastDIB Bitmap;
        QImage Image;
        TPdfImage Pdf;
        int Width = 0;
        int Height = 0;
        bool Ready = false;
    };
    struct TJobPictures {
        TCardPicture Card;
        TCardPicture Turned;
        bool Tried = false;          // the card was asked for (it may not have loaded)
        int LastPage = -1;           // the last page with a slot of the job
        bool TurnedSomewhere = false; // a slot on some page shows it turned
    };

    static void SetPicture(TCardPicture& picture, TFastDIB bitmap);
    static void SetPicture(TCardPicture& picture, TPdfImage image);
    const TJobPictures* JobAt(int jobIndex) const;

    const TMakeUp& m_makeUp;
    int m_cardResolution = 0;
    TCardForm m_form = TCardForm::Bitmap;
    std::vector<TJobPictures> m_jobs;
    int m_renderedCards = 0;
};
