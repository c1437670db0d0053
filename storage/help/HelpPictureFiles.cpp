/*
 * Finds, decodes and writes the picture files belonging to one help element. Paths come from the
 * element plus a suffix; site pictures are decoded by the kind their extension names, and caches
 * are JPEG files. Failures mostly end here as a fallback or a false result: a source turns into
 * grey, a form switches Formed off, and a cache counts as missing. Loaders given a page budget
 * share it, so pictures read earlier leave fewer pixels for later ones. A caller tries
 * LoadCachedPictures first and, on false, loads the sources, calculates and saves.
 */
#include "HelpPictureFiles.h"

#include "HelpSiteFiles.h"

#include "foundation/files/lib_Files.h"
#include "foundation/lib_Strings.h"
#include "foundation/pictures/VelFastFilesTGA.h"
#include "foundation/pictures/VelPNG.h"
#include "platform/codecs/BmpFile.h"
#include "platform/codecs/GifFile.h"
#include "platform/codecs/JpegFile.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// The "op" and "fp" suffixes are completed with the extension stored in the element's settings,
// and the "2" goes before that extension. The glass and cache suffixes already carry their own
// extension, so they go through ElementFilePath instead.
const QString kSourceSuffix = QStringLiteral("op");
const QString kFormSuffix = QStringLiteral("fp");
const QString kSecondSuffix = QStringLiteral("2");
const QString kGlassSuffix = QStringLiteral("pg.png");
const QString kCalculatedSuffix = QStringLiteral("rp.jpg");
const QString kPressedSuffix = QStringLiteral("vp.jpg");
constexpr int kCacheQuality = 100;

// The stand-in for a source that cannot be had: one opaque grey pixel.
void MakeGreySource(TFastDIB& picture) {
    // One pixel is enough, as fitting stretches it over the element's box and gives a flat grey
    // area.
    picture.SetSize(1, 1, 32);
    picture.FillColor(0x808080);
}

// What is left of the budget, or a single picture's most without one.
int64_t PixelsLeft(const THelpPixelBudget* budget) {
    // The smaller of the two limits applies. A fresh page budget of 2 * MaxPicturePixels still
    // allows one picture only MaxPicturePixels, while a nearly spent one allows just its
    // remainder.
    return budget ? std::min(budget->Left(), MaxPicturePixels) : MaxPicturePixels;
}

// Takes the decoded picture's pixels from the budget (they were left, as the
// picture was read within them).
void TakePixels(THelpPixelBudget* budget, const TFastDIB& picture) {
    // The decoded size is charged, not the size in the file: a JPEG decoded at half its width and
    // height costs a quarter of its pixels.
    if (budget)
        budget->Take(int64_t(picture.Width()) * picture.Height());
}

void LoadSourceFile(const QString& path, const QString& extension, TFastDIB& picture, THelpPixelBudget* budget) {
    try {
        if (!path.isEmpty() && IsExistingFile(path)) {
            TFastDIB read = ReadHelpPicture(path, HelpPictureKind(extension), PixelsLeft(budget));
            TakePixels(budget, read);
            if (read.Bpp() != 32)
                read.ConvertTo(32); // opaque
            picture = std::move(read);
            return;
        }
    } catch (const Exception&) {
        // Unreadable: the grey stand-in below.
    } catch (const std::bad_alloc&) {
    }
    MakeGreySource(picture);
}

// Reads the form into an 8-bit grey picture; false when the file is missing or
// unreadable (the element then shows without its form). A kind forms are not
// made of is not read, and the form stays as it was.
bool LoadFormFile(const QString& path, const QString& extension, TFastDIB& form, THelpPixelBudget* budget) {
    // A true result means that Formed may stay on, not that a form was read: a PNG or unknown kind
    // returns true before the file is even looked for.
    const THelpPictureKind kind = HelpPictureKind(extension);
    if (!path.isEmpty() && (kind == THelpPictureKind::Png || kind == THelpPictureKind::Unknown))
        return true;
    try {
        if (path.isEmpty() || !IsExistingFile(path))
            return false;
        const TFastDIB read = ReadHelpPicture(path, kind, PixelsLeft(budget));
        TakePixels(budget, read);
        // The bytes of an 8-bit picture are palette indexes, so they are turned into colours first
        // and the grey is taken from those.
        form = read.Bpp() == 8 ? read.ConvertedTo(24).ToGreyscale() : read.ToGreyscale();
        return true;
    } catch (const Exception&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace

THelpPictureKind HelpPictureKind(const QString& extension) {
    // The stored extension includes its dot. ".JPG" matches after lower-casing, while ".jpeg" or
    // "jpg" falls through to Unknown.
    const QString e = LowerCaseAscii(extension);
    if (e == QLatin1String(".jpg"))
        return THelpPictureKind::Jpeg;
    if (e == QLatin1String(".png"))
        return THelpPictureKind::Png;
    if (e == QLatin1String(".gif"))
        return THelpPictureKind::Gif;
    if (e == QLatin1String(".bmp"))
        return THelpPictureKind::Bmp;
    if (e == QLatin1String(".fdib"))
        return THelpPictureKind::Fdib;
    if (e == QLatin1String(".tga"))
        return THelpPictureKind::Tga;
    return THelpPictureKind::Unknown;
}

TFastDIB ReadHelpPicture(const QString& path, THelpPictureKind kind, int64_t maxPixels) {
    // A spent budget has to stop here: the JPEG branch passes 0 to its loader when the full limit
    // applies, so a remainder of 0 would look like no reduced limit at all.
    if (maxPixels <= 0)
        throw EInvalidGraphic(QStringLiteral("No pixels are left for the picture %1").arg(path));
    TFastDIB picture;
    switch (kind) {
    case THelpPictureKind::Jpeg:
        // The picture is resampled to its element's box: a smaller decode does as well.
        LoadJpegFile(picture, path, maxPixels < MaxPicturePixels ? maxPixels : 0);
        break;
    case THelpPictureKind::Png: LoadPngFile(picture, path, maxPixels); break;
    case THelpPictureKind::Gif:
        // The transparency the file declares, as the GIF reader gives it.
        LoadGifFile(picture, path, maxPixels);
        break;
    case THelpPictureKind::Bmp: LoadBmpFile(picture, path, maxPixels); break;
    case THelpPictureKind::Fdib: LoadFdibFile(picture, path, maxPixels); break;
    case THelpPictureKind::Tga: LoadTgaFile(picture, path, maxPixels); break;
    case THelpPictureKind::Unknown:
        throw EInvalidGraphic(QStringLiteral("Not a picture kind of the help site: %1").arg(path));
    }
    // Rejecting empty pictures here lets the loaders treat them like any unreadable file.
    if (picture.IsEmpty())
        throw EInvalidGraphic(QStringLiteral("An empty picture: %1").arg(path));
    return picture;
}

bool SaveHelpCache(const QString& path, const TFastDIB& picture) {
    if (path.isEmpty())
        return false;
    // The folder is checked before anything is deleted, so a read-only site keeps the caches it
    // came with.
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir() || !folder.isWritable())
        return false; // a site installed read-only: shown from memory
    try {
        // Once the old file is gone, a failed save cannot leave the previous picture behind as if
        // it were current.
        DeleteFileForced(path);
        SaveJpegFile(picture, path, kCacheQuality);
        return true;
    } catch (const Exception&) {
        return false; // the cache is made again next time
    }
}

bool LoadHelpCache(const QString& path, TFastDIB& picture, int64_t maxPixels) {
    // As in ReadHelpPicture, a limit of 0 must not reach the JPEG loader, where 0 stands for the
    // full limit.
    if (path.isEmpty() || !IsExistingFile(path) || maxPixels <= 0)
        return false;
    try {
        // Decoding into a local keeps the caller's picture untouched when the file turns out to be
        // damaged or empty.
        TFastDIB read;
        LoadJpegFile(read, path, maxPixels < MaxPicturePixels ? maxPixels : 0);
        if (read.IsEmpty())
            return false;
        picture = std::move(read);
        return true;
    } catch (const Exception&) {
        return false; // an undecodable cache counts as missing
    }
}

void LoadSourcePicture(TLImage& element, TFastDIB& picture, THelpPixelBudget* budget) {
    const QString ext = element.Picture().SourceExt;
    LoadSourceFile(ElementPicturePath(element, kSourceSuffix, ext), ext, picture, budget);
}

// The path is built from the button, but the extension comes from its second picture, which stores
// its own. The same split holds for the second form.
void LoadSecondSourcePicture(TLButton& button, TFastDIB& picture, THelpPixelBudget* budget) {
    const QString ext = button.SecondPicture().Picture().SourceExt;
    LoadSourceFile(ElementPicturePath(button, kSourceSuffix + kSecondSuffix, ext), ext, picture, budget);
}

void LoadFormPicture(TLImage& element, TFastDIB& form, THelpPixelBudget* budget) {
    const QString ext = element.Picture().FormExt;
    // Formed is only ever switched off here, never on. Calculate then skips the form instead of
    // hiding the picture behind an empty one.
    if (!LoadFormFile(ElementPicturePath(element, kFormSuffix, ext), ext, form, budget))
        element.ChangePicture().Formed = false;
}

void LoadSecondFormPicture(TLButton& button, TFastDIB& form, THelpPixelBudget* budget) {
    TLImage& second = button.SecondPicture();
    const QString ext = second.Picture().FormExt;
    // The flag cleared is the second picture's, so the button's normal look keeps its own form.
    if (!LoadFormFile(ElementPicturePath(button, kFormSuffix + kSecondSuffix, ext), ext, form, budget))
        second.ChangePicture().Formed = false;
}

// The glass keeps the depth it was read in; LayGlass converts it to 32 bits when blending. False
// leaves the caller to show the picture without glass.
bool LoadGlassPicture(TLImage& element, TFastDIB& glass, THelpPixelBudget* budget) {
    const QString path = ElementFilePath(element, kGlassSuffix);
    if (path.isEmpty() || !IsExistingFile(path))
        return false;
    try {
        TFastDIB read = ReadHelpPicture(path, THelpPictureKind::Png, PixelsLeft(budget));
        TakePixels(budget, read);
        glass = std::move(read);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// Tests only that the files exist. A cache that exists but cannot be decoded is found later, by
// LoadCachedPictures.
bool NeedsCalculation(TLImage& element) {
    if (!IsExistingFile(ElementFilePath(element, kCalculatedSuffix)))
        return true;
    return element.Kind() == TLElementKind::Button && !IsExistingFile(ElementFilePath(element, kPressedSuffix));
}

bool SaveCalculatedPicture(TLImage& element, const TFastDIB& picture) {
    return SaveHelpCache(ElementFilePath(element, kCalculatedSuffix), picture);
}

bool SavePressedPicture(TLButton& button, const TFastDIB& picture) {
    return SaveHelpCache(ElementFilePath(button, kPressedSuffix), picture);
}

bool LoadCalculatedPicture(TLImage& element, TFastDIB& picture, int64_t maxPixels) {
    return LoadHelpCache(ElementFilePath(element, kCalculatedSuffix), picture, maxPixels);
}

bool LoadPressedPicture(TLButton& button, TFastDIB& picture, int64_t maxPixels) {
    return LoadHelpCache(ElementFilePath(button, kPressedSuffix), picture, maxPixels);
}

// Both caches are decoded into locals before either output is assigned, so a button never ends up
// with a new normal picture beside an old pressed one. The reads use the default limit and take
// nothing from a page budget.
bool LoadCachedPictures(TLImage& element, TFastDIB& composed, TFastDIB& pressed) {
    if (NeedsCalculation(element))
        return false;
    TFastDIB normal, down;
    if (!LoadCalculatedPicture(element, normal))
        return false;
    if (auto* button = dynamic_cast<TLButton*>(&element)) {
        if (!LoadPressedPicture(*button, down))
            return false;
        pressed = std::move(down);
    }
    composed = std::move(normal);
    return true;
}
