/*
 * Lets the user adjust a picture's colours through sliders, switches and colour panels that mirror
 * the state of the current picture. Data runs both ways: UpdateFilm copies the picture's values
 * into the controls, and the handlers read a control and pass an edit with an undo caption to
 * ChangePicture or ChangePictureOnOff. Fill and toning share one mode number (0 none, 1 fill, 2
 * toning) and one colour. The colour film is given free functions instead of the panel, so a
 * chosen colour goes to the picture current at that moment.
 */
#include "WorkWithColors.h"

#include "PictureToolParts.h"

#include "workbench/steps/StepFilmParts.h"
#include "workbench/steps/BackgroundColors.h"
#include "workbench/steps/SelectColor.h"

#include "foundation/controls/VelControl.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSlider.h"
#include "foundation/lib_Sounds.h"
#include "model/pictures/PictureElement.h"
#include "resources/strings/PictureEditorStrings.h"
#include "resources/strings/StepStrings.h"

#include <QLabel>
#include <QPixmap>

namespace {

constexpr QSize kSpectrumSize{88, 3};
constexpr int kSliderLeft = 110;
constexpr int kSliderWidth = 200;
constexpr int kRightLeft = 372;
// The group of the two exclusive colour passes.
constexpr int kColorPassGroup = 7;

} // namespace

void SetFillColorOfCurrentPicture(TColor color) {
    ChangePicture(sUndoChangeColor(), [color](TPictureElement& picture) {
        // Only mode 0 is raised to 1. A picture being toned (mode 2) stays toned and just takes
        // the new colour. Both steps sit in one edit, so one undo takes back the mode and the
        // colour together.
        if (picture.ColorPass().mode == 0)
            picture.SetColorMode(1);
        picture.SetColor(color);
    });
}

TColor FillColorOfCurrentPicture() {
    const TPictureElement* picture = CurrentPictureElement();
    // The stored colour is returned even when the mode is 0 and the colour is not in use.
    return picture ? picture->ColorPass().color : clBlack;
}

void SetColorToHideOfCurrentPicture(TColor color) {
    ChangePicture(sUndoChangeColorToRemove(), [color](TPictureElement& picture) {
        // Choosing a colour implies removing it, so the removal is switched on within the same
        // undoable edit.
        if (!picture.ColorRemoval().on)
            picture.SetHideColor(true);
        picture.SetColorToHide(color);
    });
}

TColor ColorToHideOfCurrentPicture() {
    const TPictureElement* picture = CurrentPictureElement();
    return picture ? picture->ColorRemoval().color : clBlack;
}

// Both strips start as the same unshifted spectrum. m_currentSpectrum must stay declared before
// m_idealSpectrum, because members are initialised in declaration order and the second is copied
// from the first.
TStep3WorkWithColorsPanel::TStep3WorkWithColorsPanel(QWidget* owner)
    : TFilm(owner), m_currentSpectrum(IdealSpectrum(kSpectrumSize.width(), kSpectrumSize.height())),
      m_idealSpectrum(m_currentSpectrum) {
    setObjectName(QStringLiteral("TStep3WorkWithColorsPanel"));
    SetHelpFile(QStringLiteral("S3Color"));
    QWidget* base = FilmBase();
    m_rows = AddColorSliderRows(base, {sImageBrightnessHint(), sImageLuminosityHint(), sImageSpectrumHint()},
                                kSliderLeft, kSliderWidth, kSpectrumSize);

    // Fill and toning share a group because a picture has a single mode; the removal switch below
    // has another group number, so it can be on together with either.
    m_fillColor = FilmSwitch(base, "fill_color_switch", kColorPassGroup, QPoint(kRightLeft, 12), sColorFillHint());
    FilmLabel(base, "fill_color_label", sFillWithColor(), QPoint(kRightLeft + 28, 13));
    m_fillColorPanel = ColorPanel(base, "fill_color_panel", QRect(kRightLeft + 150, 8, 44, 28), sSelectColor());
    m_toning = FilmSwitch(base, "toning_switch", kColorPassGroup, QPoint(kRightLeft, 46), sImageToneHint());
    FilmLabel(base, "toning_label", sToneImage(), QPoint(kRightLeft + 28, 47));
    m_transparent = FilmSwitch(base, "transparent_switch", 8, QPoint(kRightLeft, 80), sColorRemovalHint());
    FilmLabel(base, "transparent_label", sRemoveColorLabel(), QPoint(kRightLeft + 28, 81));
    m_transparentColorPanel =
        ColorPanel(base, "transparent_color_panel", QRect(kRightLeft + 150, 76, 44, 28), sSelectColor());
    FilmLabel(base, "fusiness_label", sColorRange(), QPoint(kRightLeft + 210, 58));
    m_fuzziness = new TVelSlider(base);
    m_fuzziness->setObjectName(QStringLiteral("fusiness_slider"));
    m_fuzziness->setGeometry(kRightLeft + 210, 80, 96, 22);
    m_fuzziness->setToolTip(sColorRangeHint());
    m_fuzziness->SetRange(0, kMaxFuzziness);

    // The value is read once and captured by copy, so the edit does not depend on the slider
    // afterwards.
    m_rows.brightness->OnFinished = [this](QObject*) {
        const int value = m_rows.brightness->Value();
        ChangePicture(sUndoChangeBrightness(), [value](TPictureElement& p) { p.SetBrightness(value); });
    };
    m_rows.brightnessZero->OnClick = [this](QObject*) {
        ChangePicture(sUndoChangeBrightness(), [](TPictureElement& p) { p.SetBrightness(0); });
        // The edit changes only the picture, so the slider has to be moved to zero separately.
        m_rows.brightness->SetValue(0);
    };
    m_rows.light->OnFinished = [this](QObject*) {
        const int value = m_rows.light->Value();
        ChangePicture(sUndoChangeLuminosity(), [value](TPictureElement& p) { p.SetLightness(value); });
    };
    m_rows.lightnessZero->OnClick = [this](QObject*) {
        ChangePicture(sUndoChangeLuminosity(), [](TPictureElement& p) { p.SetLightness(0); });
        m_rows.light->SetValue(0);
    };
    // While the hue slider moves, only the strip follows; the picture itself is changed in
    // OnFinished.
    m_rows.hue->OnChange = [this](QObject*) { ShowSpectrum(m_rows.hue->Value()); };
    m_rows.hue->OnFinished = [this](QObject*) {
        const int value = m_rows.hue->Value();
        ChangePicture(sUndoChangeSpectrum(), [value](TPictureElement& p) { p.SetHue(value); });
        UpdateFilm();
    };
    m_rows.hueZero->OnClick = [this](QObject*) {
        ChangePicture(sUndoChangeSpectrum(), [](TPictureElement& p) { p.SetHue(0); });
        // A full refresh instead of a plain SetValue(0), because the spectrum strip has to return
        // to its unshifted place along with the slider.
        UpdateFilm();
    };
    m_fillColor->OnClick = [this](QObject*) { FillColorSwitchClick(); };
    m_toning->OnClick = [this](QObject*) { ToningSwitchClick(); };
    m_transparent->OnClick = [this](QObject*) {
        // Read once, so that the flag given to ChangePictureOnOff and the one applied to the
        // picture are the same.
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
    // Without a picture the controls keep what they last showed.
    if (!picture)
        return;
    m_rows.brightness->SetValue(picture->ColorPass().brightness);
    m_rows.light->SetValue(picture->ColorPass().lightness);
    m_rows.hue->SetValue(picture->ColorPass().hue);
    // The strip is redrawn explicitly, from the slider's own value, so the two agree after a
    // refresh.
    ShowSpectrum(m_rows.hue->Value());
    // At mode 0 both comparisons fail and both switches are up.
    m_fillColor->SetDown(picture->ColorPass().mode == 1);
    m_toning->SetDown(picture->ColorPass().mode == 2);
    ShowPanelColor(m_fillColorPanel, picture->ColorPass().color);
    m_transparent->SetDown(picture->ColorRemoval().on);
    ShowPanelColor(m_transparentColorPanel, picture->ColorRemoval().color);
    m_fuzziness->SetValue(picture->ColorRemoval().fuzziness);
}

void TStep3WorkWithColorsPanel::FillColorSwitchClick() {
    // Releasing the switch gives mode 0, no colour pass, rather than going back to toning. The
    // refresh afterwards sets both switches from the mode the picture really has.
    const uint8_t mode = m_fillColor->Down() ? 1 : 0;
    ChangePicture(sUndoChangeColorMethod(), [mode](TPictureElement& p) { p.SetColorMode(mode); });
    UpdateFilm();
}

void TStep3WorkWithColorsPanel::ToningSwitchClick() {
    const uint8_t mode = m_toning->Down() ? 2 : 0;
    ChangePicture(sUndoChangeColorMethod(), [mode](TPictureElement& p) { p.SetColorMode(mode); });
    UpdateFilm();
}

void TStep3WorkWithColorsPanel::FillColorPanelClick() {
    const TPictureElement* picture = CurrentPictureElement();
    if (!picture)
        return;
    PlayWave(QStringLiteral("WAVE_01_3_2_3__SELECT_FILL_COLOR_BUTTON"));
    if (picture->ColorPass().mode == 0) {
        // The switch must be down before the call, because FillColorSwitchClick takes the mode
        // from it; left up, it would write mode 0 again. This records its own undo state before
        // any colour is chosen. At mode 2 the branch is skipped and the colour chosen next serves
        // the toning.
        m_fillColor->SetDown(true);
        FillColorSwitchClick();
    }
    OpenColorFilm(SetFillColorOfCurrentPicture, FillColorOfCurrentPicture);
}

void TStep3WorkWithColorsPanel::TransparentColorPanelClick() {
    if (!CurrentPictureElement())
        return;
    PlayWave(QStringLiteral("WAVE_01_3_2_3__SELECT_HIDDEN_COLOR_BUTTON"));
    // Opening the film does not switch the removal on; that waits until
    // SetColorToHideOfCurrentPicture receives a colour.
    OpenColorFilm(SetColorToHideOfCurrentPicture, ColorToHideOfCurrentPicture);
}

void TStep3WorkWithColorsPanel::ShowSpectrum(int hue) {
    // The hue is absolute and m_idealSpectrum stays the unshifted reference, so shifts do not add
    // up: hue 30 followed by 50 shows 50, not 80.
    ShiftSpectrum(hue, m_currentSpectrum, m_idealSpectrum);
    m_rows.spectrum->setPixmap(QPixmap::fromImage(m_currentSpectrum));
}

void OpenWorkWithColorsFilm() {
    if (auto* film = FilmList().Push<TStep3WorkWithColorsPanel>())
        film->UpdateFilm();
}
