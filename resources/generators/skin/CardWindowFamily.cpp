// The card window and its side panel ("Extra Features"): the navy frame with
// its rounded top corners, the pale content area, the two halves of the
// control bar with their wrap caps, the window's buttons, and the panel's
// header, toggle buttons and command buttons. Sizes are those named in
// foundation/controls/CardWindowSkinFamilies.h.

#include "Families.h"
#include "PanelArt.h"
#include "foundation/controls/CardWindowSkinFamilies.h"

#include <QPainter>

namespace skin {

namespace CW = SkinFamilies::CardWindow;
namespace AP = SkinFamilies::SidePanel;

namespace {

constexpr Face kFaces[] = {Face::Normal, Face::Over, Face::Down};
// The bar's caps of 12 must stay wider than this, or the curve would run into the repeated tile.
constexpr double kRadius = 10;
// Length of the repeatable piece: the width of the bar, toggle and header tiles, and the height of
// the side borders.
constexpr int kTile = 8;

// The control bar drawn whole at a width, rounded at the bottom where asked.
QImage BarPicture(int width, bool roundLeft, bool roundRight) {
    const int h = CW::kBarHeight;
    // The radii go clockwise from the top left, so the right end's rounding comes before the left
    // end's. The two upper corners are always square.
    const QPainterPath shape = RoundedRect(QRectF(0, 0, width, h), 0, 0, roundRight ? kRadius : 0,
                                           roundLeft ? kRadius : 0);
    QImage art = Canvas(width, h);
    {
        // The block ends the painter before CutToShape reads the picture.
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipPath(shape);
        // The gradient covers the whole picture and must come first, because the light line and
        // the well are painted over it.
        FillVertical(p, QRectF(0, 0, width, h), kHeaderTop, kHeaderBottom);
        p.setPen(QPen(pal::navyLight, 1));
        // Half a pixel down, the pen of width 1 fills the top row exactly instead of blurring over
        // two.
        p.drawLine(QPointF(0, 0.5), QPointF(width, 0.5));
        // The shelf the controls stand on.
        PaintNavyWell(p, QRectF(4, 5, width - 8, h - 10), 5);
    }
    return CutToShape(art, shape, pal::navyDeep);
}

void AddBarFamily(SkinOutput& out, const QString& family, bool roundLeft, bool roundRight) {
    constexpr int cap = 12;
    // 12 + 8 + 12 = 32 wide, cut into columns 0 to 11, 12 to 19 and 20 to 31. The well begins 4 in
    // and has a radius of 5, so its round ends also lie inside the caps and the tile shows
    // straight lines.
    const QImage bar = BarPicture(2 * cap + kTile, roundLeft, roundRight);
    out.Add(family + QStringLiteral("_LEFT"), SliceX(bar, 0, cap));
    out.Add(family + QStringLiteral("_TILE"), SliceX(bar, cap, kTile));
    out.Add(family + QStringLiteral("_RIGHT"), SliceX(bar, cap + kTile, cap));
}

QPainterPath Magnifier(QPointF c) {
    QPainterPath path;
    // The lens is centred 2 up and left of c with a radius of 6, so it covers -8 to 4 both ways.
    // The handle starts about 6.4 from that centre, just beyond the rim, and the whole sign
    // reaches from -8 to 8.
    path.addEllipse(c + QPointF(-2, -2), 6, 6);
    path.moveTo(c + QPointF(2.5, 2.5));
    path.lineTo(c + QPointF(8, 8));
    return path;
}

QPainterPath CurvedArrow(QPointF c, bool left) {
    // Mirrors the x values. With left the tip lies at (-6, -3) and the tail at (6, 6), otherwise
    // the tip is at (6, -3) and the tail at (-6, 6).
    const double s = left ? 1 : -1;
    QPainterPath path;
    path.moveTo(c + QPointF(6 * s, 6));
    path.cubicTo(c + QPointF(6 * s, -3), c + QPointF(0, -4), c + QPointF(-6 * s, -3));
    // The head is a subpath of its own, and its middle point is the end of the curve, so both meet
    // at the tip.
    path.moveTo(c + QPointF(-2 * s, -7));
    path.lineTo(c + QPointF(-6 * s, -3));
    path.lineTo(c + QPointF(-2 * s, 1));
    return path;
}

QPainterPath Layers(QPointF c) {
    QPainterPath path;
    // Three flat diamonds, each 16 wide and 6 high, set 4 apart so that neighbours overlap by 2.
    // Together they cover y from -7 to 7.
    for (double dy : {-4.0, 0.0, 4.0}) {
        path.moveTo(c + QPointF(-8, dy));
        path.lineTo(c + QPointF(0, dy - 3));
        path.lineTo(c + QPointF(8, dy));
        path.lineTo(c + QPointF(0, dy + 3));
        path.closeSubpath();
    }
    return path;
}

QPainterPath TwoCards(QPointF c) {
    QPainterPath path = icon::FoldedCard(QRectF(c.x() - 7, c.y() - 7, 10, 12), 3, false);
    // The second card is the first one moved by 4 right and down. Both outlines go into one path,
    // so a single stroke draws them.
    path.addPath(icon::FoldedCard(QRectF(c.x() - 3, c.y() - 3, 10, 12), 3, true));
    return path;
}

QPainterPath Bin(QPointF c) {
    QPainterPath path;
    // The order is lid, handle, sides with the floor, and a rib down the middle. The body narrows
    // from 10 wide at the top to 8 at the floor and is left open under the lid.
    path.moveTo(c + QPointF(-7, -5));
    path.lineTo(c + QPointF(7, -5));
    path.moveTo(c + QPointF(-2, -7));
    path.lineTo(c + QPointF(2, -7));
    path.moveTo(c + QPointF(-5, -3));
    path.lineTo(c + QPointF(-4, 7));
    path.lineTo(c + QPointF(4, 7));
    path.lineTo(c + QPointF(5, -3));
    path.moveTo(c + QPointF(0, -1));
    path.lineTo(c + QPointF(0, 5));
    return path;
}

QPainterPath Disk(QPointF c) {
    QPainterPath path;
    path.addRoundedRect(QRectF(c.x() - 8, c.y() - 8, 16, 16), 2, 2);
    // The shutter shares the disk's top edge and the label below shares its bottom edge, so these
    // lines coincide and do not double up.
    path.addRect(QRectF(c.x() - 4, c.y() - 8, 8, 5));
    path.addRect(QRectF(c.x() - 5, c.y() + 2, 10, 6));
    return path;
}

QPainterPath OpenBox(QPointF c) {
    // The tray is three sides with no top line. The arrow's shaft starts inside it at y 4 and
    // passes the rim at -2, ending 6 above it.
    QPainterPath path;
    path.moveTo(c + QPointF(-8, -2));
    path.lineTo(c + QPointF(-8, 8));
    path.lineTo(c + QPointF(8, 8));
    path.lineTo(c + QPointF(8, -2));
    path.moveTo(c + QPointF(0, 4));
    path.lineTo(c + QPointF(0, -8));
    path.moveTo(c + QPointF(-4, -4));
    path.lineTo(c + QPointF(0, -8));
    path.lineTo(c + QPointF(4, -4));
    return path;
}

// For single pictures without faces. The path must already be placed in the picture's own
// coordinates, so callers pass the centre themselves, such as (9, 9) for a size of 18.
QImage IconPicture(QSize size, const QPainterPath& path, const QColor& background) {
    QImage art = Canvas(size.width(), size.height());
    StrokeIcon(art, path, pal::navy, 2.0);
    return Flatten(art, background);
}

// A small sizable toggle of the panel header: a pale tab with a chevron.
void AddToggleFamily(SkinOutput& out, const QString& family, Qt::ArrowType direction) {
    const int h = AP::kToggleHeight;
    constexpr int cap = 20;
    // 20 + 8 + 8 = 36. The left cap is the wide one because it carries the chevron, while the
    // right cap has just the rounded end of radius 6 to hold.
    const int width = cap + kTile + 8;
    const FaceScheme scheme{Lighter(pal::steel, 0.2), pal::slate};
    const QPainterPath shape = RoundedRect(QRectF(0, 0, width, h), 6, 6, 6, 6);
    for (Face face : kFaces) {
        QImage art = Canvas(width, h);
        PaintButtonBody(art, shape, scheme, face);
        // The chevron is centred at x 11, well inside the left cap of 20, so none of it is
        // repeated with the tile. The face's shift moves it with the pressed body.
        StrokeIcon(art, icon::Chevron(QPointF(11, h / 2.0) + QPointF(FaceShift(face)), 3.5, direction), pal::navy,
                   1.8);
        const QImage picture = CutToShape(art, shape, scheme.outline);
        // The same naming as the other sizable buttons: nothing at rest, "UP" under the pointer
        // and "DOWN" when pressed, set after the part name.
        const QString suffix = face == Face::Normal ? QString()
                               : face == Face::Over ? QStringLiteral("UP")
                                                    : QStringLiteral("DOWN");
        out.Add(family + QStringLiteral("_LEFT") + suffix, SliceX(picture, 0, cap));
        out.Add(family + QStringLiteral("_TILE") + suffix, SliceX(picture, cap, kTile));
        out.Add(family + QStringLiteral("_RIGHT") + suffix, SliceX(picture, cap + kTile, 8));
    }
}

void DrawCardWindowFrame(SkinOutput& out) {
    // The top border is a piece kTile wide and the side borders are pieces kTile high, so each
    // repeats along its own edge of the window.
    out.Add(CW::kBorderTop, FlatNavy(kTile, CW::kTopHeight));
    out.Add(CW::kBorderLeft, FlatNavy(CW::kBorderWidth, kTile));
    out.Add(CW::kBorderRight, FlatNavy(CW::kBorderWidth, kTile));
    // The shape is twice the piece in both directions, so its right and lower edges fall outside
    // and the corner joins the borders without a line between them.
    out.Add(CW::kCornerLeft,
            NavyPiece(CW::kCornerLeftSize, CW::kCornerLeftSize,
                      RoundedRect(QRectF(0, 0, 2 * CW::kCornerLeftSize, 2 * CW::kCornerLeftSize), kRadius, 0, 0, 0)));

    // The right corner: navy with a well for the maximize and close buttons,
    // stepping down to the right border below the well.
    const int w = CW::kCornerRightWidth, h = CW::kCornerRightHeight;
    QPainterPath corner = RoundedRect(QRectF(0, 0, w, CW::kTopHeight + 26), 0, kRadius, 0, 8);
    corner.addRect(QRectF(w - CW::kBorderWidth, 0, CW::kBorderWidth, h));
    corner = corner.simplified();
    QImage art = Canvas(w, h);
    {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipPath(corner);
        FillVertical(p, QRectF(0, 0, w, h), kHeaderTop, kHeaderBottom);
        // The well keeps 8 free at either end and is 4 higher than the buttons, which leaves 2
        // above and below a centred button.
        PaintNavyWell(p, QRectF(8, 5, w - 16, CW::kButtonSize + 4), 6);
    }
    out.Add(CW::kCornerRight, CutToShape(art, corner, pal::navyDeep));

    // Added as PaleWeave returns it, while the side panel passes the same weave through Flatten
    // first.
    out.Add(CW::kHolder, PaleWeave());
    QImage grip = Canvas(CW::kGripSize, CW::kGripSize);
    {
        QPainter p(&grip);
        p.setRenderHint(QPainter::Antialiasing);
        // The whole square is filled, and the triangle cut at the end decides what remains of it.
        p.fillRect(grip.rect(), kHeaderBottom);
        p.setPen(QPen(pal::steel, 1.5, Qt::SolidLine, Qt::RoundCap));
        // Three parallel strokes that get shorter towards the corner: (5, 14) to (14, 5), (9, 14)
        // to (14, 9) and (13, 14) to (14, 13).
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(5 + 4 * i, 14), QPointF(14, 5 + 4 * i));
    }
    QPainterPath gripShape;
    // The lower right half of the square. Its slanted side runs in the same direction as the
    // strokes.
    gripShape.moveTo(CW::kGripSize, 0);
    gripShape.lineTo(CW::kGripSize, CW::kGripSize);
    gripShape.lineTo(0, CW::kGripSize);
    gripShape.closeSubpath();
    out.Add(CW::kResizeGrip, CutToShape(grip, gripShape, kHeaderBottom));
}

void DrawCardWindowBar(SkinOutput& out) {
    // Each half is rounded at its outer end and square at the inner one, so side by side the two
    // halves read as one bar.
    AddBarFamily(out, CW::kBarLeft, true, false);
    AddBarFamily(out, CW::kBarRight, false, true);
    // The caps a half shows where the bar has wrapped.
    // The top row's right end stays square; the bottom row's left end is
    // the window's bottom-left corner.
    out.Add(CW::kBarEndRight, SliceX(BarPicture(24 + kTile, false, false), 12 + kTile, 12));
    // Columns 0 to 11 are kept, so just the rounded left end reaches this cap. The 24 and the 12
    // repeat the cap size of AddBarFamily and must change along with it.
    out.Add(CW::kBarEndLeft, SliceX(BarPicture(24 + kTile, true, true), 0, 12));

    const QSize tool(CW::kToolSize, CW::kToolSize);
    DrawSteelButtonFamily(out, CW::kZoomIn, tool, 6, NavyIcon([](QPointF c) { return icon::Plus(c, 6); }));
    // The minus sign is the same stroke as the minimize icon, at the size of the plus beside it so
    // that the two match.
    DrawSteelButtonFamily(out, CW::kZoomOut, tool, 6, NavyIcon([](QPointF c) { return icon::Minimize(c, 6); }));
    // Undo and redo share one arrow, mirrored by the flag, so a change to its curve alters both.
    DrawSteelButtonFamily(out, CW::kUndo, tool, 6, NavyIcon([](QPointF c) { return CurvedArrow(c, true); }));
    DrawSteelButtonFamily(out, CW::kRedo, tool, 6, NavyIcon([](QPointF c) { return CurvedArrow(c, false); }));
    const QSize button(CW::kButtonSize, CW::kButtonSize);
    DrawSteelButtonFamily(out, CW::kClose, button, 5, NavyIcon([](QPointF c) { return icon::Close(c, 5); }));
    DrawSteelButtonFamily(out, CW::kMaximize, button, 5, NavyIcon([](QPointF c) { return icon::Maximize(c, 5); }));
    DrawRoundSteelButtonFamily(out, CW::kCloseShadow, 16,
                               NavyIcon([](QPointF c) { return icon::Close(c, 3.5); }, 1.6));

    QImage scale = Canvas(24, 24);
    // Centred at 11 in a picture of 24, the lens covers 3 to 15 and the handle ends at 19. The
    // stroke is white because this sign stands on the dark bar colour and not on a steel button.
    StrokeIcon(scale, Magnifier(QPointF(11, 11)), pal::white, 2.0);
    out.Add(CW::kScale, Flatten(scale, kHeaderBottom));
    // The diamonds are 16 wide and 14 high, so a picture of 20 by 16 leaves 2 at the sides and 1
    // above and below the path.
    out.Add(CW::kMontageIcon, IconPicture(QSize(20, 16), Layers(QPointF(10, 8)), pal::steel));
}

void DrawSidePanel(SkinOutput& out) {
    out.Add(AP::kHolder, Flatten(PaleWeave(), pal::pale));
    const int h = AP::kHeaderHeight, c = AP::kCornerWidth;
    out.Add(AP::kHeaderTile, FlatNavy(kTile, h));
    // Both corners use a shape twice the piece's size. This one shows its upper left quarter, and
    // the right piece moves the shape left by c to show the upper right quarter.
    out.Add(AP::kHeaderLeft, NavyPiece(c, h, RoundedRect(QRectF(0, 0, 2 * c, 2 * h), kRadius, 0, 0, 0)));
    out.Add(AP::kHeaderRight,
            NavyPiece(c, h, RoundedRect(QRectF(-c, 0, 2 * c, 2 * h), 0, kRadius, 0, 0)));
    // The chevrons are opposite, up for opening and down for closing, and all else about the two
    // toggles is the same.
    AddToggleFamily(out, AP::kOpen, Qt::UpArrow);
    AddToggleFamily(out, AP::kClose, Qt::DownArrow);

    const QSize command(36, 36);
    DrawSteelButtonFamily(out, AP::kNew, command, 6, NavyIcon([](QPointF c) { return icon::Plus(c, 8); }));
    // Disk and OpenBox take just a centre, so they are passed as they are. The icons that also
    // need a size are wrapped in a lambda.
    DrawSteelButtonFamily(out, AP::kQuickSave, command, 6, NavyIcon(Disk));
    DrawSteelButtonFamily(out, AP::kQuickLoad, command, 6, NavyIcon(OpenBox));
    out.Add(AP::kDuplicateIcon, IconPicture(QSize(18, 18), TwoCards(QPointF(9, 9)), pal::steel));
    out.Add(AP::kThrowOutIcon, IconPicture(QSize(18, 18), Bin(QPointF(9, 9)), pal::steel));
}

} // namespace

// Navy and white diagonal stripes that show on any card, light or dark.
void DrawFramePattern(SkinOutput& out) {
    // RGB32 has no transparency, so both stripe colours cover whatever lies beneath.
    QImage pattern(8, 8, QImage::Format_RGB32);
    // The stripe is chosen by x + y, so each row starts one pixel further on: row 0 is navy at x 0
    // to 3, row 1 at 0 to 2 and 7. The sum wraps at 8, the size of the picture, so copies laid
    // side by side join without a break.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern.setPixelColor(x, y, (x + y) % 8 < 4 ? pal::navy : pal::white);
    out.Add(CW::kFramePattern, pattern);
}

// The four parts share nothing but out, and none reads what another has added.
void DrawCardWindowFamilies(SkinOutput& out) {
    DrawCardWindowFrame(out);
    DrawFramePattern(out);
    DrawCardWindowBar(out);
    DrawSidePanel(out);
}

} // namespace skin
