#pragma once
// Colours and transparency of a picture: brightness, luminosity and the hue
// turn (with the spectrum strip that follows the hue slider), the colour fill
// or toning with its colour, and the removal of one colour with its range.
//
// GUI thread only.

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/Films.h"
#include "platform/Color.h"
#include "workbench/steps/BackgroundColors.h"

#include <QImage>

class TVelControl;
class TVelImgBtn;
class TVelSlider;

class TStep3WorkWithColorsPanel : public TFilm {
    Q_OBJECT
public:
    explicit TStep3WorkWithColorsPanel(QWidget* owner = nullptr);

    void UpdateFilm() override;

    void FillColorSwitchClick();
    void ToningSwitchClick();
    void FillColorPanelClick();
    void TransparentColorPanelClick();

    TVelSlider* BrightnessSlider() const { return m_rows.brightness; }
    TVelSlider* LightnessSlider() const { return m_rows.light; }
    TVelSlider* HueSlider() const { return m_rows.hue; }
    TVelSlider* FuzzinessSlider() const { return m_fuzziness; }
    TVelImgBtn* BrightnessZeroButton() const { return m_rows.brightnessZero; }
    TVelImgBtn* LightnessZeroButton() const { return m_rows.lightnessZero; }
    TVelImgBtn* HueZeroButton() const { return m_rows.hueZero; }
    TVelImgBtn* FillColorSwitch() const { return m_fillColor; }
    TVelImgBtn* ToningSwitch() const { return m_toning; }
    TVelImgBtn* TransparentSwitch() const { return m_transparent; }
    TVelControl* FillColorPanel() const { return m_fillColorPanel; }
    TVelControl* TransparentColorPanel() const { return m_transparentColorPanel; }
    const QImage& CurrentSpectrum() const { return m_currentSpectrum; }
    const QImage& IdealSpectrumImage() const { return m_idealSpectrum; }

private:
    void ShowSpectrum(int hue);

    TColorSliderRows m_rows;
    TVelSlider* m_fuzziness = nullptr;
    TVelImgBtn* m_fillColor = nullptr;
    TVelImgBtn* m_toning = nullptr;
    TVelImgBtn* m_transparent = nullptr;
    TVelControl* m_fillColorPanel = nullptr;
    TVelControl* m_transparentColorPanel = nullptr;
    QImage m_currentSpectrum;
    QImage m_idealSpectrum;
};

void OpenWorkWithColorsFilm();

// The colour films' callbacks for the current picture, acting on the picture
// current when they run and doing nothing without one. The fill colour: one
// element state "Change color", the colour fill switched on when the picture
// had no colour pass. The colour to remove: one state "Change color to
// remove", the removal switched on. Readers give black without a picture.
void SetFillColorOfCurrentPicture(TColor color);
TColor FillColorOfCurrentPicture();
void SetColorToHideOfCurrentPicture(TColor color);
TColor ColorToHideOfCurrentPicture();
