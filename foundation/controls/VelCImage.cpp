/*
 * Shows one picture on a panel, tiled, stretched or at its own size, and works out the panel's
 * automatic size and cropped shape from it. The Stretch and Tile setters store a value and ask for
 * a refresh; the size, shape and paint overrides read the stored fields.
 */
#include "VelCImage.h"

#include "VelResourceStorage.h"

#include <QPainter>

void TilePicture(QPainter& p, const QImage& tile, const QRect& area) {
    const int tw = tile.width(), th = tile.height();
    if (tw <= 0 || th <= 0 || area.isEmpty())
        return;
    // Rounds down to a multiple of the step for negative values too, where % keeps the sign: -5
    // with step 4 gives -8, not -4, so no gap is left at the edge.
    const auto floorTo = [](int v, int step) { return v >= 0 ? v - v % step : v - ((v % step) + step) % step; };
    for (int y = floorTo(area.top(), th); y <= area.bottom(); y += th)
        for (int x = floorTo(area.left(), tw); x <= area.right(); x += tw)
            p.drawImage(x, y, tile);
}

TVelCImage::TVelCImage(QWidget* parent) : TVelPicturePanel(parent) {}

void TVelCImage::SetPicture(const TPicture& picture) { SetOwnPicture(m_picture, picture); }

void TVelCImage::LoadFamily(const QString& name) { m_picture = GetResourcePicture(name); }

void TVelCImage::SetStretch(bool value) {
    if (value == m_stretch)
        return;
    m_stretch = value;
    PictureChanged();
}

void TVelCImage::SetTile(bool value) {
    if (value == m_tile)
        return;
    m_tile = value;
    update();
}

QSize TVelCImage::AutoSizeFor(const QSize& current) const {
    // Without a picture that has a size the panel keeps its current one.
    if (m_picture.Width() > 0 && m_picture.Height() > 0)
        return m_picture.Size();
    return current;
}

QRegion TVelCImage::CroppedRegion() const {
    QRegion region(rect());
    CutKeyColorRuns(m_picture, KeyColor(), 0, 0, region);
    return region;
}

void TVelCImage::PaintPictures(QPainter& p, const QRect& dirty) {
    if (m_picture.IsEmpty())
        return;
    const QImage& image = Drawn(m_picture);
    if (m_tile)
        TilePicture(p, image, dirty);
    else if (m_stretch)
        p.drawImage(rect(), image);
    else
        p.drawImage(0, 0, image);
}
