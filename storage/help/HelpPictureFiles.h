#pragma once
// The picture files of help-page pictures and buttons: their sources, forms
// and glass layers as the site builder wrote them, and the JPEG caches of the
// calculated pictures (HelpPictures.h) beside them. Picture kinds are decided
// by the lower-cased extension the element's file stores; an extension that
// holds a separator or ".." names no file.

#include "HelpPageBudget.h"
#include "HelpSite.h"

#include "platform/Bitmap.h"

#include <QString>

// The pixels the pictures of one shown page may take together: the sources,
// forms and glass layers as decoded, and the calculated pictures. A page
// whose pictures ask for more (many copies of one large picture, say) shows
// those beyond it without their pictures.
constexpr int64_t kMaxHelpPagePixels = 2 * MaxPicturePixels;

// What is left of a page's pixels.
class THelpPixelBudget : public THelpBudget {
public:
    explicit THelpPixelBudget(int64_t pixels = kMaxHelpPagePixels) : THelpBudget(pixels) {}
};

// The kinds of picture files a site holds.
enum class THelpPictureKind { Unknown, Jpeg, Png, Gif, Bmp, Fdib, Tga };
THelpPictureKind HelpPictureKind(const QString& extension);
// Reads a picture file of a kind into a picture of its own depth, within
// maxPixels (a JPEG picture larger than that comes at a half, a quarter or an
// eighth of its size when that fits); raises EStreamError, EInvalidGraphic or
// EOutOfMemory when it cannot, and refuses (EInvalidGraphic) an unknown kind,
// a picture beyond maxPixels or an empty picture.
TFastDIB ReadHelpPicture(const QString& path, THelpPictureKind kind, int64_t maxPixels = MaxPicturePixels);
// Writes a cache as JPEG of quality 100, replacing the old file. False, writing
// nothing, where the folder may not be written (a site installed read-only).
bool SaveHelpCache(const QString& path, const TFastDIB& picture);
// Reads a cache within maxPixels (a larger one comes at a half, a quarter or
// an eighth of its size); false, the picture untouched, when it is missing or
// cannot be decoded.
bool LoadHelpCache(const QString& path, TFastDIB& picture, int64_t maxPixels = MaxPicturePixels);

// ---- Element pictures and caches ----------------------------------------------------

// The loaders below read within the page's budget when one is given, and take
// what they decoded from it; a picture beyond what is left counts as
// unreadable.

// PNNNNop + ext into a 32-bit picture; a missing, unknown or unreadable file
// gives an opaque grey 1 x 1 picture. The second source of a button: bNNNNop2.
void LoadSourcePicture(TLImage& element, TFastDIB& picture, THelpPixelBudget* budget = nullptr);
void LoadSecondSourcePicture(TLButton& button, TFastDIB& picture, THelpPixelBudget* budget = nullptr);
// PNNNNfp + ext into an 8-bit grey form; a missing or unreadable file switches
// the element's Formed off, a kind the loader does not read leaves the form as
// it was. The second form of a button: bNNNNfp2, switching off the second
// picture's Formed.
void LoadFormPicture(TLImage& element, TFastDIB& form, THelpPixelBudget* budget = nullptr);
void LoadSecondFormPicture(TLButton& button, TFastDIB& form, THelpPixelBudget* budget = nullptr);
// PNNNNpg.png; false (glass untouched) when it is missing or unreadable.
bool LoadGlassPicture(TLImage& element, TFastDIB& glass, THelpPixelBudget* budget = nullptr);

// The caches: PNNNNrp.jpg for every picture, bNNNNvp.jpg for a pressed button.
// True for a button when either is missing, else when PNNNNrp.jpg is.
bool NeedsCalculation(TLImage& element);
// Written as JPEG of quality 100, replacing the old file; false, writing
// nothing, where the site may not be written.
bool SaveCalculatedPicture(TLImage& element, const TFastDIB& picture);
bool SavePressedPicture(TLButton& button, const TFastDIB& picture);
// False, the picture untouched, when the cache is missing or cannot be decoded
// (within maxPixels, as LoadHelpCache reads).
bool LoadCalculatedPicture(TLImage& element, TFastDIB& picture, int64_t maxPixels = MaxPicturePixels);
bool LoadPressedPicture(TLButton& button, TFastDIB& picture, int64_t maxPixels = MaxPicturePixels);
// Every cache the element shows, read: the calculated picture and, for a
// button, the pressed one. False when one is missing or
// cannot be decoded, so the pictures must be calculated.
bool LoadCachedPictures(TLImage& element, TFastDIB& composed, TFastDIB& pressed);

