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

namespace {

QString ThumbnailPath(const QString& cardFolder) {
    return RemoveTrailingBackslash(cardFolder) + QLatin1Char('/') + kThumbnailFileName;
}

} // namespace

TFastDIB CardBackgroundPicture(const TCard& card, int width, int height, int ppi) {
    if (card.BackgroundEnabled()) {
        TFastDIB tile;
        card.RenderBackgroundPicture(tile, ppi);
        if (!tile.IsEmpty()) {
            if (tile.Bpp() != 24)
                tile.ConvertTo(24);
            // A stretched picture already is the card.
            if (tile.Width() == width && tile.Height() == height)
                return tile;
            TFastDIB bitmap(width, height, 24);
            bitmap.Tile(tile);
            return bitmap;
        }
    }
    TFastDIB bitmap(width, height, 24);
    bitmap.FillColor(card.ColorEnabled() ? ColorToRGB(card.Color()) : clWhite);
    return bitmap;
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
    // The background's pixels are the result's memory too: after they went
    // onto the canvas, the painted card comes back into them.
    TFastDIB picture = CardBackgroundPicture(card, width, height, ppi);

    QImage canvas(width, height, QImage::Format_RGB32);
    if (canvas.isNull())
        throw EOutOfMemory(
            QStringLiteral("Not enough memory for a card picture of %1 x %2 pixels").arg(width).arg(height));
    for (int y = 0; y < height; ++y) {
        const uint8_t* from = picture.ScanLine(y);
        auto* to = reinterpret_cast<QRgb*>(canvas.scanLine(y));
        for (int x = 0; x < width; ++x, from += 3)
            to[x] = qRgb(from[2], from[1], from[0]);
    }
    const int dotsPerMetre = qRound(ppi / 0.0254);
    canvas.setDotsPerMeterX(dotsPerMetre);
    canvas.setDotsPerMeterY(dotsPerMetre);
    {
        QPainter painter(&canvas);
        DrawCardElements(card, painter, ppi);
    }
    // The card is opaque: blue, green and red of every pixel.
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        uint8_t* to = picture.ScanLine(y);
        for (int x = 0; x < width; ++x, to += 3) {
            to[0] = uint8_t(qBlue(from[x]));
            to[1] = uint8_t(qGreen(from[x]));
            to[2] = uint8_t(qRed(from[x]));
        }
    }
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
