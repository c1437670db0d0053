#include "PictureLoading.h"

#include "foundation/files/lib_Files.h"
#include "foundation/lib_MeasurementConvert.h"
#include "foundation/pictures/DecodedPictures.h"
#include "foundation/pictures/PictureDecoding.h"
#include "platform/Environment.h"
#include "platform/codecs/FileBytes.h"

#include <functional>

namespace {

// The picture shown for a file that is missing or of an unknown kind.
void MakeFallbackPicture(TFastDIB& target) {
    target.SetSize(1, 1, 32);
    target.FillColor(RGBColor(128, 128, 128));
}

// What the shared decoded pictures keep a file for.
enum TDecodedPurpose { dpRendering, dpForm, dpPurposes };

// The purpose a picture is kept for in the shared decoded pictures: the
// picture or the form, at the reduction it was decoded at.
int KeptPurpose(TDecodedPurpose purpose, int reduction) {
    return reduction * dpPurposes + purpose;
}

// The picture of the file (of a kind the readers know) reduced by the
// factor, palette pictures at the depth of true colour; opaque true-colour
// pictures keep theirs.
TFastDIB DecodeForRendering(const QString& path, int reduction) {
    TFastDIB picture = DecodePicture(ReadFileBytes(path), *PictureKindOf(path), reduction);
    if (picture.Bpp() == 8)
        picture.ConvertTo(32);
    return picture;
}

TFastDIB DecodeForm(const QString& path, int reduction) {
    // A GIF's transparent pixels read as white: hidden.
    return DecodePicture(ReadFileBytes(path), *PictureKindOf(path), reduction).ToGreyscale();
}

// What the decoder makes of the file at the reduction that shows it at the
// size needed, shared through the decoded pictures when the file is of a kind
// they can read.
std::shared_ptr<const TFastDIB> SharedPicture(const QString& path, TDecodedPurpose purpose, TSize needed,
                                              TFastDIB (*decode)(const QString&, int),
                                              const std::function<TFastDIB()>& fallback) {
    if (!IsLoadablePictureFile(path))
        return std::make_shared<const TFastDIB>(fallback());
    const int reduction = ReductionOfFile(path, needed);
    return TDecodedPictures::Shared().Get(path, KeptPurpose(purpose, reduction),
                                          [reduction, decode](const QString& file) { return decode(file, reduction); });
}

} // namespace

bool IsLoadablePictureFile(const QString& path) {
    return IsExistingFile(path) && PictureKindOf(path).has_value();
}

void LoadPictureForRendering(const QString& path, TFastDIB& target) {
    if (!IsLoadablePictureFile(path)) {
        MakeFallbackPicture(target);
        return;
    }
    // The reader replaces the picture only when the whole file was read, so
    // a damaged file leaves the target as it was.
    target = DecodeForRendering(path, ReductionOfFile(path, std::nullopt));
}

std::shared_ptr<const TFastDIB> PictureForRendering(const QString& path, TSize needed) {
    return SharedPicture(path, dpRendering, needed, DecodeForRendering, [] {
        TFastDIB picture;
        MakeFallbackPicture(picture);
        return picture;
    });
}

void LoadPictureBitmap(const QString& path, TFastDIB& target) {
    LoadPictureForRendering(path, target);
    target.ConvertTo(32); // 24 bits are opaque: the new fourth bytes are 0
}

void LoadFormBitmap(const QString& path, TFastDIB& target) {
    if (!IsLoadablePictureFile(path))
        return;
    target = DecodeForm(path, ReductionOfFile(path, std::nullopt));
}

std::shared_ptr<const TFastDIB> FormForRendering(const QString& path, TSize needed) {
    return SharedPicture(path, dpForm, needed, DecodeForm, [] { return TFastDIB(1, 1, 8); });
}

void GetPictureSizeMm(const QString& path, double& widthMm, double& heightMm) {
    const QSizeF size = MeasurePictureMm(path).value_or(QSizeF(kUnreadablePictureSizeMm, kUnreadablePictureSizeMm));
    widthMm = size.width();
    heightMm = size.height();
}

std::optional<QSizeF> MeasurePictureMm(const QString& path) {
    const std::optional<TSize> size = MeasurePictureFile(path);
    if (!size)
        return std::nullopt;
    const int ppi = Env::screenPixelsPerInch();
    return QSizeF(PixelsToMm(size->Width, ppi), PixelsToMm(size->Height, ppi));
}
