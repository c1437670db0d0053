// The card's background picture: reading the picture file, and turning it into
// one recoloured tile (or the whole card when stretched) at a resolution.

#include "Card.h"

#include "VelFastFilesTGA.h"
#include "VelPNG.h"
#include "codecs/BmpFile.h"
#include "codecs/GifFile.h"
#include "codecs/JpegFile.h"
#include "lib_Files.h"
#include "lib_Strings.h"

#include <exception>

// ---- Picture files -------------------------------------------------------------------

void LoadBackgroundPictureFile(const QString& path, TFastDIB& dib) {
    if (!IsExistingFile(path))
        return;
    TFastDIB loaded;
    if (IsJpegFile(path))
        LoadJpegFile(loaded, path);
    else if (IsGifOrBmpFile(path) && LowerCaseAscii(GetFileExtension(path)) == QLatin1String(".gif"))
        LoadGifFile(loaded, path);
    else if (IsGifOrBmpFile(path))
        LoadBmpFile(loaded, path);
    else if (IsFdibFile(path))
        LoadFdibFile(loaded, path);
    else if (IsTgaFile(path))
        LoadTgaFile(loaded, path);
    else if (IsPngFile(path))
        LoadPngFile(loaded, path);
    else
        return;
    // Backgrounds are opaque: any transparency byte is dropped (a GIF's
    // transparent colour reads as white).
    loaded.ConvertTo(24);
    dib = std::move(loaded);
}

void GetPictureFileSize(const QString& path, int& width, int& height) {
    try {
        TFastDIB dib(1, 1, 24);
        LoadBackgroundPictureFile(path, dib);
        width = dib.Width();
        height = dib.Height();
    } catch (const std::exception&) {
        // The caller's values stand.
    }
}
