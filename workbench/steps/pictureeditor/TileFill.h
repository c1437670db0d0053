#pragma once
// The mosaic of a picture: the picture repeated as tiles over the element,
// the size of the repeated fragment (typed in the user's unit, or as one
// slider of its area in tenths of a millimetre), its proportion lock, its own
// size back, and seamless tiling. Every control but the mosaic switch waits
// for the mosaic to be on.
//
// GUI thread only.

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/Films.h"

class TConvertElEditToFloatEdit;
class TElEdit;
class TPictureElement;
class TVelImgBtn;
class TVelSlider;

// The size slider of a picture's tile: from 1 to ten times the side at which
// the tile reaches the element's height or width (the element less its
// shadow margin), at ten times the side of the tile's area.
struct TTileSliderRange {
    int max = 1;
    int value = 1;
};
TTileSliderRange TileSliderRange(const TPictureElement& picture);

class TStep3TileFillPanel : public TFilm {
    Q_OBJECT
public:
    explicit TStep3TileFillPanel(QWidget* owner = nullptr);

    void UpdateFilm() override;

    // A side field committed: the typed length (1 in the user's unit when it
    // is no number) becomes the tile's side.
    void ApplyTileSide(TElEdit* edit);
    // The user finished moving the size slider.
    void SizeSliderFinished();

    TVelImgBtn* MakeTileButton() const { return m_makeTile; }
    TVelImgBtn* SeamlessButton() const { return m_seamless; }
    TVelSlider* SizeSlider() const { return m_slider; }
    TVelImgBtn* RestoreButton() const { return m_restore; }
    TVelImgBtn* ChainButtonControl() const { return m_chain; }
    TElEdit* WidthEdit() const { return m_width; }
    TElEdit* HeightEdit() const { return m_height; }

private:
    TConvertElEditToFloatEdit* m_floatFilter = nullptr;
    TVelImgBtn* m_makeTile = nullptr;
    TVelImgBtn* m_seamless = nullptr;
    TVelSlider* m_slider = nullptr;
    TVelImgBtn* m_restore = nullptr;
    TVelImgBtn* m_chain = nullptr;
    TElEdit* m_width = nullptr;
    TElEdit* m_height = nullptr;
};

void OpenTileFillFilm();
