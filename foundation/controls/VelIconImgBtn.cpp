/*
 * The setters and mouse events each change one input (a picture, the down flag or the hover flag)
 * and then run ChoosePicture, which copies the chosen picture into m_shown; painting draws only
 * that copy, unscaled.
 */
#include "VelIconImgBtn.h"

#include <QEnterEvent>
#include <QPainter>

TVelIconImgBtn::TVelIconImgBtn(QWidget* parent) : TVelControl(parent) { resize(105, 105); }

void TVelIconImgBtn::SetPic(const TPicture& picture) {
    m_pic = picture;
    ChoosePicture();
}

void TVelIconImgBtn::SetPicUp(const TPicture& picture) {
    m_picUp = picture;
    ChoosePicture();
}

void TVelIconImgBtn::SetPicDown(const TPicture& picture) {
    m_picDown = picture;
    ChoosePicture();
}

void TVelIconImgBtn::SetDown(bool value) {
    m_down = value;
    ChoosePicture();
}

void TVelIconImgBtn::ChoosePicture() {
    // Empty pictures are passed over: a button that is down without a PicDown shows PicUp under
    // the mouse, else Pic.
    if (m_down && !m_picDown.IsEmpty())
        m_shown = m_picDown;
    else if (m_mouseInside && !m_picUp.IsEmpty())
        m_shown = m_picUp;
    else
        m_shown = m_pic;
    update();
}

void TVelIconImgBtn::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // With GroupIndex 0 a press clears the down state instead of toggling it. The base call comes
    // after, so whatever it runs sees the new state.
    SetDown(m_groupIndex != 0 && !m_down);
    TVelControl::MouseDown(button, shift, x, y);
}

void TVelIconImgBtn::enterEvent(QEnterEvent* event) {
    m_mouseInside = true;
    ChoosePicture();
    TVelControl::enterEvent(event);
}

void TVelIconImgBtn::leaveEvent(QEvent* event) {
    m_mouseInside = false;
    ChoosePicture();
    TVelControl::leaveEvent(event);
}

void TVelIconImgBtn::paintEvent(QPaintEvent*) {
    if (m_shown.IsEmpty())
        return;
    QPainter p(this);
    p.drawImage(0, 0, m_shown.Image());
}
