#pragma once
// TVelCImageForGrid: one cell of the image grid. It shows the picture its
// grid drew for it and asks for a new one, through OnNeedNewPicture, only
// when it is painted while lying within its parent and marked as needing
// one, so cells that never come into view are never drawn. Its mouse, key,
// focus and wheel events, and the mouse coming over it and leaving it, are
// handled by the grid.

#include "SkinPicture.h"
#include "VelControl.h"
#include "lib_RGN.h"

class QWheelEvent;

class TVelCImageForGrid : public TVelControl {
    Q_OBJECT
public:
    explicit TVelCImageForGrid(QWidget* parent = nullptr);

    const TPicture& Picture() const { return m_picture; }
    void SetPicture(const TPicture& picture);

    bool Stretch() const { return m_stretch; }
    void SetStretch(bool value);
    bool Center() const { return m_center; }
    void SetCenter(bool value);
    bool IncrementalDisplay() const { return m_incrementalDisplay; }
    void SetIncrementalDisplay(bool value) { m_incrementalDisplay = value; }
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value);
    // The cell takes the shape of its picture without the key-colour pixels.
    bool Cropped() const { return m_cropped; }
    void SetCropped(bool value);

    // The state the cell was last drawn in: 0 normal, 1 selected, 2 selected
    // and focused.
    int DrawState() const { return m_drawState; }
    void SetDrawState(int state) { m_drawState = state; }

    // The cell must be drawn again before it is shown.
    bool NeedNewPicture() const { return m_needNewPicture; }
    void SetNeedNewPicture(bool value) { m_needNewPicture = value; }

    void SetAutoSize(bool value) override;

    TNotifyEvent OnNeedNewPicture;
    TNotifyEvent OnSetFocus;
    TNotifyEvent OnKillFocus;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    // The wheel over the cell; without a handler it goes on to the parent.
    std::function<void(QWheelEvent* event)> OnMouseWheel;
    // The mouse came over the cell, at a point of the cell, and left it.
    std::function<void(QObject* sender, QPoint at)> OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void PictureChanged();
    void ApplyCrop();

    TPicture m_picture;
    bool m_stretch = false;
    bool m_center = false;
    bool m_incrementalDisplay = false;
    bool m_transparent = false;
    bool m_painting = false;
    bool m_cropped = false;
    TControlRegion m_region;
    TColor m_keyColor = kKeyColor;
    int m_drawState = 0;
    bool m_needNewPicture = false;
};
