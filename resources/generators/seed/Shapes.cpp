// Shape masks for pictures: black where the picture shows, white where it is
// hidden, greys for soft edges, written as 8-bit grey bitmaps. A mask is
// fitted into a picture keeping its proportions (or stretched over it), so
// every shape fills its own canvas to the edges.

#include "Drawing.h"
#include "SeedContent.h"

#include <QtMath>

#include <cmath>
#include <functional>

using namespace seed;

namespace {

// The shape drawn black on white, anti-aliased.
QImage Mask(int width, int height, const std::function<QPainterPath(QRectF)>& shape) {
    // The shape is given a rectangle one pixel inside the canvas, so that its anti-aliased edge is
    // not cut off: a 256 by 256 mask passes on 254 by 254, starting at 1,1.
    QImage image = Canvas(width, height, Qt::white);
    QPainter p(&image);
    Prepare(p);
    p.fillPath(shape(QRectF(1, 1, width - 2, height - 2)), Qt::black);
    return image;
}

// A vignette: the shape inset by the margin, its edge blurred into the white.
QImage SoftMask(int width, int height, double margin, double sigma, const std::function<QPainterPath(QRectF)>& shape) {
    QImage image = Canvas(width, height, Qt::white);
    {
        // The inner scope ends the painter before the image is handed to BlurGrey.
        QPainter p(&image);
        Prepare(p);
        // The margin leaves the blur room to fade out before the canvas ends. For the soft oval,
        // 384 by 256 with a margin of 26, the shape is 332 by 204.
        p.fillPath(shape(QRectF(margin, margin, width - 2 * margin, height - 2 * margin)), Qt::black);
    }
    return BlurGrey(image, sigma);
}

QPainterPath Ellipse(QRectF r) {
    QPainterPath path;
    path.addEllipse(r);
    return path;
}

// The radius is in pixels, not a share of the size, so a change of canvas needs a new radius to
// keep the look.
QPainterPath RoundedRect(QRectF r, double radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// The top is a half circle as wide as the rectangle, so the height must be at least half the
// width. On the 256 by 320 canvas the rectangle is 254 by 318, the radius 127 and the straight
// sides 191 long.
QPainterPath Arch(QRectF r) {
    const double radius = r.width() / 2;
    QPainterPath path;
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + radius);
    // Angles in arcTo run counter-clockwise from three o'clock, so starting at 180 and sweeping
    // -180 goes from the left side over the top to the right.
    path.arcTo(QRectF(r.left(), r.top(), r.width(), r.width()), 180, -180);
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    return path;
}

QPainterPath Seal(QRectF r) {
    // A circle with sixteen round scallops along its edge.
    const QPointF c = r.center();
    const double outer = r.width() / 2;
    const int bumps = 16;
    // The factor 1.05 makes neighbouring scallops overlap. With outer = 127 the bump radius is
    // about 26 and the ring about 101; adjacent centres lie about 39.4 apart, less than two radii.
    // Ring plus bump radius is always outer, so the scallops end at the rectangle's edge. Only the
    // width is used, which suits a square canvas.
    const double bumpRadius = outer * std::sin(M_PI / bumps) * 1.05;
    const double ring = outer - bumpRadius;
    QPainterPath path;
    path.addEllipse(c, ring, ring);
    for (int i = 0; i < bumps; ++i) {
        const double a = 2 * M_PI * i / bumps;
        QPainterPath bump;
        bump.addEllipse(c + QPointF(std::cos(a), std::sin(a)) * ring, bumpRadius, bumpRadius);
        path = path.united(bump);
    }
    return path;
}

QPainterPath SpeechBubble(QRectF r) {
    const QRectF body(r.left(), r.top(), r.width(), r.height() * 0.8);
    QPainterPath path;
    path.addRoundedRect(body, body.height() * 0.22, body.height() * 0.22);
    // The tail starts 4 pixels inside the body so that the union has no seam, and its tip takes up
    // the lowest fifth of the height. Its base begins at 0.22 of the width, beyond the rounded
    // corner on the 320 by 256 canvas (about 70 against 45 pixels).
    const QPainterPath tail = ClosedPath({{r.left() + r.width() * 0.22, body.bottom() - 4},
                                          {r.left() + r.width() * 0.16, r.bottom()},
                                          {r.left() + r.width() * 0.42, body.bottom() - 4}});
    return path.united(tail);
}

QPainterPath Cloud(QRectF r) {
    const double w = r.width();
    const double h = r.height();
    // Turns fractions of the rectangle into points, so the figures below hold for every canvas
    // size.
    const auto at = [&](double x, double y) { return QPointF(r.left() + x * w, r.top() + y * h); };
    QPainterPath path;
    path.addRoundedRect(QRectF(at(0.1, 0.5), at(0.9, 1.0)), 0.25 * h, 0.25 * h);
    // The puffs and the base touch all four edges between them: the first puff starts at 0.2 - 0.2
    // = 0, the third tops out at 0.36 - 0.36 = 0, the last ends at 0.82 + 0.18 = 1, and the base
    // reaches down to 1.0. Moving one of these leaves a gap at its edge.
    const struct {
        double x, y, rx, ry;
    } puffs[] = {{0.2, 0.68, 0.2, 0.3}, {0.4, 0.42, 0.22, 0.38}, {0.64, 0.36, 0.24, 0.36}, {0.82, 0.64, 0.18, 0.33}};
    for (const auto& puff : puffs) {
        QPainterPath circle;
        circle.addEllipse(at(puff.x, puff.y), puff.rx * w, puff.ry * h);
        path = path.united(circle);
    }
    return path;
}

QPainterPath Shield(QRectF r) {
    const double w = r.width();
    const double h = r.height();
    QPainterPath path;
    // Drawn clockwise from the top middle. The left half mirrors the right (0.75 with 0.25, 0.72
    // with 0.28), so a changed figure needs its partner changed too.
    path.moveTo(r.left() + w / 2, r.top());
    path.cubicTo(r.left() + w * 0.75, r.top() + h * 0.08, r.right(), r.top() + h * 0.06, r.right(), r.top() + h * 0.06);
    path.lineTo(r.right(), r.top() + h * 0.45);
    path.cubicTo(r.right(), r.top() + h * 0.75, r.left() + w * 0.72, r.top() + h * 0.9, r.left() + w / 2, r.bottom());
    path.cubicTo(r.left() + w * 0.28, r.top() + h * 0.9, r.left(), r.top() + h * 0.75, r.left(), r.top() + h * 0.45);
    path.lineTo(r.left(), r.top() + h * 0.06);
    path.cubicTo(r.left(), r.top() + h * 0.06, r.left() + w * 0.25, r.top() + h * 0.08, r.left() + w / 2, r.top());
    path.closeSubpath();
    return path;
}

QPainterPath Ticket(QRectF r) {
    // The notches are circles centred on the side edges, so only their inner halves cut. A height
    // of 222 gives a notch radius of about 31 and a corner radius of about 18.6.
    const double notch = r.height() * 0.14;
    QPainterPath path = RoundedRect(r, notch * 0.6);
    QPainterPath cuts;
    cuts.addEllipse(QPointF(r.left(), r.center().y()), notch, notch);
    cuts.addEllipse(QPointF(r.right(), r.center().y()), notch, notch);
    return path.subtracted(cuts);
}

struct Shape {
    const char* name;
    std::function<QImage()> draw;
};

} // namespace

QStringList DrawShapes(const QString& folder) {
    const Shape shapes[] = {
        {"Circle", [] { return Mask(256, 256, Ellipse); }},
        {"Oval", [] { return Mask(384, 256, Ellipse); }},
        {"Rounded Rectangle", [] { return Mask(384, 256, [](QRectF r) { return RoundedRect(r, 36); }); }},
        {"Rounded Square", [] { return Mask(256, 256, [](QRectF r) { return RoundedRect(r, 44); }); }},
        {"Soft Oval", [] { return SoftMask(384, 256, 26, 14, Ellipse); }},
        {"Soft Rectangle", [] { return SoftMask(384, 256, 24, 12, [](QRectF r) { return RoundedRect(r, 20); }); }},
        {"Star",
         [] {
             return Mask(256, 244, [](QRectF r) {
                 // The centre lies 0.525 * 242 = 127.05 below the top edge, just more than the 127
                 // passed as half the width.
                 return StarPath({r.center().x(), r.top() + 0.525 * r.height()}, 0.5 * r.width(), 0.42);
             });
         }},
        {"Heart", [] { return Mask(256, 232, [](QRectF r) { return HeartPath(r.adjusted(8, 2, -8, -2)); }); }},
        {"Hexagon",
         [] { return Mask(256, 222, [](QRectF r) { return PolygonPath(r.center(), r.width() / 2, 6, 30); }); }},
        {"Diamond",
         [] { return Mask(256, 256, [](QRectF r) { return PolygonPath(r.center(), r.width() / 2, 4, 0); }); }},
        {"Arch", [] { return Mask(256, 320, Arch); }},
        {"Seal", [] { return Mask(256, 256, Seal); }},
        {"Speech Bubble", [] { return Mask(320, 256, SpeechBubble); }},
        {"Cloud", [] { return Mask(384, 256, Cloud); }},
        {"Shield", [] { return Mask(256, 300, Shield); }},
        {"Ticket", [] { return Mask(384, 224, Ticket); }},
    };
    QStringList written;
    for (const Shape& shape : shapes) {
        // The name becomes the file name, "Oval" giving "Oval.bmp", so names in the table must
        // differ and be valid in a path.
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(shape.name) + QStringLiteral(".bmp");
        SaveGreyBmp(shape.draw(), path);
        written << path;
    }
    return written;
}
