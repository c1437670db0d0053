#pragma once
// A skinned window built from the controls and the skin, the way the
// program's framed windows are: a tiled work area, a cropped header with two
// animated lamps, side borders, a cropped bottom frame with a close button,
// a text, picture buttons, a field. Its layout hook shapes it from the
// header's and bottom frame's cut-outs. The tests show it, resize it and take
// pictures of it.

#include "foundation/controls/VelAnimationForButton.h"
#include "foundation/controls/Z__BaseForm.h"

#include <QImage>

#include <memory>

class TVelCImage;
class TVelTripleCImage;
class TVelImgBtn;

class SkinShowcaseWindow : public TZBaseForm {
public:
    SkinShowcaseWindow();

    TVelTripleCImage* Header() const { return m_header; }
    TVelTripleCImage* Bottom() const { return m_bottom; }
    TVelImgBtn* LeftLamp() const { return m_leftLamp; }
    TAnimationForButton& LeftAnimation() { return *m_leftAnimation; }
    TAnimationForButton& RightAnimation() { return *m_rightAnimation; }
    int LayoutRuns() const { return m_layoutRuns; }

protected:
    void AdjustLayout() override;

private:
    TVelCImage* m_holder;
    TVelTripleCImage* m_header;
    TVelTripleCImage* m_bottom;
    TVelImgBtn* m_leftLamp;
    TVelImgBtn* m_rightLamp;
    std::unique_ptr<TAnimationForButton> m_leftAnimation;
    std::unique_ptr<TAnimationForButton> m_rightAnimation;
    int m_layoutRuns = 0;
};

// A window as it would look on a desktop of the given colour: the parts
// outside its shape show the desktop.
QImage OnDesktop(QWidget* window, QColor desktop, int margin = 16);
