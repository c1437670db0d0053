#pragma once
// TMessageWindowBase: the message frame with its title and its two lamps,
// which blink as long as the window exists once they are started. The bottom
// frame also carries the help window's controls, hidden here: back and
// forward buttons and a "Don't show again" switch with its label.
//
// Components added (objectName): header_label, back_button, forward_button,
// dont_show_button, dont_show_label.

#include "Base1.h"

#include <memory>

class TAnimationForButton;
class TVelElHTMLLabel;

class TMessageWindowBase : public TMessageWindowBase1 {
    Q_OBJECT
public:
    explicit TMessageWindowBase(QWidget* owner = nullptr);
    ~TMessageWindowBase() override;

    // The frame's handlers; the window is also dragged by its title.
    void AttachHandlers() override;
    // Starts both lamp animations.
    void StartLamps();

    // Time each lamp frame is shown.
    static constexpr int kLampFrameMs = 300;

    TAnimationForButton& LeftLamp() const { return *m_leftLamp; }
    TAnimationForButton& RightLamp() const { return *m_rightLamp; }
    TVelElHTMLLabel* HeaderLabel() const { return m_headerLabel; }

private:
    TVelElHTMLLabel* m_headerLabel;
    TVelImgBtn* m_backButton;
    TVelImgBtn* m_forwardButton;
    TVelImgBtn* m_dontShowButton;
    TVelElHTMLLabel* m_dontShowLabel;
    std::unique_ptr<TAnimationForButton> m_leftLamp;
    std::unique_ptr<TAnimationForButton> m_rightLamp;
};
