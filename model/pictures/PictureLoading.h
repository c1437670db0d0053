#pragma once
// Reading the files of a picture element: the original picture as a 32-bit
// picture with transparency, the shape mask (form) as an 8-bit grey picture,
// and the natural size of a picture in millimetres. The reader is chosen by the
// file's extension alone (".jpg", ".png", ".gif", ".bmp", ".fdib", ".tga"; a
// four-letter ".jpeg" counts as unknown).

#include "platform/Bitmap.h"

#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

// True when the file exists and its extension is one the readers know.
bool IsLoadablePictureFile(const QString& path);

// Fills the 32-bit target from the file, at its size (a picture beyond the
// pixel budget reduced to fit it; foundation/pictures/PictureDecoding.h). A
// missing file or an unknown extension gives a 1 x 1 opaque grey
// (128, 128, 128) picture. JPEG, BMP and
// 24-bit or 8-bit ".fdib" and TGA pictures are opaque; PNG keeps its alpha
// (transparency 255 - alpha), a GIF the transparency its file declares, a
// 32-bit ".fdib" or TGA its own fourth bytes. Raises what the reader raises for
// a damaged file; the target is then as it was.
void LoadPictureBitmap(const QString& path, TFastDIB& target);

// As LoadPictureBitmap, except that an opaque picture decoded at 24 bits (JPEG,
// BMP, ".fdib", TGA) stays at 24 bits: rendering scales it down before anything
// needs the fourth byte, and so never converts the full-size picture.
void LoadPictureForRendering(const QString& path, TFastDIB& target);

// The picture LoadPictureForRendering reads from the file, for showing it at
// the size needed: a picture larger than that is decoded reduced, never
// below the size needed (ReductionFor), and one that is not larger at its
// own size. Kept in memory for the renderings that follow while the file
// holds the same bytes (the shared TDecodedPictures), one copy for each
// reduction. Raises as LoadPictureForRendering does.
std::shared_ptr<const TFastDIB> PictureForRendering(const QString& path, TSize needed);

// Fills the 8-bit target with the greyscale of the file's colours (its
// transparency ignored): 0 shows the picture, 255 hides it. A missing file or
// an unknown extension leaves the target as it was. Raises what the reader
// raises for a damaged file.
void LoadFormBitmap(const QString& path, TFastDIB& target);

// The form LoadFormBitmap reads from the file (a 1 x 1 picture of 0 where it
// reads none), for showing it at the size needed and kept in memory, as
// PictureForRendering reads and keeps the picture.
std::shared_ptr<const TFastDIB> FormForRendering(const QString& path, TSize needed);

// The natural size of the picture at the screen resolution, from the picture
// file's own size, however far it is reduced to be shown. A file that cannot
// be read as a picture (missing, of an unknown kind or damaged) measures as the
// default tile, kUnreadablePictureSizeMm square, so callers that size an
// element or a tile by it always get a usable positive size.
constexpr double kUnreadablePictureSizeMm = 20.0;
void GetPictureSizeMm(const QString& path, double& widthMm, double& heightMm);
// The natural size of the picture at the screen resolution; none when the file
// cannot be read as a picture.
std::optional<QSizeF> MeasurePictureMm(const QString& path);
