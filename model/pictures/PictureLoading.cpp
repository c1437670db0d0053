#include "PictureLoading.h"

#include "foundation/files/lib_Files.h"
#include "foundation/lib_MeasurementConvert.h"
#include "foundation/pictures/DecodedPictures.h"
#include "foundation/pictures/VelFastFilesTGA.h"
#include "foundation/pictures/VelPNG.h"
#include "platform/Environment.h"
#include "platform/codecs/BmpFile.h"
#include "platform/codecs/GifFile.h"
#include "platform/codecs/JpegFile.h"

namespace {

// The picture shown for a file that is missing or of an unknown kind.
void MakeFallbackPicture(TFastDIB& target) {
    target.SetSize(1, 1, 32);
    target.FillColor(RGBColor(128, 128, 128));
}

bool IsGifFile(const QString& path) {
    return GetFileExtension(path).toLower() == QLatin1String(".gif");
}

// What the shared decoded pictures keep a file for.
enum TDecodedPurpose { dpRendering, dpForm };

// What the loader reads from the file into a picture of that depth, shared
// through the decoded pictures when the file is of a kind they can read.
std::shared_ptr<const TFastDIB> SharedPicture(const QString& path, TDecodedPurpose purpose, int bpp,
                                              void (*load)(const QString&, TFastDIB&)) {
    const auto decode = [bpp, load](const QString& file) {
        TFastDIB picture(1, 1, bpp);
        load(file, picture);
        return picture;
    };
    if (!IsLoadablePictureFile(path))
        return std::make_shared<const TFastDIB>(decode(path));
    return TDecodedPictures::Shared().Get(path, purpose, decode);
}

} // namespace

bool IsLoadablePictureFile(const QString& path) {
    return IsExistingFile(path) &&
           (IsJpegFile(path) || IsPngFile(path) || IsGifOrBmpFile(path) || IsFdibFile(path) || IsTgaFile(path));
}

void LoadPictureForRendering(const QString& path, TFastDIB& target) {
    if (!IsLoadablePictureFile(path)) {
        MakeFallbackPicture(target);
        return;
    }
    // Each reader replaces its picture only when the whole file was read, so a
    // damaged file leaves the target as it was.
    TFastDIB picture;
    if (IsJpegFile(path)) {
        LoadJpegFile(picture, path);
    } else if (IsPngFile(path)) {
        LoadPngFile(picture, path);
    } else if (IsGifOrBmpFile(path)) {
        if (IsGifFile(path))
            LoadGifFile(picture, path); // the transparent colour the file declares
        else
            LoadBmpFile(picture, path);
    } else if (IsFdibFile(path)) {
        LoadFdibFile(picture, path);
    } else {
        LoadTgaFile(picture, path);
    }
    // Palette pictures take the depth of true colour; opaque true-colour
    // pictures keep theirs.
    if (picture.Bpp() == 8)
        picture.ConvertTo(32);
    target = std::move(picture);
}

std::shared_ptr<const TFastDIB> PictureForRendering(const QString& path) {
    return SharedPicture(path, dpRendering, 32, LoadPictureForRendering);
}

void LoadPictureBitmap(const QString& path, TFastDIB& target) {
    LoadPictureForRendering(path, target);
    target.ConvertTo(32); // 24 bits are opaque: the new fourth bytes are 0
}

void LoadFormBitmap(const QString& path, TFastDIB& target) {
    if (!IsLoadablePictureFile(path))
        return;
    TFastDIB picture;
    if (IsFdibFile(path))
        LoadFdibFile(picture, path);
    else if (IsTgaFile(path))
        LoadTgaFile(picture, path);
    else if (IsJpegFile(path))
        LoadJpegFile(picture, path);
    else if (IsPngFile(path))
        LoadPngFile(picture, path);
    else if (IsGifFile(path))
        LoadGifFile(picture, path); // transparent pixels read as white: hidden
    else
        LoadBmpFile(picture, path);
    target = picture.ToGreyscale();
}

std::shared_ptr<const TFastDIB> FormForRendering(const QString& path) {
    return SharedPicture(path, dpForm, 8, LoadFormBitmap);
}

void GetPictureSizeMm(const QString& path, double& widthMm, double& heightMm) {
    const QSizeF size = MeasurePictureMm(path).value_or(QSizeF(kUnreadablePictureSizeMm, kUnreadablePictureSizeMm));
    widthMm = size.width();
    heightMm = size.height();
}

std::optional<QSizeF> MeasurePictureMm(const QString& path) {
    if (!IsLoadablePictureFile(path))
        return std::nullopt;
    TFastDIB picture(1, 1, 32);
    try {
        LoadPictureBitmap(path, picture);
    } catch (const std::exception&) {
        // A damaged picture cannot be measured.
        return std::nullopt;
    }
    const int ppi = Env::screenPixelsPerInch();
    return QSizeF(PixelsToMm(picture.Width(), ppi), PixelsToMm(picture.Height(), ppi));
}
