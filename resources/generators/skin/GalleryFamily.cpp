// The gallery's pictures: the folder trees' icons (general and the program's
// kinds), the grid's large kind pictures, the two marks of stored cards and
// the buttons of the gallery and quick-load windows. Icons are line drawings
// in navy on the pale of the lists; a selected icon (odd index) is filled
// with the highlight.

#include "Families.h"
#include "PanelArt.h"
#include "storage/gallery/GallerySkin.h"

#include <QPainter>

#include <functional>

namespace skin {

namespace GS = GallerySkin;

namespace {

// A folder outline on a 16-unit design, filled with the colour.
void FolderShape(QPainter& p, const QColor& fill) {
    QPainterPath path;
    path.moveTo(1.5, 3.5);
    path.lineTo(6, 3.5);
    path.lineTo(7.5, 5);
    path.lineTo(14.5, 5);
    path.lineTo(14.5, 13.5);
    path.lineTo(1.5, 13.5);
    path.closeSubpath();
    // The outline takes whatever pen the caller has set. DrawKind sets the 1.6-unit navy pen just
    // before it calls here.
    p.setBrush(fill);
    p.drawPath(path);
}

// A small glyph on a folder, in navy.
void Glyph(QPainter& p, int kind) {
    // FolderShape leaves its fill brush on the painter. Without this reset the rectangles and
    // ellipses below would be filled instead of standing as outlines on the folder.
    p.setBrush(Qt::NoBrush);
    const QPen thin(pal::navy, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(thin);
    switch (kind) {
    case 20: p.drawRect(QRectF(5, 7.5, 6, 4)); break;                 // works: a card
    case 28: p.drawEllipse(QRectF(6.5, 6.5, 3, 3)); p.drawLine(QPointF(5.5, 12), QPointF(10.5, 12)); break;
    case 32: p.drawLine(QPointF(4.5, 12), QPointF(7, 8.5)); p.drawLine(QPointF(7, 8.5), QPointF(9, 11));
             p.drawLine(QPointF(9, 11), QPointF(11.5, 8)); break;     // pictures: hills
    case 34: for (double x : {5.0, 8.0, 11.0}) p.drawLine(QPointF(x, 7), QPointF(x, 12)); break;
    case 36: p.drawEllipse(QRectF(5.5, 7, 5, 5)); break;              // shapes
    case 38: p.drawLine(QPointF(6, 7.5), QPointF(10, 11.5)); p.drawLine(QPointF(10, 7.5), QPointF(6, 11.5)); break;
    case 42: p.drawRect(QRectF(5, 6.5, 6, 6)); p.drawLine(QPointF(8, 6.5), QPointF(8, 12.5)); break;
    case 44: p.drawLine(QPointF(8, 7), QPointF(8, 12)); p.drawLine(QPointF(5.5, 9.5), QPointF(10.5, 9.5)); break;
    // Kinds 4 and 14 have a case neither here nor in DrawKind, so they come out as plain folders
    // without a glyph.
    default: break;
    }
}

// A card face for business cards (22), passes (24) and badges (30).
void CardShape(QPainter& p, int kind, const QColor& fill) {
    p.setBrush(fill);
    // The badge stands upright, 9 wide and 12 high, and returns early, so its short upper line
    // keeps the caller's heavier pen. The two lying cards switch to the thin pen for their inner
    // lines.
    if (kind == 30) {
        p.drawRoundedRect(QRectF(3.5, 2.5, 9, 12), 1.5, 1.5);
        p.drawLine(QPointF(6.5, 4.5), QPointF(9.5, 4.5));
        return;
    }
    p.drawRoundedRect(QRectF(1.5, 3.5, 13, 9), 1.5, 1.5);
    const QPen thin(pal::navy, 1.2);
    p.setPen(thin);
    if (kind == 24) {
        p.drawEllipse(QRectF(3.5, 5.5, 3.5, 3.5));
        p.drawLine(QPointF(8.5, 7), QPointF(12.5, 7));
        p.drawLine(QPointF(8.5, 9.5), QPointF(12.5, 9.5));
    } else {
        p.drawLine(QPointF(4, 6.5), QPointF(12, 6.5));
        p.drawLine(QPointF(4, 9.5), QPointF(9.5, 9.5));
    }
}

// One icon of a kind on the 16-unit design; selected icons are filled brighter.
void DrawKind(QPainter& p, int kind, bool selected) {
    const QColor fill = selected ? pal::highlight : pal::steel;
    p.setPen(QPen(pal::navy, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Kinds are even numbers, because the odd index after each one stands for its selected icon.
    // Some cases ignore the common fill and use pale or white when unselected, but the highlight
    // marks the selected icon in each case.
    switch (kind) {
    case 0: // storage root: a filing box
        p.setBrush(fill);
        p.drawRect(QRectF(2, 5.5, 12, 8.5));
        p.drawLine(QPointF(1.5, 5.5), QPointF(14.5, 5.5));
        p.drawLine(QPointF(6, 9), QPointF(10, 9));
        break;
    case 2: // desktop
        p.setBrush(fill);
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        // The pen is switched off so that the two small squares stay exactly 3 units wide. The
        // navy pen would add its own width around them.
        p.setPen(Qt::NoPen);
        p.setBrush(pal::navy);
        p.drawRect(QRectF(3.5, 4.5, 3, 3));
        p.drawRect(QRectF(3.5, 9, 3, 3));
        break;
    case 6: // computer
        p.setBrush(selected ? pal::highlight : pal::pale);
        p.drawRoundedRect(QRectF(1.5, 2, 13, 9), 1, 1);
        p.drawLine(QPointF(8, 11), QPointF(8, 14));
        p.drawLine(QPointF(4.5, 14), QPointF(11.5, 14));
        break;
    case 8:  // removable
    case 10: // fixed drive
        p.setBrush(fill);
        // Both bodies end at 11.5 (5.5 + 6 and 4.5 + 7). The removable drive starts one unit
        // lower, and its small top piece, from 3 to 5.5, ends exactly on the body's upper edge.
        p.drawRoundedRect(QRectF(1.5, kind == 8 ? 5.5 : 4.5, 13, kind == 8 ? 6 : 7), 1.5, 1.5);
        p.setPen(QPen(pal::navy, 1.2));
        p.drawPoint(QPointF(12, kind == 8 ? 8.5 : 8));
        if (kind == 8)
            p.drawRect(QRectF(4, 3, 4, 2.5));
        break;
    case 12: // CD
        p.setBrush(fill);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.drawEllipse(QRectF(6.5, 6.5, 3, 3));
        break;
    case 16: // documents
        p.setBrush(selected ? pal::highlight : pal::pale);
        p.drawRect(QRectF(3, 1.5, 10, 13));
        p.setPen(QPen(pal::navy, 1.2));
        for (double y : {5.0, 8.0, 11.0})
            p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
        break;
    case 18: { // home
        QPainterPath roof;
        roof.moveTo(1.5, 8);
        roof.lineTo(8, 2);
        roof.lineTo(14.5, 8);
        // The roof has to be drawn before the brush is set. Both callers come with a new painter,
        // which has no brush, so the roof stays an open line. With a brush, drawPath would close
        // and fill it as a triangle.
        p.drawPath(roof);
        p.setBrush(fill);
        p.drawRect(QRectF(3.5, 8, 9, 6));
        break;
    }
    case 22:
    case 24:
    case 30:
        CardShape(p, kind, selected ? pal::highlight : pal::white);
        break;
    case 26: // contact
        p.setBrush(selected ? pal::highlight : pal::pale);
        p.drawEllipse(QRectF(5, 2, 6, 6));
        p.drawRoundedRect(QRectF(2.5, 9, 11, 5.5), 2.5, 2.5);
        break;
    case 40: // page set-up: a sheet with cards
        p.setBrush(selected ? pal::highlight : pal::white);
        p.drawRect(QRectF(3, 1.5, 10, 13));
        p.setPen(QPen(pal::navy, 1));
        // The sheet's brush is still set, so the three cards take the same colour and show only by
        // their thin outlines. The last one ends at 13, inside the sheet's lower edge at 14.5.
        for (double y : {4.0, 7.5, 11.0})
            p.drawRect(QRectF(5, y, 6, 2));
        break;
    default: // folders, the program's folder kinds with a glyph
        FolderShape(p, fill);
        Glyph(p, kind);
        break;
    }
}

// Draws a kind at any square size on a canvas from Canvas(). The tree and grid icons both come
// from here and are flattened onto the pale by their callers.
QImage KindPicture(int kind, bool selected, int side) {
    QImage art = Canvas(side, side);
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    // Scaling the painter also scales the pens. At a side of 32 the factor is 2, and the 1.6-unit
    // outline becomes 3.2 pixels wide.
    p.scale(side / 16.0, side / 16.0);
    DrawKind(p, kind, selected);
    return art;
}

// The tree icons sit on the list's pale.
QImage TreeIcon(int index) {
    // The lowest bit of the index is the selected state and the rest is the kind. Index 21 gives
    // kind 20, selected, and index 20 the same kind unselected.
    return Flatten(KindPicture(index & ~1, (index & 1) != 0, GS::kTreeIconSize), pal::pale);
}

// Two overlapping sheets. The slate one is drawn first, so that the white one covers its upper
// left part.
QImage ShadowMark() {
    QImage art = Canvas(GS::kMarkSize, GS::kMarkSize);
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(pal::navy, 1.5));
    p.setBrush(pal::slate);
    p.drawRoundedRect(QRectF(6, 6, 12.5, 12.5), 2, 2);
    p.setBrush(pal::white);
    p.drawRoundedRect(QRectF(1.5, 1.5, 12.5, 12.5), 2, 2);
    // The painter must be finished before CutToShape reads the picture.
    p.end();
    // Drawn over a card's thumbnail: what lies outside the two sheets is cut away.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0.5, 0.5, 14.5, 14.5), 2.5, 2.5);
    shape.addRoundedRect(QRectF(5, 5, 14.5, 14.5), 2.5, 2.5);
    return CutToShape(art, shape.simplified(), pal::navy);
}

QImage VariantsMark() {
    // The coordinates below are fixed pixels and do not follow kMarkSize. The cut-out reaches to
    // 19.5, so a side below 20 would crop the mark.
    QImage art = Canvas(GS::kMarkSize, GS::kMarkSize);
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(pal::navy, 1.5));
    p.setBrush(pal::highlight);
    p.drawEllipse(QRectF(1.5, 1.5, 17, 17));
    p.setPen(QPen(pal::navy, 2, Qt::SolidLine, Qt::RoundCap));
    // Both hands start at (10, 10), the centre of the disc: 1.5 + 17 / 2 = 10.
    p.drawLine(QPointF(10, 10), QPointF(10, 5));
    p.drawLine(QPointF(10, 10), QPointF(13.5, 12));
    p.end();
    QPainterPath shape;
    // The disc's outline reaches 0.75 pixels beyond its rectangle, to 0.75 and 19.25. The cut at
    // 0.5 and 19.5 therefore keeps the whole line.
    shape.addEllipse(QRectF(0.5, 0.5, 19, 19));
    return CutToShape(art, shape, pal::navy);
}

QPainterPath Minus(QPointF c, double half) {
    QPainterPath path;
    path.moveTo(c.x() - half, c.y());
    path.lineTo(c.x() + half, c.y());
    return path;
}

// The right arrow is the back arrow mirrored about the vertical line through c, so the two always
// match in size and form.
QPainterPath Arrow(QPointF c, double half, bool right) {
    QPainterPath path = icon::BackArrow(c, half);
    if (right) {
        QTransform mirror;
        // The scale acts on a point first and the translation after it, so x becomes 2 * c.x - x.
        // With c.x = 20, a point at 14 goes to 26 and the centre stays in place.
        mirror.translate(2 * c.x(), 0);
        mirror.scale(-1, 1);
        path = mirror.map(path);
    }
    return path;
}

QPainterPath UpArrow(QPointF c, double half) {
    QTransform turn;
    // Moves c to the origin, turns, and moves back; a turn about the origin itself would carry the
    // arrow off its button. With y running down, 90 degrees is clockwise, so a point 6 to the left
    // of c ends 6 above it.
    turn.translate(c.x(), c.y());
    turn.rotate(90);
    turn.translate(-c.x(), -c.y());
    return turn.map(icon::BackArrow(c, half));
}

// Three separate strokes: the lid, the tapering body and the handle. With half = 6 the lid lies
// 3.6 above the centre, and the body narrows from 4.2 to 3 on either side, ending 6 below.
QPainterPath Bin(QPointF c, double half) {
    QPainterPath path;
    path.moveTo(c.x() - half, c.y() - half * 0.6);
    path.lineTo(c.x() + half, c.y() - half * 0.6);
    path.moveTo(c.x() - half * 0.7, c.y() - half * 0.6);
    path.lineTo(c.x() - half * 0.5, c.y() + half);
    path.lineTo(c.x() + half * 0.5, c.y() + half);
    path.lineTo(c.x() + half * 0.7, c.y() - half * 0.6);
    path.moveTo(c.x() - half * 0.3, c.y() - half * 0.6);
    path.lineTo(c.x() - half * 0.3, c.y() - half);
    path.lineTo(c.x() + half * 0.3, c.y() - half);
    path.lineTo(c.x() + half * 0.3, c.y() - half * 0.6);
    return path;
}

QPainterPath Load(QPointF c, double half) {
    QPainterPath path = UpArrow(c, half);
    QTransform flip;
    // Mirrors the arrow top to bottom, y becoming 2 * c.y - y, so that it points down.
    flip.translate(0, 2 * c.y());
    flip.scale(1, -1);
    path = flip.map(path);
    // The ground line is added after the flip. Added before it, the line would end up above the
    // arrow.
    path.moveTo(c.x() - half, c.y() + half);
    path.lineTo(c.x() + half, c.y() + half);
    return path;
}

// The whole frame around a square of 2 x end + 1 pixels: navy edges, the
// light on the top and left bevels, the shade on the bottom and right ones.
QImage WholeFrame() {
    const int width = GS::kFrameWidth;
    // The odd pixel in the middle is the single row or column that AddFramePieces cuts out as the
    // tile. With an end of 10 and a width of 4, inner is 21 and side is 29.
    const int inner = 2 * GS::kFrameEnd + 1;
    const int side = inner + 2 * width;
    QImage art = Canvas(side, side);
    art.fill(pal::navy);
    QPainter p(&art);
    // Hard edges keep the bevels from blending with each other or with the navy lines beside them.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    // The corners run clockwise from the top left. The bevels start one pixel in from the outside
    // and stop one pixel short of the inner square, which leaves a navy line on both sides. A
    // frame width of 4 gives bevels 2 pixels wide; at 2 they would vanish.
    const QPointF outer[4] = {{1, 1}, {side - 1.0, 1}, {side - 1.0, side - 1.0}, {1, side - 1.0}};
    const QPointF in[4] = {{width - 1.0, width - 1.0},
                           {side - width + 1.0, width - 1.0},
                           {side - width + 1.0, side - width + 1.0},
                           {width - 1.0, side - width + 1.0}};
    // In the order of the corners: top, right, bottom, left.
    const QColor faces[4] = {pal::highlight, pal::steelMid, pal::steelMid.darker(115), pal::steel};
    for (int i = 0; i < 4; ++i) {
        // Neighbouring faces share the slanting edge from outer to inner corner, which makes the
        // mitred joints. The remainder leads the fourth face back to corner 0.
        const QPointF face[4] = {outer[i], outer[(i + 1) % 4], in[(i + 1) % 4], in[i]};
        p.setBrush(faces[i]);
        p.drawPolygon(face, 4);
    }
    p.setBrush(pal::pale);
    p.drawRect(QRect(width, width, inner, inner));
    return art;
}

// The frame cut into its twelve pieces.
void AddFramePieces(SkinOutput& out) {
    const QImage whole = WholeFrame();
    const int w = GS::kFrameWidth;
    const int e = GS::kFrameEnd;
    const int side = whole.width();
    const int tile = w + e; // the one row or column of the tiles
    const QString prefix = QString::fromLatin1(GS::kFramePiece);
    const auto add = [&](const char* name, const QRect& piece) {
        out.Add(prefix + QLatin1String(name), whole.copy(piece));
    };
    // The top and bottom rows own the corners, and the side pieces fill only the height between
    // them. With w = 4 and e = 10, side is 29 and tile 14: TOP1 covers 0 to 13, TOP2 column 14 and
    // TOP3 15 to 28, while LEFT1 to LEFT3 cover rows 4 to 24.
    add("TOP1", QRect(0, 0, tile, w));
    add("TOP2", QRect(tile, 0, 1, w));
    add("TOP3", QRect(tile + 1, 0, side - tile - 1, w));
    add("BOTTOM1", QRect(0, side - w, tile, w));
    add("BOTTOM2", QRect(tile, side - w, 1, w));
    add("BOTTOM3", QRect(tile + 1, side - w, side - tile - 1, w));
    add("LEFT1", QRect(0, w, w, e));
    add("LEFT2", QRect(0, tile, w, 1));
    add("LEFT3", QRect(0, tile + 1, w, e));
    add("RIGHT1", QRect(side - w, w, w, e));
    add("RIGHT2", QRect(side - w, tile, w, 1));
    add("RIGHT3", QRect(side - w, tile + 1, w, e));
}

// Puts a kind's icon on a button face. The kind is captured by value because the returned function
// outlives this call.
FaceContent KindFace(int kind) {
    return [kind](QImage& art, QPointF centre, Face) {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        // Brings the design's middle, (8, 8), onto the given centre. There is no scaling here, so
        // the icon is 16 pixels wide. The face itself is ignored, and the icon can move between
        // faces only through the centre.
        p.translate(centre - QPointF(8, 8));
        DrawKind(p, kind, false);
    };
}

} // namespace

void DrawGalleryFamilies(SkinOutput& out) {
    for (int i = 0; i < GS::kGeneralIconCount; ++i)
        out.Add(QStringLiteral("ICON_%1").arg(i), TreeIcon(i));
    // The program's icons continue the general numbering under names that start again at 0. The
    // general count has to stay even, or ICONKIN_0 would be a selected icon and each pair would be
    // swapped.
    for (int i = 0; i < GS::kProgramIconCount; ++i)
        out.Add(QStringLiteral("ICONKIN_%1").arg(i), TreeIcon(GS::kGeneralIconCount + i));
    // Steps by two because the grid has no selected pictures. The names keep the kind's own
    // number, so they run GRID_ICON_0, GRID_ICON_2 and so on, up to and including kLastKind.
    for (int kind = 0; kind <= GS::kLastKind; kind += 2)
        out.Add(QStringLiteral("GRID_ICON_%1").arg(kind),
                Flatten(KindPicture(kind, false, GS::kGridIconSize), pal::pale));
    out.Add(QString::fromLatin1(GS::kShadowMark), ShadowMark());
    out.Add(QString::fromLatin1(GS::kVariantsMark), VariantsMark());
    AddFramePieces(out);

    const QSize button(GS::kButtonSide, GS::kButtonSide);
    // For buttons whose icon is a single navy path. The path function is taken by value and moved
    // on into the face content.
    const auto add = [&](const char* family, std::function<QPainterPath(QPointF)> path) {
        DrawSteelButtonFamily(out, QString::fromLatin1(family), button, 6, NavyIcon(std::move(path)));
    };
    add(GS::kUp, [](QPointF c) { return UpArrow(c, 6); });
    add(GS::kZoomIn, [](QPointF c) { return icon::Plus(c, 6); });
    add(GS::kZoomOut, [](QPointF c) { return Minus(c, 6); });
    add(GS::kBack, [](QPointF c) { return Arrow(c, 6, false); });
    add(GS::kForward, [](QPointF c) { return Arrow(c, 6, true); });
    add(GS::kClose, [](QPointF c) { return icon::Close(c, 5); });
    add(GS::kDelete, [](QPointF c) { return Bin(c, 6); });
    add(GS::kShowTree, [](QPointF c) { return icon::Chevron(c, 4, Qt::LeftArrow); });
    add(GS::kHideTree, [](QPointF c) { return icon::Chevron(c, 4, Qt::RightArrow); });
    add(GS::kLoad, [](QPointF c) { return Load(c, 6); });
    // The same plus as on the zoom-in button, drawn slightly smaller.
    add(GS::kDuplicate, [](QPointF c) { return icon::Plus(c, 5); });
    // These two show filled kind icons rather than one stroked path, so they go round the helper
    // above and reuse the tree's drawings.
    DrawSteelButtonFamily(out, QString::fromLatin1(GS::kStorage), button, 6, KindFace(0));
    DrawSteelButtonFamily(out, QString::fromLatin1(GS::kDesktop), button, 6, KindFace(2));
}

} // namespace skin
