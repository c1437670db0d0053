#pragma once
// The colour film: a hue and saturation palette, a brightness bar, twenty
// ready colours and the eyedropper, and the way to the extra tools. Opened
// over the film that needs a colour (OpenColorFilm); the back button returns.
//
// GUI thread only.

#include "ColorChoiceFilm.h"

#include <array>

class TStep3_0_3__SelectColorPanel : public TColorChoiceFilm {
    Q_OBJECT
public:
    explicit TStep3_0_3__SelectColorPanel(QWidget* owner = nullptr);

    // The twenty swatches, colour 1 to 20 (index 0 to 19).
    TVelImgBtn* Swatch(int index) const { return m_swatches.at(size_t(index)); }
    TVelHorzSizableImgBtn* AuxToolsButton() const { return m_auxToolsButton; }

    // The colours of the swatches, in order.
    static const std::array<TColor, 20>& SwatchColors();

protected:
    bool PickingEndsOnPress() const override { return false; }
    QString PickerSound() const override;

private:
    void SwatchClick(TColor color);

    std::array<TVelImgBtn*, 20> m_swatches{};
    TVelHorzSizableImgBtn* m_auxToolsButton = nullptr;
};

// Pushes the colour film over the current film; it shows getColor()'s colour
// and hands every colour the user applies to setColor.
TStep3_0_3__SelectColorPanel* OpenColorFilm(TSetColorCallback setColor, TGetColorCallback getColor);
