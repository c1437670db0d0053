#pragma once
// The mosaic settings of Step II: the size of the repeated fragment of the
// background picture (typed in the user's unit, or as one slider of its area),
// its proportion lock, the fragment's own size back, and seamless tiling.
//
// GUI thread only.

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelTripleCImage.h"
#include "StepFilmParts.h"

#include "foundation/Films.h"

class TElEdit;
class TVelImgBtn;
class TVelSlider;

// The size slider of a tile on a card (all in mm): from 1 to the side at
// which the tile covers the card both ways, at the side of the tile's area.
struct TMosaicSliderRange {
    int max = 1;
    int value = 1;
};
TMosaicSliderRange MosaicSliderRange(double tileWidth, double tileHeight, double cardWidth, double cardHeight);

class TStep2BackgroundPanel : public TFilm {
    Q_OBJECT
public:
    explicit TStep2BackgroundPanel(QWidget* owner = nullptr);

    void UpdateFilm() override;

    void ApplyTileSide(TElEdit* edit);
    // The user finished moving the size slider.
    void SizeSliderFinished();

    TElEdit* WidthEdit() const { return m_size.width; }
    TElEdit* HeightEdit() const { return m_size.height; }
    TVelSlider* SizeSlider() const { return m_slider; }
    TVelImgBtn* ChainButtonControl() const { return m_size.chain; }
    TVelImgBtn* SeamlessSwitch() const { return m_seamless; }
    TVelImgBtn* RestoreButton() const { return m_size.restore; }

private:
    TSizeFields m_size;
    TVelSlider* m_slider = nullptr;
    TVelImgBtn* m_seamless = nullptr;
};

void OpenMosaicSettingsFilm();
