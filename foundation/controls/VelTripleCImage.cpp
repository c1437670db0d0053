#include "VelTripleCImage.h"

#include "ControlAlign.h"
#include "VelResourceStorage.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

TVelTripleCImage::TVelTripleCImage(QWidget* parent) : TVelControl(parent) { resize(105, 105); }

QStringList TVelTripleCImage::FamilyMembers() {
    return {QStringLiteral("_LEFT"), QStringLiteral("_TILE"), QStringLiteral("_RIGHT")};
}

void TVelTripleCImage::SetOne(TPicture& target, const TPicture& picture) {
    if (!m_picResource.isEmpty())
        return;
    target = picture;
    m_region.Invalidate();
    PictureChanged();
}

void TVelTripleCImage::SetPictureLeft(const TPicture& picture) { SetOne(m_left, picture); }
void TVelTripleCImage::SetPictureTile(const TPicture& picture) { SetOne(m_tile, picture); }
void TVelTripleCImage::SetPictureRight(const TPicture& picture) { SetOne(m_right, picture); }

void TVelTripleCImage::SetPicResource(const QString& name) {
    if (name == m_picResource)
        return;
    m_picResource = name;
    if (!name.isEmpty()) {
        m_left = GetResourcePicture(name + QStringLiteral("_LEFT"));
        m_tile = GetResourcePicture(name + QStringLiteral("_TILE"));
        m_right = GetResourcePicture(name + QStringLiteral("_RIGHT"));
    }
    PictureChanged();
}

void TVelTripleCImage::SetTransparent(bool value) {
    if (value == m_transparent)
        return;
    m_transparent = value;
    PictureChanged();
}

void TVelTripleCImage::SetCropped(bool value) {
    if (value == m_cropped)
        return;
    m_cropped = value;
    m_region.Remove(this);
    PictureChanged();
    if (value)
        ApplyCrop();
}

void TVelTripleCImage::SetAutoSize(bool value) {
    if (value == AutoSize())
        return;
    TVelControl::SetAutoSize(value);
    PictureChanged();
}

void TVelTripleCImage::PictureChanged() {
    if (AutoSize()) {
        const int sum = m_left.Width() + m_tile.Width() + m_right.Width();
        const int tallest = std::max({m_left.Height(), m_tile.Height(), m_right.Height()});
        const TAlign align = GetAlign(this);
        QSize size = this->size();
        if (align == alNone || align == alLeft || align == alRight)
            size.setWidth(std::max(sum, size.width()));
        if ((align == alNone || align == alTop || align == alBottom) && tallest > 0)
            size.setHeight(tallest);
        if (size != this->size())
            resize(size);
    }
    m_region.Invalidate();
    if (!m_painting)
        update();
}

void TVelTripleCImage::ApplyCrop() {
    if (!m_cropped)
        return;
    m_region.Apply(this, [this] {
        const int w = width(), h = height();
        const int l = m_left.Width(), r = m_right.Width();
        QRegion region(0, 0, w, h);
        CutKeyColorRuns(m_left, m_keyColor, 0, 0, region);
        if (!m_tile.IsEmpty() && m_tile.Width() > 0) {
            for (int x = l; x < w - r; x += m_tile.Width())
                CutKeyColorRuns(m_tile, m_keyColor, x, 0, region);
            // The last tile may reach into the right cap: its own pixels come back.
            region += QRect(w - r, 0, r, h);
        }
        CutKeyColorRuns(m_right, m_keyColor, w - r, 0, region);
        return region;
    });
}

void TVelTripleCImage::showEvent(QShowEvent* event) {
    TVelControl::showEvent(event);
    ApplyCrop();
}

void TVelTripleCImage::paintEvent(QPaintEvent*) {
    m_painting = true;
    try {
        ApplyCrop();
        QPainter p(this);
        const auto image = [this](const TPicture& picture) -> const QImage& {
            return m_cropped ? picture.Keyed(m_keyColor) : picture.Image();
        };
        const int w = width(), h = height();
        const int l = m_left.Width(), r = m_right.Width();
        if (!m_left.IsEmpty())
            p.drawImage(0, 0, image(m_left));
        if (l + r < w && !m_tile.IsEmpty()) {
            // Whole tiles anchored at the left cap, kept between the caps.
            p.save();
            p.setClipRect(QRect(l, 0, w - r - l, h), Qt::IntersectClip);
            for (int y = 0; y < h; y += m_tile.Height())
                for (int x = l; x < w - r; x += m_tile.Width())
                    p.drawImage(x, y, image(m_tile));
            p.restore();
        }
        if (!m_right.IsEmpty())
            p.drawImage(w - r, 0, image(m_right));
    } catch (...) {
        // Pictures that cannot be drawn leave the panel empty.
    }
    m_painting = false;
}
