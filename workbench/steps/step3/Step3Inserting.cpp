/*
 * Turns files, element folders and clipboard content into something that can go on a card.
 * Clipboard data is first reduced to a path: an element name resolves to a folder in the temp
 * folder, and an image is written there as a PNG. A picture file is then measured, fitted to the
 * card, added to the current layer, loaded and finally announced.
 */
#include "Step3Inserting.h"

#include "foundation/files/lib_Files.h"
#include "foundation/pictures/VelPNG.h"
#include "model/Card.h"
#include "model/cardwindow/CardWindow.h"
#include "model/elements/ElementClipboard.h"
#include "model/elements/ElementFactory.h"
#include "model/elements/ElementNotifications.h"
#include "model/pictures/PictureElement.h"
#include "model/pictures/PictureLoading.h"
#include "platform/Numbers.h"
#include "storage/gallery/GalleryBinding.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>

bool IsInsertableFile(const QString& path) {
    return IsGifOrBmpFile(path) || IsJpegFile(path) || IsPngFile(path) || IsFdibFile(path) || IsTgaFile(path) ||
           IsPictureFolder(path) || IsInscriptionFolder(path);
}

QSizeF InsertedPictureSize(QSizeF natural, QSizeF card) {
    double w = natural.width(), h = natural.height();
    // The height test uses the height already reduced by the width test. A 200 by 100 picture on a
    // 100 by 40 card first becomes 100 by 50, then 80 by 40. With card sides of zero or more,
    // neither division is reached with a zero divisor.
    if (card.width() < w) {
        h = Round(card.width() * h / w);
        w = card.width();
    }
    if (card.height() < h) {
        w = Round(card.height() * w / h);
        h = card.height();
    }
    return {w, h};
}

TPictureElement* InsertPictureFile(TCardWindow* window, const QString& path, std::optional<QSizeF> naturalMm) {
    TCard* card = window ? window->Card() : nullptr;
    if (!card)
        return nullptr;
    std::unique_ptr<TElement> created = CreateElementByClassName(kPictureClassName);
    auto* picture = dynamic_cast<TPictureElement*>(created.get());
    Check(picture != nullptr, "the picture class makes pictures");
    if (!naturalMm)
        naturalMm = MeasurePictureMm(path);
    // The fallback square is fitted like a measured size: on a 20 by 50 card, 30 by 30 becomes 20
    // by 20.
    const QSizeF natural = naturalMm.value_or(QSizeF(kUnmeasuredPictureSideMm, kUnmeasuredPictureSideMm));
    const QSizeF size = InsertedPictureSize(natural, QSizeF(card->Width(), card->Height()));
    picture->SetWidth(size.width());
    picture->SetHeight(size.height());
    picture->SetSaveAspect(true);
    // Ownership passes to the card here, so a failure from now on must take the picture off the
    // card again.
    card->AddChild(std::move(created), window->CurrentLayerIndex(), false);
    try {
        picture->SetOriginalPicture(path);
    } catch (...) {
        // Nothing half-made stays on the card; the caller tells the user.
        card->DeleteChild(picture);
        throw;
    }
    // Sent only after the picture has loaded, so a failed insertion never announces an element
    // that is about to be deleted.
    card->Registry().NotifyAll(std::make_unique<NAddChild>(picture));
    return picture;
}

QString ClipboardElementFolder(const QMimeData* data) {
    if (!data || !data->hasFormat(ElementClipboardMimeType()))
        return {};
    const QString name = DecodeElementClipboardName(data->data(ElementClipboardMimeType()));
    if (name.isEmpty())
        return {};
    // Made canonical because the parent folder is compared with it below; names such as ".." or
    // "a/b" give another parent and are refused.
    const QString temp = QDir(GetTempFolder()).canonicalPath();
    const QFileInfo folder(temp + QLatin1Char('/') + name);
    // Directly inside the temp folder, also once links are followed.
    if (!folder.isDir() || folder.isSymLink() || QFileInfo(folder.canonicalFilePath()).path() != temp)
        return {};
    const QString path = folder.absoluteFilePath();
    return IsPictureFolder(path) || IsInscriptionFolder(path) ? path : QString();
}

QString SaveClipboardPicture(const QImage& image) {
    // The name is fixed, so each call writes to the same path, and the earlier picture must have
    // been used by then.
    const QString path = GetTempFolder() + QStringLiteral("clipboard.png");
    // The user waits for it: packed quickly rather than smallest.
    SavePngFile(TFastDIB::FromQImage(image.convertToFormat(QImage::Format_RGB32)), path, TPngImage::TCompression::Fast);
    return path;
}
