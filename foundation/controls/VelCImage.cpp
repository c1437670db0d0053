#include "VelCImage.h"

#include "ControlAlign.h"
#include "VelResourceStorage.h"

#include <QPaintEvent>
#include <QPainter>

void TilePicture(QPainter& p, const QImage& tile, const QRect& area) {
    const int tw = tile.width(), th = tile.height();
    if (tw <= 0 || th <= 0 || area.isEmpty())
        return;
    const auto floorTo = [](int v, int step) { return v >= 0 ? v - v % step : v - ((v % step) + step) % step; };
    for (int y = floorTo(area.top(), th); y <= area.bottom(); y += th)
        for (int x = floorTo(area.left(), tw); x <= area.right(); x += tw)
            p.drawImage(x, y, tile);
}

TVelCImage::TVelCImage(QWidget* parent) : TVelControl(parent) { resize(105, 105); }

void TVelCImage::SetPicture(const TPicture& picture) {
    if (!m_picResource.isEmpty())
        return;
    m_picture = picture;
    m_region.Invalidate();
    PictureChanged();
}

void TVelCImage::SetPicResource(const QString& name) {
    if (name == m_picResource)
        return;
    m_picResource = name;
    if (!name.isEmpty())
        m_picture = GetResourcePicture(name);
    PictureChanged();
}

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

void TVelCImage::SetTransparent(bool value) {
    if (value == m_transparent)
        return;
    m_transparent = value;
    PictureChanged();
}

void TVelCImage::SetCropped(bool value) {
    if (value == m_cropped)
        return;
    m_cropped = value;
    m_region.Remove(this);
    PictureChanged();
    if (value)
        ApplyCrop();
}

void TVelCImage::SetAutoSize(bool value) {
    if (value == AutoSize())
        return;
    TVelControl::SetAutoSize(value);
    PictureChanged();
}

void TVelCImage::PictureChanged() {
    if (AutoSize() && m_picture.Width() > 0 && m_picture.Height() > 0) {
        const TAlign align = GetAlign(this);
        QSize size = this->size();
        if (align == alNone || align == alLeft || align == alRight)
            size.setWidth(m_picture.Width());
        if (align == alNone || align == alTop || align == alBottom)
            size.setHeight(m_picture.Height());
        if (size != this->size())
            resize(size);
    }
    m_region.Invalidate();
    if (!m_painting)
        update();
}

void TVelCImage::ApplyCrop() {
    if (!m_cropped)
        return;
    m_region.Apply(this, [this] {
        QRegion region(rect());
        CutKeyColorRuns(m_picture, m_keyColor, 0, 0, region);
        return region;
    });
}

void TVelCImage::showEvent(QShowEvent* event) {
    TVelControl::showEvent(event);
    ApplyCrop();
}

void TVelCImage::paintEvent(QPaintEvent* event) {
    m_painting = true;
    try {
        ApplyCrop();
        if (!m_picture.IsEmpty()) {
            QPainter p(this);
            const QImage& image = m_cropped ? m_picture.Keyed(m_keyColor) : m_picture.Image();
            if (m_tile)
                TilePicture(p, image, event->rect());
            else if (m_stretch)
                p.drawImage(rect(), image);
            else
                p.drawImage(0, 0, image);
        }
    } catch (...) {
        // A picture that cannot be drawn leaves the panel empty.
    }
    m_painting = false;
}
