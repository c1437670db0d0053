#pragma once
// The art-tools menu of a picture: six buttons, each opening a tool film over
// it (colours and transparency, shadow and relief, shape, turns and mirrors,
// crop, mosaic fill).
//
// GUI thread only.

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/Films.h"

#include <array>

class TVelImgBtn;

class TStep3ArtToolsPanel : public TFilm {
    Q_OBJECT
public:
    explicit TStep3ArtToolsPanel(QWidget* owner = nullptr);

    // The six buttons in the menu's order: colours, shadow and relief,
    // shape, turns and mirrors, crop, mosaic.
    TVelImgBtn* ToolButton(int index) const { return m_buttons.at(size_t(index)); }
    static constexpr int kToolCount = 6;

private:
    std::array<TVelImgBtn*, kToolCount> m_buttons{};
};

void OpenArtToolsFilm();
