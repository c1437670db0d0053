// Pictures for the cards: flat illustrations in one palette, drawn on a
// transparent canvas at print resolution. Icons are designed 192 pixels square
// and made 600 pixels square, sharp in print far beyond the 15 to 25 mm a card
// gives them; the two landscapes are wider (1200 pixels). The four contact icons share one round form, so a
// card can set them in a column beside its telephone, mail, web and address lines.

#include "Drawing.h"
#include "SeedContent.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

#include <cmath>
#include <functional>

using namespace seed;

namespace {

// At the print scale of 3.125 this becomes 600 file pixels. The icon functions use fixed
// coordinates around the centre 96, so changing the constant alone would not resize them.
constexpr int kIcon = 192;

// The palette of the pictures.
namespace ink {
const QColor navy = Rgb(0x2c3e5c);
const QColor navyLight = Rgb(0x3f5878);
const QColor teal = Rgb(0x1fa39a);
const QColor coral = Rgb(0xef6a5a);
const QColor gold = Rgb(0xf5b83d);
const QColor goldDeep = Rgb(0xe0962a);
const QColor sky = Rgb(0x4a9fe0);
const QColor leaf = Rgb(0x43a95c);
const QColor leafDeep = Rgb(0x2f8046);
const QColor plum = Rgb(0x8e5bb5);
const QColor grey = Rgb(0x8a94a3);
const QColor cream = Rgb(0xfff6e8);
const QColor white = Rgb(0xffffff);
} // namespace ink

// A flat disc with a gentle top light, the ground of the contact icons.
void Disc(QPainter& p, const QColor& color) {
    // The gradient runs from 8 to 184, the top and bottom of the disc (96 minus and plus 88), so
    // both end colours are reached at its rim.
    QLinearGradient g(0, 8, 0, kIcon - 8);
    g.setColorAt(0, Lighter(color, 0.1));
    g.setColorAt(1, Darker(color, 0.06));
    // The painter leaves here with no pen and the gradient still as its brush. Phone relies on the
    // missing pen, and each contact icon sets its own brush before drawing on.
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(96, 96), 88, 88);
}

QImage Phone() {
    QImage image = PrintCanvas(kIcon, kIcon);
    QPainter p(&image);
    PrepareForPrint(p);
    Disc(p, ink::teal);
    p.setBrush(ink::white);
    p.drawRoundedRect(QRectF(66, 38, 60, 116), 12, 12);
    // The screen, speaker and button are painted in the disc's base colour over the white body, so
    // they look like openings without any cutting of paths. They must follow the body and match
    // the colour given to Disc.
    p.setBrush(ink::teal);
    p.drawRoundedRect(QRectF(73, 54, 46, 76), 3, 3);
    p.drawRoundedRect(QRectF(86, 45, 20, 4), 2, 2);
    p.drawEllipse(QPointF(96, 142), 5, 5);
    return image;
}

QImage Mail() {
    QImage image = PrintCanvas(kIcon, kIcon);
    QPainter p(&image);
    PrepareForPrint(p);
    Disc(p, ink::coral);
    const QRectF body(44, 62, 104, 70);
    p.setBrush(ink::white);
    p.drawRoundedRect(body, 8, 8);
    p.setPen(QPen(ink::coral, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath flap;
    // The flap starts 8 inside the body's upper corners, so the rounded pen ends stay on the
    // white: from (52, 70) down to (96, 102) and up to (140, 70).
    flap.moveTo(body.left() + 8, body.top() + 8);
    flap.lineTo(96, 102);
    flap.lineTo(body.right() - 8, body.top() + 8);
    p.drawPath(flap);
    return image;
}

QImage Globe() {
    QImage image = PrintCanvas(kIcon, kIcon);
    QPainter p(&image);
    PrepareForPrint(p);
    Disc(p, ink::sky);
    const QPointF c(96, 96);
    const double r = 50;
    QPainterPath sphere;
    sphere.addEllipse(c, r, r);
    // The clip lets the parallels be drawn as plain lines of full width. At 26 above the centre
    // the circle is only about 42.7 wide to each side, and the clip cuts the line from 50 to that.
    p.setClipPath(sphere);
    p.setPen(QPen(ink::white, 6));
    // Without this the gradient left by Disc would fill the ellipses and cover the lines.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.45, r);
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    p.drawLine(QPointF(c.x() - r, c.y() - 26), QPointF(c.x() + r, c.y() - 26));
    p.drawLine(QPointF(c.x() - r, c.y() + 26), QPointF(c.x() + r, c.y() + 26));
    // The rim is drawn last and unclipped: the clip would cut away the outer half of its 8-wide
    // stroke, and the rim hides the cut ends of the lines.
    p.setClipping(false);
    p.setPen(QPen(ink::white, 8));
    p.drawEllipse(c, r, r);
    return image;
}

QPainterPath PinPath(QPointF top, double r, double tipY) {
    // A round head on a point: the head's circle and the two tangents to the tip.
    const double d = tipY - top.y();
    // The sine of the angle is r / d, so the tip must lie further from the centre than r; at or
    // inside the circle there is no tangent pair. For Location, r = 36 and d = 150 - 80 = 70,
    // which gives about 31 degrees.
    const double angle = std::asin(r / d);
    QPainterPath path;
    path.moveTo(top.x(), tipY);
    // Qt counts arc angles anticlockwise from three o'clock, so the negative start lies below the
    // horizontal on the right. With 31 degrees the arc starts at -31, sweeps 242 over the top and
    // ends at 211, the mirrored point on the left.
    const double startDeg = qRadiansToDegrees(-angle) + 0; // right tangent point
    // arcTo first joins the current point, the tip, to the start of the arc, which draws the right
    // tangent. Closing the path draws the left one.
    path.arcTo(QRectF(top.x() - r, top.y() - r, 2 * r, 2 * r), startDeg, 180 + 2 * qRadiansToDegrees(angle));
    path.closeSubpath();
    return path;
}

QImage Location() {
    QImage image = PrintCanvas(kIcon, kIcon);
    QPainter p(&image);
    PrepareForPrint(p);
    Disc(p, ink::navyLight);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::white);
    p.drawPath(PinPath({96, 80}, 36, 150));
    // The hole is the disc's colour painted over the white head, centred on the same point (96,
    // 80) that PinPath was given.
    p.setBrush(ink::navyLight);
    p.drawEllipse(QPointF(96, 80), 14, 14);
    return image;
}

QImage Star() {
    QImage image = PrintCanvas(kIcon, kIcon);
    QPainter p(&image);
    PrepareForPrint(p);
    // The centre lies 6 below the middle of the canvas, because a star reaches further up than
    // down: the top tip is at y = 12, the lower tips at about 175.
    const QPointF c(96, 102);
    const double outer = 90;
    const double inner = 38;
    // Ten facets, alternately lit and shaded, give the star its relief.
    for (int i = 0; i < 10; ++i) {
        // Even k is a tip and odd k a notch, 36 degrees apart and clockwise from the top. Corner
        // 10 is a full turn on and falls on corner 0, so the last facet closes the star.
        const auto corner = [&](int k) {
            const double radius = (k % 2 == 0) ? outer : inner;
            const double a = qDegreesToRadians(-90.0 + k * 36.0);
            return QPointF(c.x() + radius * std::cos(a), c.y() + radius * std::sin(a));
        };
        const QPainterPath facet = ClosedPath({c, corner(i), corner(i + 1)});
        // Facets i and i + 1 share an edge to the centre, so each arm is split down its middle:
        // the right half of the top arm is facet 0 in gold, the left half is facet 9 in the deeper
        // tone.
        p.fillPath(facet, i % 2 == 0 ? ink::gold : ink::goldDeep);
    }
    return image;
}

QImage Leaf() {
    QImage image = PrintCanvas(kIcon, kIcon);
    QPainter p(&image);
    PrepareForPrint(p);
    const QPointF base(44, 152);
    const QPointF tip(160, 30);
    QPainterPath leaf;
    leaf.moveTo(base);
    leaf.cubicTo(20, 80, 90, 24, tip.x(), tip.y());
    leaf.cubicTo(170, 110, 110, 170, base.x(), base.y());
    leaf.closeSubpath();
    p.fillPath(leaf, ink::leaf);
    // The lower half a shade darker, split along the midrib.
    QPainterPath lower;
    lower.moveTo(base);
    lower.quadTo(100, 100, tip.x(), tip.y());
    // This is the same curve as the right side of the leaf outline above, and it has to change
    // together with it, or the dark half would spill over the edge or leave a light strip.
    lower.cubicTo(170, 110, 110, 170, base.x(), base.y());
    p.fillPath(lower, ink::leafDeep);
    QPen vein(Lighter(ink::leaf, 0.35), 4, Qt::SolidLine, Qt::RoundCap);
    p.setPen(vein);
    p.setBrush(Qt::NoBrush);
    QPainterPath midrib(base);
    // The stroke follows the same control point as the split but ends at (152, 40), short of the
    // tip, so that its round cap stays on the leaf.
    midrib.quadTo(100, 100, tip.x() - 8, tip.y() + 10);
    p.drawPath(midrib);
    p.setPen(QPen(Lighter(ink::leaf, 0.35), 2.5, Qt::SolidLine, Qt::RoundCap));
    // The fractions are measured along the length of the midrib, so the vein pairs move with it if
    // the curve is changed. Each point sends one vein upwards and one to the right.
    for (double t : {0.3, 0.5, 0.7}) {
        const QPointF on = midrib.pointAtPercent(t);
        p.drawLine(on, on + QPointF(-6, -26));
        p.drawLine(on, on + QPointF(22, 6));
    }
    // The stalk is drawn after the leaf and its round cap overlaps the base at (44, 152), which
    // leaves no gap at the joint.
    p.setPen(QPen(ink::leafDeep, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(base, base + QPointF(-16, 22));
    return image;
}

QImage Camera() {
    QImage image = PrintCanvas(kIcon, kIcon);
    QPainter p(&image);
    PrepareForPrint(p);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::navy);
    p.drawRoundedRect(QRectF(62, 40, 52, 30), 8, 8);
    // The hump starts at y = 40 and reaches down to 70, under the body that begins at 58. The body
    // is painted second and hides the hump's lower corners.
    p.drawRoundedRect(QRectF(20, 58, 152, 100), 16, 16);
    p.setBrush(ink::navyLight);
    p.drawRoundedRect(QRectF(20, 58, 152, 22), 10, 10);
    p.setBrush(ink::gold);
    p.drawRoundedRect(QRectF(140, 66, 18, 8), 3, 3);
    const QPointF lens(96, 110);
    p.setBrush(Rgb(0xe8eef5));
    p.drawEllipse(lens, 40, 40);
    // The gradient's centre sits up and to the left of the lens, which puts the light there. The
    // far rim of the glass is about 42 from it (31 + 11.3), beyond the radius of 34, so that side
    // keeps the dark end colour.
    QRadialGradient glass(lens + QPointF(-8, -8), 34);
    glass.setColorAt(0, Rgb(0x7cc2f2));
    glass.setColorAt(1, Rgb(0x1f5f99));
    p.setBrush(glass);
    p.drawEllipse(lens, 31, 31);
    p.setBrush(Rgb(0x123d63));
    p.drawEllipse(lens, 13, 13);
    p.setBrush(Alpha(ink::white, 0.8));
    p.drawEllipse(lens + QPointF(-12, -12), 6, 6);
    return image;
}

QImage CoffeeCup() {
    QImage image = PrintCanvas(kIcon, kIcon);
    QPainter p(&image);
    PrepareForPrint(p);
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(0xdad3ca));
    p.drawEllipse(QPointF(90, 160), 72, 14);
    // Handle first, so the cup covers its ends.
    p.setPen(QPen(ink::coral, 12));
    // The brush still holds the saucer colour, which would fill the handle's ellipse and close its
    // opening.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(142, 104), 22, 20);
    p.setPen(Qt::NoPen);
    QPainterPath cup;
    cup.moveTo(36, 76);
    cup.lineTo(146, 76);
    cup.cubicTo(146, 130, 128, 158, 91, 158);
    cup.cubicTo(54, 158, 36, 130, 36, 76);
    cup.closeSubpath();
    p.fillPath(cup, ink::coral);
    QPainterPath shade;
    shade.moveTo(110, 76);
    // The edge from (146, 76) to (91, 158) repeats the right side of the cup exactly, so the shade
    // ends on the outline. A change to one curve has to be made in both.
    shade.lineTo(146, 76);
    shade.cubicTo(146, 130, 128, 158, 91, 158);
    shade.cubicTo(110, 140, 116, 110, 110, 76);
    p.fillPath(shade, Darker(ink::coral, 0.12));
    p.setBrush(Rgb(0x6b4433));
    // The coffee spans x = 36 to 146 (91 minus and plus 55), the full width of the rim, and so
    // hides the straight top edge of the cup.
    p.drawEllipse(QPointF(91, 77), 55, 9);
    p.setPen(QPen(Alpha(ink::grey, 0.7), 6, Qt::SolidLine, Qt::RoundCap));
    // The steam curves are open paths, and drawPath would fill them with the coffee colour if the
    // brush stayed set.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        // The plumes stand at 68, 91 and 114, centred over the cup's middle at 91.
        const double x = 68 + i * 23;
        QPainterPath steam(QPointF(x, 60));
        steam.cubicTo(x - 10, 48, x + 10, 38, x, 22);
        p.drawPath(steam);
    }
    return image;
}

QImage Briefcase() {
    QImage image = PrintCanvas(kIcon, kIcon);
    QPainter p(&image);
    PrepareForPrint(p);
    p.setPen(QPen(Rgb(0x7a4a22), 10));
    p.setBrush(Qt::NoBrush);
    // The handle reaches down to y = 70 and the case starts at 58, so painting the case afterwards
    // hides the handle's lower bar.
    p.drawRoundedRect(QRectF(70, 34, 52, 36), 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(0xb9763a));
    p.drawRoundedRect(QRectF(18, 58, 156, 108), 14, 14);
    p.setBrush(Rgb(0xa5652c));
    p.drawRoundedRect(QRectF(18, 58, 156, 52), 14, 14);
    // The flap is rounded at all four corners. This strip fills its lower ones out to the sides of
    // the case, so that only the top corners look round, and the darker band then covers the seam.
    p.fillRect(QRectF(18, 100, 156, 10), Rgb(0xa5652c));
    p.fillRect(QRectF(18, 108, 156, 5), Rgb(0x8a5224));
    p.setBrush(ink::gold);
    p.drawRoundedRect(QRectF(84, 98, 24, 22), 4, 4);
    p.setBrush(Rgb(0x8a5224));
    p.drawRect(QRectF(93, 106, 6, 8));
    return image;
}

QImage House() {
    QImage image = PrintCanvas(kIcon, kIcon);
    QPainter p(&image);
    PrepareForPrint(p);
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(0x8a4a3c));
    // The chimney's foot reaches y = 80, below the slope of the roof, and is covered when the roof
    // and gable are painted later.
    p.drawRect(QRectF(128, 36, 18, 44));
    p.setBrush(ink::cream);
    p.drawRect(QRectF(40, 86, 112, 82));
    p.setBrush(Rgb(0xf0dfc6));
    p.drawRect(QRectF(110, 86, 42, 82));
    // The roof is a chevron: the first three points run over the outer slopes and ridge, the other
    // three return along the underside. Its inner peak (96, 48) is also the top of the gable, so
    // the two must move together.
    const QPainterPath roof = ClosedPath({{20, 96}, {96, 26}, {172, 96}, {158, 104}, {96, 48}, {34, 104}});
    p.fillPath(roof, ink::coral);
    const QPainterPath gable = ClosedPath({{96, 48}, {152, 98}, {40, 98}});
    p.fillPath(gable, ink::cream);
    p.setBrush(ink::navy);
    p.drawRoundedRect(QRectF(84, 118, 28, 50), 4, 4);
    p.setBrush(ink::gold);
    p.drawEllipse(QPointF(105, 145), 3, 3);
    p.setBrush(Rgb(0x8cc8ef));
    p.drawRect(QRectF(52, 112, 24, 24));
    p.drawRect(QRectF(122, 112, 22, 24));
    p.setPen(QPen(ink::cream, 3));
    // The bars cross at the middle of each pane: (64, 124) for the window from 52 to 76, and (133,
    // 124) for the one from 122 to 144.
    p.drawLine(QPointF(64, 112), QPointF(64, 136));
    p.drawLine(QPointF(52, 124), QPointF(76, 124));
    p.drawLine(QPointF(133, 112), QPointF(133, 136));
    p.drawLine(QPointF(122, 124), QPointF(144, 124));
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(0x59b36b));
    // The lawn is painted last, from y = 164, so it covers the feet of the walls and door, which
    // end at 168.
    p.drawRoundedRect(QRectF(24, 164, 144, 8), 4, 4);
    return image;
}

QImage LightBulb() {
    QImage image = PrintCanvas(kIcon, kIcon);
    QPainter p(&image);
    PrepareForPrint(p);
    const QPointF c(96, 80);
    p.setPen(QPen(ink::gold, 7, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 7; ++i) {
        // Seven rays in steps of 30 degrees run from the left (-180) over the top (-90) to the
        // right (0), leaving the lower half free for the socket. The middle ray goes from (96, 20)
        // to (96, 4), clear of the glass, whose top is at y = 36.
        const double a = qDegreesToRadians(-180.0 + i * 30.0);
        const QPointF dir(std::cos(a), std::sin(a));
        p.drawLine(c + dir * 60, c + dir * 76);
    }
    p.setPen(Qt::NoPen);
    QPainterPath bulb;
    bulb.moveTo(76, 124);
    // The four curves mirror each other about x = 96: 76 answers 116 and 52 answers 140. Moving a
    // point on one side means moving its partner.
    bulb.cubicTo(76, 108, 52, 100, 52, 78);
    bulb.cubicTo(52, 52, 72, 36, 96, 36);
    bulb.cubicTo(120, 36, 140, 52, 140, 78);
    bulb.cubicTo(140, 100, 116, 108, 116, 124);
    bulb.closeSubpath();
    QRadialGradient glow(QPointF(84, 64), 70);
    glow.setColorAt(0, Rgb(0xfff3b0));
    glow.setColorAt(1, Rgb(0xf6c338));
    p.fillPath(bulb, glow);
    p.setBrush(Alpha(ink::white, 0.7));
    p.drawEllipse(QPointF(78, 62), 9, 14);
    p.setBrush(ink::grey);
    p.drawRoundedRect(QRectF(74, 126, 44, 10), 4, 4);
    p.setBrush(Darker(ink::grey, 0.15));
    p.drawRoundedRect(QRectF(76, 138, 40, 10), 4, 4);
    p.setBrush(ink::grey);
    p.drawRoundedRect(QRectF(80, 150, 32, 9), 4, 4);
    p.setBrush(ink::navy);
    p.drawRoundedRect(QRectF(88, 160, 16, 8), 4, 4);
    return image;
}

QImage Gear() {
    QImage image = PrintCanvas(kIcon, kIcon);
    QPainter p(&image);
    PrepareForPrint(p);
    const QPointF c(96, 96);
    QPainterPath gear;
    const int teeth = 10;
    for (int i = 0; i < teeth; ++i) {
        const double a = 2 * M_PI * i / teeth;
        // One tooth and its gap take w, here 36 degrees, and the offsets below are fractions of
        // it. The flanks rise between 0.22 w at the root and 0.15 w at the top, so a tooth narrows
        // outwards and keeps its shape if the number of teeth changes.
        const double w = 2 * M_PI / teeth;
        const auto at = [&](double angle, double r) {
            return QPointF(c.x() + r * std::cos(angle), c.y() + r * std::sin(angle));
        };
        const QPointF p0 = at(a - w * 0.5, 64);
        if (i == 0)
            gear.moveTo(p0);
        else
            gear.lineTo(p0);
        gear.lineTo(at(a - w * 0.22, 66));
        gear.lineTo(at(a - w * 0.15, 84));
        gear.lineTo(at(a + w * 0.15, 84));
        gear.lineTo(at(a + w * 0.22, 66));
        // This point, half a step after the tooth, is where the next tooth begins, so neighbours
        // join without a gap and the last one ends at the start of the path.
        gear.lineTo(at(a + w * 0.5, 64));
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, 26, 26);
    // Subtracting the hole leaves the canvas transparent there, where painting a disc would need
    // to know the ground. The ring below is cut the same way.
    p.fillPath(gear.subtracted(hole), Rgb(0x5d6d82));
    QPainterPath ring;
    ring.addEllipse(c, 50, 50);
    QPainterPath inner;
    inner.addEllipse(c, 38, 38);
    p.fillPath(ring.subtracted(inner), Rgb(0x72849b));
    return image;
}

QImage Flower() {
    QImage image = PrintCanvas(kIcon, kIcon);
    QPainter p(&image);
    PrepareForPrint(p);
    p.setPen(QPen(ink::leafDeep, 7, Qt::SolidLine, Qt::RoundCap));
    // The stem begins at y = 110, beneath the petal that points straight down (78 to 140), so its
    // upper end is hidden once the petals are painted.
    p.drawLine(QPointF(96, 110), QPointF(96, 182));
    p.setPen(Qt::NoPen);
    QPainterPath leafPath;
    leafPath.moveTo(96, 160);
    leafPath.cubicTo(110, 134, 140, 134, 150, 140);
    leafPath.cubicTo(138, 160, 114, 166, 96, 160);
    p.fillPath(leafPath, ink::leaf);
    const QPointF c(96, 78);
    for (int ring = 0; ring < 2; ++ring) {
        const int petals = 6;
        for (int i = 0; i < petals; ++i) {
            // Translation and rotation add up in the painter, so each petal starts from the saved
            // state. Without the restore the second petal would already be off the centre.
            p.save();
            p.translate(c);
            // Petals are 60 degrees apart, and the second ring is turned by half of that, so its
            // shorter petals lie over the gaps between the longer ones.
            p.rotate(i * 360.0 / petals + ring * 30.0);
            const double length = ring == 0 ? 62 : 44;
            p.setBrush(ring == 0 ? Rgb(0xf28fb2) : Rgb(0xf7b5cd));
            // The ellipse runs from -length to 0, which puts one end on the turning point; every
            // petal therefore grows out of the centre, where the gold disc covers the ends.
            p.drawEllipse(QRectF(-16, -length, 32, length));
            p.restore();
        }
    }
    p.setBrush(ink::gold);
    p.drawEllipse(c, 17, 17);
    p.setBrush(ink::goldDeep);
    p.drawEllipse(c + QPointF(4, 4), 8, 8);
    return image;
}

QImage Sun() {
    QImage image = PrintCanvas(kIcon, kIcon);
    QPainter p(&image);
    PrepareForPrint(p);
    const QPointF c(96, 96);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * M_PI * i / 12;
        // Half the width of a ray at its foot, in radians: about 9 degrees to each side, out of
        // the 30 that each ray has.
        const double w = 0.16;
        const QPainterPath ray = ClosedPath({c + QPointF(std::cos(a - w), std::sin(a - w)) * 58,
                                             c + QPointF(std::cos(a), std::sin(a)) * 90,
                                             c + QPointF(std::cos(a + w), std::sin(a + w)) * 58});
        // The number of rays is even, so the two tones also alternate where the last ray meets the
        // first. The feet at 58 stay clear of the face, whose radius is 50.
        p.fillPath(ray, i % 2 ? ink::goldDeep : ink::gold);
    }
    QRadialGradient face(c + QPointF(-12, -12), 60);
    face.setColorAt(0, Rgb(0xffe27a));
    face.setColorAt(1, Rgb(0xf7b733));
    p.setBrush(face);
    p.drawEllipse(c, 50, 50);
    return image;
}

QImage Book() {
    QImage image = PrintCanvas(kIcon, kIcon);
    QPainter p(&image);
    PrepareForPrint(p);
    p.setPen(Qt::NoPen);
    // Cover behind the pages.
    QPainterPath cover;
    // The cover reaches 8 beyond the pages at each side (12 against 20) and 10 below them, and
    // that margin is the part left visible.
    cover.moveTo(12, 56);
    cover.lineTo(12, 160);
    cover.quadTo(54, 150, 96, 170);
    cover.quadTo(138, 150, 180, 160);
    cover.lineTo(180, 56);
    cover.closeSubpath();
    p.fillPath(cover, Rgb(0x2e78c7));
    // The side is -1 for the left page and 1 for the right. Each x is written as 96 plus a
    // multiple of it, so one set of numbers draws both pages as mirror images about the spine.
    for (int side = -1; side <= 1; side += 2) {
        QPainterPath page;
        page.moveTo(96, 48);
        page.quadTo(96 + side * 40, 32, 96 + side * 76, 44);
        page.lineTo(96 + side * 76, 150);
        page.quadTo(96 + side * 40, 140, 96, 160);
        page.closeSubpath();
        p.fillPath(page, side < 0 ? ink::white : Rgb(0xf1f4f8));
        p.setPen(QPen(Rgb(0xb8c4d3), 3, Qt::SolidLine, Qt::RoundCap));
        for (int line = 0; line < 5; ++line) {
            const double y = 66 + line * 16;
            // No brush is set in this picture, so drawPath only strokes these open curves. They
            // bend upwards in the middle, as the top of the page does.
            QPainterPath text;
            text.moveTo(96 + side * 14, y + 2);
            text.quadTo(96 + side * 38, y - 8, 96 + side * 62, y - 2);
            p.drawPath(text);
        }
        p.setPen(Qt::NoPen);
    }
    p.setPen(QPen(Rgb(0xc9d2de), 2));
    // The spine is drawn after both pages, since the second page would otherwise cover half of its
    // width.
    p.drawLine(QPointF(96, 48), QPointF(96, 160));
    return image;
}

QImage MusicNote() {
    QImage image = PrintCanvas(kIcon, kIcon);
    QPainter p(&image);
    PrepareForPrint(p);
    p.setPen(Qt::NoPen);
    const QColor note = ink::plum;
    // Turning about the head's own centre needs the translation first and the rotation second. The
    // saved state keeps stems and beam upright.
    const auto head = [&](QPointF c) {
        p.save();
        p.translate(c);
        p.rotate(-22);
        p.setBrush(note);
        p.drawEllipse(QRectF(-24, -17, 48, 34));
        p.restore();
    };
    head({58, 148});
    // The second head lies 82 to the right of the first and 20 higher, and the second stem is
    // shifted by the same amount. Moving one note means moving both parts and the end of the beam.
    head({140, 128});
    p.setBrush(note);
    p.drawRect(QRectF(74, 42, 9, 104));
    p.drawRect(QRectF(156, 22, 9, 104));
    const QPainterPath beam = ClosedPath({{74, 42}, {165, 22}, {165, 46}, {74, 66}});
    p.fillPath(beam, note);
    return image;
}

QImage Mountains() {
    QImage image = PrintCanvas(384, 192);
    QPainter p(&image);
    PrepareForPrint(p);
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(0xf8c35c));
    p.drawEllipse(QPointF(300, 58), 26, 26);
    // The layers are painted from the farthest to the nearest, each over the one before: sun, back
    // range with its snow, front range with its caps, and the hill. The ranges run down to y =
    // 192, so no gap can open behind a nearer layer.
    const QPainterPath back = ClosedPath({{0, 150}, {70, 70}, {118, 118}, {196, 40}, {290, 122}, {340, 86},
        {384, 126}, {384, 192}, {0, 192}});
    p.fillPath(back, Rgb(0x9db4cc));
    const QPainterPath snow = ClosedPath({{196, 40}, {222, 63}, {208, 58}, {196, 70}, {184, 58}, {171, 62}});
    p.fillPath(snow, ink::white);
    const QPainterPath front = ClosedPath({{0, 192}, {0, 140}, {96, 88}, {150, 128}, {232, 96}, {384, 164}, {384, 192}});
    p.fillPath(front, Rgb(0x4d6d8f));
    QPainterPath caps;
    // Both caps sit in one path as separate closed parts. Their peaks (96, 88) and (232, 96) are
    // corners of the front range, and their outer ends lie on its slopes, so they must follow if
    // the ridge changes.
    caps.moveTo(96, 88);
    caps.lineTo(118, 104);
    caps.lineTo(104, 100);
    caps.lineTo(94, 110);
    caps.lineTo(84, 99);
    caps.lineTo(72, 101);
    caps.closeSubpath();
    caps.moveTo(232, 96);
    caps.lineTo(256, 107);
    caps.lineTo(242, 106);
    caps.lineTo(232, 114);
    caps.lineTo(222, 106);
    caps.lineTo(212, 104);
    caps.closeSubpath();
    p.fillPath(caps, Rgb(0xeef3f8));
    QPainterPath hill;
    hill.moveTo(0, 192);
    hill.lineTo(0, 172);
    hill.quadTo(120, 146, 230, 168);
    hill.quadTo(320, 184, 384, 176);
    hill.lineTo(384, 192);
    hill.closeSubpath();
    p.fillPath(hill, Rgb(0x2f4e6e));
    return image;
}

QImage CitySkyline() {
    QImage image = PrintCanvas(384, 160);
    QPainter p(&image);
    PrepareForPrint(p);
    p.setPen(Qt::NoPen);
    // Heights are measured from the ground at y = 160, so the top of a building is 160 - h: the
    // tower with h = 122 ends at 38.
    struct Building {
        double x, w, h;
        uint32_t color;
    };
    const Building back[] = {{10, 36, 70, 0x8aa0b8},   {52, 30, 96, 0x8aa0b8},  {150, 40, 84, 0x8aa0b8},
                             {236, 34, 104, 0x8aa0b8}, {300, 44, 76, 0x8aa0b8}, {350, 30, 92, 0x8aa0b8}};
    for (const Building& b : back)
        p.fillRect(QRectF(b.x, 160 - b.h, b.w, b.h), Rgb(b.color));
    const Building front[] = {{0, 40, 56, 0x34495e},    {36, 34, 84, 0x2c3e50},   {76, 46, 64, 0x3d566e},
                              {118, 30, 122, 0x2c3e50}, {152, 52, 72, 0x34495e},  {206, 38, 96, 0x3d566e},
                              {248, 44, 58, 0x2c3e50},  {290, 36, 110, 0x34495e}, {330, 54, 66, 0x2c3e50}};
    // The fixed seed lights the same windows on every run. All buildings draw from one sequence,
    // so a changed size or order also changes the windows of the buildings after it.
    Random random(29);
    for (const Building& b : front) {
        p.fillRect(QRectF(b.x, 160 - b.h, b.w, b.h), Rgb(b.color));
        // The grid starts 8 below the roof and 6 from the left wall, and the limits keep the 5 x 6
        // windows inside. The first building (40 wide, 56 high) gets rows at 112, 124, 136 and 148
        // and columns at 6, 16 and 26, twelve places in all.
        for (double y = 160 - b.h + 8; y < 150; y += 12) {
            for (double x = b.x + 6; x + 6 < b.x + b.w; x += 10) {
                // A place takes one random number when dark and a second, for the brightness, when
                // lit. About 55 in 100 are lit.
                if (random.Next() < 0.55)
                    p.fillRect(QRectF(x, y, 5, 6), Alpha(Rgb(0xf9e08b), random.Range(0.55, 0.95)));
            }
        }
    }
    // Mast and gable belong to the tower at x = 118, 30 wide: its roof is at y = 38 and its middle
    // at 133. They do not follow by themselves if its entry in the table is changed.
    p.fillRect(QRectF(132, 14, 2, 24), Rgb(0x2c3e50));
    const QPainterPath top = ClosedPath({{118, 38}, {133, 26}, {148, 38}});
    p.fillPath(top, Rgb(0x2c3e50));
    return image;
}

// A stand-in for a photograph: a head and shoulders on a calm ground, opaque,
// in the proportions of a passport photograph.
QImage Portrait() {
    QImage image = PrintCanvas(192, 240);
    QPainter p(&image);
    PrepareForPrint(p);
    // Filling the whole canvas is what makes this picture opaque. Its 192 x 240 design pixels
    // become 600 x 750 in the file.
    FillVertical(p, QRectF(0, 0, 192, 240), 240, Rgb(0xe4ebf2), Rgb(0xc9d5e2));
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(0x97a9bd));
    QPainterPath shoulders;
    shoulders.moveTo(16, 240);
    shoulders.cubicTo(16, 184, 52, 166, 96, 166);
    shoulders.cubicTo(140, 166, 176, 184, 176, 240);
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    // The neck runs from y = 140 to 174, overlapping the shoulders, which begin at 166, and the
    // head, which ends at 154. The lighter head is painted last so that its chin stands out
    // against the neck.
    p.drawRect(QRectF(82, 140, 28, 34));
    p.setBrush(Rgb(0xa8b8ca));
    p.drawEllipse(QRectF(58, 60, 76, 94));
    return image;
}

// A logo to stand in for the user's own: three overlapping discs, each set
// off from the one below by a white rim, so the mark stays crisp on light and
// dark grounds alike.
QImage Emblem() {
    QImage image = PrintCanvas(kIcon, kIcon);
    QPainter p(&image);
    PrepareForPrint(p);
    const struct {
        QPointF c;
        QColor color;
    } discs[] = {
        {{96, 68}, ink::teal},
        {{68, 118}, ink::sky},
        {{124, 118}, ink::gold},
    };
    for (const auto& disc : discs) {
        // The pen is centred on the radius of 44, so the rim covers 40.5 to 47.5. The centres are
        // about 57 apart, less than two radii, so each disc overlaps the others, and the gold one,
        // painted last, lies on top.
        p.setPen(QPen(ink::white, 7));
        p.setBrush(disc.color);
        p.drawEllipse(disc.c, 44, 44);
    }
    return image;
}

// The name also becomes the file name, so it has to be Latin-1 text, valid in a path and unique in
// the table: "Coffee Cup" is written as "Coffee Cup.png".
struct Picture {
    const char* name;
    std::function<QImage()> draw;
};

} // namespace

// Draws and saves one picture at a time and returns the paths in table order. An exception from
// drawing or saving ends the loop: files already written stay in the folder, but the caller gets
// no list.
QStringList DrawPictures(const QString& folder) {
    const Picture pictures[] = {
        {"Phone", Phone},
        {"Mail", Mail},
        {"Globe", Globe},
        {"Location", Location},
        {"Star", Star},
        {"Leaf", Leaf},
        {"Camera", Camera},
        {"Coffee Cup", CoffeeCup},
        {"Briefcase", Briefcase},
        {"House", House},
        {"Light Bulb", LightBulb},
        {"Gear", Gear},
        {"Flower", Flower},
        {"Sun", Sun},
        {"Book", Book},
        {"Music Note", MusicNote},
        {"Mountains", Mountains},
        {"City Skyline", CitySkyline},
        {"Portrait", Portrait},
        {"Emblem", Emblem},
    };
    QStringList written;
    for (const Picture& picture : pictures) {
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(picture.name) + QStringLiteral(".png");
        SavePng(picture.draw(), path);
        // The path is added only after SavePng has returned, so the list names no picture whose
        // saving raised an exception.
        written << path;
    }
    return written;
}
