#pragma once
// What a picture a test saved for people to look at must show at the least,
// so that a broken one fails: it has a size, it is not blank, and pictures
// of different states differ.

#include <QImage>
#include <QSet>

#include <algorithm>

// The number of different colours in the picture, counted up to `enough`.
inline int DistinctColors(const QImage& image, int enough = 64) {
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colors;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            colors.insert(row[x]);
            if (colors.size() >= enough)
                return enough;
        }
    }
    return int(colors.size());
}

// The number of pixels in which two pictures differ; every pixel when their
// sizes differ.
inline qint64 DifferentPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return qint64(std::max(a.width(), b.width())) * std::max(a.height(), b.height());
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    qint64 count = 0;
    for (int y = 0; y < first.height(); ++y) {
        const auto* one = reinterpret_cast<const QRgb*>(first.constScanLine(y));
        const auto* other = reinterpret_cast<const QRgb*>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x)
            count += one[x] != other[x];
    }
    return count;
}
