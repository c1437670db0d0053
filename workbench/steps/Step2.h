#pragma once
// Step II of the wizard: the background of the current card. Its film holds
// the switches of the colour fill, the background picture, toning and
// stretching, and opens the colour films, the gallery of backgrounds and two
// sub-films, the mosaic settings and the colour settings of the picture. Every
// change records one undo state of the whole card first.
//
// GUI thread only.

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/Films.h"
#include "model/Controller.h"
#include "platform/Color.h"

#include <memory>

class TStepControllerBinding;
class TVelControl;
class TVelHorzSizableImgBtn;
class TVelImgBtn;

// Only the double click acts: on an element of the card, Step III.
class TStep2Controller : public TController {
public:
    void DblClick(TElementView* view) override;
};

class TStep2Panel : public TFilm {
    Q_OBJECT
public:
    explicit TStep2Panel(QWidget* owner = nullptr);
    ~TStep2Panel() override;

    void UpdateFilm() override;
    void CloseFilm() override;

    void ColorPanelClick();
    void ShowColorSwitchClick();
    void ShowWallpaperSwitchClick();
    void ToningSwitchClick();
    void StretchClick();
    void MosaicSettingsClick();
    void ColorSettingsClick();
    // Opens the gallery of backgrounds.
    void SelectBackgroundImage();

    TVelImgBtn* ShowColorSwitch() const { return m_showColor; }
    TVelControl* BackgroundColorPanel() const { return m_colorPanel; }
    TVelImgBtn* ShowWallpaperSwitch() const { return m_showWallpaper; }
    TVelHorzSizableImgBtn* SelectBackgroundButton() const { return m_selectBackground; }
    TVelImgBtn* ToningSwitch() const { return m_toning; }
    TVelHorzSizableImgBtn* ColorSettingsButton() const { return m_colorSettings; }
    TVelImgBtn* StretchButton() const { return m_stretch; }
    TVelHorzSizableImgBtn* MosaicSettingsButton() const { return m_mosaicSettings; }
    TStepControllerBinding& Binding() const { return *m_binding; }

private:
    TVelImgBtn* m_showColor = nullptr;
    TVelControl* m_colorPanel = nullptr;
    TVelImgBtn* m_showWallpaper = nullptr;
    TVelHorzSizableImgBtn* m_selectBackground = nullptr;
    TVelImgBtn* m_toning = nullptr;
    TVelHorzSizableImgBtn* m_colorSettings = nullptr;
    TVelImgBtn* m_stretch = nullptr;
    TVelHorzSizableImgBtn* m_mosaicSettings = nullptr;
    std::unique_ptr<TStepControllerBinding> m_binding;
};

// The show and leave hooks of Step II.
void OpenStep2Film();
void CloseStep2Film();

// The step-2 film while it is open, or none.
TStep2Panel* Step2Film();

// The colour films' callbacks for the current card's background: applying a
// colour records "Change background color", sets the colour and switches the
// fill on (nothing without a card); reading gives the card's colour (black
// without a card).
void SetBackgroundColorOfCurrentCard(TColor color);
TColor BackgroundColorOfCurrentCard();
