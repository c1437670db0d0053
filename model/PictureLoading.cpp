#include "PictureLoading.h"

#include "Environment.h"
#include "VelFastFilesTGA.h"
#include "VelPNG.h"
#include "codecs/BmpFile.h"
#include "codecs/GifFile.h"
#include "codecs/JpegFile.h"
#include "lib_Files.h"
#include "lib_MeasurementConvert.h"

namespace {

// A picture of 8 or 24 bits becomes 32 bits, opaque; a 32-bit one is kept.
void MakeOpaque32(TFastDIB& dib) {
    if (dib.Bpp() != 32)
        dib.ConvertTo(32); // new fourth bytes are 0: opaque
}

// The picture shown for a file that is missing or of an unknown kind.
void MakeFallbackPicture(TFastDIB& target) {
    target.SetSize(1, 1, 32);
    target.FillColor(RGBColor(128, 128, 128));
}

bool IsGifFile(const QString& path) {
    return GetFileExtension(path).toLower() == QLatin1String(".gif");
}

} // namespace

bool IsLoadablePictureFile(const QString& path) {
    return IsExistingFile(path) &&
           (IsJpegFile(path) || IsPngFile(path) || IsGifOrBmpFile(path) || IsFdibFile(path) || IsTgaFile(path));
}

void LoadPictureBitmap(const QString& path, TFastDIB& target) {
    if (!IsLoadablePictureFile(path)) {
        MakeFallbackPicture(target);
        return;
    }
    // Each reader replaces its picture only when the whole file was read, so a
    // damaged file leaves the target as it was.
    TFastDIB picture;
    if (IsJpegFile(path)) {
        LoadJpegFile(picture, path);
        MakeOpaque32(picture);
    } else if (IsPngFile(path)) {
        LoadPngFile(picture, path);
    } else if (IsGifOrBmpFile(path)) {
        if (IsGifFile(path)) {
            // The transparency the file declares: its transparent colour's
            // pixels fully transparent, all others opaque.
            LoadGifFile(picture, path);
        } else {
            LoadBmpFile(picture, path); // 8 or 24 bits
            MakeOpaque32(picture);
        }
    } else if (IsFdibFile(path)) {
        LoadFdibFile(picture, path);
        MakeOpaque32(picture);
    } else {
        LoadTgaFile(picture, path);
        MakeOpaque32(picture);
    }
    target = std::move(picture);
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

void GetPictureSizeMm(const QString& path, double& widthMm, double& heightMm) {
    widthMm = kUnreadablePictureSizeMm;
    heightMm = kUnreadablePictureSizeMm;
    if (!IsLoadablePictureFile(path))
        return;
    TFastDIB picture(1, 1, 32);
    try {
        LoadPictureBitmap(path, picture);
    } catch (const std::exception&) {
        return;
    }
    const int ppi = Env::screenPixelsPerInch();
    widthMm = PixelsToMm(picture.Width(), ppi);
    heightMm = PixelsToMm(picture.Height(), ppi);
}
