// The page set-up: the navy frame around the page preview and the job views
// of the card list (rounded header, thin sides, a bottom that holds the page
// buttons), the page buttons, the size warnings, the shadow of a stack of
// pages, the job views' small buttons and number well, the orientation
// buttons and the bar under the work window. Sizes are those named in
// foundation/controls/PageSetupSkinFamilies.h.

#include "Families.h"
#include "PanelArt.h"
#include "foundation/controls/PageSetupSkinFamilies.h"

#include <QPainter>

namespace skin {

namespace PS = SkinFamilies::PageSetup;

namespace {

constexpr double kRadius = 10;
constexpr int kTile = 8;
// The amber of a warning: the one warm colour of the page set-up.
const QColor kWarning{226, 152, 42};

// A three-part navy band cut from one picture with the corners rounded where asked.
void AddNavyTriple(SkinOutput& out, const QString& family, int height, bool roundTop, bool roundBottom) {
    const int cap = PS::kHeaderCap;
    const int width = 2 * cap + kTile;
    const double top = roundTop ? kRadius : 0;
    const double bottom = roundBottom ? kRadius : 0;
    const QImage band = NavyPiece(width, height, RoundedRect(QRectF(0, 0, width, height), top, top, bottom, bottom),
                                  true);
    out.Add(family + QStringLiteral("_LEFT"), SliceX(band, 0, cap));
    out.Add(family + QStringLiteral("_TILE"), SliceX(band, cap, kTile));
    out.Add(family + QStringLiteral("_RIGHT"), SliceX(band, cap + kTile, cap));
}

// A bottom band with its two rounded corner pieces.
void AddBottom(SkinOutput& out, const QString& tile, const QString& left, const QString& right, int height,
               int rightWidth) {
    const int cap = PS::kCornerWidth;
    const int width = cap + kTile + rightWidth;
    const QImage band =
        NavyPiece(width, height, RoundedRect(QRectF(0, 0, width, height), 0, 0, std::min<double>(kRadius, height),
                                             std::min<double>(kRadius, height)),
                  false);
    out.Add(left, SliceX(band, 0, cap));
    out.Add(tile, NavyPiece(kTile, height, {}, false));
    out.Add(right, SliceX(band, cap + kTile, rightWidth));
}

QPainterPath Warning(QPointF c, double half) {
    QPainterPath path;
    path.moveTo(c + QPointF(0, -half));
    path.lineTo(c + QPointF(half, half * 0.8));
    path.lineTo(c + QPointF(-half, half * 0.8));
    path.closeSubpath();
    return path;
}

// A sheet of paper, upright or lying, with two lines of text on it.
QPainterPath Sheet(QPointF c, bool landscape) {
    const QSizeF size = landscape ? QSizeF(20, 14) : QSizeF(14, 20);
    const QRectF r(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(), size.height());
    QPainterPath path = icon::FoldedCard(r, 4, false);
    path.moveTo(r.left() + 3, r.center().y() - 1);
    path.lineTo(r.right() - 4, r.center().y() - 1);
    path.moveTo(r.left() + 3, r.center().y() + 3);
    path.lineTo(r.right() - 4, r.center().y() + 3);
    return path;
}

QPainterPath Triangle(QPointF c, double half, bool up) {
    const double s = up ? -1 : 1;
    QPainterPath path;
    path.moveTo(c + QPointF(-half, -s * half / 2));
    path.lineTo(c + QPointF(half, -s * half / 2));
    path.lineTo(c + QPointF(0, s * half / 2));
    path.closeSubpath();
    return path;
}

void DrawFrame(SkinOutput& out) {
    AddNavyTriple(out, PS::kHeader, PS::kHeaderHeight, true, false);
    out.Add(PS::kSide, NavyPiece(PS::kSideWidth, kTile, {}, false));
    out.Add(PS::kHolder, PaleWeave());
    AddBottom(out, PS::kBottom, PS::kBottomLeft, PS::kBottomRight, PS::kBottomHeight, PS::kBottomRightWidth);
    AddBottom(out, PS::kJobBottom, PS::kJobBottomLeft, PS::kJobBottomRight, PS::kJobBottomHeight,
              PS::kCornerWidth);
    AddNavyTriple(out, PS::kBar, PS::kBarHeight, false, true);
}

void DrawPageButtons(SkinOutput& out) {
    const QSize page(PS::kPageButtonSize, PS::kPageButtonSize);
    DrawSteelButtonFamily(out, PS::kPrevPage, page, 6,
                          NavyIcon([](QPointF c) { return icon::Chevron(c, 5, Qt::LeftArrow); }));
    DrawSteelButtonFamily(out, PS::kNextPage, page, 6,
                          NavyIcon([](QPointF c) { return icon::Chevron(c, 5, Qt::RightArrow); }));
    DrawSteelButtonFamily(out, PS::kBigSign, QSize(30, 30), 6, [](QImage& art, QPointF c, Face) {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(pal::navy, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(kWarning);
        p.drawPath(Warning(c + QPointF(0, -1), 10));
        p.setPen(QPen(pal::navy, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(0, -5), c + QPointF(0, 2));
        p.drawPoint(c + QPointF(0, 5.5));
    });

    // The small sign on a slot of another size: an amber disc with a white star.
    QImage sign = Canvas(14, 14);
    {
        QPainter p(&sign);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(pal::navy, 1));
        p.setBrush(kWarning);
        p.drawEllipse(QRectF(0.5, 0.5, 13, 13));
        p.setPen(QPen(pal::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        const QPointF c(7, 7);
        for (int i = 0; i < 3; ++i) {
            const QTransform turn = QTransform().rotate(60.0 * i);
            p.drawLine(c + turn.map(QPointF(0, -4)), c + turn.map(QPointF(0, 4)));
        }
    }
    out.Add(PS::kSign, Flatten(sign, pal::white));
}

// The sheets lying under the top one show as soft slate edges.
void DrawShadows(SkinOutput& out) {
    const int d = PS::kShadowDepth;
    const QColor under = Mix(pal::slate, pal::pale, 0.35);
    auto piece = [&](int w, int h, const std::function<void(QPainter&)>& paint) {
        QImage art(w, h, QImage::Format_ARGB32);
        art.fill(pal::pale);
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p);
        return art;
    };
    // The edge of the sheet below: a white rim on the slate.
    auto edge = [&](QPainter& p, const QRectF& r) {
        p.fillRect(r, under);
        p.setPen(QPen(pal::white, 1));
    };
    out.Add(PS::kShadowRight, piece(d, kTile, [&](QPainter& p) {
                edge(p, QRectF(0, 0, d - 1, kTile));
                p.drawLine(QPointF(d - 1.5, 0), QPointF(d - 1.5, kTile));
            }));
    out.Add(PS::kShadowBottom, piece(kTile, d, [&](QPainter& p) {
                edge(p, QRectF(0, 0, kTile, d - 1));
                p.drawLine(QPointF(0, d - 1.5), QPointF(kTile, d - 1.5));
            }));
    out.Add(PS::kShadowTopRight, piece(d, d, [&](QPainter& p) {
                p.setBrush(under);
                p.setPen(Qt::NoPen);
                p.drawPie(QRectF(-d, 0, 2 * d - 1, 2 * d), 0, 90 * 16);
            }));
    out.Add(PS::kShadowBottomLeft, piece(d, d, [&](QPainter& p) {
                p.setBrush(under);
                p.setPen(Qt::NoPen);
                p.drawPie(QRectF(0, -d, 2 * d, 2 * d - 1), 180 * 16, 90 * 16);
            }));
    out.Add(PS::kShadowBottomRight, piece(d, d, [&](QPainter& p) {
                p.setBrush(under);
                p.setPen(Qt::NoPen);
                p.drawPie(QRectF(-d, -d, 2 * d - 1, 2 * d - 1), 270 * 16, 90 * 16);
            }));
}

void DrawJobButtons(SkinOutput& out) {
    const QSize arrow(20, 14);
    DrawSteelButtonFamily(out, PS::kQuantityUp, arrow, 4, [](QImage& art, QPointF c, Face) {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(pal::navy);
        p.drawPath(Triangle(c, 5, true));
    });
    DrawSteelButtonFamily(out, PS::kQuantityDown, arrow, 4, [](QImage& art, QPointF c, Face) {
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(pal::navy);
        p.drawPath(Triangle(c, 5, false));
    });
    DrawSteelButtonFamily(out, PS::kDelete, QSize(20, 20), 5, NavyIcon([](QPointF c) { return icon::Close(c, 4.5); }));

    QImage well = Canvas(44, 28);
    {
        QPainter p(&well);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(well.rect(), pal::pale);
        PaintPaleWell(p, QRectF(1, 1, 42, 26), 4, pal::white);
    }
    out.Add(PS::kEditBack, Flatten(well, pal::pale));
}

void DrawOrientationButtons(SkinOutput& out) {
    const QSize size(34, 34);
    DrawSteelButtonFamily(out, PS::kPortrait, size, 6, NavyIcon([](QPointF c) { return Sheet(c, false); }, 1.6));
    DrawSteelButtonFamily(out, PS::kLandscape, size, 6, NavyIcon([](QPointF c) { return Sheet(c, true); }, 1.6));
}

} // namespace

void DrawPageSetupFamilies(SkinOutput& out) {
    DrawFrame(out);
    DrawPageButtons(out);
    DrawShadows(out);
    DrawJobButtons(out);
    DrawOrientationButtons(out);
}

} // namespace skin
