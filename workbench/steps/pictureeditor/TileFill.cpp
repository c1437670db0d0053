/*
 * Shows the current picture's tiling and writes changes back to it. The tile is held as a width
 * and a height in millimetres but can be sized in three ways: a typed side, a slider for the side
 * of a square of equal area, or a reset to the picture's size. Each way records one undo state and
 * then refreshes, because the fields and the slider show the same two sides and must agree.
 */
#include "TileFill.h"

#include "PictureToolParts.h"

#include "workbench/steps/StepFilmParts.h"
#include "workbench/steps/Mosaic.h"

#include "foundation/controls/ElEdit.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSlider.h"
#include "foundation/controls/lib_ElEdit.h"
#include "foundation/lib_MeasurementConvert.h"
#include "foundation/lib_Sounds.h"
#include "model/pictures/PictureElement.h"
#include "resources/strings/PictureEditorStrings.h"
#include "resources/strings/StepStrings.h"

#include <algorithm>
#include <cmath>

namespace {

// The slider shows tenths of a millimetre.
constexpr double kScale = 10;

} // namespace

TTileSliderRange TileSliderRange(const TPictureElement& picture) {
    const double m = picture.DropShadow().Margin();
    // A tile of 40 by 10 mm goes in as 400 and 100, and its slider value is the root of their
    // product, 200, for a side of 20 mm. The element's sides are held at 0 or more, so a shadow
    // margin wider than the element does not give a negative length.
    const TMosaicSliderRange range =
        MosaicSliderRange(kScale * picture.Tiling().width, kScale * picture.Tiling().height,
                          kScale * std::max(picture.Width() - m, 0.0), kScale * std::max(picture.Height() - m, 0.0));
    return {range.max, range.value};
}

TStep3TileFillPanel::TStep3TileFillPanel(QWidget* owner) : TFilm(owner) {
    setObjectName(QStringLiteral("TStep3TileFillPanel"));
    SetHelpFile(QStringLiteral("S3Mosaic"));
    QWidget* base = FilmBase();
    // Made before the two length fields, which share it; the film owns it as its parent.
    m_floatFilter = new TConvertElEditToFloatEdit(this);
    m_makeTile = FilmSwitch(base, "make_tile_button", 15, QPoint(20, 14));
    FilmLabel(base, "make_tile_label", sMakeMosaic(), QPoint(48, 15));
    m_seamless = FilmSwitch(base, "seamless_tile_button", 16, QPoint(20, 50));
    FilmLabel(base, "seamless_tile_label", sMakeMosaicSeamless(), QPoint(48, 51));
    FilmLabel(base, "size_label", sSizeOfRepeatedFragment(), QPoint(270, 10));
    // The lambda reads m_width when the field is committed, not here, where it is still null until
    // LengthField returns.
    m_width = LengthField(base, "iWidth", "width_holder", "w_mm_label", QRect(370, 12, 76, 26), m_floatFilter,
                          [this] { ApplyTileSide(m_width); });
    m_height = LengthField(base, "iHeight", "height_holder", "h_mm_label", QRect(370, 46, 76, 26), m_floatFilter,
                           [this] { ApplyTileSide(m_height); });
    m_chain = ChainButton(base, QPoint(492, 28), sFragmentProportionsHint());
    m_restore = RestoreSizeButton(base, QPoint(528, 28), sRestoreFragmentHint());
    m_slider = new TVelSlider(base);
    m_slider->setObjectName(QStringLiteral("size_slider"));
    m_slider->setGeometry(370, 82, 188, 20);
    m_slider->setToolTip(sChangeMosaicSizeHint());
    // A placeholder until UpdateFilm knows the tile and sets the real range.
    m_slider->SetRange(1, 1);

    m_makeTile->OnClick = [this](QObject*) {
        const bool on = m_makeTile->Down();
        PlayWave(QStringLiteral("WAVE_01_3_2_5__TILE_FILL_BUTTON"));
        ChangePictureOnOff(sUndoMosaic(), on, [on](TPictureElement& p) { p.SetTexture(on); });
        UpdateFilm();
    };
    // No refresh follows, as no other control depends on this flag and the button already shows
    // it.
    m_seamless->OnClick = [this](QObject*) {
        const bool on = m_seamless->Down();
        ChangePictureOnOff(sUndoSeamless(), on, [on](TPictureElement& p) { p.SetFineTile(on); });
    };
    m_chain->OnClick = [this](QObject*) {
        const bool on = m_chain->Down();
        ChangePictureOnOff(sUndoFragmentProportions(), on, [on](TPictureElement& p) { p.SetTileSaveAspect(on); });
    };
    m_restore->OnClick = [this](QObject*) {
        ChangePicture(sUndoRestoreFragmentSize(), [](TPictureElement& p) { p.ResetTileToPictureSize(); });
        UpdateFilm();
    };
    m_slider->OnFinished = [this](QObject*) { SizeSliderFinished(); };
}

void TStep3TileFillPanel::UpdateFilm() {
    // Comes before the picture check, so the captions follow the user's unit even when there is no
    // picture to show.
    ShowUnitCaptions(FilmBase());
    const TPictureElement* picture = PictureToShow(this);
    if (!picture)
        return;
    m_makeTile->SetDown(picture->Texture());
    m_seamless->SetDown(picture->Tiling().fine);
    m_width->SetText(LengthText(picture->Tiling().width));
    m_height->SetText(LengthText(picture->Tiling().height));
    m_chain->SetDown(picture->Tiling().saveAspect);
    const TTileSliderRange range = TileSliderRange(*picture);
    // The range goes before the value: after construction it is 1 to 1, and a value such as 200
    // would lie outside it.
    m_slider->SetRange(1, range.max);
    m_slider->SetValue(range.value);
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_seamless, m_slider, m_restore, m_chain, m_width, m_height})
        control->setEnabled(picture->Texture());
}

void TStep3TileFillPanel::ApplyTileSide(TElEdit* edit) {
    const TPictureElement* picture = CurrentPictureElement();
    if (!picture)
        return;
    const double side = TypedLength(edit->Text());
    const bool isWidth = edit == m_width;
    // A field left as it shows the side changes nothing and records nothing.
    if (IsSameLength(QStringLiteral("mm"), side, isWidth ? picture->Tiling().width : picture->Tiling().height)) {
        // Puts the stored side back in the field, over text that may write the same length
        // differently.
        UpdateFilm();
        return;
    }
    ChangePicture(sUndoChangeFragmentSize(), [isWidth, side](TPictureElement& p) {
        if (isWidth)
            p.SetTileWidth(side);
        else
            p.SetTileHeight(side);
    });
    UpdateFilm();
}

void TStep3TileFillPanel::SizeSliderFinished() {
    // The slider gives the side of a square with the tile's area. For a 40 by 10 mm tile and a
    // slider at 300, s is 30, the width 30 * sqrt(4) = 60 and the height 60 * 10 / 40 = 15; 60 *
    // 15 is 900, the square of 30.
    const double s = m_slider->Value() / kScale;
    ChangePicture(sUndoChangeFragmentSize(), [s](TPictureElement& p) {
        // Both sides are read before SetTileWidth, which may change the height too. The minimum
        // keeps a side of 0 out of the divisions.
        const double tw = std::max(p.Tiling().width, kMinTileMm);
        const double th = std::max(p.Tiling().height, kMinTileMm);
        const double width = s * std::sqrt(tw / th);
        p.SetTileWidth(width);
        // With the lock on, the height is left to SetTileWidth. With it off, the height is set
        // here from the old proportions, so the slider keeps the tile's shape either way.
        if (!p.Tiling().saveAspect)
            p.SetTileHeight(width * th / tw);
    });
    UpdateFilm();
}

void OpenTileFillFilm() {
    if (auto* film = FilmList().Push<TStep3TileFillPanel>())
        film->UpdateFilm();
}
