// Card backgrounds. Full-card pictures are drawn at print resolution and kept
// at screen resolution, a little larger than the usual cards (106 x 64 mm,
// 400 x 240 pixels at 96 pixels per inch), so that the tile Step II first
// makes of one covers the card; their content is soft (gradients, light,
// waves), which stays clean at any size. Tiles are small patterns, seamless,
// drawn at print resolution, that print sharp at the size they were designed
// for.

#include "Drawing.h"
#include "SeedContent.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

#include <cmath>
#include <functional>

using namespace seed;

namespace {

// Both the drawing unit and the kept size: the full-card painters lay out in these coordinates,
// and DrawBackgrounds scales their results to exactly 400 x 240 pixels. Positions such as the dune
// heights are plain numbers, so they do not follow a change here.
constexpr int kCardW = 400; // 106 x 64 mm in design pixels
constexpr int kCardH = 240;
const QRectF kCard(0, 0, kCardW, kCardH);

void FillLinear(QPainter& p, const QRectF& area, QPointF from, QPointF to,
                std::initializer_list<std::pair<double, QColor>> stops) {
    QLinearGradient g(from, to);
    for (const auto& [at, color] : stops)
        g.setColorAt(at, color);
    p.fillRect(area, g);
}

// A soft round light: the colour at the centre fading to nothing at the radius.
void Glow(QPainter& p, QPointF c, double r, const QColor& color, double falloff = 1.0) {
    QRadialGradient g(c, r);
    g.setColorAt(0, color);
    // The falloff moves the point where the light is down to 45%: 1.4 puts it at 0.63 of the
    // radius for a fuller puff, 0.6 at 0.27 for a tight halo. The clamp keeps this stop between
    // the two end stops.
    g.setColorAt(std::clamp(0.45 * falloff, 0.05, 0.95), Alpha(color, color.alphaF() * 0.45));
    g.setColorAt(1, Alpha(color, 0));
    // The pen and the gradient brush stay set on the painter after the call, unlike in Bokeh,
    // which restores its state. Callers that go on to draw outlines or shapes must set their own
    // again.
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// Out-of-focus circles of light scattered over the picture.
void Bokeh(QPainter& p, QSizeF size, int count, uint32_t seed, const std::vector<QColor>& colors, double minR,
           double maxR, double strength) {
    // All the circles draw on this one sequence, so an added or dropped random call changes every
    // circle after it.
    Random random(seed);
    p.save();
    // Screen can only lighten what lies below, so overlapping circles add up like light. The
    // restore at the end gives the caller its own mode back.
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF c(random.Range(-20, size.width() + 20), random.Range(-20, size.height() + 20));
        const double r = random.Range(minR, maxR);
        // The modulo keeps the index in range even if the product reaches the number of colours.
        // The list must not be empty, since the modulo would then divide by zero.
        const QColor color = colors[size_t(random.Next() * colors.size()) % colors.size()];
        const double a = strength * random.Range(0.45, 1.0);
        QRadialGradient g(c, r);
        // The disc is brighter at its rim than in its middle, then drops to nothing over the last
        // twentieth, like a lens's blurred highlight. With a = 0.5 the opacities are 0.275, 0.375,
        // 0.45 and 0.
        g.setColorAt(0, Alpha(color, a * 0.55));
        g.setColorAt(0.82, Alpha(color, a * 0.75));
        g.setColorAt(0.95, Alpha(color, a * 0.9));
        g.setColorAt(1, Alpha(color, 0));
        p.setBrush(g);
        p.drawEllipse(c, r, r);
    }
    p.restore();
}

// A wave band: the area below y = base + amplitude x sin(...) down to the bottom.
QPainterPath WaveBand(double width, double height, double base, double amplitude, double waves, double phase,
                      double second = 0) {
    QPainterPath path;
    path.moveTo(0, height);
    for (int x = 0; x <= int(width); ++x) {
        const double t = x / width;
        // "waves" counts the full waves across the width, and the finer ripple runs 2.3 times as
        // fast, so the two ends do not generally meet and the band is not fit for a tile. The edge
        // stays within amplitude + second of the base: for 150, 12 and 3, between 135 and 165.
        const double y = base + amplitude * std::sin(2 * M_PI * (waves * t) + phase) +
                         second * std::sin(2 * M_PI * (2.3 * waves * t) + 1.7 * phase);
        path.lineTo(x, y);
    }
    path.lineTo(width, height);
    path.closeSubpath();
    return path;
}

// ---- Full-card pictures ----

QImage MidnightBlue() {
    QImage image = PrintCanvas(kCardW, kCardH);
    QPainter p(&image);
    PrepareForPrint(p);
    FillLinear(p, kCard, {0, 0}, {0, kCardH}, {{0, Rgb(0x22324d)}, {1, Rgb(0x111a2b)}});
    Glow(p, {kCardW * 0.82, kCardH * 0.1}, kCardW * 0.7, Alpha(Rgb(0x4f7fb8), 0.45));
    Glow(p, {kCardW * 0.05, kCardH * 1.0}, kCardW * 0.45, Alpha(Rgb(0x2a5d8f), 0.3));
    p.setPen(QPen(Alpha(Qt::white, 0.045), 1.2));
    // Each line leans 168 pixels to the right on its way down, so lines must start well left of
    // the card to fill its lower-left corner; -240 leaves room to spare. Those starting beyond the
    // right edge fall outside the picture.
    for (int x = -kCardH; x < kCardW + kCardH; x += 13)
        p.drawLine(QPointF(x, 0), QPointF(x + kCardH * 0.7, kCardH));
    return image;
}

QImage MorningSky() {
    QImage image = PrintCanvas(kCardW, kCardH);
    QPainter p(&image);
    PrepareForPrint(p);
    FillLinear(p, kCard, {0, 0}, {0, kCardH}, {{0, Rgb(0x9fd0f6)}, {0.6, Rgb(0xd7ecfb)}, {1, Rgb(0xf7fbff)}});
    Glow(p, {kCardW * 0.85, kCardH * 0.18}, 120, Alpha(Rgb(0xfffbe8), 0.9));
    // Clouds: clusters of soft white puffs.
    Random random(7);
    // Centres of the clouds. The puffs scatter 45 pixels sideways but only 10 up and down, which
    // makes long flat clouds, and where they overlap the white builds up into a denser core.
    const QPointF clouds[] = {{70, 160}, {250, 190}, {330, 95}, {150, 70}};
    for (const QPointF& c : clouds) {
        for (int i = 0; i < 7; ++i) {
            const QPointF at(c.x() + random.Range(-45, 45), c.y() + random.Range(-10, 10));
            Glow(p, at, random.Range(28, 46), Alpha(Qt::white, 0.55), 1.4);
        }
    }
    return image;
}

QImage PeachGlow() {
    QImage image = PrintCanvas(kCardW, kCardH);
    QPainter p(&image);
    PrepareForPrint(p);
    FillLinear(p, kCard, {0, 0}, {kCardW, kCardH}, {{0, Rgb(0xffd9bd)}, {0.55, Rgb(0xffb39a)}, {1, Rgb(0xf7868a)}});
    Glow(p, {kCardW * 0.15, kCardH * 0.1}, 260, Alpha(Rgb(0xfff4e4), 0.75));
    // Without this the rings would be filled with the gradient brush Glow left behind.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 5; ++i) {
        // The rings grow from radius 70 to 222 while their opacity falls from 0.16 to 0.08. With
        // more rings the opacity would reach zero at i = 8 and turn negative after it.
        p.setPen(QPen(Alpha(Qt::white, 0.16 - i * 0.02), 1.5));
        const double r = 70 + i * 38;
        p.drawEllipse(QPointF(kCardW * 0.95, kCardH * 0.95), r, r);
    }
    return image;
}

QImage MintWaves() {
    QImage image = PrintCanvas(kCardW, kCardH);
    QPainter p(&image);
    PrepareForPrint(p);
    FillLinear(p, kCard, {0, 0}, {0, kCardH}, {{0, Rgb(0xf4fffb)}, {1, Rgb(0xd5f3ea)}});
    p.setPen(Qt::NoPen);
    const struct {
        double base, amp, waves, phase;
        uint32_t color;
        double alpha;
    } bands[] = {
        {150, 12, 1.1, 0.3, 0xa6e6d6, 0.55},
        {172, 14, 0.9, 2.0, 0x5cc9b1, 0.55},
        {196, 10, 1.3, 4.1, 0x219e8c, 0.75},
        {216, 8, 0.8, 1.2, 0x137a6e, 0.85},
    };
    // The bands go from back to front: each reaches down to the card's bottom, so a later one
    // covers the lower part of those before it. Their partial opacity lets the earlier ones show
    // through and deepens the colour downwards.
    for (const auto& band : bands) {
        p.setBrush(Alpha(Rgb(band.color), band.alpha));
        p.drawPath(WaveBand(kCardW, kCardH, band.base, band.amp, band.waves, band.phase, 3));
    }
    return image;
}

QImage LavenderBokeh() {
    QImage image = PrintCanvas(kCardW, kCardH);
    QPainter p(&image);
    PrepareForPrint(p);
    FillLinear(p, kCard, {0, kCardH}, {kCardW, 0}, {{0, Rgb(0x2a1f4d)}, {0.6, Rgb(0x54407f)}, {1, Rgb(0x8a66ad)}});
    // Two passes with different seeds: 34 large dim discs first, then 60 small bright sparks over
    // them.
    Bokeh(p, kCard.size(), 34, 11, {Rgb(0xff9ad5), Rgb(0xc3a6ff), Rgb(0xa6c8ff), Rgb(0xffd6f0)}, 10, 38, 0.5);
    Bokeh(p, kCard.size(), 60, 23, {Rgb(0xffffff), Rgb(0xe6d6ff)}, 2, 6, 0.7);
    return image;
}

QImage DesertDunes() {
    QImage image = PrintCanvas(kCardW, kCardH);
    QPainter p(&image);
    PrepareForPrint(p);
    FillLinear(p, kCard, {0, 0}, {0, kCardH}, {{0, Rgb(0xfff7e8)}, {0.55, Rgb(0xffe5c2)}, {1, Rgb(0xffd9a8)}});
    // The halo goes down before the solid disc at the same centre, so the disc keeps a sharp edge
    // and the light shows only around it.
    Glow(p, {kCardW * 0.74, kCardH * 0.3}, 70, Alpha(Rgb(0xffc878), 0.8), 0.6);
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(0xffcf80));
    p.drawEllipse(QPointF(kCardW * 0.74, kCardH * 0.3), 22, 22);
    // y0 and y3 are the crest's heights at the left and right edges; y1 and y2 are control points
    // that pull the curve without lying on it. The first dune passes the curve's middle at (120 +
    // 3 x 95 + 3 x 150 + 110) / 8, about 121. The rows run from the farthest dune to the nearest,
    // as each is filled down to the bottom.
    const struct {
        double y0, y1, y2, y3;
        uint32_t top, bottom;
    } dunes[] = {
        {120, 95, 150, 110, 0xf3d5a8, 0xe9c18a},
        {160, 120, 135, 175, 0xe8bd82, 0xd9a567},
        {190, 160, 215, 180, 0xd8a163, 0xc58848},
        {225, 195, 200, 230, 0xc4863f, 0xa96c2d},
    };
    for (const auto& d : dunes) {
        QPainterPath path;
        path.moveTo(0, d.y0);
        path.cubicTo(kCardW * 0.3, d.y1, kCardW * 0.6, d.y2, kCardW, d.y3);
        path.lineTo(kCardW, kCardH);
        path.lineTo(0, kCardH);
        path.closeSubpath();
        // In every row the smaller of y1 and y2 is also the smallest of the four heights, so no
        // part of the crest rises above the gradient's start. A new dune with a higher edge would
        // show the plain top colour there.
        QLinearGradient g(0, std::min(d.y1, d.y2), 0, kCardH);
        g.setColorAt(0, Rgb(d.top));
        g.setColorAt(1, Rgb(d.bottom));
        p.setBrush(g);
        p.drawPath(path);
    }
    return image;
}

QImage ForestRays() {
    QImage image = PrintCanvas(kCardW, kCardH);
    QPainter p(&image);
    PrepareForPrint(p);
    FillLinear(p, kCard, {0, 0}, {kCardW * 0.6, kCardH},
               {{0, Rgb(0x3c8a5f)}, {0.5, Rgb(0x1d5c41)}, {1, Rgb(0x0c3325)}});
    // Rays from a light above the top-left corner.
    const QPointF sun(-40, -60);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 9; ++i) {
        // With y pointing down, angles grow clockwise from the rightward direction: the rays start
        // at 18 to 78 degrees. They are 2.2, 3.3 or 4.4 degrees wide against a step of 7.5, so
        // neighbours do not overlap.
        const double a0 = qDegreesToRadians(18.0 + i * 7.5);
        const double a1 = a0 + qDegreesToRadians(2.2 + (i % 3) * 1.1);
        const QPainterPath ray = ClosedPath({sun, sun + QPointF(std::cos(a0), std::sin(a0)) * 700,
                                             sun + QPointF(std::cos(a1), std::sin(a1)) * 700});
        // The light runs out at 560, before the rays' far ends at 700, so their cut-off is not
        // seen. The card's farthest corner is about 533 away, so a ray still has a trace of light
        // there.
        QRadialGradient g(sun, 560);
        g.setColorAt(0, Alpha(Rgb(0xf3ffd9), 0.22));
        g.setColorAt(1, Alpha(Rgb(0xf3ffd9), 0));
        p.setBrush(g);
        p.drawPath(ray);
    }
    Bokeh(p, kCard.size(), 26, 5, {Rgb(0xe8ffb0), Rgb(0xfff2c0)}, 1.5, 4, 0.6);
    return image;
}

QImage Ocean() {
    QImage image = PrintCanvas(kCardW, kCardH);
    QPainter p(&image);
    PrepareForPrint(p);
    FillLinear(p, kCard, {0, 0}, {0, kCardH}, {{0, Rgb(0x0d5ea6)}, {1, Rgb(0x052c55)}});
    Glow(p, {kCardW * 0.3, 0}, 240, Alpha(Rgb(0x5fb4f0), 0.35));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        const double base = 70 + i * 30;
        QPainterPath ribbon;
        const int steps = 400;
        for (int s = 0; s <= steps; ++s) {
            const double x = s * kCardW / double(steps);
            const double y = base + 18 * std::sin(x / 70.0 + i * 0.9) + 6 * std::sin(x / 23.0 + i);
            s == 0 ? ribbon.moveTo(x, y) : ribbon.lineTo(x, y);
        }
        // The lower edge is walked back from right to left so that the outline closes into one
        // ribbon. The 0.35 phase shift varies its thickness between about 2.7 and 15.3 pixels; a
        // much larger shift would make the edges cross.
        for (int s = steps; s >= 0; --s) {
            const double x = s * kCardW / double(steps);
            const double y = base + 9 + 18 * std::sin(x / 70.0 + i * 0.9 + 0.35) + 6 * std::sin(x / 23.0 + i);
            ribbon.lineTo(x, y);
        }
        ribbon.closeSubpath();
        p.setBrush(Alpha(Rgb(0x8fd3ff), 0.09 + 0.025 * i));
        p.drawPath(ribbon);
    }
    return image;
}

QImage GoldenHour() {
    QImage image = PrintCanvas(kCardW, kCardH);
    QPainter p(&image);
    PrepareForPrint(p);
    // The radius is 380, but the farthest corner lies only about 320 from the centre, at 0.84 of
    // it. The last colour is therefore not reached in full; it only tints the edges.
    QRadialGradient g(QPointF(kCardW * 0.28, kCardH * 0.42), kCardW * 0.95);
    g.setColorAt(0, Rgb(0xfff6d8));
    g.setColorAt(0.25, Rgb(0xfcd77f));
    g.setColorAt(0.6, Rgb(0xeea040));
    g.setColorAt(1, Rgb(0xc4611f));
    p.fillRect(kCard, g);
    Bokeh(p, kCard.size(), 18, 31, {Rgb(0xfff3c4), Rgb(0xffe0a0)}, 8, 26, 0.35);
    return image;
}

QImage RoseBokeh() {
    QImage image = PrintCanvas(kCardW, kCardH);
    QPainter p(&image);
    PrepareForPrint(p);
    FillLinear(p, kCard, {0, 0}, {kCardW, kCardH}, {{0, Rgb(0xfff3f5)}, {1, Rgb(0xf8c9d4)}});
    Bokeh(p, kCard.size(), 30, 41, {Rgb(0xffffff), Rgb(0xffd1dc), Rgb(0xffe6ee)}, 10, 40, 0.55);
    return image;
}

QImage Aurora() {
    QImage image = PrintCanvas(kCardW, kCardH);
    {
        // The braces end this painter before another is opened on the same image further down: Qt
        // allows one active painter on an image at a time.
        QPainter p(&image);
        PrepareForPrint(p);
        FillLinear(p, kCard, {0, 0}, {0, kCardH}, {{0, Rgb(0x020a16)}, {0.7, Rgb(0x08213a)}, {1, Rgb(0x0d3050)}});
    }
    // Curtains of light: a bright lower hem along a slow wave, rays rising
    // from it and fading upwards, brighter and fainter across the curtain.
    QImage light = PrintCanvas(kCardW, kCardH);
    {
        QPainter p(&light);
        PrepareForPrint(p);
        const struct {
            double base, amp, period, phase, height;
            uint32_t color;
            double strength;
        } curtains[] = {
            {150, 26, 260, 0.5, 110, 0x3ff5a0, 0.55},
            {118, 20, 190, 2.4, 80, 0x8a6cff, 0.4},
            {170, 14, 320, 4.0, 70, 0x2fd6d6, 0.4},
        };
        for (const auto& c : curtains) {
            for (double x = 0; x < kCardW; x += 1.0) {
                // The curtain's lower edge at this column. The columns are painted one by one,
                // each with its own gradient, so that height and brightness can change along the
                // wave.
                const double hem = c.base + c.amp * std::sin(2 * M_PI * x / c.period + c.phase);
                // Two sines of unrelated periods make the streaks look irregular. The factor stays
                // between 0.1 and 1, so a column does not vanish or exceed the curtain's strength.
                const double rays = 0.55 + 0.25 * std::sin(x / 3.1 + c.phase) + 0.2 * std::sin(x / 11.0 + 2 * c.phase);
                // Dims the curtain towards both sides of the card: about 0.36 at the edges and 1
                // near x = 201.
                const double fade = 0.35 + 0.65 * std::pow(std::sin(M_PI * x / kCardW * 0.9 + 0.15), 2);
                const double a = c.strength * rays * fade;
                // The rays reach 40 to 100% of the curtain's height above the hem, for the first
                // curtain 44 to 110 pixels.
                const double top = hem - c.height * (0.7 + 0.3 * std::sin(x / 23.0 + c.phase));
                QLinearGradient g(x, top, x, hem + 4);
                g.setColorAt(0, Alpha(Rgb(c.color), 0));
                g.setColorAt(0.75, Alpha(Rgb(c.color), a * 0.5));
                g.setColorAt(0.95, Alpha(Lighter(Rgb(c.color), 0.3), a));
                g.setColorAt(1, Alpha(Rgb(c.color), 0));
                // Slightly wider than the one-pixel step, so neighbouring columns overlap and
                // leave no gaps.
                p.setPen(QPen(QBrush(g), 1.2));
                p.drawLine(QPointF(x, top), QPointF(x, hem + 4));
            }
        }
    }
    // Melts the separate columns into a smooth veil. It works on the light alone, before the stars
    // and hills are drawn, so those stay sharp; the factor keeps the blur the same design size at
    // any print scale.
    light = BlurColor(light, 1.6 * kPrintScale);
    QPainter p(&image);
    PrepareForPrint(p);
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    p.drawImage(kCard, light);
    // The hills need the normal mode: their near-black colour would leave the sky almost unchanged
    // under Screen.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    Random random(3);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 80; ++i) {
        p.setBrush(Alpha(Qt::white, random.Range(0.3, 0.9)));
        const double r = random.Range(0.4, 1.1);
        p.drawEllipse(QPointF(random.Range(0, kCardW), random.Range(0, kCardH * 0.6)), r, r);
    }
    // A dark line of hills at the bottom gives the sky its depth.
    QPainterPath hills;
    // The ridge stays between 214 and 238 of the card's 240 pixels, well below the stars, whose
    // centres end at 144.
    hills.moveTo(0, kCardH);
    for (int x = 0; x <= kCardW; ++x)
        hills.lineTo(x, kCardH - 14 - 8 * std::sin(x / 60.0) - 4 * std::sin(x / 17.0 + 1));
    hills.lineTo(kCardW, kCardH);
    hills.closeSubpath();
    p.fillPath(hills, Rgb(0x030b14));
    return image;
}

QImage PaperWaves() {
    QImage image = PrintCanvas(kCardW, kCardH, Rgb(0xfbfcfe));
    QPainter p(&image);
    PrepareForPrint(p);
    const uint32_t tones[] = {0xf1f4f9, 0xe5ebf3, 0xd7e0ec, 0xc7d3e3};
    for (int i = 0; i < 4; ++i) {
        // Each layer sits 34 pixels lower than the one before and is painted over it, shadow
        // first, so a shadow falls on the layers behind and its own band hides the rest of it.
        const QPainterPath band = WaveBand(kCardW, kCardH, 110 + i * 34, 16 - i * 2, 0.7 + 0.15 * i, i * 1.3, 2);
        // A soft shadow along the upper edge of each paper layer.
        QImage shadow = PrintCanvas(kCardW, kCardH);
        {
            QPainter s(&shadow);
            PrepareForPrint(s);
            // Lifts the shadow by 3 pixels so that it shows above the band's edge once the band is
            // painted over it.
            s.translate(0, -3);
            s.fillPath(band, Alpha(Rgb(0x28405e), 0.22));
        }
        p.drawImage(kCard, BlurColor(shadow, 4 * kPrintScale));
        p.fillPath(band, Rgb(tones[i]));
    }
    return image;
}

// ---- Seamless tiles ----

QImage Linen() {
    const int n = 128;
    QImage image = PrintCanvas(n, n);
    // The noise repeats after 32 cells, and the lookup divides by 4, so 128 pixels cover exactly
    // one period and the edges meet. A new tile size needs a matching period.
    PeriodicNoise grain(32, 101);
    Random random(17);
    // One brightness for each design pixel down and across; the indexes below run up to n - 1, so
    // both lists must hold n values.
    std::vector<double> rows(n), columns(n);
    for (double& v : rows)
        v = random.Range(-1, 1);
    for (double& v : columns)
        v = random.Range(-1, 1);
    const QColor base = Rgb(0xf2ece0);
    for (int y = 0; y < image.height(); ++y) {
        // The pixels are written as QRgb values, which needs an image of 32 bits a pixel.
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double dy = y / kPrintScale;
        for (int x = 0; x < image.width(); ++x) {
            const double dx = x / kPrintScale;
            // Threads run both ways; where one lies over the other it shows.
            const bool over = ((int(dx) / 2) + (int(dy) / 2)) % 2 == 0;
            // The weave is a checkerboard of 2 x 2 pixel blocks: at (5, 3) the block sum is 2 + 1,
            // odd, so the column thread lies on top. The side of 128 gives 64 blocks, an even
            // number, so the pattern goes on across the seam.
            const double thread = over ? rows[size_t(dy)] : columns[size_t(dx)];
            const double shade =
                1.0 + 0.025 * thread + 0.04 * (grain.At(dx / 4.0, dy / 4.0) - 0.5) + (over ? 0.008 : -0.008);
            const auto channel = [shade](int c) { return std::clamp(int(std::lround(c * shade)), 0, 255); };
            line[x] = qRgb(channel(base.red()), channel(base.green()), channel(base.blue()));
        }
    }
    return image;
}

QImage Pinstripe() {
    const int n = 64;
    QImage image = PrintCanvas(n, n, Rgb(0x24344c));
    QPainter p(&image);
    PrepareForPrint(p);
    p.setPen(QPen(Alpha(Rgb(0xa9c1e0), 0.28), 1.3));
    // Lines x - y = c repeat every 16 pixels both ways, so the tile is seamless.
    for (int c = -2 * n; c <= 2 * n; c += 16)
        p.drawLine(QPointF(c - n, -n), QPointF(c + 2 * n, 2 * n));
    // The dark lines run midway between the light ones, 8 pixels off, and give the stripes a
    // slight relief. Both sets need a tile side that is a multiple of 16.
    p.setPen(QPen(Alpha(Qt::black, 0.12), 1.0));
    for (int c = -2 * n + 8; c <= 2 * n; c += 16)
        p.drawLine(QPointF(c - n, -n), QPointF(c + 2 * n, 2 * n));
    return image;
}

QImage PolkaDots() {
    const int n = 96;
    QImage image = PrintCanvas(n, n, Rgb(0xeaf3fc));
    QPainter p(&image);
    PrepareForPrint(p);
    DrawWrapped(p, QSize(n, n), [](QPainter& q) {
        for (int gy = 0; gy < 2; ++gy) {
            for (int gx = 0; gx < 2; ++gx) {
                // Two grids of 48 pixels set 24 apart make the staggered rows. The dots span 4 to
                // 92 of the 96 pixels, so none is cut, and the next tile's first dot at 108 keeps
                // the step of 24 from the last at 84.
                for (const QPointF& at : {QPointF(12, 12), QPointF(36, 36)}) {
                    const QPointF c = at + QPointF(gx * 48, gy * 48);
                    q.setPen(Qt::NoPen);
                    q.setBrush(Rgb(0xb8d4f1));
                    q.drawEllipse(c, 8, 8);
                    q.setBrush(Alpha(Qt::white, 0.45));
                    q.drawEllipse(c + QPointF(-2.5, -2.5), 2.6, 2.6);
                }
            }
        }
    });
    return image;
}

QImage Honeycomb() {
    // Flat-topped hexagons of radius r repeat every 3r across and r x sqrt(3)
    // down; the rows are stretched a hair so that two rows are 56 pixels.
    const double r = 16;
    // Two repeats of 3r = 48 across. Two true rows would take 55.4 pixels, which a tile of whole
    // pixels cannot hold, hence 56 and the stretch below.
    const int w = 96;
    const int h = 56;
    const double rowHeight = h / 2.0;
    QImage image = PrintCanvas(w, h, Rgb(0xfff4d6));
    QPainter p(&image);
    PrepareForPrint(p);
    DrawWrapped(p, QSize(w, h), [&](QPainter& q) {
        for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < 2; ++row) {
                const double x = col * 1.5 * r;
                const double cy = row * rowHeight + (col % 2 ? rowHeight / 2 : 0);
                QTransform stretch;
                // Qt applies the later call first, so the hexagon is stretched by about 1% around
                // its own centre and then moved to its place. Swapping the two calls would stretch
                // the position too.
                stretch.translate(x, cy);
                stretch.scale(1.0, rowHeight / (r * std::sqrt(3.0)));
                // The radius is cut by 1.2 to leave a gap of about 2 pixels between neighbours,
                // which their two half outlines of 0.9 nearly fill.
                const QPainterPath hex = stretch.map(PolygonPath({0, 0}, r - 1.2, 6, 30));
                const bool darker = (col == 1 && row == 0) || (col == 3 && row == 1);
                q.setPen(QPen(Rgb(0xe9b949), 1.8));
                q.setBrush(darker ? Rgb(0xffe7a6) : Rgb(0xfff0c7));
                q.drawPath(hex);
            }
        }
    });
    return image;
}

QImage Gingham() {
    const int n = 48;
    QImage image = PrintCanvas(n, n, Qt::white);
    QPainter p(&image);
    PrepareForPrint(p);
    // Being see-through, the bands give three tones: white, one band at 0.42 and, where two cross,
    // 1 - 0.58 x 0.58, about 0.66.
    const QColor band = Alpha(Rgb(0x7fb0de), 0.42);
    for (int i = 0; i < n; i += 24) {
        p.fillRect(QRectF(i, 0, 12, n), band);
        p.fillRect(QRectF(0, i, n, 12), band);
    }
    // A faint weave inside the bands.
    p.setPen(QPen(Alpha(Qt::white, 0.18), 1));
    // The lines run the whole tile, but white on white leaves no mark, so they show only on the
    // bands. The step of 3 divides 48, which keeps them even across the seam.
    for (int i = 0; i < n; i += 3) {
        p.drawLine(QPointF(i + 0.5, 0), QPointF(i + 0.5, n));
    }
    return image;
}

QImage WavesPattern() {
    const int w = 96;
    const int h = 48;
    QImage image = PrintCanvas(w, h, Rgb(0xf3f7fb));
    QPainter p(&image);
    PrepareForPrint(p);
    DrawWrapped(p, QSize(w, h), [&](QPainter& q) {
        for (int row = 0; row < 4; ++row) {
            QPainterPath wave;
            const double base = 6 + row * 12;
            for (int x = 0; x <= w; ++x) {
                // The wave is 48 pixels long and fits the width twice, so both ends meet at the
                // same height and slope. Four rows 12 apart fill the height, and their even number
                // keeps the two colours alternating from tile to tile.
                const double y = base + 3.5 * std::sin(2 * M_PI * x / 48.0);
                x == 0 ? wave.moveTo(x, y) : wave.lineTo(x, y);
            }
            q.setPen(QPen(row % 2 ? Rgb(0x9db7d8) : Rgb(0xc2d4ea), 1.6));
            q.setBrush(Qt::NoBrush);
            q.drawPath(wave);
        }
    });
    return image;
}

QImage Paper() {
    const int n = 160;
    QImage image = PrintCanvas(n, n);
    // Both noises must complete whole periods over the tile: the cloud lookup runs from 0 to 8 and
    // the grain lookup from 0 to 80, matching the first argument of each.
    PeriodicNoise cloud(8, 55);
    PeriodicNoise grain(80, 56);
    const QColor base = Rgb(0xfbf7ef);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double dy = y / kPrintScale;
        for (int x = 0; x < image.width(); ++x) {
            const double dx = x / kPrintScale;
            const double shade = 1.0 + 0.03 * (cloud.Fractal(dx * 8.0 / n, dy * 8.0 / n, 3) - 0.5) +
                                 0.025 * (grain.At(dx / 2.0, dy / 2.0) - 0.5);
            // The base is close to white, so a small gain overflows: red 251 at a shade of 1.02
            // rounds to 256. qRgb keeps only the low eight bits, which would turn that into 0, a
            // dark speck; the clamp holds it at 255.
            const auto channel = [shade](int c) { return std::clamp(int(std::lround(c * shade)), 0, 255); };
            line[x] = qRgb(channel(base.red()), channel(base.green()), channel(base.blue()));
        }
    }
    QPainter p(&image);
    PrepareForPrint(p);
    Random random(91);
    // The fibres are settled before DrawWrapped is called, so its callback draws the same ones
    // however often it runs. Random calls inside it could give the pieces of a fibre at opposite
    // edges different shapes.
    std::vector<QPainterPath> fibres;
    for (int i = 0; i < 22; ++i) {
        const QPointF a(random.Range(0, n), random.Range(0, n));
        const double angle = random.Range(0, 2 * M_PI);
        const double length = random.Range(8, 20);
        const QPointF b = a + QPointF(std::cos(angle), std::sin(angle)) * length;
        // The control point moves up to 4 pixels each way off the middle; the curve itself follows
        // by half of that, so the fibres bend only slightly.
        const QPointF bend = (a + b) / 2 + QPointF(random.Range(-4, 4), random.Range(-4, 4));
        QPainterPath fibre(a);
        fibre.quadTo(bend, b);
        fibres.push_back(fibre);
    }
    DrawWrapped(p, QSize(n, n), [&](QPainter& q) {
        q.setPen(QPen(Alpha(Rgb(0x9b8a6e), 0.13), 0.8));
        for (const QPainterPath& fibre : fibres)
            q.drawPath(fibre);
    });
    return image;
}

// One row of the table: the name becomes the file's name, and "tile" decides both the format and
// whether the picture is scaled down.
struct Background {
    const char* name;
    std::function<QImage()> draw;
    bool tile; // PNG tile, else a full-card JPEG
};

} // namespace

// Draws every background of the table into the folder and returns the paths in the table's order.
// The names must differ, as two equal ones of the same kind would share a path.
QStringList DrawBackgrounds(const QString& folder) {
    const Background backgrounds[] = {
        {"Midnight Blue", MidnightBlue, false},
        {"Morning Sky", MorningSky, false},
        {"Peach Glow", PeachGlow, false},
        {"Mint Waves", MintWaves, false},
        {"Lavender Bokeh", LavenderBokeh, false},
        {"Desert Dunes", DesertDunes, false},
        {"Forest Rays", ForestRays, false},
        {"Ocean", Ocean, false},
        {"Golden Hour", GoldenHour, false},
        {"Rose Bokeh", RoseBokeh, false},
        {"Aurora", Aurora, false},
        {"Paper Waves", PaperWaves, false},
        {"Linen", Linen, true},
        {"Pinstripe", Pinstripe, true},
        {"Polka Dots", PolkaDots, true},
        {"Honeycomb", Honeycomb, true},
        {"Gingham", Gingham, true},
        {"Waves Pattern", WavesPattern, true},
        {"Paper", Paper, true},
    };
    QStringList written;
    for (const Background& background : backgrounds) {
        QImage image = background.draw();
        // Step II first lays a picture as a tile of its own size on the
        // screen: a full-card picture kept at screen resolution covers the
        // card whole, where one at print resolution would show its top-left
        // corner only. Its soft content stays clean stretched to print.
        if (!background.tile)
            image = image.scaled(kCardW, kCardH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(background.name) +
                             (background.tile ? QStringLiteral(".png") : QStringLiteral(".jpg"));
        // Tiles are kept lossless, since JPEG's changes to pixels along the edges could make the
        // seams show. The soft full-card pictures bear the compression well.
        if (background.tile)
            SavePng(image, path);
        else
            SaveJpeg(image, path, 92);
        written << path;
    }
    return written;
}
