#pragma once
// Shadow and relief of a picture: the drop shadow with its length,
// definition (blur), the chain that ties them and its colour; the relief
// with its embossment, roundness and their chain. Lengths show on the
// sliders in tenths of a millimetre. The shadow moves the element's bounds,
// so the selection frame is kept out of the way of its changes.
//
// GUI thread only.

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/Films.h"
#include "platform/Color.h"

class TVelControl;
class TVelImgBtn;
class TVelSlider;

class TStep3ShadowAndReliefPanel : public TFilm {
    Q_OBJECT
public:
    explicit TStep3ShadowAndReliefPanel(QWidget* owner = nullptr);

    void UpdateFilm() override;

    void ShadowColorPanelClick();

    TVelImgBtn* ShadowButton() const { return m_shadow; }
    TVelSlider* ShadowLengthSlider() const { return m_shadowLength; }
    TVelSlider* ShadowBlurSlider() const { return m_shadowBlur; }
    TVelImgBtn* ShadowChainButton() const { return m_shadowChain; }
    TVelControl* ShadowColorPanel() const { return m_shadowColor; }
    TVelImgBtn* BumpButton() const { return m_bump; }
    TVelSlider* BumpHeightSlider() const { return m_bumpHeight; }
    TVelImgBtn* BumpHeightZeroButton() const { return m_bumpHeightZero; }
    TVelSlider* BumpBlurSlider() const { return m_bumpBlur; }
    TVelImgBtn* BumpChainButton() const { return m_bumpChain; }

private:
    TVelImgBtn* m_shadow = nullptr;
    TVelSlider* m_shadowLength = nullptr;
    TVelSlider* m_shadowBlur = nullptr;
    TVelImgBtn* m_shadowChain = nullptr;
    TVelControl* m_shadowColor = nullptr;
    TVelImgBtn* m_bump = nullptr;
    TVelSlider* m_bumpHeight = nullptr;
    TVelImgBtn* m_bumpHeightZero = nullptr;
    TVelSlider* m_bumpBlur = nullptr;
    TVelImgBtn* m_bumpChain = nullptr;
};

void OpenShadowAndReliefFilm();

// The colour film's callbacks for the current picture's shadow colour: one
// element state "Change shadow color", then the colour (nothing without a
// picture); black without one.
void SetShadowColorOfCurrentPicture(TColor color);
TColor ShadowColorOfCurrentPicture();
