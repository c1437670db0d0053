/*
 * Turns colour values, sizes and point lists into the colours, canvases, noise, blurs, paths and
 * files that drawing code builds on. A drawing starts from PrintCanvas and PrepareForPrint, which
 * apply the same scale, so shapes are given in design pixels and land on file pixels. Noise is
 * filled once from a seeded Random and then only read, so a seed repeats its result. The blurs and
 * two of the writers copy pixels between QImage and TFastDIB row by row, since the rows of a
 * QImage are padded to four bytes.
 */
#include "Drawing.h"

#include "foundation/pictures/VelGBlur2.h"
#include "foundation/pictures/VelPNG.h"
#include "platform/Bitmap.h"
#include "platform/codecs/BmpFile.h"
#include "platform/codecs/JpegFile.h"

#include <QLinearGradient>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace seed {

QColor Rgb(uint32_t rgb) {
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

QColor Alpha(const QColor& color, double alpha) {
    QColor result = color;
    result.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return result;
}

// Each channel is rounded to the nearest integer: 100 towards 200 at t = 0.25 gives 125. t is not
// clamped, so callers keep it within 0..1 or a channel may leave 0..255.
QColor Mix(const QColor& a, const QColor& b, double t) {
    const auto lerp = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

QColor Lighter(const QColor& color, double amount) {
    // White takes the colour's own alpha, so Mix leaves the transparency as it was.
    QColor white(255, 255, 255, color.alpha());
    return Mix(color, white, amount);
}

QColor Darker(const QColor& color, double amount) {
    QColor black(0, 0, 0, color.alpha());
    return Mix(color, black, amount);
}

// Swaps the red and blue ends of Rgb's layout and drops alpha: Rgb(0x123456) becomes 0x563412.
uint32_t ToTColor(const QColor& color) {
    return uint32_t(color.red()) | (uint32_t(color.green()) << 8) | (uint32_t(color.blue()) << 16);
}

void FillVertical(QPainter& painter, const QRectF& area, double height, const QColor& top, const QColor& bottom) {
    // The gradient is tied to y = 0 and not to the area's top, so several areas filled with one
    // height share a continuous gradient. Beyond its ends the end colours carry on.
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(area, gradient);
}

QImage Canvas(int width, int height, const QColor& fill) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the fill is needed even for a transparent canvas.
    image.fill(fill);
    return image;
}

void Prepare(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QImage PrintCanvas(int width, int height, const QColor& fill) {
    const auto printed = [](int side) {
        const double pixels = side * kPrintScale;
        // kPrintScale is 3.125, which a double holds exactly, so the comparison needs no
        // tolerance. Only multiples of 8 pass: 192 gives 600, while 100 would give 312.5 and
        // throws.
        if (pixels != std::floor(pixels))
            throw std::runtime_error("A design side of " + std::to_string(side) + " pixels is no whole print size");
        return int(pixels);
    };
    return Canvas(printed(width), printed(height), fill);
}

void PrepareForPrint(QPainter& painter) {
    Prepare(painter);
    painter.scale(kPrintScale, kPrintScale);
}

// The callback runs nine times and must paint the same thing each time. One that draws random
// numbers has to restart from its seed on every call, or the copies would not match at the edges.
void DrawWrapped(QPainter& painter, QSize tile, const std::function<void(QPainter&)>& draw) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            painter.save();
            painter.translate(dx * tile.width(), dy * tile.height());
            draw(painter);
            painter.restore();
        }
    }
}

// ---- Noise ----

PeriodicNoise::PeriodicNoise(int period, uint32_t seed) : m_period(std::max(1, period)) {
    Random random(seed);
    m_values.resize(size_t(m_period) * size_t(m_period));
    for (double& value : m_values)
        value = random.Next();
}

// In C++ the remainder of a negative number is negative, hence the second step: with period 4, x =
// -1 gives -1, then 3, the last column.
double PeriodicNoise::Lattice(int x, int y) const {
    const int px = ((x % m_period) + m_period) % m_period;
    const int py = ((y % m_period) + m_period) % m_period;
    return m_values[size_t(py) * size_t(m_period) + size_t(px)];
}

double PeriodicNoise::At(double x, double y) const {
    // Floor, unlike a plain cast, rounds down below zero too: x = -0.25 lies in cell -1 at
    // fraction 0.75, so the noise stays continuous across zero.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = int(fx);
    const int iy = int(fy);
    // Smoothstep weights give the noise soft, blob-free transitions.
    const auto fade = [](double t) { return t * t * (3 - 2 * t); };
    const double tx = fade(x - fx);
    const double ty = fade(y - fy);
    const double top = Lattice(ix, iy) + (Lattice(ix + 1, iy) - Lattice(ix, iy)) * tx;
    const double bottom = Lattice(ix, iy + 1) + (Lattice(ix + 1, iy + 1) - Lattice(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

// The scale doubles from 1 and stays whole, so each octave still repeats after the base period.
// Dividing by the summed weights (0.875 for three octaves) keeps the result in 0..1. At least one
// octave is needed, as the sum of weights is otherwise zero.
double PeriodicNoise::Fractal(double x, double y, int octaves) const {
    double sum = 0;
    double weight = 0.5;
    double total = 0;
    double scale = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += At(x * scale, y * scale) * weight;
        total += weight;
        weight *= 0.5;
        scale *= 2;
    }
    return sum / total;
}

// A zero state would stay zero for ever, which is why the constructor replaces seed 0 by 1.
// Dividing by 2^32 keeps the result below 1: state 1 becomes 270369, or about 0.000063.
double Random::Next() {
    // xorshift32: small, fast and the same on every machine.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return double(m_state) / 4294967296.0;
}

double Random::Range(double low, double high) {
    return low + (high - low) * Next();
}

// ---- Blur ----

QImage BlurGrey(const QImage& grey, double sigma) {
    const QImage source = grey.convertToFormat(QImage::Format_Grayscale8);
    TFastDIB dib(source.width(), source.height(), 8);
    for (int y = 0; y < source.height(); ++y)
        std::copy_n(source.constScanLine(y), source.width(), dib.ScanLine(y));
    GaussianBlur(dib, sigma);
    QImage result(source.width(), source.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < source.height(); ++y)
        std::copy_n(dib.ScanLine(y), source.width(), result.scanLine(y));
    return result;
}

QImage BlurColor(const QImage& image, double sigma) {
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage result = source;
    // Premultiplied channels blur correctly: a transparent neighbour adds no colour.
    for (int channel = 0; channel < 4; ++channel) {
        // The blur works on one 8-bit plane, so each channel is lifted out, blurred and put back
        // in its own byte. Reading from source keeps the channels independent of what was already
        // written.
        TFastDIB plane(source.width(), source.height(), 8);
        for (int y = 0; y < source.height(); ++y) {
            const uint8_t* s = source.constScanLine(y);
            uint8_t* d = plane.ScanLine(y);
            for (int x = 0; x < source.width(); ++x)
                d[x] = s[4 * x + channel];
        }
        GaussianBlur(plane, sigma);
        for (int y = 0; y < source.height(); ++y) {
            const uint8_t* s = plane.ScanLine(y);
            uint8_t* d = result.scanLine(y);
            for (int x = 0; x < source.width(); ++x)
                d[4 * x + channel] = s[x];
        }
    }
    // Rounding may leave a colour byte above its alpha; keep the picture valid.
    for (int y = 0; y < result.height(); ++y) {
        uint8_t* d = result.scanLine(y);
        for (int x = 0; x < result.width(); ++x) {
            // Byte 3 is alpha in this format on a little-endian machine. A premultiplied colour
            // byte may not exceed it, so 100 under alpha 99 becomes 99.
            const uint8_t alpha = d[4 * x + 3];
            for (int c = 0; c < 3; ++c)
                d[4 * x + c] = std::min(d[4 * x + c], alpha);
        }
    }
    return result;
}

// ---- Files ----

void SavePng(const QImage& image, const QString& path) {
    SavePngFile(TFastDIB::FromQImage(image), path);
}

void SaveJpeg(const QImage& image, const QString& path, int quality) {
    // Flattened on white, so a transparent corner never turns black.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is read for saving.
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
    }
    TFastDIB dib = TFastDIB::FromQImage(opaque);
    dib.ConvertTo(24);
    SaveJpegFile(dib, path, quality);
}

void SaveGreyBmp(const QImage& image, const QString& path) {
    QImage opaque(image.size(), QImage::Format_RGB32);
    // Blending onto white comes before the grey conversion, so a fully transparent pixel is stored
    // as 255.
    opaque.fill(Qt::white);
    {
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
    }
    const QImage grey = opaque.convertToFormat(QImage::Format_Grayscale8);
    TFastDIB dib(grey.width(), grey.height(), 8); // grey palette
    for (int y = 0; y < grey.height(); ++y)
        std::copy_n(grey.constScanLine(y), grey.width(), dib.ScanLine(y));
    SaveBmpFile(dib, path);
}

// ---- Paths ----

QPainterPath ClosedPath(std::initializer_list<QPointF> points) {
    QPainterPath path;
    for (const QPointF& point : points) {
        if (path.elementCount() == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

QPainterPath StarPath(QPointF c, double r, double inner, int points) {
    QPainterPath path;
    for (int i = 0; i < 2 * points; ++i) {
        const double radius = (i % 2 == 0) ? r : r * inner;
        // y grows downwards, so -90 degrees is straight up. Five points give ten corners 36
        // degrees apart, outer and inner in turn.
        const double angle = qDegreesToRadians(-90.0 + i * 180.0 / points);
        const QPointF p(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

QPainterPath HeartPath(const QRectF& r) {
    const double w = r.width();
    const double h = r.height();
    const double x = r.left();
    const double y = r.top();
    QPainterPath path;
    path.moveTo(x + 0.5 * w, y + 0.26 * h);
    // The curves run from the notch around the right lobe to the tip at the bottom, then back up
    // the left as a mirror image (0.98 against 0.02). Control points at 1.06 and -0.06 lie outside
    // the rectangle, but the outline itself stays inside.
    path.cubicTo(x + 0.5 * w, y + 0.05 * h, x + 0.9 * w, y - 0.02 * h, x + 0.98 * w, y + 0.24 * h);
    path.cubicTo(x + 1.06 * w, y + 0.5 * h, x + 0.7 * w, y + 0.7 * h, x + 0.5 * w, y + h);
    path.cubicTo(x + 0.3 * w, y + 0.7 * h, x - 0.06 * w, y + 0.5 * h, x + 0.02 * w, y + 0.24 * h);
    path.cubicTo(x + 0.1 * w, y - 0.02 * h, x + 0.5 * w, y + 0.05 * h, x + 0.5 * w, y + 0.26 * h);
    path.closeSubpath();
    return path;
}

QPainterPath PolygonPath(QPointF c, double r, int corners, double firstAngle) {
    QPainterPath path;
    for (int i = 0; i < corners; ++i) {
        // With four corners, a first angle of 45 puts the first corner at the upper right and
        // gives an upright square.
        const double angle = qDegreesToRadians(firstAngle - 90.0 + i * 360.0 / corners);
        const QPointF p(c.x() + r * std::cos(angle), c.y() + r * std::sin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

} // namespace seed
