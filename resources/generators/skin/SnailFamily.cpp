// The step navigator: the snail picture and its buttons.
//
// SNAIL (181 x 130) is a navy plate shaped as a snail resting on the bottom
// edge: a round shell on the left, the body along the bottom and the raised
// head on the right; everything else is red. A spiral groove winds over the
// shell from the body inwards, and six recessed wells lie on it, one for each
// step button in order (I outermost, VI in the middle). Three smaller wells
// down the head hold the help, about and "What is this?" buttons.
//
// Button places (top-left corners in the picture; the navigator puts its
// buttons there):
//   SNAIL_STEP1 .. SNAIL_STEP6 (28 x 28): (13, 73) (12, 30) (47, 8) (82, 25) (87, 61) (51, 51)
//   SNAIL_HELP, SNAIL_ABOUT, SNAIL_CONTEXT_HELP (26 x 26): (147, 29) (147, 61) (147, 93)
// Every button is round and cropped; its "_OFF" family (help, about and
// "What is this?" only) is the face shown while the button is disabled.

#include "Families.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace skin {

namespace {

constexpr int kWidth = 181;
constexpr int kHeight = 130;
constexpr int kStepSize = 28;
constexpr int kToolSize = 26;

const QPointF kShellCentre(65, 65);
constexpr double kShellRadius = 64.5;

// Top-left corners of the step buttons I..VI and of the three tool buttons.
constexpr std::array<QPoint, 6> kStepPlaces = {
    QPoint(13, 73), QPoint(12, 30), QPoint(47, 8), QPoint(82, 25), QPoint(87, 61), QPoint(51, 51)};
constexpr std::array<QPoint, 3> kToolPlaces = {QPoint(147, 29), QPoint(147, 61), QPoint(147, 93)};

QPointF Centre(QPoint place, int size) { return QPointF(place) + QPointF(size / 2.0, size / 2.0); }

// The head: a column with a round top, standing on the body.
const QRectF kHead(139.5, 17.5, 41, 113);
// The body along the bottom, joining the shell and the head.
const QRectF kBody(60, 97.5, 120.5, 32);

QPainterPath SnailShape() {
    QPainterPath shell;
    shell.addEllipse(kShellCentre, kShellRadius, kShellRadius);
    QPainterPath head = RoundedRect(kHead, kHead.width() / 2, kHead.width() / 2, 12, 0);
    QPainterPath body = RoundedRect(kBody, 0, 0, 12, 0);
    // Soft inner corners where the body meets the head and the shell.
    QPainterPath fillets;
    constexpr double r = 7;
    QPainterPath headCorner;
    headCorner.addRect(QRectF(kHead.left() - r, kBody.top() - r, r, r));
    QPainterPath headRound;
    headRound.addEllipse(QPointF(kHead.left() - r, kBody.top() - r), r, r);
    fillets += headCorner.subtracted(headRound);
    const double shellX = kShellCentre.x() +
                          std::sqrt(kShellRadius * kShellRadius -
                                    (kBody.top() - kShellCentre.y()) * (kBody.top() - kShellCentre.y()));
    QPainterPath shellCorner;
    shellCorner.addRect(QRectF(shellX - 2, kBody.top() - 2 * r, 2 * r + 2, 2 * r));
    QPainterPath shellRound;
    shellRound.addEllipse(QPointF(shellX + 2 * r, kBody.top() - 2 * r), 2 * r, 2 * r);
    fillets += shellCorner.subtracted(shellRound).subtracted(shell);
    QPainterPath shape = shell.united(head).united(body).united(fillets);
    return shape.simplified();
}

// The spiral: from the body (the shell's mouth at the bottom) through the six
// step places, inwards, ending in the middle well. Radius by angle, angles in
// degrees clockwise from east (screen coordinates), beyond 360 for the inner
// turn.
struct SpiralKnot {
    double angle;
    double radius;
};

std::vector<SpiralKnot> SpiralKnots() {
    std::vector<SpiralKnot> knots;
    knots.push_back({80, 53});
    for (int i = 0; i < 6; ++i) {
        const QPointF d = Centre(kStepPlaces[size_t(i)], kStepSize) - kShellCentre;
        double angle = std::atan2(d.y(), d.x()) * 180 / M_PI;
        if (angle < 0)
            angle += 360;
        while (!knots.empty() && angle <= knots.back().angle)
            angle += 360;
        knots.push_back({angle, std::hypot(d.x(), d.y())});
    }
    return knots;
}

// The trail: down the head through its three wells, along the body and
// into the shell, then the spiral inwards through the six step wells.
QPainterPath TrailPath() {
    const std::vector<SpiralKnot> knots = SpiralKnots();
    const double a0 = knots.front().angle * M_PI / 180;
    const QPointF mouth = kShellCentre + QPointF(std::cos(a0), std::sin(a0)) * knots.front().radius;
    QPainterPath path;
    path.moveTo(Centre(kToolPlaces[0], kToolSize));
    const QPointF headFoot = Centre(kToolPlaces[2], kToolSize);
    path.lineTo(headFoot);
    // Leave the head downwards and meet the spiral along its own direction.
    const QPointF tangent(-std::sin(a0), std::cos(a0));
    path.cubicTo(headFoot + QPointF(0, 12), mouth - tangent * 28, mouth);
    for (size_t k = 0; k + 1 < knots.size(); ++k) {
        const SpiralKnot a = knots[k], b = knots[k + 1];
        const int steps = int(std::ceil((b.angle - a.angle) / 2));
        for (int s = 0; s <= steps; ++s) {
            const double t = double(s) / steps;
            // Smooth in radius (ease) so the curve has no corners at the knots.
            const double eased = t * t * (3 - 2 * t);
            const double angle = (a.angle + (b.angle - a.angle) * t) * M_PI / 180;
            const double radius = a.radius + (b.radius - a.radius) * (0.5 * t + 0.5 * eased);
            const QPointF p = kShellCentre + QPointF(std::cos(angle), std::sin(angle)) * radius;
            path.lineTo(p);
        }
    }
    return path;
}

// A recessed well in the navy: dark inside, its upper rim in shadow and its
// lower rim catching the light.
void PaintWell(QPainter& p, QPointF centre, double radius) {
    QLinearGradient g(centre - QPointF(0, radius), centre + QPointF(0, radius));
    g.setColorAt(0, Darker(pal::navyDeep, 0.12));
    g.setColorAt(1, Mix(pal::navyDeep, pal::navy, 0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(Qt::NoBrush);
    p.save();
    p.setClipRect(QRectF(centre.x() - radius - 2, centre.y(), 2 * radius + 4, radius + 2));
    p.setPen(QPen(Mix(pal::navyLight, pal::slateBlue, 0.6), 1.2));
    p.drawEllipse(centre, radius + 0.3, radius + 0.3);
    p.restore();
}

QImage SnailArt() {
    QImage art = Canvas(kWidth, kHeight);
    const QPainterPath shape = SnailShape();
    // The plate: the navy of the program's frames, with the same bevel as its buttons.
    PaintButtonBody(art, shape, FaceScheme{Mix(pal::navy, pal::navyLight, 0.3), pal::navyDeep}, Face::Normal);
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipPath(shape);

    p.setBrush(Qt::NoBrush);
    // The trail, engraved: a dark groove with a lit lower lip.
    const QPainterPath spiral = TrailPath();
    p.setPen(QPen(Mix(pal::navyLight, pal::slateBlue, 0.5), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(spiral.translated(0, 0.9));
    p.setPen(QPen(pal::navyDeep, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(spiral);

    for (QPoint place : kStepPlaces)
        PaintWell(p, Centre(place, kStepSize), kStepSize / 2.0 + 2.5);

    for (QPoint place : kToolPlaces)
        PaintWell(p, Centre(place, kToolSize), kToolSize / 2.0 + 2.5);
    p.end();
    return CutToShape(art, shape, pal::navyDeep);
}

const FaceScheme kStepScheme{pal::steel, pal::slate};
const FaceScheme kOffScheme{Mix(pal::steelMid, pal::slate, 0.45), Darker(pal::slate, 0.1)};

using IconPainter = std::function<void(QImage& art, QPointF centre, const QColor& colour)>;

// A round button of the navigator: steel body, icon in navy.
QImage RoundButton(int size, Face face, const FaceScheme& scheme, const QColor& ink, const IconPainter& icon) {
    QImage art = Canvas(size, size);
    QPainterPath shape;
    shape.addEllipse(QRectF(0, 0, size, size));
    PaintButtonBody(art, shape, scheme, face);
    icon(art, QPointF(size / 2.0, size / 2.0) + QPointF(FaceShift(face)), ink);
    return CutToShape(art, shape, scheme.outline);
}

void Numeral(QImage& art, QPointF centre, const QColor& colour, const QString& text) {
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRectF(centre.x() - 14, centre.y() - 8, 28, 16), Qt::AlignCenter, text);
}

QPainterPath QuestionMark(QPointF c, double scale) {
    QPainterPath q;
    q.moveTo(c + QPointF(-3.6, -3.2) * scale);
    q.cubicTo(c + QPointF(-3.6, -7.2) * scale, c + QPointF(3.8, -7.4) * scale, c + QPointF(3.8, -3.4) * scale);
    q.cubicTo(c + QPointF(3.8, -0.6) * scale, c + QPointF(0, -0.6) * scale, c + QPointF(0, 2.2) * scale);
    return q;
}

void Dot(QImage& art, QPointF at, double radius, const QColor& colour) {
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(at, radius, radius);
}

void HelpIcon(QImage& art, QPointF c, const QColor& colour) {
    StrokeIcon(art, QuestionMark(c + QPointF(0, 0.5), 1.0), colour, 2.2);
    Dot(art, c + QPointF(0, 6.2), 1.4, colour);
}

void AboutIcon(QImage& art, QPointF c, const QColor& colour) {
    QPainterPath stem;
    stem.moveTo(c + QPointF(-1.8, -1.2));
    stem.lineTo(c + QPointF(0.2, -1.2));
    stem.lineTo(c + QPointF(0.2, 6.2));
    stem.moveTo(c + QPointF(-2.2, 6.2));
    stem.lineTo(c + QPointF(2.6, 6.2));
    StrokeIcon(art, stem, colour, 2.0);
    Dot(art, c + QPointF(0.2, -5.6), 1.5, colour);
}

void ContextHelpIcon(QImage& art, QPointF c, const QColor& colour) {
    // A mouse pointer with a small question mark beside it.
    const QPointF tip = c + QPointF(-6.5, -6.5);
    QPainterPath arrow;
    arrow.moveTo(tip);
    arrow.lineTo(tip + QPointF(0, 11));
    arrow.lineTo(tip + QPointF(2.8, 8.2));
    arrow.lineTo(tip + QPointF(5.2, 12.6));
    arrow.lineTo(tip + QPointF(6.8, 11.8));
    arrow.lineTo(tip + QPointF(4.6, 7.4));
    arrow.lineTo(tip + QPointF(8.2, 7.4));
    arrow.closeSubpath();
    StrokeIcon(art, arrow, colour, 1.5);
    const QPointF q = c + QPointF(5.2, -1.5);
    StrokeIcon(art, QuestionMark(q, 0.62), colour, 1.8);
    Dot(art, q + QPointF(0, 4.6), 1.1, colour);
}

} // namespace

void DrawSnailFamilies(SkinOutput& out) {
    out.Add(QStringLiteral("SNAIL"), SnailArt());

    static const char* const numerals[] = {"I", "II", "III", "IV", "V", "VI"};
    for (int step = 0; step < 6; ++step) {
        const QString text = QString::fromLatin1(numerals[step]);
        for (Face face : {Face::Normal, Face::Over, Face::Down})
            out.Add(QStringLiteral("SNAIL_STEP%1").arg(step + 1) + FaceSuffix(face),
                    RoundButton(kStepSize, face, kStepScheme, pal::navy,
                                [&text](QImage& art, QPointF c, const QColor& ink) { Numeral(art, c, ink, text); }));
    }

    const struct {
        const char* name;
        IconPainter icon;
    } tools[] = {{"SNAIL_HELP", HelpIcon}, {"SNAIL_ABOUT", AboutIcon}, {"SNAIL_CONTEXT_HELP", ContextHelpIcon}};
    for (const auto& tool : tools) {
        const QString name = QString::fromLatin1(tool.name);
        for (Face face : {Face::Normal, Face::Over, Face::Down}) {
            out.Add(name + FaceSuffix(face), RoundButton(kToolSize, face, kStepScheme, pal::navy, tool.icon));
            // Disabled: a dimmed face that does not answer the mouse.
            out.Add(name + QStringLiteral("_OFF") + FaceSuffix(face),
                    RoundButton(kToolSize, Face::Normal, kOffScheme, Mix(pal::slate, pal::navy, 0.35), tool.icon));
        }
    }
}

} // namespace skin
