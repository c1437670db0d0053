/*
 * Gives picture panels their common handling of setting changes, cropping and painting, while
 * subclasses supply the pictures, sizes and drawing. A changed setting ends in PictureChanged,
 * which fits the size, marks the region stale and asks for a repaint. ApplyCrop then rebuilds the
 * region on show or paint, so several changes in a row can share one rebuild.
 */
#include "VelPicturePanel.h"

#include "ControlAlign.h"
#include "PictureFailures.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>

TVelPicturePanel::TVelPicturePanel(QWidget* parent) : TVelControl(parent) { resize(105, 105); }

void TVelPicturePanel::SetPicResource(const QString& name) {
    if (name == m_picResource)
        return;
    m_picResource = name;
    // An empty name loads nothing: the pictures already taken stay, and SetOwnPicture accepts
    // replacements again.
    if (!name.isEmpty())
        LoadFamily(name);
    PictureChanged();
}

void TVelPicturePanel::SetOwnPicture(TPicture& target, const TPicture& picture) {
    if (!m_picResource.isEmpty())
        return;
    target = picture;
    PictureChanged();
}

void TVelPicturePanel::SetTransparent(bool value) {
    if (value == m_transparent)
        return;
    m_transparent = value;
    PictureChanged();
}

void TVelPicturePanel::SetCropped(bool value) {
    if (value == m_cropped)
        return;
    m_cropped = value;
    m_region.Remove(this);
    PictureChanged();
    if (value)
        ApplyCrop();
}

void TVelPicturePanel::SetAutoSize(bool value) {
    if (value == AutoSize())
        return;
    TVelControl::SetAutoSize(value);
    PictureChanged();
}

void TVelPicturePanel::PictureChanged() {
    if (AutoSize()) {
        const QSize wanted = AutoSizeFor(size());
        const TAlign align = GetAlign(this);
        QSize next = size();
        // Only a dimension that the alignment leaves free is fitted: with alTop, a 300x20 panel
        // whose pictures want 105x40 becomes 300x40.
        if (align == alNone || align == alLeft || align == alRight)
            next.setWidth(wanted.width());
        if (align == alNone || align == alTop || align == alBottom)
            next.setHeight(wanted.height());
        if (next != size())
            resize(next);
    }
    m_region.Invalidate();
    // A change made while paintEvent runs requests no further paint, which could otherwise repeat
    // without end.
    if (!m_painting)
        update();
}

void TVelPicturePanel::ApplyCrop() {
    if (!m_cropped)
        return;
    m_region.Apply(this, [this] { return CroppedRegion(); });
}

const QImage& TVelPicturePanel::Drawn(const TPicture& picture) const {
    return m_cropped ? picture.Keyed(m_keyColor) : picture.Image();
}

void TVelPicturePanel::showEvent(QShowEvent* event) {
    TVelControl::showEvent(event);
    ApplyCrop();
}

void TVelPicturePanel::paintEvent(QPaintEvent* event) {
    const QScopedValueRollback painting(m_painting, true);
    // Pictures that cannot be drawn leave the panel empty.
    DrawDespitePictureFailures([this, event] {
        ApplyCrop();
        QPainter p(this);
        PaintPictures(p, event->rect());
    });
}
