// The address book: the panel holder of Steps II and III (a framed steel
// plate and its fold tabs), the address-book window (navy frame, caption
// plate, bottom bar) and the contact window (header, borders, the cells'
// pale area and the upright transfer strip). Sizes are those named in
// foundation/controls/AddressBookSkinFamilies.h.

#include "Families.h"
#include "PanelArt.h"
#include "foundation/controls/AddressBookSkinFamilies.h"

#include <QPainter>

namespace skin {

namespace AP = SkinFamilies::AddressPanel;
namespace AB = SkinFamilies::AddressBook;
namespace CT = SkinFamilies::Contact;

namespace {

// DrawContactWindow loops over these three faces, and a face missing here would leave its strip
// pictures out of the family.
constexpr Face kFaces[] = {Face::Normal, Face::Over, Face::Down};
constexpr double kRadius = 10;
// Length of the repeatable middle slice. Every three-part picture here is drawn with this much
// straight middle between its caps, and the side pieces use it as their height.
constexpr int kTile = 8;

// A three-part family cut from one picture drawn at the width of its parts.
void AddTriple(SkinOutput& out, const QString& family, const QImage& whole, int cap) {
    // The three slices meet without gap or overlap, and the right one takes whatever width
    // remains. With cap 8 and a picture 24 + AP::kRightWidth wide, the left part is columns 0 to
    // 7, the tile 8 to 15, and the right part is 8 + AP::kRightWidth wide. The picture must
    // therefore be wider than cap + kTile.
    out.Add(family + QStringLiteral("_LEFT"), SliceX(whole, 0, cap));
    out.Add(family + QStringLiteral("_TILE"), SliceX(whole, cap, kTile));
    out.Add(family + QStringLiteral("_RIGHT"), SliceX(whole, cap + kTile, whole.width() - cap - kTile));
}

QImage PlainTile(QSize size, const QColor& top, const QColor& bottom) {
    QImage art = Canvas(size.width(), size.height());
    {
        // The inner block ends the painter before Flatten reads the picture.
        QPainter p(&art);
        FillVertical(p, QRectF(QPointF(0, 0), QSizeF(size)), top, bottom);
    }
    return Flatten(art, bottom);
}

// An open book: two pages on a spine.
QPainterPath Book(QPointF c) {
    // The outline starts at the top of the spine, goes round the left page to the foot of the
    // spine, then round the right page and back to the start. It stays within 8 either side of c,
    // and between 6 above and 7 below.
    QPainterPath path;
    path.moveTo(c + QPointF(0, -4));
    path.cubicTo(c + QPointF(-3, -6), c + QPointF(-6, -6), c + QPointF(-8, -5));
    path.lineTo(c + QPointF(-8, 6));
    path.cubicTo(c + QPointF(-6, 5), c + QPointF(-3, 5), c + QPointF(0, 7));
    path.cubicTo(c + QPointF(3, 5), c + QPointF(6, 5), c + QPointF(8, 6));
    path.lineTo(c + QPointF(8, -5));
    path.cubicTo(c + QPointF(6, -6), c + QPointF(3, -6), c + QPointF(0, -4));
    // The pages are one outline, so the spine between them needs this extra stroke from the top
    // notch to the foot.
    path.lineTo(c + QPointF(0, 7));
    return path;
}

// A card with an arrow flying onto it from the left.
QPainterPath TransferIcon(QPointF c) {
    // The card covers x from -1 to 8 around c, and the arrow tip stops at -2, which keeps a gap of
    // one unit between them.
    QPainterPath path = icon::FoldedCard(QRectF(c.x() - 1, c.y() - 7, 9, 13), 3, true);
    path.moveTo(c + QPointF(-8, 0));
    path.lineTo(c + QPointF(-2, 0));
    // A new subpath begins here, so the head is not joined to the end of the shaft by a stray
    // line.
    path.moveTo(c + QPointF(-5, -3));
    path.lineTo(c + QPointF(-2, 0));
    path.lineTo(c + QPointF(-5, 3));
    return path;
}

void DrawPanelHolder(SkinOutput& out) {
    // Two caps and a tile of 8 each, plus AP::kRightWidth. AddTriple gives that extra width to the
    // right part, so the right end covers the plate's right border as well.
    const int w = 2 * kTile + kTile + AP::kRightWidth;
    // Header and bottom: navy bands, rounded at the plate's right end.
    const QImage header =
        NavyPiece(w, AP::kHeaderHeight, RoundedRect(QRectF(0, 0, w, 2 * AP::kHeaderHeight), 0, 6, 0, 0));
    AddTriple(out, AP::kHeader, header, kTile);
    // The shape begins one band height above the picture, so its upper edge falls outside and the
    // band has no edge of its own where it meets the plate. The header does the same downwards.
    const QImage bottom = NavyPiece(
        w, AP::kBottomHeight, RoundedRect(QRectF(0, -AP::kBottomHeight, w, 2 * AP::kBottomHeight), 0, 0, 6, 0), false);
    AddTriple(out, AP::kBottom, bottom, kTile);
    out.Add(AP::kLeft, FlatNavy(AP::kSideWidth, kTile));
    out.Add(AP::kRight, FlatNavy(AP::kRightWidth, kTile));
    // The tile is as tall as the plate between header and bottom, so the gradient runs once from
    // top to bottom and the picture repeats sideways without a seam. A change to either band
    // height carries through here.
    out.Add(AP::kCenter, PlainTile(QSize(kTile, AP::kHeight - AP::kHeaderHeight - AP::kBottomHeight),
                                   Lighter(pal::steel, 0.12), pal::steel));
    // The fold tabs: a chevron that points where the plate goes.
    const QSize tab(AP::kTabWidth, AP::kTabHeight);
    DrawSteelButtonFamily(out, AP::kClose, tab, 6,
                          NavyIcon([](QPointF c) { return icon::Chevron(c, 4, Qt::LeftArrow); }));
    DrawSteelButtonFamily(out, AP::kOpen, tab, 6,
                          NavyIcon(
                              [](QPointF c) {
                                  // The tab holds two signs one above the other: the chevron is
                                  // centred 12 below the middle and the book 10 above it, so the
                                  // book ends 3 above the middle.
                                  QPainterPath path = icon::Chevron(c + QPointF(0, 12), 4, Qt::RightArrow);
                                  path.addPath(Book(c - QPointF(0, 10)).translated(0, 0));
                                  return path;
                              },
                              1.6));
}

void DrawAddressBookWindow(SkinOutput& out) {
    const int h = AB::kHeaderHeight;
    out.Add(AB::kHeaderText,
            NavyPiece(AB::kCaptionWidth, h,
                      RoundedRect(QRectF(0, 0, AB::kCaptionWidth + kRadius, 2 * h), kRadius, 0, 0, 0)));
    out.Add(AB::kHeaderTile, NavyPiece(kTile, h, {}));
    {
        // The right corner: rounded, with a well the close button sits in.
        const int w = AB::kCornerWidth;
        // The shape starts kRadius left of the picture and is twice its height, so the left and
        // lower edges lie outside and the rounding shows at the top right.
        const QPainterPath shape = RoundedRect(QRectF(-kRadius, 0, w + kRadius, 2 * h), 0, kRadius, 0, 0);
        QImage art = Canvas(w, h);
        {
            QPainter p(&art);
            p.setRenderHint(QPainter::Antialiasing);
            // The clip stays on for the gradient, the light line and the well, so none of them
            // paints past the rounded corner.
            p.setClipPath(shape);
            FillVertical(p, QRectF(0, 0, w, h), kHeaderTop, kHeaderBottom);
            p.setPen(QPen(pal::navyLight, 1));
            // At y 0.5 a pen of width 1 fills exactly the first pixel row. On a whole number,
            // antialiasing would spread it over two rows.
            p.drawLine(QPointF(0, 0.5), QPointF(w, 0.5));
            // The well is 6 larger than the button each way, which leaves 3 on every side of a
            // centred button.
            PaintNavyWell(p, QRectF(6, 4, AB::kButtonSize + 6, AB::kButtonSize + 6), 6);
        }
        out.Add(AB::kTopRight, CutToShape(art, shape, pal::navyDeep));
    }
    out.Add(AB::kSide, FlatNavy(AB::kSideWidth, kTile));
    const int b = AB::kBottomHeight, c = AB::kBottomCornerWidth;
    out.Add(AB::kBottomTile, NavyPiece(kTile, b, {}, false));
    // The shape is twice the piece in both directions, and the picture shows its lower left
    // quarter. The right piece shifts the same shape left by c to show the lower right quarter.
    out.Add(AB::kBottomLeft, NavyPiece(c, b, RoundedRect(QRectF(0, -b, 2 * c, 2 * b), 0, 0, 0, kRadius), false));
    out.Add(AB::kBottomRight, NavyPiece(c, b, RoundedRect(QRectF(-c, -b, 2 * c, 2 * b), 0, 0, kRadius, 0), false));
    DrawSteelButtonFamily(out, AB::kClose, QSize(AB::kButtonSize, AB::kButtonSize), 6,
                          NavyIcon([](QPointF centre) { return icon::Close(centre, 4.5); }));
}

void DrawContactWindow(SkinOutput& out) {
    const int cap = 14;
    // The caps of 14 are wider than the corner radius of 10, so the curves stay inside them and
    // the tile between is straight and can repeat.
    const int w = 2 * cap + kTile;
    const QImage header =
        NavyPiece(w, CT::kHeaderHeight, RoundedRect(QRectF(0, 0, w, 2 * CT::kHeaderHeight), kRadius, kRadius, 0, 0));
    AddTriple(out, CT::kHeader, header, cap);
    const QImage bottom = NavyPiece(
        w, CT::kBottomHeight, RoundedRect(QRectF(0, -CT::kBottomHeight, w, 2 * CT::kBottomHeight), 0, 0, 8, 8), false);
    AddTriple(out, CT::kBottom, bottom, cap);
    out.Add(CT::kSide, FlatNavy(CT::kSideWidth, kTile));
    out.Add(CT::kHolder, PlainTile(QSize(kTile, kTile), pal::pale, pal::pale));
    DrawSteelButtonFamily(out, CT::kClose, QSize(CT::kButtonSize, CT::kButtonSize), 6,
                          NavyIcon([](QPointF centre) { return icon::Close(centre, 4); }));
    {
        QImage icon = Canvas(18, 18);
        // Centred at 9 in a picture of 18, the icon's path covers x 1 to 17 and y 2 to 15, which
        // leaves room for the stroke.
        StrokeIcon(icon, TransferIcon(QPointF(9, 9)), pal::navy, 1.6);
        out.Add(CT::kTransferIcon, Flatten(icon, pal::steel));
    }
    // The upright strip: steel, rounded at both ends, light from the left.
    const int sw = CT::kStripWidth, scap = 12;
    // 12 + 8 + 12 = 32 rows. The corner radius of 6 is smaller than the cap of 12, so the tile
    // holds straight sides alone.
    const int sh = 2 * scap + kTile;
    const QPainterPath shape = RoundedRect(QRectF(0, 0, sw, sh), 6, 6, 6, 6);
    for (Face face : kFaces) {
        QImage art = Canvas(sw, sh);
        PaintButtonBody(art, shape, kSteelButton, face, Qt::Horizontal);
        const QImage picture = CutToShape(art, shape, kSteelButton.outline);
        // The resting face has no suffix, and "UP" names the face under the pointer, not a
        // released button.
        const QString suffix = face == Face::Normal ? QString()
                               : face == Face::Over ? QStringLiteral("UP")
                                                    : QStringLiteral("DOWN");
        // The strip stands upright but keeps the part names of a lying one: _LEFT is the top (rows
        // 0 to 11), _TILE the middle (12 to 19) and _RIGHT the bottom (20 to 31).
        out.Add(CT::kTransfer + QStringLiteral("_LEFT") + suffix, SliceY(picture, 0, scap));
        out.Add(CT::kTransfer + QStringLiteral("_TILE") + suffix, SliceY(picture, scap, kTile));
        out.Add(CT::kTransfer + QStringLiteral("_RIGHT") + suffix, SliceY(picture, scap + kTile, scap));
    }
}

} // namespace

void DrawAddressBookFamilies(SkinOutput& out) {
    DrawPanelHolder(out);
    DrawAddressBookWindow(out);
    DrawContactWindow(out);
}

} // namespace skin
