/*
 * Builds a settings film whose three sliders edit the current card's background brightness,
 * lightness and hue, with the undo state recorded ahead of each change. Control runs from a slider
 * or zero button through ApplyToCard to the card's setter; UpdateFilm carries the values the other
 * way, from the card to the sliders. The hue slider also drives a small spectrum strip, which is
 * rebuilt from an unturned copy, so successive turns do not add up. The current card is asked for
 * afresh at every change, and without one nothing is recorded or set.
 */
#include "BackgroundColors.h"

#include "StepFilmParts.h"

#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSlider.h"
#include "foundation/pictures/lib_ColorLib.h"
#include "model/Card.h"
#include "model/CardHistory.h"
#include "platform/Numbers.h"
#include "resources/strings/StepStrings.h"

#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <cstring>

namespace {

constexpr QSize kSpectrumSize{88, 3};
constexpr int kSliderLeft = 120;
constexpr int kSliderWidth = 240;
constexpr int kRowStep = 34;

// Records the undo state, applies the value through the card's setter.
template <class Setter>
void ApplyToCard(const QString& caption, Setter setter) {
    // The record comes before the setter so that it holds the card as it was; the other way round
    // it would hold the new value.
    if (TCard* card = CurrentStepCard()) {
        RecordCardState(caption, card);
        setter(card);
    }
}

} // namespace

QImage IdealSpectrum(int width, int height) {
    // A side of zero or less becomes 1, since an image with an empty side would be null.
    QImage strip(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    for (int x = 0; x < strip.width(); ++x) {
        double r = 0, g = 0, b = 0;
        // The hue stops one step short of 360, so the strip joins up without a doubled red when
        // turned: with 88 columns, column 22 is 90 degrees and column 87 about 356.
        HsvToRgb(x * 360.0 / strip.width(), 1, 1, r, g, b);
        const QRgb color = qRgb(Round(r * 255), Round(g * 255), Round(b * 255));
        for (int y = 0; y < strip.height(); ++y)
            strip.setPixel(x, y, color);
    }
    return strip;
}

void ShiftSpectrum(int hue, QImage& current, const QImage& ideal) {
    while (hue < 0)
        hue += 360;
    // Exactly 360 is let through: the shift is then the whole width, the first copy takes
    // everything and the second nothing, which gives the same picture as hue 0.
    while (hue > 360)
        hue -= 360;
    const int width = std::min(current.width(), ideal.width());
    // Hue -90 has become 270 here, so at 88 columns a is 66: ideal columns 22 to 87 go to the
    // front and columns 0 to 21 follow from column 66.
    const int a = std::clamp(Round(double(hue) * width / 360), 0, width);
    const int height = std::min(current.height(), ideal.height());
    for (int y = 0; y < height; ++y) {
        // Pixels are copied as QRgb, so both images need a 32-bit format. scanLine detaches shared
        // data, which keeps a strip that began as a copy of the ideal one from writing into it.
        auto* target = reinterpret_cast<QRgb*>(current.scanLine(y));
        const auto* source = reinterpret_cast<const QRgb*>(ideal.constScanLine(y));
        std::memcpy(target, source + (width - a), size_t(a) * sizeof(QRgb));
        std::memcpy(target + a, source, size_t(width - a) * sizeof(QRgb));
    }
}

TColorSliderRows AddColorSliderRows(QWidget* base, const TColorSliderHints& hints, int sliderLeft, int sliderWidth,
                                    QSize spectrumSize) {
    struct Row {
        const char* label;
        QString caption;
        const char* slider;
        QString hint;
        const char* zero;
        int min, max;
    };
    // The hue row must stay at index 2, because the strip is placed by sliders[2] and the result
    // is filled by index.
    const Row rows[3] = {
        {"britness_label", sBrightness(), "britness_slider", hints.brightness, "brightness_zero_button", -100, 100},
        {"light_label", sLuminosity(), "light_slider", hints.luminosity, "lightness_zero_button", -100, 100},
        {"hue_label", sSpectrum(), "hue_slider", hints.spectrum, "hue_zero_button", -180, 180}};
    TVelSlider* sliders[3] = {};
    TVelImgBtn* zeros[3] = {};
    for (int i = 0; i < 3; ++i) {
        const int top = 10 + i * kRowStep;
        FilmLabel(base, rows[i].label, rows[i].caption, QPoint(20, top + 4));
        sliders[i] = new TVelSlider(base);
        sliders[i]->setObjectName(QLatin1String(rows[i].slider));
        sliders[i]->setGeometry(sliderLeft, top, sliderWidth, 22);
        sliders[i]->setToolTip(rows[i].hint);
        sliders[i]->SetRange(rows[i].min, rows[i].max);
        zeros[i] = ZeroButton(base, rows[i].zero, QPoint(sliderLeft + sliderWidth + 12, top - 2));
    }
    auto* spectrum = new QLabel(base);
    spectrum->setObjectName(QStringLiteral("current_spectrum_image"));
    TVelSlider* hue = sliders[2];
    // Centred under the slider: with this panel's sizes x is 120 + (240 - 88) / 2 = 196 and y is
    // 78 + 22 = 100.
    spectrum->setGeometry(hue->x() + (hue->width() - spectrumSize.width()) / 2, hue->y() + hue->height(),
                          spectrumSize.width(), spectrumSize.height());
    // Filled by position, so this order must follow the fields of TColorSliderRows; swapping two
    // sliders would still compile.
    return {sliders[0], sliders[1], sliders[2], zeros[0], zeros[1], zeros[2], spectrum};
}

// m_currentSpectrum is declared before m_idealSpectrum and so is initialised first, which the copy
// here depends on.
TStep2BackgroundWorkWithColorPanel::TStep2BackgroundWorkWithColorPanel(QWidget* owner)
    : TFilm(owner), m_currentSpectrum(IdealSpectrum(kSpectrumSize.width(), kSpectrumSize.height())),
      m_idealSpectrum(m_currentSpectrum) {
    setObjectName(QStringLiteral("TStep2BackgroundWorkWithColorPanel"));
    SetHelpFile(QStringLiteral("S2Colors"));
    QWidget* base = FilmBase();
    const TColorSliderRows rows = AddColorSliderRows(base, {sBrightnessHint(), sLuminosityHint(), sSpectrumHint()},
                                                     kSliderLeft, kSliderWidth, kSpectrumSize);
    m_brightness = rows.brightness;
    m_light = rows.light;
    m_hue = rows.hue;
    m_brightnessZero = rows.brightnessZero;
    m_lightnessZero = rows.lightnessZero;
    m_hueZero = rows.hueZero;
    m_spectrumLabel = rows.spectrum;

    m_brightness->OnFinished = [this](QObject*) {
        ApplyToCard(sUndoChangeBrightness(),
                    [this](TCard* card) { card->SetBackgroundBrightness(m_brightness->Value()); });
    };
    m_brightnessZero->OnClick = [this](QObject*) {
        ApplyToCard(sUndoChangeBrightness(), [](TCard* card) { card->SetBackgroundBrightness(0); });
        m_brightness->SetValue(0);
    };
    m_light->OnFinished = [this](QObject*) {
        ApplyToCard(sUndoChangeLuminosity(), [this](TCard* card) { card->SetBackgroundLightness(m_light->Value()); });
    };
    m_lightnessZero->OnClick = [this](QObject*) {
        ApplyToCard(sUndoChangeLuminosity(), [](TCard* card) { card->SetBackgroundLightness(0); });
        m_light->SetValue(0);
    };
    // Only the strip follows OnChange; the card and the undo record wait for OnFinished.
    m_hue->OnChange = [this](QObject*) { ShowSpectrum(m_hue->Value()); };
    m_hue->OnFinished = [this](QObject*) {
        ApplyToCard(sUndoChangeSpectrum(), [this](TCard* card) { card->SetBackgroundHue(m_hue->Value()); });
        UpdateFilm();
    };
    m_hueZero->OnClick = [this](QObject*) {
        ApplyToCard(sUndoChangeSpectrum(), [](TCard* card) { card->SetBackgroundHue(0); });
        // Takes the slider and the strip back from the card, so both show the zero just stored.
        UpdateFilm();
    };
}

void TStep2BackgroundWorkWithColorPanel::UpdateFilm() {
    TCard* card = CurrentStepCard();
    FilmBase()->setEnabled(card != nullptr);
    // Without a card the film is disabled and the sliders keep the values they had.
    if (!card)
        return;
    m_brightness->SetValue(card->BackgroundBrightness());
    m_light->SetValue(card->BackgroundLightness());
    m_hue->SetValue(card->BackgroundHue());
    ShowSpectrum(m_hue->Value());
}

void TStep2BackgroundWorkWithColorPanel::ShowSpectrum(int hue) {
    ShiftSpectrum(hue, m_currentSpectrum, m_idealSpectrum);
    m_spectrumLabel->setPixmap(QPixmap::fromImage(m_currentSpectrum));
}

void OpenBackgroundColorsFilm() {
    // The constructor reads nothing from the card and puts no picture in the strip's label; this
    // call does both.
    if (auto* film = FilmList().Push<TStep2BackgroundWorkWithColorPanel>())
        film->UpdateFilm();
}
