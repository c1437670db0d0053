/*
 * Lays out the shadow controls at the left and the relief controls from x 360, and ties them to
 * setters of the current picture. A switch or chain hands over its new Down state, a slider its
 * value divided by ten, captured by value in a change that PictureToolParts records and runs.
 * These handlers end with UpdateFilm, which reads the element back, so the controls show what the
 * element holds and not what was asked for. The swatch goes another way: it opens the colour film
 * with two free functions that look the picture up when called.
 */
#include "ShadowAndRelief.h"

#include "PictureToolParts.h"

#include "workbench/steps/StepFilmParts.h"
#include "workbench/steps/SelectColor.h"

#include "foundation/controls/VelControl.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSlider.h"
#include "foundation/lib_Sounds.h"
#include "model/pictures/PictureElement.h"
#include "platform/Numbers.h"
#include "resources/strings/PictureEditorStrings.h"
#include "resources/strings/StepStrings.h"

namespace {

constexpr int kSliderWidth = 180;
constexpr int kReliefLeft = 360;

// A slider of lengths in tenths of a millimetre with its label.
TVelSlider* LengthSlider(QWidget* base, const char* name, const char* labelName, const QString& label,
                         const QString& hint, QPoint at, int min, int max) {
    // The label sits 2 pixels lower to line up with the slider, which starts 96 pixels to the
    // right: a row at x 20 has its slider from 116 to 296.
    FilmLabel(base, labelName, label, at + QPoint(0, 2));
    auto* slider = new TVelSlider(base);
    slider->setObjectName(QLatin1String(name));
    slider->setGeometry(at.x() + 96, at.y(), kSliderWidth, 22);
    slider->setToolTip(hint);
    slider->SetRange(min, max);
    return slider;
}

// Rounds to the nearest slider step: 2.46 mm gives 24.6 and shows as 25. The handlers divide by
// 10.0, not 10, so 25 comes back as 2.5 mm and not 2.
int Tenths(double mm) {
    return Round(mm * 10);
}

// A chain button named as its component, a toggle of its own group.
TVelImgBtn* NamedChain(QWidget* base, const char* name, int group, QPoint at, const QString& hint) {
    TVelImgBtn* chain = ChainButton(base, at, hint);
    chain->setObjectName(QLatin1String(name));
    chain->SetGroupIndex(group);
    return chain;
}

} // namespace

// This shadow change is made without Framed, as a colour does not move the element's bounds.
void SetShadowColorOfCurrentPicture(TColor color) {
    ChangePicture(sUndoShadowColor(), [color](TPictureElement& picture) { picture.SetShadowColor(color); });
}

TColor ShadowColorOfCurrentPicture() {
    const TPictureElement* picture = CurrentPictureElement();
    return picture ? picture->DropShadow().color : clBlack;
}

TStep3ShadowAndReliefPanel::TStep3ShadowAndReliefPanel(QWidget* owner) : TFilm(owner) {
    setObjectName(QStringLiteral("TStep3ShadowAndReliefPanel"));
    SetHelpFile(QStringLiteral("S3Shadow"));
    QWidget* base = FilmBase();
    m_shadow = FilmSwitch(base, "shadow_button", 9, QPoint(20, 12), sShadowHint());
    FilmLabel(base, "shadow_label", sShadowLabel(), QPoint(48, 13));
    m_shadowChain = NamedChain(base, "shadow_chain_button", 11, QPoint(160, 8), sShadowChainHint());
    m_shadowColor = ColorPanel(base, "shadow_color_panel", QRect(204, 8, 44, 28), sSelectColor());
    // The limits pass through Tenths like the values, so the slider's ends match the millimetre
    // constants; length and blur share the same limits.
    m_shadowLength = LengthSlider(base, "shadow_length_slider", "shadow_length_label", sLengthLabel(),
                                  sShadowLengthHint(), QPoint(20, 46), Tenths(kMinShadowMm), Tenths(kMaxShadowMm));
    m_shadowBlur = LengthSlider(base, "shadow_blur_slider", "shadow_blur_label", sDefinitionLabel(), sShadowBlurHint(),
                                QPoint(20, 80), Tenths(kMinShadowMm), Tenths(kMaxShadowMm));

    m_bump = FilmSwitch(base, "bump_button", 10, QPoint(kReliefLeft, 12), sReliefHint());
    FilmLabel(base, "bump_label", sReliefLabel(), QPoint(kReliefLeft + 28, 13));
    m_bumpChain = NamedChain(base, "bump_chain_button", 12, QPoint(kReliefLeft + 140, 8), sReliefChainHint());
    // The height is signed, from -10.0 to 10.0 mm, with no relief height at the middle; the zero
    // button reaches that point exactly.
    m_bumpHeight = LengthSlider(base, "bump_height_slider", "bump_height_label", sEmbossmentLabel(),
                                sReliefHeightHint(), QPoint(kReliefLeft, 46), -100, 100);
    // Placed 8 pixels past the slider's end: 360 + 96 + 180 + 8 = 644. The 96 is the label column
    // of LengthSlider and has to change with it.
    m_bumpHeightZero = ZeroButton(base, "bump_height_zero_button", QPoint(kReliefLeft + 96 + kSliderWidth + 8, 44));
    // The range starts at 1, so the slider cannot set a roundness below 0.1 mm.
    m_bumpBlur = LengthSlider(base, "bump_blur_slider", "bump_blur_label", sRoundnessLabel(), sReliefBlurHint(),
                              QPoint(kReliefLeft, 80), 1, 100);

    m_shadow->OnClick = [this](QObject*) {
        // Down already holds the state after the click. It is copied before the change because
        // UpdateFilm sets the button again from the element.
        const bool on = m_shadow->Down();
        ChangePictureOnOff(sUndoShadow(), on, Framed([on](TPictureElement& p) { p.SetShadow(on); }));
        UpdateFilm();
    };
    // Runs when the user finishes moving the slider, so a whole drag leaves one undo state and not
    // one for each step. A value of 35 is passed on as 3.5 mm.
    m_shadowLength->OnFinished = [this](QObject*) {
        const double mm = m_shadowLength->Value() / 10.0;
        ChangePicture(sUndoShadowLength(), Framed([mm](TPictureElement& p) { p.SetShadowLength(mm); }));
        UpdateFilm();
    };
    m_shadowBlur->OnFinished = [this](QObject*) {
        const double mm = m_shadowBlur->Value() / 10.0;
        ChangePicture(sUndoShadowBlur(), Framed([mm](TPictureElement& p) { p.SetShadowBlur(mm); }));
        UpdateFilm();
    };
    m_shadowChain->OnClick = [this](QObject*) {
        const bool on = m_shadowChain->Down();
        ChangePictureOnOff(sUndoShadowChain(), on, Framed([on](TPictureElement& p) { p.SetShadowChain(on); }));
        UpdateFilm();
    };
    m_shadowColor->OnClick = [this](QObject*) { ShadowColorPanelClick(); };
    m_bump->OnClick = [this](QObject*) {
        const bool on = m_bump->Down();
        // Relief changes go without Framed, which is meant for setters that move the element's
        // bounds.
        ChangePictureOnOff(sUndoRelief(), on, [on](TPictureElement& p) { p.SetBump(on); });
        UpdateFilm();
    };
    m_bumpHeight->OnFinished = [this](QObject*) {
        const double mm = m_bumpHeight->Value() / 10.0;
        ChangePicture(sUndoReliefHeight(), [mm](TPictureElement& p) { p.SetBumpHeight(mm); });
        UpdateFilm();
    };
    // Recorded under the same caption as a move of the height slider; the refresh then brings that
    // slider to 0.
    m_bumpHeightZero->OnClick = [this](QObject*) {
        ChangePicture(sUndoReliefHeight(), [](TPictureElement& p) { p.SetBumpHeight(0); });
        UpdateFilm();
    };
    m_bumpBlur->OnFinished = [this](QObject*) {
        const double mm = m_bumpBlur->Value() / 10.0;
        ChangePicture(sUndoReliefBlur(), [mm](TPictureElement& p) { p.SetBumpBlur(mm); });
        UpdateFilm();
    };
    m_bumpChain->OnClick = [this](QObject*) {
        const bool on = m_bumpChain->Down();
        ChangePictureOnOff(sUndoReliefChain(), on, [on](TPictureElement& p) { p.SetBumpChain(on); });
        UpdateFilm();
    };
}

void TStep3ShadowAndReliefPanel::UpdateFilm() {
    // On null the film has been disabled or the films above the first closed, so nothing below may
    // run.
    const TPictureElement* picture = PictureToShow(this);
    if (!picture)
        return;
    m_shadow->SetDown(picture->DropShadow().on);
    m_shadowLength->SetValue(Tenths(picture->DropShadow().length));
    m_shadowBlur->SetValue(Tenths(picture->DropShadow().blur));
    m_shadowChain->SetDown(picture->DropShadow().chain);
    ShowPanelColor(m_shadowColor, picture->DropShadow().color);
    // The casts give the braced list one element type, which the loop needs to deduce it. The
    // shadow switch is left out of the list: disabled along with the rest, it could not turn the
    // shadow on again.
    for (QWidget* control : {static_cast<QWidget*>(m_shadowLength), static_cast<QWidget*>(m_shadowBlur),
                             static_cast<QWidget*>(m_shadowChain), static_cast<QWidget*>(m_shadowColor)})
        control->setEnabled(picture->DropShadow().on);
    m_bump->SetDown(picture->Relief().on);
    m_bumpHeight->SetValue(Tenths(picture->Relief().height));
    m_bumpBlur->SetValue(Tenths(picture->Relief().blur));
    m_bumpChain->SetDown(picture->Relief().chain);
    for (QWidget* control : {static_cast<QWidget*>(m_bumpHeight), static_cast<QWidget*>(m_bumpHeightZero),
                             static_cast<QWidget*>(m_bumpBlur), static_cast<QWidget*>(m_bumpChain)})
        control->setEnabled(picture->Relief().on);
}

void TStep3ShadowAndReliefPanel::ShadowColorPanelClick() {
    // UpdateFilm disables the swatch while the shadow is off, but this method is public and can be
    // called without a click, so it checks for itself, before the sound.
    if (!CurrentPictureElement() || !m_shadow->Down())
        return;
    PlayWave(QStringLiteral("WAVE_01_3_2_7__SELECT_SHADOW_COLOR"));
    // Plain functions are passed and not lambdas holding this film, so the callbacks do not depend
    // on the film staying alive.
    OpenColorFilm(SetShadowColorOfCurrentPicture, ShadowColorOfCurrentPicture);
}

void OpenShadowAndReliefFilm() {
    // The constructor only builds the controls; this first refresh gives them the picture's
    // values. Push may return null, and then nothing is shown.
    if (auto* film = FilmList().Push<TStep3ShadowAndReliefPanel>())
        film->UpdateFilm();
}
