#pragma once
// The gallery grid's thumbnail of a picture file, made on the workers: many
// at once, from whatever a folder holds. What one costs is bounded whatever
// the file: its header is read first; a picture is decoded at the smallest
// reduction that still covers the thumbnail (JPEG and PNG pictures row by
// row, never whole), one that can only be decoded whole is refused beyond a
// modest size, and no more than a cell's bytes are read.

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>

// The most bytes read for one cell's thumbnail: a photograph of a
// 200-megapixel camera.
constexpr int64_t kGridCellMostBytes = int64_t(64) << 20;
// The most pixels of a picture that is decoded whole for a thumbnail (a GIF,
// BMP, TGA, ".fdib" or interlaced PNG picture).
constexpr int64_t kGridWholeMostPixels = int64_t(16) << 20;

// Reads the picture at the path fitted into side x side; none when it cannot
// be read. The picture's own size goes to fullSize.
std::optional<QImage> ReadGridThumbnail(const QString& path, int side, QSize& fullSize);
