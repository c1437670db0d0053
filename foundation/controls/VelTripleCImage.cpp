/*
 * Shows a panel made of a left cap, a repeated tile and a right cap, and works out its shape and
 * automatic size from the same three pictures. They come from LoadFamily or from the single
 * setters. CroppedRegion and PaintPictures both start the tiles at the left cap and anchor the
 * right cap to the right edge, so a change of layout in one must be made in the other.
 */
#include "VelTripleCImage.h"

#include "VelResourceStorage.h"

#include <QPainter>

#include <algorithm>

TVelTripleCImage::TVelTripleCImage(QWidget* parent) : TVelPicturePanel(parent) {}

QStringList TVelTripleCImage::FamilyMembers() {
    return {QStringLiteral("_LEFT"), QStringLiteral("_TILE"), QStringLiteral("_RIGHT")};
}

void TVelTripleCImage::SetPictureLeft(const TPicture& picture) { SetOwnPicture(m_left, picture); }
void TVelTripleCImage::SetPictureTile(const TPicture& picture) { SetOwnPicture(m_tile, picture); }
void TVelTripleCImage::SetPictureRight(const TPicture& picture) { SetOwnPicture(m_right, picture); }

void TVelTripleCImage::LoadFamily(const QString& name) {
    m_left = GetResourcePicture(name + QStringLiteral("_LEFT"));
    m_tile = GetResourcePicture(name + QStringLiteral("_TILE"));
    m_right = GetResourcePicture(name + QStringLiteral("_RIGHT"));
}

QSize TVelTripleCImage::AutoSizeFor(const QSize& current) const {
    // Never narrower than the three pictures side by side; as tall as the tallest.
    const int sum = m_left.Width() + m_tile.Width() + m_right.Width();
    const int tallest = std::max({m_left.Height(), m_tile.Height(), m_right.Height()});
    // Pictures 8, 20 and 8 wide need 36, so a panel 30 wide grows to 36 and one 50 wide stays.
    // With no pictures the height is kept.
    return {std::max(sum, current.width()), tallest > 0 ? tallest : current.height()};
}

QRegion TVelTripleCImage::CroppedRegion() const {
    const int w = width(), h = height();
    const int l = m_left.Width(), r = m_right.Width();
    const TColor key = KeyColor();
    QRegion region(0, 0, w, h);
    CutKeyColorRuns(m_left, key, 0, 0, region);
    if (!m_tile.IsEmpty() && m_tile.Width() > 0) {
        // At width 50 with caps of 8 and a tile of 20, tiles are cut at 8 and 28. The second ends
        // at 48, six pixels past the right cap's start at 42.
        for (int x = l; x < w - r; x += m_tile.Width())
            CutKeyColorRuns(m_tile, key, x, 0, region);
        // The last tile may reach into the right cap: its own pixels come back.
        region += QRect(w - r, 0, r, h);
    }
    // Comes after the cap's rectangle is restored, so that the cap's own cut-outs last.
    CutKeyColorRuns(m_right, key, w - r, 0, region);
    return region;
}

void TVelTripleCImage::PaintPictures(QPainter& p, const QRect&) {
    const int w = width(), h = height();
    const int l = m_left.Width(), r = m_right.Width();
    if (!m_left.IsEmpty())
        p.drawImage(0, 0, Drawn(m_left));
    if (l + r < w && !m_tile.IsEmpty()) {
        // Whole tiles anchored at the left cap, kept between the caps.
        p.save();
        // Cuts the overhang of the last tile, which would otherwise show through see-through parts
        // of the right cap.
        p.setClipRect(QRect(l, 0, w - r - l, h), Qt::IntersectClip);
        for (int y = 0; y < h; y += m_tile.Height())
            for (int x = l; x < w - r; x += m_tile.Width())
                p.drawImage(x, y, Drawn(m_tile));
        p.restore();
    }
    // Drawn last, so on a panel narrower than both caps the right one lies on top.
    if (!m_right.IsEmpty())
        p.drawImage(w - r, 0, Drawn(m_right));
}
