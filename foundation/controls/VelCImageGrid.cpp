/*
 * Draws one grid cell and puts off getting its picture until it is painted. The setters for
 * picture, stretch, centring, transparency and automatic size end in PictureChanged, which refits
 * the cell and schedules a repaint. paintEvent may first call OnNeedNewPicture, then crops and
 * draws what m_picture holds by then. A callback may destroy the cell, so no member is touched
 * after one unless a QPointer shows that the cell still exists.
 */
#include "VelCImageGrid.h"

#include "PictureFailures.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

TVelCImageForGrid::TVelCImageForGrid(QWidget* parent) : TVelControl(parent) {
    setFocusPolicy(Qt::StrongFocus);
    resize(105, 105);
}

void TVelCImageForGrid::SetPicture(const TPicture& picture) {
    m_picture = picture;
    m_region.Invalidate();
    PictureChanged();
}

void TVelCImageForGrid::SetStretch(bool value) {
    if (value == m_stretch)
        return;
    m_stretch = value;
    PictureChanged();
}

void TVelCImageForGrid::SetCenter(bool value) {
    if (value == m_center)
        return;
    m_center = value;
    PictureChanged();
}

void TVelCImageForGrid::SetTransparent(bool value) {
    if (value == m_transparent)
        return;
    m_transparent = value;
    PictureChanged();
}

void TVelCImageForGrid::SetAutoSize(bool value) {
    if (value == AutoSize())
        return;
    TVelControl::SetAutoSize(value);
    PictureChanged();
}

void TVelCImageForGrid::SetCropped(bool value) {
    if (value == m_cropped)
        return;
    m_cropped = value;
    m_region.Remove(this);
    if (value)
        ApplyCrop();
}

void TVelCImageForGrid::ApplyCrop() {
    if (!m_cropped)
        return;
    m_region.Apply(this, [this] {
        // Starts from the picture's rectangle, not the cell's, so cell area beyond the picture is
        // left out as well.
        QRegion region(0, 0, m_picture.Width(), m_picture.Height());
        CutKeyColorRuns(m_picture, m_keyColor, 0, 0, region);
        return region;
    });
}

void TVelCImageForGrid::PictureChanged() {
    // Resized first, because the test for covering below compares the picture with the cell's new
    // size.
    if (AutoSize() && m_picture.Width() > 0 && m_picture.Height() > 0)
        resize(m_picture.Size());
    // Opaque when the picture covers the whole cell with pixels of its own.
    const bool covers = m_stretch || (m_picture.Width() >= width() && m_picture.Height() >= height());
    // Qt does not erase behind an opaque widget, so uncovered parts could keep old pixels. In a
    // cell of 105 by 105, an unstretched picture of 100 by 110 leaves a strip 5 wide, so the
    // attribute is off.
    setAttribute(Qt::WA_OpaquePaintEvent, !m_picture.IsEmpty() && !m_transparent && !m_picture.Transparent() && covers);
    m_region.Invalidate();
    if (m_cropped && isVisible())
        ApplyCrop();
    // A picture set from within OnNeedNewPicture is drawn by the paint already running; an update
    // here would only cause a second one.
    if (!m_painting)
        update();
}

void TVelCImageForGrid::paintEvent(QPaintEvent*) {
    // Set and cleared by hand, not scoped: the cell may be gone when the call
    // for its picture returns, and then nothing of it may be touched.
    m_painting = true;
    // A cell that cannot be drawn stays empty.
    bool gone = false;
    DrawDespitePictureFailures([this, &gone] {
        QWidget* parent = parentWidget();
        // Only the vertical position counts: a cell 105 high at y -105 ends at 0 and is outside,
        // at -104 one row is inside.
        const bool withinParent = !parent || (y() + height() > 0 && y() < parent->height());
        if (m_needNewPicture && OnNeedNewPicture && withinParent) {
            QPointer<TVelCImageForGrid> self(this);
            OnNeedNewPicture(this);
            if (!self) {
                gone = true;
                return;
            }
            // Cleared only after the handler returns, so one that throws leaves the cell marked
            // and a later paint asks again.
            m_needNewPicture = false;
        }
        ApplyCrop();
        if (!m_picture.IsEmpty()) {
            QPainter p(this);
            const QImage& image = m_cropped || m_transparent ? m_picture.Keyed(m_keyColor) : m_picture.Image();
            if (m_stretch)
                p.drawImage(rect(), image);
            else if (m_center)
                p.drawImage((width() - m_picture.Width()) / 2, (height() - m_picture.Height()) / 2, image);
            else
                p.drawImage(0, 0, image);
        }
    });
    if (!gone)
        m_painting = false;
}

void TVelCImageForGrid::focusInEvent(QFocusEvent* event) {
    TVelControl::focusInEvent(event);
    if (OnSetFocus)
        OnSetFocus(this);
}

void TVelCImageForGrid::focusOutEvent(QFocusEvent* event) {
    TVelControl::focusOutEvent(event);
    if (OnKillFocus)
        OnKillFocus(this);
}

void TVelCImageForGrid::keyPressEvent(QKeyEvent* event) {
    QPointer<TVelCImageForGrid> self(this);
    int key = event->key();
    if (OnKeyDown)
        OnKeyDown(this, key, event->modifiers());
    if (!self)
        return;
    const QString text = event->text();
    // Keys without text, and characters that take two UTF-16 units, go no further than OnKeyDown.
    if (OnKeyPress && text.size() == 1 && key != 0) {
        QChar c = text.at(0);
        OnKeyPress(this, c);
    }
    if (self)
        event->accept();
}

void TVelCImageForGrid::wheelEvent(QWheelEvent* event) {
    if (OnMouseWheel)
        OnMouseWheel(event);
    else
        event->ignore();
}

void TVelCImageForGrid::enterEvent(QEnterEvent* event) {
    TVelControl::enterEvent(event);
    if (OnMouseEnter)
        OnMouseEnter(this, event->position().toPoint());
}

void TVelCImageForGrid::leaveEvent(QEvent* event) {
    TVelControl::leaveEvent(event);
    if (OnMouseLeave)
        OnMouseLeave(this);
}
