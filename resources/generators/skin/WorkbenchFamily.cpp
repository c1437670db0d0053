// The main workbench: header, borders, control panel, the covers of the film
// area and the workbench's buttons.
//
// Geometry the pictures are made for (design size 1024 x 565):
//   header        45 high. WB_HEADER_LEFT (278 wide, top-left corner rounded)
//                 carries a sunken pale plate for the two-line step title and,
//                 in its last 6 pixels, the rounded start of the pale band the
//                 "Projects:" label sits on; WB_HEADER_TEXT (tiled) continues
//                 that band, WB_HEADER_TEXT_RIGHT (14) ends it; WB_HEADER_TILE
//                 (tiled) is the navy shelf of the strip of open cards (their
//                 thumbnails stand at top 10); WB_HEADER_RIGHT (320, top-right
//                 corner rounded) has the strip's scroll buttons WB_STRIP_BACK
//                 and WB_STRIP_FORWARD (20 x 36) at (6, 5) and (30, 5), and a
//                 well for WB_MAXIMIZE / WB_NOT_MAXIMIZED and WB_CLOSE
//                 (28 x 28) at (246, 9) and (282, 9)
//   middle        WB_BORDER_LEFT and WB_BORDER_RIGHT (15 wide, tiled down),
//                 WB_BORDER_TOP (7 high, tiled across), WB_CORNER_LEFT and
//                 WB_CORNER_RIGHT (15 x 7) where they meet; WB_WORK_AREA is
//                 the pale tile of the area the card windows lie on
//   control panel 153 high. WB_CONTROL_LEFT (476, bottom-left corner
//                 rounded): the navigator docks at (17, 0); WB_RETURN (36 x 36,
//                 round) stands at (238, 50); from x 282 the sunken bay
//                 of the film holder (687 x 114 at (282, 11)) begins, and runs
//                 on through WB_CONTROL_TILE into the first 51 pixels of
//                 WB_CONTROL_RIGHT (106, bottom-right corner rounded), whose
//                 remaining column holds a well for WB_MINIMIZE at (59, 24)
//                 and WB_SETTINGS at (59, 72) (40 x 40), clear of the film
//   covers        WB_COVER_LEFT (194), WB_COVER_TILE (8), WB_COVER_RIGHT (51),
//                 114 high: a closed shutter lying exactly over the film area
//                 while no project is open; never cropped
//   recycle bin   WB_RECYCLE_BIN_HOLDER (56 x 56): a navy disc, red outside,
//                 carrying the round bin button WB_RECYCLE_BIN (48 across) at
//                 (4, 4); WB_RECYCLE_BIN_EMPTY is the same bin without rubbish

#include "Families.h"
#include "PanelArt.h"
#include "foundation/controls/SkinFamilies.h"
#include "foundation/controls/WorkbenchGeometry.h"

#include <QRadialGradient>

namespace skin {

namespace Workbench = SkinFamilies::Workbench;

namespace {

constexpr double kRadius = 10;
constexpr int kTile = 8;

// --- header ------------------------------------------------------------------

constexpr int kHeaderHeight = WorkbenchGeometry::kHeaderHeight;
constexpr int kHeaderLeft = WorkbenchGeometry::kHeaderLeftWidth;
constexpr int kHeaderTextRight = WorkbenchGeometry::kHeaderTextRightWidth;
constexpr int kHeaderRight = WorkbenchGeometry::kHeaderRightWidth;
// Where each piece lies in the header drawn whole.
constexpr int kTextAt = kHeaderLeft;
constexpr int kTextRightAt = kTextAt + kTile;
constexpr int kShelfAt = kTextRightAt + kHeaderTextRight;
constexpr int kRightAt = kShelfAt + kTile;
constexpr int kHeaderWidth = kRightAt + kHeaderRight;

const QColor kPlate = Lighter(pal::pale, 0.3);

QPainterPath HeaderShape() {
    return RoundedRect(QRectF(0, 0, kHeaderWidth, kHeaderHeight + kRadius), kRadius, kRadius, 0, 0);
}

// A pale plate sunk into the navy: a dark rim around the pale well.
void PaintSunkenPlate(QPainter& p, const QRectF& plate, double radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(pal::navyDeep, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(RoundedRect(plate.adjusted(-0.5, -0.5, 0.5, 0.5), radius + 0.5, radius + 0.5, radius + 0.5,
                           radius + 0.5));
    p.restore();
    PaintPaleWell(p, plate, radius, kPlate);
}

QImage HeaderPicture() {
    QImage art = Canvas(kHeaderWidth, kHeaderHeight);
    const QPainterPath shape = HeaderShape();
    {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipPath(shape);
        FillVertical(p, QRectF(0, 0, kHeaderWidth, kHeaderHeight), kHeaderTop, kHeaderBottom);
        // Rim: lit along the top and the left, in shadow down the right.
        QPainterPathStroker stroker;
        stroker.setWidth(2);
        const QPainterPath rim = stroker.createStroke(shape).intersected(shape);
        QPainterPath rightEdge;
        rightEdge.addRect(QRectF(kHeaderWidth - 4, kRadius * 0.6, 4, kHeaderHeight));
        p.fillPath(rim.subtracted(rightEdge), pal::navyLight);
        p.fillPath(rim.intersected(rightEdge), pal::navyDeep);
        p.setClipping(false);

        // The step title plate and the band of the "Projects:" label.
        PaintSunkenPlate(p, QRectF(12, 5, 254, 35), 6);
        PaintSunkenPlate(p, QRectF(kHeaderLeft - 7, 5, kTile + 14, 35), 6);
        // The well of the window buttons.
        PaintNavyWell(p, QRectF(kRightAt + 240, 4, 76, 38), 9);
    }
    return CutToShape(art, shape, pal::navyLight);
}

// --- middle ------------------------------------------------------------------

constexpr int kSide = WorkbenchGeometry::kSideBorder, kTop = WorkbenchGeometry::kTopBorder;

QImage BorderLeft() {
    QImage art(kSide, kTile, QImage::Format_RGB32);
    art.fill(pal::navy);
    QPainter p(&art);
    p.fillRect(0, 0, 1, kTile, pal::navyLight);       // the window's lit outer edge
    p.fillRect(kSide - 1, 0, 1, kTile, pal::navyDeep); // the work area's shadowed edge
    return art;
}

QImage BorderRight() {
    QImage art(kSide, kTile, QImage::Format_RGB32);
    art.fill(pal::navy);
    QPainter p(&art);
    p.fillRect(0, 0, 1, kTile, Mix(pal::navy, pal::navyLight, 0.5)); // the work area's lit edge
    p.fillRect(kSide - 1, 0, 1, kTile, pal::navyDeep);
    return art;
}

QImage BorderTop() {
    QImage art(kTile, kTop, QImage::Format_RGB32);
    art.fill(pal::navy);
    QPainter p(&art);
    p.fillRect(0, kTop - 1, kTile, 1, pal::navyDeep);
    return art;
}

QImage Corner(bool left) {
    QImage art(kSide, kTop, QImage::Format_RGB32);
    art.fill(pal::navy);
    QPainter p(&art);
    if (left) {
        p.fillRect(0, 0, 1, kTop, pal::navyLight);
        p.fillRect(kSide - 1, kTop - 1, 1, 1, pal::navyDeep);
    } else {
        p.fillRect(kSide - 1, 0, 1, kTop, pal::navyDeep);
        p.fillRect(0, kTop - 1, 1, 1, pal::navyDeep);
    }
    return art;
}

// --- control panel -----------------------------------------------------------

constexpr int kPanelHeight = WorkbenchGeometry::kControlHeight;
constexpr int kPanelLeft = WorkbenchGeometry::kControlLeftWidth;
constexpr int kPanelRight = WorkbenchGeometry::kControlRightWidth;
constexpr int kPanelWidth = kPanelLeft + kTile + kPanelRight;
constexpr int kPanelRightAt = kPanelLeft + kTile;
// The film holder, in the panel drawn whole: it ends as far into the right
// piece as the right cover is wide.
const QRectF kFilm(WorkbenchGeometry::kFilmLeft, WorkbenchGeometry::kFilmTop,
                   kPanelRightAt + WorkbenchGeometry::kCoverRightWidth - WorkbenchGeometry::kFilmLeft,
                   WorkbenchGeometry::kFilmHeight);
const QRectF kMinimizeSettingsWell(kPanelRightAt + 56, 21, 46, 94);

QPainterPath PanelShape() {
    return RoundedRect(QRectF(0, -kRadius, kPanelWidth, kPanelHeight + kRadius), 0, 0, kRadius, kRadius);
}

QImage ControlPanelPicture() {
    QImage art = Canvas(kPanelWidth, kPanelHeight);
    const QPainterPath shape = PanelShape();
    {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipPath(shape);
        FillVertical(p, QRectF(0, 0, kPanelWidth, kPanelHeight), Mix(pal::navy, pal::navyLight, 0.35), pal::navy);
        QPainterPathStroker stroker;
        stroker.setWidth(2);
        const QPainterPath rim = stroker.createStroke(shape).intersected(shape);
        QPainterPath leftEdge;
        leftEdge.addRect(QRectF(0, 0, 1.5, kPanelHeight - kRadius));
        p.fillPath(rim, pal::navyDeep);
        p.fillPath(rim.intersected(leftEdge), pal::navyLight);
        p.setClipping(false);
        // The top row under the work area (between the side borders) is its
        // lower edge and catches the light.
        p.fillRect(QRectF(15, 0, kPanelWidth - 30, 1), Mix(pal::navyLight, pal::slateBlue, 0.5));

        // The bay of the film holder: the film lies in it, showing its rim.
        PaintNavyWell(p, kFilm.adjusted(-2, -2, 2, 2), kRadius + 2);
        // The well of the minimize and settings buttons.
        PaintNavyWell(p, kMinimizeSettingsWell, 9);
    }
    return CutToShape(art, shape, pal::navyDeep);
}

// --- covers --------------------------------------------------------------------

constexpr int kCoverLeft = WorkbenchGeometry::kCoverLeftWidth, kCoverRight = WorkbenchGeometry::kCoverRightWidth;
constexpr int kCoverHeight = WorkbenchGeometry::kFilmHeight;
constexpr int kCoverWidth = kCoverLeft + kTile + kCoverRight;

// A closed shutter of steel slats in the film's navy frame, with the
// program's emblem on its left end.
QImage CoverPicture() {
    QImage art = Canvas(kCoverWidth, kCoverHeight);
    {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(art.rect(), pal::navy);
        const QRectF panel(1, 1, kCoverWidth - 2, kCoverHeight - 2);
        const QPainterPath shape = RoundedRect(panel, kRadius, kRadius, kRadius, kRadius);
        const QColor body = Mix(pal::slateBlue, pal::steelMid, 0.45);
        p.setClipPath(shape);
        FillVertical(p, panel, Lighter(body, 0.08), Darker(body, 0.04));
        // Slats: a groove in shadow over a lit lip, every 8 pixels.
        for (int y = 9; y < kCoverHeight - 6; y += 8) {
            p.fillRect(QRectF(0, y, kCoverWidth, 1), Darker(body, 0.16));
            p.fillRect(QRectF(0, y + 1, kCoverWidth, 1), Lighter(body, 0.16));
        }
        p.fillRect(QRectF(0, 1, kCoverWidth, 1), Lighter(body, 0.3));
        p.setClipping(false);
        p.setPen(QPen(pal::navyLight, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(RoundedRect(panel.adjusted(-0.5, -0.5, 0.5, 0.5), kRadius + 0.5, kRadius + 0.5, kRadius + 0.5,
                               kRadius + 0.5));

        // The emblem: a round plate on the slats with the card of the logo.
        const QPointF centre(kCoverLeft / 2.0, kCoverHeight / 2.0);
        constexpr double r = 27;
        p.setPen(Qt::NoPen);
        p.setBrush(Darker(body, 0.25));
        p.drawEllipse(centre + QPointF(0, 1), r + 1.5, r + 1.5);
        QRadialGradient disc(centre - QPointF(6, 8), r * 1.6);
        disc.setColorAt(0, Lighter(body, 0.22));
        disc.setColorAt(1, body);
        p.setBrush(disc);
        p.drawEllipse(centre, r, r);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Lighter(body, 0.4), 1));
        p.drawArc(QRectF(centre - QPointF(r - 0.5, r - 0.5), QSizeF(2 * r - 1, 2 * r - 1)), 30 * 16, 180 * 16);
        const QRectF card(centre.x() - 16, centre.y() - 10.5, 32, 21);
        StrokeIcon(p, icon::FoldedCard(card.translated(0.8, 0.8), 7, true), Darker(body, 0.3), 2.0);
        StrokeIcon(p, icon::FoldedCard(card, 7, true), Lighter(body, 0.55), 2.0);
    }
    return Flatten(art, pal::navy);
}

// --- recycle bin ----------------------------------------------------------------

QImage RecycleBinHolder() {
    const int size = Workbench::kRecycleBinHolderSize;
    QPainterPath disc;
    disc.addEllipse(QRectF(0, 0, size, size));
    QImage art = Canvas(size, size);
    {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        QRadialGradient light(QPointF(size * 0.4, size * 0.35), size * 0.7);
        light.setColorAt(0, pal::navyLight);
        light.setColorAt(1, pal::navyDeep);
        p.fillPath(disc, light);
    }
    return CutToShape(art, disc, pal::navyDeep);
}

// A bin with its lid and ribs; with rubbish, crumpled paper shows over the rim.
QPainterPath BinIcon(QPointF c, bool rubbish) {
    QPainterPath path;
    path.moveTo(c + QPointF(-11, -7));
    path.lineTo(c + QPointF(11, -7));
    path.moveTo(c + QPointF(-4, -10));
    path.lineTo(c + QPointF(4, -10));
    path.moveTo(c + QPointF(-8, -4));
    path.lineTo(c + QPointF(-6, 11));
    path.lineTo(c + QPointF(6, 11));
    path.lineTo(c + QPointF(8, -4));
    path.moveTo(c + QPointF(-3, -1));
    path.lineTo(c + QPointF(-2.5, 8));
    path.moveTo(c + QPointF(3, -1));
    path.lineTo(c + QPointF(2.5, 8));
    if (rubbish) {
        path.moveTo(c + QPointF(-6, -9));
        path.quadTo(c + QPointF(-3, -15), c + QPointF(1, -11));
        path.quadTo(c + QPointF(5, -16), c + QPointF(7, -9));
    }
    return path;
}

} // namespace

void DrawWorkbenchFamilies(SkinOutput& out) {
    const QImage header = HeaderPicture();
    out.Add(Workbench::kHeaderLeft, SliceX(header, 0, kHeaderLeft));
    out.Add(Workbench::kHeaderText, SliceX(header, kTextAt, kTile));
    out.Add(Workbench::kHeaderTextRight, SliceX(header, kTextRightAt, kHeaderTextRight));
    out.Add(Workbench::kHeaderTile, SliceX(header, kShelfAt, kTile));
    out.Add(Workbench::kHeaderRight, SliceX(header, kRightAt, kHeaderRight));

    out.Add(Workbench::kWorkArea, PaleWeave());
    out.Add(Workbench::kBorderLeft, BorderLeft());
    out.Add(Workbench::kBorderRight, BorderRight());
    out.Add(Workbench::kBorderTop, BorderTop());
    out.Add(Workbench::kCornerLeft, Corner(true));
    out.Add(Workbench::kCornerRight, Corner(false));

    const QImage panel = ControlPanelPicture();
    out.Add(Workbench::kControlLeft, SliceX(panel, 0, kPanelLeft));
    out.Add(Workbench::kControlTile, SliceX(panel, kPanelLeft, kTile));
    out.Add(Workbench::kControlRight, SliceX(panel, kPanelRightAt, kPanelRight));

    const QImage cover = CoverPicture();
    out.Add(Workbench::kCoverLeft, SliceX(cover, 0, kCoverLeft));
    out.Add(Workbench::kCoverTile, SliceX(cover, kCoverLeft, kTile));
    out.Add(Workbench::kCoverRight, SliceX(cover, kCoverLeft + kTile, kCoverRight));

    // Buttons: steel faces with navy line icons, like every button of the skin.
    const auto navy = [](auto path) { return NavyIcon(path, 2.2); };
    DrawSteelButtonFamily(out, Workbench::kMaximize, QSize(28, 28), 6,
                          navy([](QPointF c) { return icon::Maximize(c, 6); }));
    DrawSteelButtonFamily(out, Workbench::kNotMaximized, QSize(28, 28), 6,
                          navy([](QPointF c) { return icon::Restore(c, 6.5); }));
    DrawSteelButtonFamily(out, Workbench::kClose, QSize(28, 28), 6, navy([](QPointF c) { return icon::Close(c, 5); }));
    DrawSteelButtonFamily(out, Workbench::kStripBack, QSize(20, 36), 6,
                          navy([](QPointF c) { return icon::Chevron(c, 6, Qt::LeftArrow); }));
    DrawSteelButtonFamily(out, Workbench::kStripForward, QSize(20, 36), 6,
                          navy([](QPointF c) { return icon::Chevron(c, 6, Qt::RightArrow); }));
    DrawSteelButtonFamily(out, Workbench::kMinimize, QSize(40, 40), 6,
                          navy([](QPointF c) { return icon::Minimize(c, 8); }));
    DrawSteelButtonFamily(out, Workbench::kSettings, QSize(40, 40), 6,
                          NavyIcon([](QPointF c) { return icon::Gear(c, 11); }, 2.0));
    DrawRoundSteelButtonFamily(out, Workbench::kReturn, 36, navy([](QPointF c) { return icon::BackArrow(c, 9); }));

    out.Add(Workbench::kRecycleBinHolder, RecycleBinHolder());
    DrawRoundSteelButtonFamily(out, Workbench::kRecycleBin, Workbench::kRecycleBinSize,
                               navy([](QPointF c) { return BinIcon(c, true); }));
    DrawRoundSteelButtonFamily(out, Workbench::kRecycleBinEmpty, Workbench::kRecycleBinSize,
                               navy([](QPointF c) { return BinIcon(c, false); }));
}

} // namespace skin
