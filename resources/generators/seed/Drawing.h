#pragma once
// Shared tools of the seed generator: colours, canvases, seamless drawing,
// periodic noise and the writers of the picture files, so that every
// background, picture, shape and template comes from one hand.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace seed {

// A colour from its 0xRRGGBB value.
QColor Rgb(uint32_t rgb);
// The colour with its alpha replaced (0..1).
QColor Alpha(const QColor& color, double alpha);
// a + (b - a) x t, alpha included.
QColor Mix(const QColor& a, const QColor& b, double t);
QColor Lighter(const QColor& color, double amount); // towards white
QColor Darker(const QColor& color, double amount);  // towards black
// The Windows colour value (red in the lowest byte) the card model stores.
uint32_t ToTColor(const QColor& color);

// A premultiplied ARGB canvas of the size, filled with the colour.
QImage Canvas(int width, int height, const QColor& fill = Qt::transparent);

// Backgrounds and pictures are designed in pixels of the screen's usual
// resolution and drawn at print resolution, so that they print sharp: one
// design pixel is kPrintScale pixels of the file.
constexpr int kDesignPpi = 96;
constexpr int kPrintPpi = 300;
constexpr double kPrintScale = double(kPrintPpi) / kDesignPpi;
// A canvas for a design of width x height design pixels, at print resolution.
// Raises when a side does not come out a whole number of pixels, since a tile
// would then no longer meet itself without a seam.
QImage PrintCanvas(int width, int height, const QColor& fill = Qt::transparent);
// Prepare, and the painter then draws in design pixels on a print canvas.
void PrepareForPrint(QPainter& painter);

// Fills a rectangle with a vertical gradient from `top` to `bottom`, running
// from y = 0 to y = `height` of the painter's coordinates.
void FillVertical(QPainter& painter, const QRectF& area, double height, const QColor& top, const QColor& bottom);
// A painter with anti-aliasing on for shapes and smooth scaling for pictures.
void Prepare(QPainter& painter);

// Calls draw once for each of the nine copies of a tile around and over it
// (offsets -1, 0, 1 tile in each direction), so that whatever crosses an edge
// of the tile comes back in at the opposite edge: the tile repeats without a seam.
void DrawWrapped(QPainter& painter, QSize tile, const std::function<void(QPainter&)>& draw);

// Smooth value noise in 0..1 that repeats every period units in both
// directions (the lattice wraps), so tiles made of it have no seam.
class PeriodicNoise {
public:
    PeriodicNoise(int period, uint32_t seed);
    // Noise at (x, y) in lattice units.
    double At(double x, double y) const;
    // A sum of octaves: frequencies 1, 2, 4 ... of the lattice, halving weights.
    double Fractal(double x, double y, int octaves) const;

private:
    double Lattice(int x, int y) const;
    int m_period;
    std::vector<double> m_values;
};

// A deterministic random source for scattered things (bokeh, fibres).
class Random {
public:
    explicit Random(uint32_t seed) : m_state(seed ? seed : 1) {}
    double Next();                         // 0 <= value < 1
    double Range(double low, double high); // low <= value < high

private:
    uint32_t m_state;
};

// An 8-bit picture (grey levels) blurred with the program's own Gaussian blur.
QImage BlurGrey(const QImage& grey, double sigma);
// The canvas's colours blurred channel by channel (alpha included).
QImage BlurColor(const QImage& image, double sigma);

// The writers. Each writes its file whole or not at all and raises
// std::runtime_error with the path when it cannot.
void SavePng(const QImage& image, const QString& path);                    // keeps the transparency
void SaveJpeg(const QImage& image, const QString& path, int quality = 92); // opaque
// An 8-bit grey bitmap file: the picture's grey levels (transparency ignored).
void SaveGreyBmp(const QImage& image, const QString& path);

// A path of the five-pointed star centred at c with outer radius r (inner
// radius r x inner), the first point straight up.
// A closed outline through the points, in order.
QPainterPath ClosedPath(std::initializer_list<QPointF> points);

QPainterPath StarPath(QPointF c, double r, double inner = 0.4, int points = 5);
// A heart filling the rectangle.
QPainterPath HeartPath(const QRectF& r);
// A regular polygon centred at c, radius r, first corner at the angle (degrees, 0 = up).
QPainterPath PolygonPath(QPointF c, double r, int corners, double firstAngle = 0);

} // namespace seed
