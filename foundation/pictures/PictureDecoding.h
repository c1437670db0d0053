#pragma once
// Reading a picture file of every kind the program knows from its bytes: the
// size its header declares, and its pixels at that size or reduced by a
// factor (platform/codecs/PictureReduction.h), so that a picture far larger
// than it is shown costs the memory of the size it is shown at.
//
// A file may declare up to MaxPictureSide a side; its picture is decoded at a
// size within MaxPicturePixels. JPEG pictures and PNG pictures without
// interlacing are reduced while they are decoded; the other kinds are decoded
// whole first, so they must fit the pixel budget at their own size.

#include "platform/Bitmap.h"
#include "platform/codecs/FileBytes.h"

#include <QByteArray>
#include <QString>

#include <optional>

enum class TPictureKind { Jpeg, Png, Gif, Bmp, Fdib, Tga };

// The kind a file's extension names, in any letter case: ".jpg", ".png",
// ".gif", ".bmp", ".fdib", ".tga"; none for any other (".jpeg" among them).
std::optional<TPictureKind> PictureKindOf(const QString& path);

// The size of the picture the header at the start of the bytes declares, as
// its reader makes it (a TGA picture its reader refuses is 1 x 1); none when
// the bytes do not begin a picture of the kind, or end before its size.
std::optional<TSize> DeclaredPictureSize(const QByteArray& bytes, TPictureKind kind);

// The size the header of the file declares (DeclaredPictureSize), reading
// the start of the file, and on, up to maxBytes, only for a JPEG file whose
// frame header stands further. Raises as ReadFileBytes does.
std::optional<TSize> DeclaredFileSize(const QString& path, TPictureKind kind, int64_t maxBytes = kMaxPictureFileBytes);

// True when the kind's reader reduces the picture while it decodes, never
// holding it whole.
bool ReducesWhileDecoding(const QByteArray& bytes, TPictureKind kind);

// Decodes the picture reduced by the factor (a power of two; 1 decodes it at
// its size): JPEG at 24 bits; PNG at 32 with X = 255 - alpha; GIF at 32, its
// transparent colour transparent; BMP at 24, or 8 with its palette; ".fdib"
// as stored; TGA at 32 (1 x 1 for a file its reader refuses). A picture
// decoded whole before it is reduced must fit maxWholePixels. Raises
// EInvalidGraphic for bytes the reader refuses, EOutOfMemory.
TFastDIB DecodePicture(const QByteArray& bytes, TPictureKind kind, int reduction,
                       int64_t maxWholePixels = MaxPicturePixels);

// The size of the picture in the file: its header's, once a small reduced
// decoding has shown that the picture can be read; none when it cannot (a
// missing file, an unknown kind, damaged data).
std::optional<TSize> MeasurePictureFile(const QString& path);

// Pictures up to this many pixels are decoded at their own size whatever size
// they are shown at: they cost little, and resampled whole they give the
// exact pixels of the bilinear resampling. Larger ones are decoded at the
// size they are shown at.
constexpr int64_t kReducedFromPixels = int64_t(2048) * 2048;

// How far the picture in the file is reduced to be shown at the size needed:
// ReductionFor when it has more than kReducedFromPixels pixels; none, or a
// smaller picture: at its own size, reduced only to fit the pixel budget. 1
// when the file's header cannot be read (its reader then says why).
int ReductionOfFile(const QString& path, std::optional<TSize> needed);
