/*
 * Pictures are painted on a premultiplied ARGB canvas, where button bodies and icon strokes are
 * laid over one another. Flatten then makes them opaque, and CutToShape adds the key colour
 * outside a shape on top of Flatten's result. SkinOutput gathers the finished pictures and cursors
 * in two maps until Write puts them on disk, followed by the resource list that names them. The
 * painting helpers open their own QPainter on the image passed in, so a caller must have no other
 * painter active on it.
 */
#include "SkinCanvas.h"

#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace skin {

// Each channel moves the fraction t from a to b, rounded: 100 and 200 at 0.35 give 135. Alpha is
// not carried over, so the result is opaque. Keep t within 0 to 1, or a channel can leave 0 to
// 255.
QColor Mix(const QColor& a, const QColor& b, double t) {
    const auto lerp = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()));
}

QColor Lighter(const QColor& c, double amount) { return Mix(c, Qt::white, amount); }
QColor Darker(const QColor& c, double amount) { return Mix(c, Qt::black, amount); }

// A second picture under the same name, in whatever case, replaces the first. RGB32 has no alpha,
// so art must be flattened before it comes here.
void SkinOutput::Add(const QString& name, const QImage& picture) {
    m_pictures[name.toUpper()] = picture.convertToFormat(QImage::Format_RGB32);
}

void SkinOutput::AddCursor(const QString& name, const QImage& picture, QPoint hotSpot) {
    QImage cursor = picture.convertToFormat(QImage::Format_ARGB32);
    // The hot spot travels inside the PNG as a text entry, such as "3,5", because the format keeps
    // alpha but has no field for it.
    cursor.setText(QStringLiteral("HotSpot"), QStringLiteral("%1,%2").arg(hotSpot.x()).arg(hotSpot.y()));
    m_cursors[name.toUpper()] = cursor;
}

namespace {

bool WriteFolder(const QString& folder, const std::map<QString, QImage>& pictures) {
    QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(folder))
        return false;
    // Pictures of an earlier run that are no longer drawn must not be embedded.
    for (const QString& old : dir.entryList({QStringLiteral("*.png")}, QDir::Files))
        if (!pictures.count(QFileInfo(old).completeBaseName()))
            dir.remove(old);
    for (const auto& [name, picture] : pictures) {
        // QSaveFile replaces the old file at commit, so a failure leaves the previous picture
        // whole. Pictures committed earlier in the loop stay.
        QSaveFile file(dir.filePath(name + QStringLiteral(".png")));
        if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG", 100) || !file.commit())
            return false;
    }
    return true;
}

} // namespace

bool SkinOutput::Write(const QString& folder) const {
    if (!WriteFolder(folder + QStringLiteral("/skin"), m_pictures) ||
        !WriteFolder(folder + QStringLiteral("/cursors"), m_cursors))
        return false;
    // The list is built after both folders succeed, so it names no picture that failed to save.
    // Map order keeps its entries sorted from run to run.
    QString qrc;
    QTextStream out(&qrc);
    out << "<RCC>\n  <qresource prefix=\"/skin\">\n";
    for (const auto& entry : m_pictures)
        out << "    <file alias=\"" << entry.first << ".png\">skin/" << entry.first << ".png</file>\n";
    out << "  </qresource>\n  <qresource prefix=\"/cursors\">\n";
    for (const auto& entry : m_cursors)
        out << "    <file alias=\"" << entry.first << ".png\">cursors/" << entry.first << ".png</file>\n";
    out << "  </qresource>\n</RCC>\n";
    out.flush();
    QSaveFile file(folder + QStringLiteral("/skin.qrc"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result needs no check here: QSaveFile remembers a write error and commit then returns
    // false.
    file.write(qrc.toUtf8());
    return file.commit();
}

QImage Canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage CutToShape(const QImage& art, const QPainterPath& shape, const QColor& rim) {
    // Which pixels belong to the shape: its centre lies inside (no anti-aliasing).
    QImage inside(art.size(), QImage::Format_Grayscale8);
    inside.fill(0);
    {
        QPainter p(&inside);
        // Without smoothing the mask holds just 0 or 255, so each pixel falls clearly on one side
        // of the 128 test below.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillPath(shape, Qt::white);
    }
    // Flatten must come before the key is laid down, since it turns key pixels into (254, 0, 0)
    // and would undo the cut.
    QImage flat = Flatten(art, rim);
    const QRgb key = pal::key.rgb();
    for (int y = 0; y < art.height(); ++y) {
        const uchar* in = inside.constScanLine(y);
        auto* row = reinterpret_cast<QRgb*>(flat.scanLine(y));
        for (int x = 0; x < art.width(); ++x)
            if (in[x] < 128)
                row[x] = key;
    }
    return flat;
}

QImage Flatten(const QImage& art, const QColor& background) {
    QImage flat(art.size(), QImage::Format_RGB32);
    flat.fill(background);
    QPainter p(&flat);
    p.drawImage(0, 0, art);
    p.end();
    // A flattened picture never shows the key colour by chance.
    const QRgb key = pal::key.rgb();
    for (int y = 0; y < flat.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(flat.scanLine(y));
        for (int x = 0; x < flat.width(); ++x)
            if ((row[x] | 0xFF000000u) == key)
                row[x] = qRgb(254, 0, 0);
    }
    return flat;
}

// The slice must lie within the picture: QImage::copy fills the part beyond the edge instead of
// failing.
QImage SliceX(const QImage& picture, int x, int width) { return picture.copy(x, 0, width, picture.height()); }

QImage SliceY(const QImage& picture, int y, int height) { return picture.copy(0, y, picture.width(), height); }

// Runs clockwise from the top edge; Qt's arc angles grow counter-clockwise, hence the sweeps of
// -90. With right = 15 and tr = 4, the top line stops at 11 and the arc ends 4 below the corner. A
// radius of 0 leaves a sharp corner. Radii are not clamped, so two on one side must fit its
// length.
QPainterPath RoundedRect(const QRectF& r, double tl, double tr, double br, double bl) {
    QPainterPath path;
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    if (tr > 0)
        path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0)
        path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0)
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0)
        path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

void PaintButtonBody(QImage& canvas, const QPainterPath& shape, const FaceScheme& scheme, Face face,
                     Qt::Orientation gradient) {
    const QRectF box = shape.boundingRect();
    QColor body = scheme.body;
    QColor top, bottom, lightEdge, darkEdge;
    switch (face) {
    case Face::Normal:
        top = Lighter(body, 0.16);
        bottom = Darker(body, 0.05);
        lightEdge = Lighter(body, 0.55);
        darkEdge = Darker(body, 0.14);
        break;
    case Face::Over:
        // The body changes first and the other colours derive from it: a channel of 100 becomes
        // 134 and its top 158, against 125 at rest.
        body = Lighter(body, 0.22);
        top = Lighter(body, 0.20);
        bottom = Darker(body, 0.03);
        lightEdge = Lighter(body, 0.85);
        darkEdge = Darker(body, 0.12);
        break;
    case Face::Down:
        body = Darker(body, 0.13);
        top = Darker(body, 0.06);
        bottom = Lighter(body, 0.12);
        lightEdge = Darker(body, 0.16); // light from below: the top edge lies in shadow
        darkEdge = Lighter(body, 0.35);
        break;
    }
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing, true);
    // With Qt::Horizontal the colour named top lies at the left and bottom at the right.
    QLinearGradient fill(box.topLeft(), gradient == Qt::Vertical ? box.bottomLeft() : box.topRight());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.fillPath(shape, fill);

    // Inner bevel: one pixel inside the outline, light along the top and left,
    // dark along the bottom and right, the corners split at 45 degrees.
    p.setClipPath(shape);
    QPainterPathStroker stroker;
    stroker.setWidth(2.0);
    // A stroke of width 2 straddles the outline, so keeping its inner half leaves a one-pixel rim.
    // The same step on the remaining area gives the bevel, the next pixel inwards.
    const QPainterPath rim = stroker.createStroke(shape).intersected(shape);
    const QPainterPath inner = shape.subtracted(rim);
    QPainterPathStroker bevelStroker;
    bevelStroker.setWidth(2.0);
    const QPainterPath bevel = bevelStroker.createStroke(inner).intersected(inner);
    // Half the shorter side keeps both cuts at 45 degrees. For a 40 x 20 box m is 10, and the
    // dividing line runs (40, 0), (30, 10), (10, 10), (0, 20).
    const double m = std::min(box.width(), box.height()) / 2;
    QPolygonF darkSide;
    darkSide << QPointF(box.right(), box.top()) << QPointF(box.right() - m, box.top() + m)
             << QPointF(box.left() + m, box.bottom() - m) << QPointF(box.left(), box.bottom())
             << QPointF(box.right(), box.bottom());
    QPainterPath darkClip;
    darkClip.addPolygon(darkSide);
    darkClip.closeSubpath();
    p.fillPath(bevel.subtracted(darkClip), lightEdge);
    p.fillPath(bevel.intersected(darkClip), darkEdge);
    // Outline.
    p.fillPath(rim, scheme.outline);
}

QString FaceSuffix(Face face) {
    switch (face) {
    case Face::Normal: return {};
    case Face::Over: return QStringLiteral("_UP");
    case Face::Down: return QStringLiteral("_DOWN");
    }
    return {};
}

void StrokeIcon(QImage& canvas, const QPainterPath& path, const QColor& colour, double width) {
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

} // namespace skin
