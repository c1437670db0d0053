#pragma once
// The colour settings of Step II: brightness, luminosity and hue of the
// background picture, each a slider with a button back to zero; the hue
// slider carries a strip of the spectrum turned by the hue.
//
// GUI thread only.

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/Films.h"

#include <QImage>
#include <QSize>
#include <QString>

class QLabel;
class TVelImgBtn;
class TVelSlider;

// The spectrum strip of the width and height: hue across, full colours.
QImage IdealSpectrum(int width, int height);
// The current strip is the ideal one turned cyclically to the right by the
// hue's share of its width (the hue first brought into 0 to 360).
void ShiftSpectrum(int hue, QImage& current, const QImage& ideal);

// The brightness, luminosity and spectrum rows of a colour settings film, one
// under the other from the top of the film: each a label, a slider (-100 to
// 100, the spectrum -180 to 180) with the hint and a button back to zero; the
// spectrum strip lies under the hue slider.
struct TColorSliderRows {
    TVelSlider* brightness = nullptr;
    TVelSlider* light = nullptr;
    TVelSlider* hue = nullptr;
    TVelImgBtn* brightnessZero = nullptr;
    TVelImgBtn* lightnessZero = nullptr;
    TVelImgBtn* hueZero = nullptr;
    QLabel* spectrum = nullptr;
};
struct TColorSliderHints {
    QString brightness, luminosity, spectrum;
};
TColorSliderRows AddColorSliderRows(QWidget* base, const TColorSliderHints& hints, int sliderLeft, int sliderWidth,
                                    QSize spectrumSize);

class TStep2BackgroundWorkWithColorPanel : public TFilm {
    Q_OBJECT
public:
    explicit TStep2BackgroundWorkWithColorPanel(QWidget* owner = nullptr);

    void UpdateFilm() override;

    TVelSlider* BrightnessSlider() const { return m_brightness; }
    TVelSlider* LightSlider() const { return m_light; }
    TVelSlider* HueSlider() const { return m_hue; }
    TVelImgBtn* BrightnessZeroButton() const { return m_brightnessZero; }
    TVelImgBtn* LightnessZeroButton() const { return m_lightnessZero; }
    TVelImgBtn* HueZeroButton() const { return m_hueZero; }
    const QImage& CurrentSpectrum() const { return m_currentSpectrum; }

    // Empty.
    void britness_sliderEnter() {}
    void britness_sliderExit() {}

private:
    void ShowSpectrum(int hue);

    TVelSlider* m_brightness = nullptr;
    TVelSlider* m_light = nullptr;
    TVelSlider* m_hue = nullptr;
    TVelImgBtn* m_brightnessZero = nullptr;
    TVelImgBtn* m_lightnessZero = nullptr;
    TVelImgBtn* m_hueZero = nullptr;
    QLabel* m_spectrumLabel = nullptr;
    QImage m_currentSpectrum;
    QImage m_idealSpectrum;
};

void OpenBackgroundColorsFilm();
