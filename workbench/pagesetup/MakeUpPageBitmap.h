#pragma once
// The picture of one page of a page set-up for the page preview: the sheet in
// its proportions, white, with each slot's card shown by its thumbnail in the
// slot's place (turned for a turned slot, centred unscaled in a cell of
// another size as printing does) and thin cut marks at the slots' corners.
// Also what the preview says of slots whose size is not their card's.
//
// GUI thread only.

#include "platform/Bitmap.h"

#include <QString>

#include <map>
#include <optional>

class TMakeUp;
class TMakeUpCardSlot;
class TMakeUpPage;

// The cards' thumbnails ("thumbnail.jpg" of each card folder), each decoded
// once however often the page is drawn. A thumbnail that is missing or does
// not decode is remembered as none, and its slots stay white.
class TPreviewThumbnails {
public:
    // The card's thumbnail; none when it has none.
    const TFastDIB* Get(const QString& cardFolder);
    // Forgets every thumbnail (a card's may have been rendered anew).
    void Clear() { m_thumbnails.clear(); }
    int Count() const { return int(m_thumbnails.size()); }

private:
    std::map<QString, std::optional<TFastDIB>> m_thumbnails;
};

// The picture of the page, W pixels wide and W x physical height / physical
// width high (at least 1 x 1), 24-bit. A page index the set-up does not have,
// or a slot of a job it does not have, is left white. Thumbnails are taken
// from the cache when one is given, otherwise read for this picture alone.
TFastDIB DrawMakeUpPage(const TMakeUp& makeUp, int pageIndex, int width, TPreviewThumbnails* thumbnails = nullptr);

// Black corner strokes of 10 pixels around every slot of the page on a
// picture of width x height pixels.
void DrawPreviewCutMarks(const TMakeUp& makeUp, const TMakeUpPage& page, int width, int height, TFastDIB& picture);

// Whether the slot has its card's size at the printer's resolution.
bool SlotHasCardSize(const TMakeUp& makeUp, const TMakeUpCardSlot& slot);
// The hint of a slot of another size: the card's size and the cell's in the
// user's measure unit, and a warning when the card is larger than its cell.
QString SlotMismatchHint(const TMakeUp& makeUp, const TMakeUpCardSlot& slot);
// Whether the preview marks slots of another size at all: on pre-cut paper
// with a paper mark.
bool PreviewShowsMismatches(const TMakeUp& makeUp);
// The first page holding a slot of another size; none without one.
std::optional<int> FirstMismatchPage(const TMakeUp& makeUp);
