#pragma once
// TVelIconImgBtn: a small picture that toggles when pressed (the layer
// switches of the montage rows, the page view). It shows PicDown while down,
// PicUp while the mouse is over it, else Pic. Its GroupIndex only enables the
// toggling; buttons with the same index do not exclude each other.

#include "SkinPicture.h"
#include "VelControl.h"

class QEnterEvent;

class TVelIconImgBtn : public TVelControl {
    Q_OBJECT
public:
    explicit TVelIconImgBtn(QWidget* parent = nullptr);

    const TPicture& Pic() const { return m_pic; }
    void SetPic(const TPicture& picture);
    const TPicture& PicUp() const { return m_picUp; }
    void SetPicUp(const TPicture& picture);
    const TPicture& PicDown() const { return m_picDown; }
    void SetPicDown(const TPicture& picture);

    bool Down() const { return m_down; }
    void SetDown(bool value);
    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int value) { m_groupIndex = value; }

    // The picture shown now.
    const TPicture& Picture() const { return m_shown; }
    bool MouseInside() const { return m_mouseInside; }

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ChoosePicture();

    TPicture m_pic;
    TPicture m_picUp;
    TPicture m_picDown;
    TPicture m_shown;
    bool m_down = false;
    int m_groupIndex = 0;
    bool m_mouseInside = false;
};
