#include "CardThumbnail.h"

#include "Card.h"
#include "ElementClasses.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_MeasurementConvert.h"
#include "foundation/pictures/DecodedPictures.h"
#include "model/inscriptions/InscriptionElement.h"
#include "model/pictures/PictureElement.h"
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
        // A picture stretched over the card is rendered straight into the
        // bitmap's pixels; a tile comes apart and is repeated.
        TFastDIB tile = bitmap.Bpp() == 24 ? bitmap.Window(TRect(0, 0, bitmap.Width(), bitmap.Height())) : TFastDIB();
        card.RenderBackgroundPicture(tile, ppi);
        if (!tile.IsEmpty()) {
            if (tile.ScanLine(0) == bitmap.ScanLine(0) && tile.Size() == bitmap.Size())
                return;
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
    // Each of the card's pictures is decoded once, however many they are.
    const TDecodedPictures::THold pictures(TDecodedPictures::Shared());
    // One block of memory for the whole rendering: the background is drawn
    // into it as 24-bit rows, widened in place to the painter's 32-bit
    // pixels, painted on, and narrowed in place again to the 24-bit result.
    // Its rows are those of a 24-bit picture wide enough for 32-bit pixels.
    TFastDIB canvas(int((int64_t(width) * 4 + 2) / 3), height, 24);
    TFastDIB picture = canvas.Window(TRect(0, 0, width, height));
    DrawCardBackground(card, picture, ppi);
    for (int y = 0; y < height; ++y) {
        // From the right, so that no pixel is written before it is read.
        uint8_t* row = canvas.ScanLine(y);
        for (int x = width - 1; x >= 0; --x) {
            const QRgb rgb = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            std::memcpy(row + 4 * size_t(x), &rgb, 4);
        }
    }
    {
        QImage image(canvas.ScanLine(0), width, height, canvas.Stride(), QImage::Format_RGB32);
        const int dotsPerMetre = qRound(ppi / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        QPainter painter(&image);
        DrawCardElements(card, painter, ppi);
    }
    // The card is opaque: blue, green and red of every pixel, from the left.
    for (int y = 0; y < height; ++y) {
        uint8_t* row = canvas.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            QRgb rgb;
            std::memcpy(&rgb, row + 4 * size_t(x), 4);
            row[3 * x] = uint8_t(qBlue(rgb));
            row[3 * x + 1] = uint8_t(qGreen(rgb));
            row[3 * x + 2] = uint8_t(qRed(rgb));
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
