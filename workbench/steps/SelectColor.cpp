/*
 * Adds twenty ready colours, an eyedropper button and a way to the extra tools to the shared
 * colour choice film. A click on a swatch goes through SwatchClick to ApplyColor of the base
 * class. The two callbacks given to OpenColorFilm link the film to its opener, and the extra tools
 * button passes the same pair on.
 */
#include "SelectColor.h"

#include "SelectColor2.h"

#include "foundation/controls/SkinPalette.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/lib_Sounds.h"
#include "model/cardwindow/SkinParts.h"
#include "resources/strings/StepStrings.h"

#include <QPainter>

namespace {

// A side of 22 in steps of 26 leaves 4 pixels between neighbouring swatches.
constexpr int kSwatchSide = 22;
constexpr int kSwatchStep = 26;
constexpr QPoint kFirstSwatch{300, 20};

// A swatch face: the colour in a navy frame; lighter edge when the mouse is
// over, pressed one pixel down and right.
TPicture SwatchFace(TColor color, int face) {
    QImage image(kSwatchSide, kSwatchSide, QImage::Format_RGB32);
    image.fill(SkinPalette::kNavy.QtColor());
    QPainter p(&image);
    const QColor edge = face == 1 ? SkinPalette::kPale.QtColor() : SkinPalette::kSteelMid.QtColor();
    p.fillRect(1, 1, kSwatchSide - 2, kSwatchSide - 2, edge);
    // The 16 pixel colour square moves from 3..18 to 4..19 when pressed, so it still lies inside
    // the edge square, which covers 1..20.
    const int shift = face == 2 ? 1 : 0;
    p.fillRect(3 + shift, 3 + shift, kSwatchSide - 6, kSwatchSide - 6, ToQColor(color));
    return TPicture(image);
}

} // namespace

// The values keep red in the lowest byte, so 255 is pure red. The order matters: the index gives
// the button's name and its place in the grid.
const std::array<TColor, 20>& TStep3_0_3__SelectColorPanel::SwatchColors() {
    static const std::array<TColor, 20> colors{16777215, 255,     65280,    16711680, 12572863, 0,        127,
                                               32512,    9579050, 15714464, 12566463, 65535,    16776960, 13369548,
                                               16775407, 8355711, 32639,    8355584,  8323199,  10461087};
    return colors;
}

TStep3_0_3__SelectColorPanel::TStep3_0_3__SelectColorPanel(QWidget* owner) : TColorChoiceFilm(owner) {
    setObjectName(QStringLiteral("TStep3_0_3__SelectColorPanel"));
    SetHelpFile(QStringLiteral("WBSelectColor"));
    SetMode(cmValue);
    BuildColorArea();
    for (int i = 0; i < 20; ++i) {
        const TColor color = SwatchColors()[size_t(i)];
        auto* button = new TVelImgBtn(FilmBase());
        button->setObjectName(QStringLiteral("color%1_button").arg(i + 1));
        button->SetTag(int(color));
        button->SetPic(SwatchFace(color, 0));
        button->SetPicUp(SwatchFace(color, 1));
        button->SetPicDown(SwatchFace(color, 2));
        // Two rows of ten: index 13 is column 3 of row 1, at x = 300 + 78 = 378 and y = 20 + 26 =
        // 46.
        button->SetBounds(kFirstSwatch.x() + (i % 10) * kSwatchStep, kFirstSwatch.y() + (i / 10) * kSwatchStep,
                          kSwatchSide, kSwatchSide);
        button->OnClick = [this, color](QObject*) { SwatchClick(color); };
        m_swatches[size_t(i)] = button;
    }
    BuildPickerButton(QRect(300, 76, 118, 26));
    m_auxToolsButton =
        SkinSizableButton(FilmBase(), "aux_tools_button", QStringLiteral("SMALLBRBUTTON"), QRect(428, 76, 118, 26), {});
    m_auxToolsButton->SetCaption(sExtraTools());
    // The extra tools get this film's own callbacks, so a colour chosen there goes to the same
    // receiver as one chosen here.
    m_auxToolsButton->OnClick = [this](QObject*) {
        PlayWave(QStringLiteral("WAVE_01_3_0_3__OPEN_COLOR2"));
        OpenColorExtraTools(SetColorCallback(), GetColorCallback());
    };
}

QString TStep3_0_3__SelectColorPanel::PickerSound() const {
    return QStringLiteral("WAVE_01_3_0_3__PICKER_BUTTON");
}

void TStep3_0_3__SelectColorPanel::SwatchClick(TColor color) {
    ApplyColor(color);
}

// Returns null when no film could be pushed. The callbacks are set before UpdateFilm, so that the
// update can already ask the opener for its colour.
TStep3_0_3__SelectColorPanel* OpenColorFilm(TSetColorCallback setColor, TGetColorCallback getColor) {
    auto* film = FilmList().Push<TStep3_0_3__SelectColorPanel>();
    if (!film)
        return nullptr;
    film->SetCallbacks(std::move(setColor), std::move(getColor));
    film->UpdateFilm();
    return film;
}
