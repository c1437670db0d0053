/*
 * Builds the colour film of a picture, including its three slider rows, and ties every control to
 * an undoable edit. A handler reads its control, captures the value and passes the edit to
 * ChangePicture or ChangePictureOnOff; UpdateFilm goes the other way and loads the controls from
 * the picture. Edits that affect more than one control, such as the hue or the colour mode, end
 * with UpdateFilm to bring the film back in step. Colours come from a separate colour film through
 * free functions that look up the current picture on each call.
 */
#include "br02_3_3_1_1__WorkWithColors.h"

#include "PictureToolParts.h"

#include "workbench/steps/StepFilmParts.h"
#include "workbench/steps/br02_2_2__BackgroundColors.h"
#include "workbench/steps/br02_3_0_3__SelectColor.h"

#include "foundation/controls/VelControl.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSlider.h"
#include "foundation/lib_Sounds.h"
#include "model/PictureElement.h"
#include "resources/strings/PictureEditorStrings.h"
#include "resources/strings/StepStrings.h"

#include <QLabel>
#include <QPixmap>

namespace {

constexpr QSize kSpectrumSize{88, 3};
constexpr int kSliderLeft = 110;
constexpr int kSliderWidth = 200;
// Matches the right-hand column, whose switches stand at 12, 46 and 80, also 34 apart.
constexpr int kRowStep = 34;
constexpr int kRightLeft = 372;
// The group of the two exclusive colour passes.
constexpr int kColorPassGroup = 7;

} // namespace

void SetFillColorOfCurrentPicture(TColor color) {
    ChangePicture(sUndoChangeColor(), [color](TPictureElement& picture) {
        // A mode already set is kept: at 2 the new colour goes to the toning, and only a picture
        // at 0 is switched to the fill. Mode and colour change in one edit and are undone
        // together.
        if (picture.ColorMode() == 0)
            picture.SetColorMode(1);
        picture.SetColor(color);
    });
}

TColor FillColorOfCurrentPicture() {
    const TPictureElement* picture = CurrentPictureElement();
    // The colour is reported whatever the mode, so the colour film can start from it even while no
    // pass is on.
    return picture ? picture->Color() : clBlack;
}

void SetColorToHideOfCurrentPicture(TColor color) {
    ChangePicture(sUndoChangeColorToRemove(), [color](TPictureElement& picture) {
        // The removal is switched on only when it is off, in the same edit as the colour, so a
        // single undo reverts both.
        if (!picture.HideColor())
            picture.SetHideColor(true);
        picture.SetColorToHide(color);
    });
}

TColor ColorToHideOfCurrentPicture() {
    const TPictureElement* picture = CurrentPictureElement();
    return picture ? picture->ColorToHide() : clBlack;
}

// The ideal strip is a copy of the current one, which relies on m_currentSpectrum being declared
// first in the class: members are initialised in declaration order, whatever the order written
// here.
TStep3WorkWithColorsPanel::TStep3WorkWithColorsPanel(QWidget* owner)
    : TFilm(owner), m_currentSpectrum(IdealSpectrum(kSpectrumSize.width(), kSpectrumSize.height())),
      m_idealSpectrum(m_currentSpectrum) {
    setObjectName(QStringLiteral("TStep3WorkWithColorsPanel"));
    SetHelpFile(QStringLiteral("S3Color"));
    QWidget* base = FilmBase();
    struct Row {
        const char* label;
        QString caption;
        const char* slider;
        QString hint;
        const char* zero;
        int min, max;
    };
    // The order of the rows is fixed by the code after the loop, which takes index 0 as
    // brightness, 1 as lightness and 2 as hue. The hue runs from -180 to 180, a full turn in
    // degrees; the other two run from -100 to 100.
    const Row rows[3] = {
        {"britness_label", sBrightness(), "britness_slider", sImageBrightnessHint(), "brightness_zero_button", -100,
         100},
        {"light_label", sLuminosity(), "light_slider", sImageLuminosityHint(), "lightness_zero_button", -100, 100},
        {"hue_label", sSpectrum(), "hue_slider", sImageSpectrumHint(), "hue_zero_button", -180, 180}};
    TVelSlider* sliders[3] = {};
    TVelImgBtn* zeros[3] = {};
    for (int i = 0; i < 3; ++i) {
        // Gives tops of 10, 44 and 78 for the three rows.
        const int top = 10 + i * kRowStep;
        FilmLabel(base, rows[i].label, rows[i].caption, QPoint(20, top + 2));
        sliders[i] = new TVelSlider(base);
        sliders[i]->setObjectName(QLatin1String(rows[i].slider));
        sliders[i]->setGeometry(kSliderLeft, top, kSliderWidth, 22);
        sliders[i]->setToolTip(rows[i].hint);
        sliders[i]->SetRange(rows[i].min, rows[i].max);
        // The zero button stands 10 past the slider's right end: 110 + 200 + 10 = 320.
        zeros[i] = ZeroButton(base, rows[i].zero, QPoint(kSliderLeft + kSliderWidth + 10, top - 2));
    }
    m_brightness = sliders[0];
    m_light = sliders[1];
    m_hue = sliders[2];
    m_brightnessZero = zeros[0];
    m_lightnessZero = zeros[1];
    m_hueZero = zeros[2];
    m_spectrumLabel = new QLabel(base);
    m_spectrumLabel->setObjectName(QStringLiteral("current_spectrum_image"));
    // Centres the strip just under the hue slider, so the slider must have its geometry by now: x
    // = 110 + (200 - 88) / 2 = 166 and y = 78 + 22 + 1 = 101.
    m_spectrumLabel->setGeometry(m_hue->x() + (m_hue->width() - kSpectrumSize.width()) / 2,
                                 m_hue->y() + m_hue->height() + 1, kSpectrumSize.width(), kSpectrumSize.height());

    m_fillColor = FilmSwitch(base, "fill_color_switch", kColorPassGroup, QPoint(kRightLeft, 12), sColorFillHint());
    FilmLabel(base, "fill_color_label", sFillWithColor(), QPoint(kRightLeft + 28, 13));
    m_fillColorPanel = ColorPanel(base, "fill_color_panel", QRect(kRightLeft + 150, 8, 44, 28), sSelectColor());
    m_toning = FilmSwitch(base, "toning_switch", kColorPassGroup, QPoint(kRightLeft, 46), sImageToneHint());
    FilmLabel(base, "toning_label", sToneImage(), QPoint(kRightLeft + 28, 47));
    // Its group number differs from kColorPassGroup, so removing a colour does not exclude the
    // fill or the toning.
    m_transparent =
        FilmSwitch(base, "transparent_switch", 8, QPoint(kRightLeft, 80), sColorRemovalHint());
    FilmLabel(base, "transparent_label", sRemoveColorLabel(), QPoint(kRightLeft + 28, 81));
    m_transparentColorPanel =
        ColorPanel(base, "transparent_color_panel", QRect(kRightLeft + 150, 76, 44, 28), sSelectColor());
    FilmLabel(base, "fusiness_label", sColorRange(), QPoint(kRightLeft + 210, 58));
    m_fuzziness = new TVelSlider(base);
    m_fuzziness->setObjectName(QStringLiteral("fusiness_slider"));
    m_fuzziness->setGeometry(kRightLeft + 210, 80, 96, 22);
    m_fuzziness->setToolTip(sColorRangeHint());
    m_fuzziness->SetRange(0, kMaxFuzziness);

    m_brightness->OnFinished = [this](QObject*) {
        const int value = m_brightness->Value();
        ChangePicture(sUndoChangeBrightness(), [value](TPictureElement& p) { p.SetBrightness(value); });
    };
    m_brightnessZero->OnClick = [this](QObject*) {
        ChangePicture(sUndoChangeBrightness(), [](TPictureElement& p) { p.SetBrightness(0); });
        // The film is not refreshed here, so the slider is brought to zero by hand to match the
        // picture.
        m_brightness->SetValue(0);
    };
    m_light->OnFinished = [this](QObject*) {
        const int value = m_light->Value();
        ChangePicture(sUndoChangeLuminosity(), [value](TPictureElement& p) { p.SetLightness(value); });
    };
    m_lightnessZero->OnClick = [this](QObject*) {
        ChangePicture(sUndoChangeLuminosity(), [](TPictureElement& p) { p.SetLightness(0); });
        m_light->SetValue(0);
    };
    // Moving the slider previews the hue on the strip alone; the picture gets it in OnFinished,
    // with an undo state.
    m_hue->OnChange = [this](QObject*) { ShowSpectrum(m_hue->Value()); };
    m_hue->OnFinished = [this](QObject*) {
        const int value = m_hue->Value();
        ChangePicture(sUndoChangeSpectrum(), [value](TPictureElement& p) { p.SetHue(value); });
        UpdateFilm();
    };
    m_hueZero->OnClick = [this](QObject*) {
        ChangePicture(sUndoChangeSpectrum(), [](TPictureElement& p) { p.SetHue(0); });
        // Resets the slider and the strip together from the picture, where SetValue(0) alone would
        // name only the slider.
        UpdateFilm();
    };
    m_fillColor->OnClick = [this](QObject*) { FillColorSwitchClick(); };
    m_toning->OnClick = [this](QObject*) { ToningSwitchClick(); };
    m_transparent->OnClick = [this](QObject*) {
        // One reading serves both the on/off argument and the edit, so they cannot disagree.
        const bool on = m_transparent->Down();
        ChangePictureOnOff(sUndoRemoveColor(), on, [on](TPictureElement& p) { p.SetHideColor(on); });
    };
    m_fuzziness->OnFinished = [this](QObject*) {
        const int value = m_fuzziness->Value();
        ChangePicture(sUndoChangeColorRange(), [value](TPictureElement& p) { p.SetColorFuzziness(value); });
    };
    m_fillColorPanel->OnClick = [this](QObject*) { FillColorPanelClick(); };
    m_transparentColorPanel->OnClick = [this](QObject*) { TransparentColorPanelClick(); };
}

void TStep3WorkWithColorsPanel::UpdateFilm() {
    const TPictureElement* picture = PictureToShow(this);
    // With no picture there is nothing to load, and the controls are left as they were.
    if (!picture)
        return;
    m_brightness->SetValue(picture->Brightness());
    m_light->SetValue(picture->Lightness());
    m_hue->SetValue(picture->Hue());
    // Takes the hue back from the slider so that the strip matches the position shown, and must
    // therefore follow SetValue.
    ShowSpectrum(m_hue->Value());
    // One mode drives both switches: 1 presses the fill, 2 the toning, and 0 leaves both up.
    m_fillColor->SetDown(picture->ColorMode() == 1);
    m_toning->SetDown(picture->ColorMode() == 2);
    ShowPanelColor(m_fillColorPanel, picture->Color());
    m_transparent->SetDown(picture->HideColor());
    ShowPanelColor(m_transparentColorPanel, picture->ColorToHide());
    m_fuzziness->SetValue(picture->ColorFuzziness());
}

void TStep3WorkWithColorsPanel::FillColorSwitchClick() {
    // The switch has already taken its new position when this runs. Up means 0, which ends the
    // colour pass altogether.
    const uint8_t mode = m_fillColor->Down() ? 1 : 0;
    ChangePicture(sUndoChangeColorMethod(), [mode](TPictureElement& p) { p.SetColorMode(mode); });
    UpdateFilm();
}

void TStep3WorkWithColorsPanel::ToningSwitchClick() {
    // Writing 2 replaces a fill's 1 in the same field, so going from fill to toning is one edit
    // and needs no separate switching off.
    const uint8_t mode = m_toning->Down() ? 2 : 0;
    ChangePicture(sUndoChangeColorMethod(), [mode](TPictureElement& p) { p.SetColorMode(mode); });
    UpdateFilm();
}

void TStep3WorkWithColorsPanel::FillColorPanelClick() {
    const TPictureElement* picture = CurrentPictureElement();
    if (!picture)
        return;
    PlayWave(QStringLiteral("WAVE_01_3_2_3__SELECT_FILL_COLOR_BUTTON"));
    // A colour would have no visible use at mode 0, so the fill is turned on first, through the
    // same path as a click on the switch. SetDown has to come before the call, which reads the
    // switch. Toning is left alone.
    if (picture->ColorMode() == 0) {
        m_fillColor->SetDown(true);
        FillColorSwitchClick();
    }
    // The callbacks do not refer to this panel or to the picture found above; they find the
    // current picture again when called.
    OpenColorFilm(SetFillColorOfCurrentPicture, FillColorOfCurrentPicture);
}

void TStep3WorkWithColorsPanel::TransparentColorPanelClick() {
    if (!CurrentPictureElement())
        return;
    PlayWave(QStringLiteral("WAVE_01_3_2_3__SELECT_HIDDEN_COLOR_BUTTON"));
    // Unlike the fill panel, this leaves the picture unchanged until a colour is chosen, when the
    // setter turns the removal on.
    OpenColorFilm(SetColorToHideOfCurrentPicture, ColorToHideOfCurrentPicture);
}

void TStep3WorkWithColorsPanel::ShowSpectrum(int hue) {
    // Each shift is taken from the ideal strip with the whole hue, not from the last result:
    // moving from 40 to 10 shows a shift of 10, and 0 restores the original strip.
    ShiftSpectrum(hue, m_currentSpectrum, m_idealSpectrum);
    m_spectrumLabel->setPixmap(QPixmap::fromImage(m_currentSpectrum));
}

void OpenWorkWithColorsFilm() {
    // The controls hold no picture values after construction, so a film that was really pushed is
    // loaded at once.
    if (auto* film = FilmList().Push<TStep3WorkWithColorsPanel>())
        film->UpdateFilm();
}
