// The start panel: its shaped background and its buttons.
//
// Geometry the pictures are made for (the window is 600 x 376):
//   START_PANEL         the whole window; corners rounded (radius 10, cut in
//                       red); a navy header band 0..64 with the wordmark at
//                       the left and a well for the window buttons, below it a
//                       pale work area in a 1-pixel navy frame
//   START_MINIMIZE      28 x 28 at (516, 18)
//   START_EXIT          28 x 28 at (552, 18)
//   START_NEW_PROJECT   200 x 150 at (40, 92); its caption is drawn in the
//                       panel at y 250..274, centred on x 140
//   START_STORAGE       200 x 40 at (40, 300)
//   recent works        titled at (300, 92); wells 77 x 50 at (366, 126) and
//                       (366, 226) hold the 69 x 42 thumbnail buttons at
//                       (370, 130) and (370, 230)
//   START_SHOW_NEXT     28 x 42 at (452, 130), beside the first (newest) work:
//                       pages towards newer works, so its arrow points up
//   START_SHOW_PREV     28 x 42 at (452, 230), beside the second work: pages
//                       towards older works, so its arrow points down

#include "Families.h"
#include "PanelArt.h"
#include "foundation/controls/SkinFamilies.h"
#include "resources/strings/SkinStrings.h"

#include <QFontMetricsF>

namespace skin {

namespace Start = SkinFamilies::Start;

namespace {

constexpr int kWidth = 600, kHeight = 376;
constexpr int kHeaderHeight = 64;
constexpr double kRadius = 10;

const QColor kWellInside = pal::paleTrack;

void PaintHeader(QPainter& p) {
    FillVertical(p, QRectF(0, 0, kWidth, kHeaderHeight), kHeaderTop, kHeaderBottom);
    // Lit along the top, the shadowed rim of the work area along the bottom.
    p.fillRect(QRectF(0, 0, kWidth, 1), pal::navyLight);
    p.fillRect(QRectF(0, kHeaderHeight - 1, kWidth, 1), pal::navyDeep);

    // The logo (a card with a folded corner) and the wordmark.
    const QRectF card(22.5, 19.5, 40, 26);
    QPainterPath paper = icon::FoldedCard(card, 9, true);
    StrokeIcon(p, paper, pal::white, 2.0);
    p.setFont(SkinTextFont(28));
    p.setPen(pal::white);
    p.drawText(QRectF(76, 0, 300, kHeaderHeight - 2), Qt::AlignLeft | Qt::AlignVCenter, sSkinProgramName());

    // The well the minimize and exit buttons sit in.
    PaintNavyWell(p, QRectF(511, 13, 74, 38), 9);
}

void PaintWorkArea(QPainter& p) {
    FillVertical(p, QRectF(0, kHeaderHeight, kWidth, kHeight - kHeaderHeight), Lighter(pal::pale, 0.5), pal::pale);

    // The two columns are parted by an engraved line.
    p.fillRect(QRectF(270, 96, 1, 244), Mix(pal::pale, pal::steelMid, 0.5));
    p.fillRect(QRectF(271, 96, 1, 244), pal::white);

    p.setPen(pal::navy);
    p.setFont(SkinTextFont(16));
    p.drawText(QRectF(40, 250, 200, 24), Qt::AlignCenter, sSkinNewProject());
    p.drawText(QRectF(300, 92, 266, 24), Qt::AlignLeft | Qt::AlignVCenter, sSkinRecentWorks());
    p.fillRect(QRectF(300, 117, 266, 1), Mix(pal::pale, pal::steelMid, 0.45));
    p.fillRect(QRectF(300, 118, 266, 1), pal::white);

    // Recessed wells for the thumbnails of the two recent works; an empty
    // well shows the outline of a card.
    for (const int top : {126, 226}) {
        const QRectF well(366, top, 77, 50);
        PaintPaleWell(p, well, 4, kWellInside);
        const QRectF ghost(well.center().x() - 16.5, well.center().y() - 10.5, 33, 21);
        StrokeIcon(p, icon::FoldedCard(ghost, 6, false),
                   Mix(kWellInside, pal::steelMid, 0.4), 1.5);
    }
}

// The window frame: navy outline all round, lit on the top and left inside
// the header, the pale area lit along its left edge and shaded along the
// bottom and right.
void PaintFrame(QPainter& p, const QPainterPath& shape) {
    QPainterPathStroker stroker;
    stroker.setWidth(2);
    const QPainterPath rim = stroker.createStroke(shape).intersected(shape);
    p.fillPath(rim, pal::navy);
    const QPainterPath inner = shape.subtracted(rim);
    const QPainterPath innerRim = stroker.createStroke(inner).intersected(inner);
    QPainterPath header;
    header.addRect(QRectF(0, 0, kWidth, kHeaderHeight - 1));
    QPainterPath work;
    work.addRect(QRectF(0, kHeaderHeight, kWidth, kHeight - kHeaderHeight));
    QPainterPath leftHalf;
    leftHalf.addRect(QRectF(0, 0, kWidth / 2.0, kHeight - 12));
    p.fillPath(innerRim.intersected(header).intersected(leftHalf), Mix(kHeaderTop, pal::navyLight, 0.6));
    p.fillPath(innerRim.intersected(work).intersected(leftHalf), pal::white);
    p.fillPath(innerRim.intersected(work).subtracted(leftHalf), Mix(pal::pale, pal::steelMid, 0.4));
}

void DrawPanel(SkinOutput& out) {
    QImage art = Canvas(kWidth, kHeight);
    const QPainterPath shape = RoundedRect(QRectF(0, 0, kWidth, kHeight), kRadius, kRadius, kRadius, kRadius);
    {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setClipPath(shape);
        PaintWorkArea(p);
        PaintHeader(p);
        PaintFrame(p, shape);
    }
    out.Add(Start::kPanel, CutToShape(art, shape, pal::navy));
}

// The big new-project tile: a blank card on a sheet with a plus badge.
void PaintNewProjectIcon(QImage& art, QPointF c, Face) {
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card(c.x() - 44, c.y() - 30, 84, 52);
    constexpr double fold = 14;
    QPainterPath sheet;
    sheet.moveTo(card.topLeft());
    sheet.lineTo(card.right() - fold, card.top());
    sheet.lineTo(card.right(), card.top() + fold);
    sheet.lineTo(card.bottomRight());
    sheet.lineTo(card.bottomLeft());
    sheet.closeSubpath();
    p.fillPath(sheet, Lighter(pal::pale, 0.6));
    QPainterPath flap;
    flap.moveTo(card.right() - fold, card.top());
    flap.lineTo(card.right() - fold, card.top() + fold);
    flap.lineTo(card.right(), card.top() + fold);
    flap.closeSubpath();
    p.fillPath(flap, Mix(pal::pale, pal::steel, 0.5));
    p.end();
    StrokeIcon(art, icon::FoldedCard(card, fold, true), pal::navy, 2.5);

    const QPointF badge = card.bottomRight() + QPointF(-2, -4);
    QPainter b(&art);
    b.setRenderHint(QPainter::Antialiasing);
    b.setPen(QPen(pal::navy, 2.5));
    b.setBrush(pal::navy);
    b.drawEllipse(badge, 15, 15);
    b.end();
    StrokeIcon(art, icon::Plus(badge, 7), pal::white, 2.5);
}

void PaintStorageContent(QImage& art, QPointF c, Face) {
    const QFont font = SkinTextFont(15);
    const QString text = sSkinOpenStorage();
    const double textWidth = QFontMetricsF(font).horizontalAdvance(text);
    constexpr double iconWidth = 20, gap = 10;
    const double left = c.x() - (iconWidth + gap + textWidth) / 2;
    StrokeIcon(art, icon::StorageBox(QPointF(left + iconWidth / 2, c.y()), 10), pal::navy, 2.0);
    QPainter p(&art);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(pal::navy);
    p.drawText(QRectF(left + iconWidth + gap, c.y() - 12, textWidth + 4, 24), Qt::AlignLeft | Qt::AlignVCenter, text);
}

} // namespace

// The program's icon: a card on a navy tile with rounded corners.
QImage ProgramIcon() {
    // Drawn at twice the size and scaled down, so the new-project art fits.
    constexpr int kSide = 64;
    constexpr int kDrawn = 2 * kSide;
    QImage art = Canvas(kDrawn, kDrawn);
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Lighter(pal::navy, 0.3), 4));
    p.setBrush(pal::navy);
    p.drawRoundedRect(QRectF(2, 2, kDrawn - 4, kDrawn - 4), 20, 20);
    p.end();
    PaintNewProjectIcon(art, QPointF(kDrawn / 2.0 + 2, kDrawn / 2.0 + 2), Face::Normal);
    return art.scaled(kSide, kSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void DrawStartPanelFamilies(SkinOutput& out) {
    out.Add(SkinFamilies::kProgramIcon, ProgramIcon());
    DrawPanel(out);
    DrawSteelButtonFamily(out, Start::kStart, QSize(200, 150), 8, PaintNewProjectIcon);
    DrawSteelButtonFamily(out, Start::kStorage, QSize(200, 40), 6, PaintStorageContent);
    DrawSteelButtonFamily(out, Start::kShowNext, QSize(28, 42), 6,
                          NavyIcon([](QPointF c) { return icon::Chevron(c, 6.5, Qt::UpArrow); }, 2.2));
    DrawSteelButtonFamily(out, Start::kShowPrev, QSize(28, 42), 6,
                          NavyIcon([](QPointF c) { return icon::Chevron(c, 6.5, Qt::DownArrow); }, 2.2));
    DrawSteelButtonFamily(out, Start::kMinimize, QSize(28, 28), 6,
                          NavyIcon([](QPointF c) { return icon::Minimize(c, 6); }, 2.2));
    DrawSteelButtonFamily(out, Start::kExit, QSize(28, 28), 6,
                          NavyIcon([](QPointF c) { return icon::Close(c, 5); }, 2.2));
}

} // namespace skin
