/*
 * Makes one grid thumbnail in steps that can each end with no result: recognise the kind, read the
 * declared size, decode at a reduction, fit into the square.
 */
#include "GridThumbnailReader.h"

#include "foundation/pictures/PictureDecoding.h"
#include "foundation/pictures/lib_Thumbnails.h"
#include "platform/codecs/FileBytes.h"
#include "platform/codecs/PictureReduction.h"

#include <algorithm>
#include <exception>

// A side below one counts as one. fullSize stays untouched when the file is refused or its
// decoding fails, so callers should read it only with a result.
std::optional<QImage> ReadGridThumbnail(const QString& path, int side, QSize& fullSize) {
    side = std::max(1, side);
    const std::optional<TPictureKind> kind = PictureKindOf(path);
    if (!kind)
        return std::nullopt;
    try {
        const std::optional<TSize> size = DeclaredFileSize(path, *kind, kGridCellMostBytes);
        if (!size)
            return std::nullopt;
        const TSize thumbnail = FittedSize(size->Width, size->Height, side, side);
        const int reduction = ReductionFor(size->Width, size->Height, thumbnail);
        const TFastDIB picture =
            DecodePicture(ReadFileBytes(path, kGridCellMostBytes), *kind, reduction, kGridWholeMostPixels);
        if (picture.IsEmpty())
            return std::nullopt;
        // Taken from the declared size, because the decoded picture may already be reduced.
        fullSize = QSize(size->Width, size->Height);
        const QImage image = FitGraphicToBitmap(picture, side, side).ToQImage();
        // Opaque pictures as 32 bits a pixel, which leave no padding at the rows' ends.
        return image.hasAlphaChannel() ? image : image.convertToFormat(QImage::Format_RGB32);
    } catch (const std::exception&) {
        // A picture that will not decode keeps its file icon.
        return std::nullopt;
    }
}
