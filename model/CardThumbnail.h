#pragma once
// The card's picture, "thumbnail.jpg" in the card element's folder, which the
// gallery, the recent works, the strip of open cards, the shadow panel and the
// variants window show without loading the card.
//
// The card is rendered straight from its model at a resolution: the
// background, then every picture and inscription in stacking order (bottom
// layer first, each layer bottom to top). Rendering only reads the card: no
// element is changed, marked or written.
//
// GUI thread only, except RenderCardPicture, which renders a card of its own
// on a worker thread once PrepareCardRenderingOnWorkers was called.

#include "model/inscriptions/CalculateImage.h"
#include "platform/Bitmap.h"

#include <QPoint>
#include <QString>
#include <optional>

class QPainter;
class TCard;
class TElement;

// JPEG quality of the thumbnails rendered from the model.
constexpr int kThumbnailJpegQuality = 100;
// The most pixels a stored thumbnail is decoded at; a larger one comes at a
// half, a quarter or an eighth of its size, and one still larger is refused.
constexpr int64_t kThumbnailPixelBudget = 2048 * 2048;

// Fills the bitmap with the card's background at the resolution: the
// background picture's tile (or the picture stretched over the card) repeated
// from the top-left corner, the last tiles cut at the right and bottom edges,
// when the picture is on; otherwise the card colour when it is on; else white.
// The bitmap keeps its size and its memory; 24 or 32 bits.
void DrawCardBackground(const TCard& card, TFastDIB& bitmap, int ppi);

// Draws one element with its top-left corner at its place on the card at the
// resolution, moved by the offset in pixels: a picture element's rendered
// bitmap with its transparency, an inscription's text. Other elements are
// skipped. The target decides whether an empty inscription shows its frame.
void DrawCardElement(TElement& element, QPainter& canvas, int ppi, QPoint offset = {},
                     TDrawTarget target = TDrawTarget::Output);

// Draws every element of the card in stacking order.
void DrawCardElements(TCard& card, QPainter& canvas, int ppi);

// Readies what loading and rendering cards read from process-wide places (the
// element classes, the storage folder table), so that cards loaded and
// rendered on worker threads only read it. GUI thread, before such a job.
void PrepareCardRenderingOnWorkers();

// The card at the resolution: a 24-bit picture of MmToPixels of its width and
// height (at least 1 x 1) with the background and the elements. Its rows are
// as long as the 32-bit rows it was painted in.
TFastDIB RenderCardPicture(TCard& card, int ppi);

// Renders the card at the resolution and writes it as the card folder's
// "thumbnail.jpg" (quality 100), replacing the old one whole or not at all.
// Raises the platform's error (EStreamError, EOutOfMemory ...) when the
// picture cannot be made or written; the old thumbnail then stays.
void RenderCardThumbnail(TCard& card, int ppi);

// The folder's "thumbnail.jpg" as a 24-bit picture at its stored size (within
// kThumbnailPixelBudget); none when the file is missing or cannot be read.
// Never raises.
std::optional<TFastDIB> LoadCardThumbnail(const QString& cardFolder);
