#include "CardThumbnail.h"

#include "Card.h"
#include "ElementClasses.h"
#include "InscriptionElement.h"
#include "PictureElement.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_MeasurementConvert.h"
#include "platform/Color.h"
#include "platform/codecs/JpegFile.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

QString ThumbnailPath(const QString& cardFolder) {
    return RemoveTrailingBackslash(cardFolder) + QLatin1Char('/') + kThumbnailFileName;
}

} // namespace

void DrawCardBackground(const TCard& card, TFastDIB& bitmap, int ppi) {
    if (bitmap.IsEmpty())
        return;
    if (card.BackgroundEnabled()) {
        TFastDIB tile;
        card.RenderBackgroundPicture(tile, ppi);
        if (!tile.IsEmpty()) {
            if (tile.Bpp() != bitmap.Bpp())
                tile.ConvertTo(bitmap.Bpp());
            bitmap.Tile(tile);
            return;
        }
    }
    bitmap.FillColor(card.ColorEnabled() ? ColorToRGB(card.Color()) : clWhite);
}

void DrawCardElement(TElement& element, QPainter& canvas, int ppi, QPoint offset, TDrawTarget target) {
    const QPoint at(MmToPixels(element.Left(), ppi) + offset.x(), MmToPixels(element.Top(), ppi) + offset.y());
    if (const auto* picture = dynamic_cast<const TPictureElement*>(&element)) {
        TFastDIB rendered;
        picture->RenderBitmap(rendered, ppi);
        if (!rendered.IsEmpty())
            canvas.drawImage(at, rendered.ToQImage());
    } else if (auto* inscription = dynamic_cast<TInscriptionElement*>(&element)) {
        inscription->Calculator().DrawText(canvas, at.x(), at.y(), ppi, target);
    }
}

void DrawCardElements(TCard& card, QPainter& canvas, int ppi) {
    for (int i = 0; i < card.ChildCount(); ++i)
        DrawCardElement(*card.GetChild(i), canvas, ppi);
}

void PrepareCardRenderingOnWorkers() {
    RegisterElementClasses();
    // Read once here; the workers then find the table loaded.
    GetMainStorageFolder();
}

TFastDIB RenderCardPicture(TCard& card, int ppi) {
    const int width = std::max(MmToPixels(card.Width(), ppi), 1);
    const int height = std::max(MmToPixels(card.Height(), ppi), 1);
    if (width > MaxPictureSide || height > MaxPictureSide)
        throw EOutOfMemory(QStringLiteral("A card picture of %1 x %2 pixels is too large").arg(width).arg(height));
    TFastDIB background(width, height, 24);
    DrawCardBackground(card, background, ppi);

    QImage canvas = background.ToQImage().convertToFormat(QImage::Format_RGB32);
    const int dotsPerMetre = qRound(ppi / 0.0254);
    canvas.setDotsPerMeterX(dotsPerMetre);
    canvas.setDotsPerMeterY(dotsPerMetre);
    {
        QPainter painter(&canvas);
        DrawCardElements(card, painter, ppi);
    }
    // One conversion pass by Qt, then whole rows: the card is opaque.
    const QImage painted = canvas.convertToFormat(QImage::Format_BGR888);
    TFastDIB picture(width, height, 24);
    for (int y = 0; y < height; ++y)
        std::memcpy(picture.ScanLine(y), painted.constScanLine(y), size_t(width) * 3);
    return picture;
}

void RenderCardThumbnail(TCard& card, int ppi) {
    const TFastDIB picture = RenderCardPicture(card, ppi);
    SaveJpegFile(picture, ThumbnailPath(card.Folder()), kThumbnailJpegQuality);
}

std::optional<TFastDIB> LoadCardThumbnail(const QString& cardFolder) {
    const QString path = ThumbnailPath(cardFolder);
    if (cardFolder.isEmpty() || !IsExistingFile(path))
        return std::nullopt;
    try {
        TFastDIB picture(1, 1, 24);
        LoadJpegFile(picture, path, kThumbnailPixelBudget);
        if (picture.IsEmpty())
            return std::nullopt;
        return picture.Bpp() == 24 ? std::move(picture) : picture.ConvertedTo(24);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
