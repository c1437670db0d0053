#pragma once
// Fonts for character formats, and their metrics.
//
// Text must measure in the same proportions at every resolution (screen,
// thumbnail, print), so fonts are used without hinting, and all metrics are
// taken once at a large reference size and scaled linearly to the size wanted.
// Unhinted outlines scale exactly, so a line is as wide, relative to its box,
// at 96 dpi as at 600 dpi, and never breaks or grows differently.

#include "InscriptionFormat.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <memory>
#include <unordered_map>

// The pixel size (em height) a character of the given size in points has at a
// resolution: size x resolution / 72, sizes below the smallest one raised to it.
double FontPixelSize(int points, int resolution);

// A font for a character format, hinting off, with the whole pixel size given.
// Sub-pixel (coloured) anti-aliasing is off, so screen, bitmaps and print
// render the same grey edges.
QFont FormatFont(const TCharFormat& format, int pitch, int pixelSize);

// The metrics of the character formats of one inscription, cached per font
// name, style and pitch; sizes only scale them.
class TFormatFonts {
public:
    struct Face {
        QFont Font;
        QFontMetricsF Metrics;
        double Ascent = 0;   // per pixel of font size
        double Descent = 0;  // per pixel of font size
        QHash<char32_t, double> Advances;  // per pixel of font size

        explicit Face(const QFont& font);
    };

    Face& FaceFor(const TCharFormat& format, int pitch);

    // The advance of the character at index in text, per pixel of font size.
    // A surrogate pair is measured as one character on its first half; its
    // second half has no width.
    static double Advance(Face& face, const QString& text, int index);

private:
    std::unordered_map<QString, std::unique_ptr<Face>> m_faces;
};
