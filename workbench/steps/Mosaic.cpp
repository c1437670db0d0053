/*
 * Edits the size of the repeated background tile of the current card, through two length fields or
 * one slider, along with the seamless and keep-proportions switches. The slider stands for the
 * side of a square with the tile's area, so one number scales both sides; MosaicSliderRange
 * converts to it and SizeSliderFinished converts back. Each handler fetches the current card,
 * records the undo state and then changes the card. Changes of size end in UpdateFilm, which
 * reloads fields, slider range and slider value from the card.
 */
#include "Mosaic.h"

#include "StepFilmParts.h"

#include "foundation/controls/ElEdit.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSlider.h"
#include "foundation/lib_MeasurementConvert.h"
#include "model/Card.h"
#include "model/CardHistory.h"
#include "model/elements/Proportions.h"
#include "platform/Numbers.h"
#include "resources/strings/StepStrings.h"

#include <algorithm>
#include <cmath>

TMosaicSliderRange MosaicSliderRange(double tileWidth, double tileHeight, double cardWidth, double cardHeight) {
    const double tw = std::max(tileWidth, kMinSideMm);
    const double th = std::max(tileHeight, kMinSideMm);
    // The maximum is the slider value at which a tile of these proportions covers the card both
    // ways. A 20 by 10 tile on a card 100 wide and 150 high gives max(2 * 150 * 150, 0.5 * 100 *
    // 100) = 45000, whose root is about 212; the tile's own value is the root of 200, so 14.
    const double cover = std::sqrt(std::max(tw / th * cardHeight * cardHeight, th / tw * cardWidth * cardWidth));
    TMosaicSliderRange range;
    // The cap of 1e6 keeps extreme proportions within an int, and the minimum of 1 keeps the
    // bounds of the clamp below in order.
    range.max = std::max(1, Round(std::min(cover, 1e6)));
    range.value = std::clamp(Round(std::sqrt(tw * th)), 1, range.max);
    return range;
}

TStep2BackgroundPanel::TStep2BackgroundPanel(QWidget* owner) : TFilm(owner) {
    setObjectName(QStringLiteral("TStep2BackgroundPanel"));
    SetHelpFile(QStringLiteral("S2Mosaic"));
    QWidget* base = FilmBase();
    FilmLabel(base, "size_label", sSizeOfRepeatedFragment(), QPoint(20, 10));
    m_size = SizeFields(base, QRect(130, 16, 76, 26), QPoint(250, 34), QPoint(286, 34), sRestoreMosaicHint(),
                        [this](TElEdit* edit) { ApplyTileSide(edit); });
    m_slider = new TVelSlider(base);
    m_slider->setObjectName(QStringLiteral("size_slider"));
    m_slider->setGeometry(130, 86, 190, 20);
    m_slider->setToolTip(sChangeMosaicSizeHint());
    // Holds only until UpdateFilm sets the range from the card.
    m_slider->SetRange(1, 1);
    m_seamless = FilmSwitch(base, "seamless_switch", 2, QPoint(360, 30));
    FilmLabel(base, "seamless_label", sMakeBackgroundSeamless(), QPoint(388, 28));

    m_seamless->OnClick = [this](QObject*) {
        if (TCard* card = CurrentStepCard()) {
            RecordCardStateOnOff(sUndoSeamless(), m_seamless->Down(), card);
            card->SetFineTile(m_seamless->Down());
        }
    };
    m_size.chain->OnClick = [this](QObject*) {
        if (TCard* card = CurrentStepCard()) {
            RecordCardStateOnOff(sUndoConstrainProportions(), m_size.chain->Down(), card);
            card->SetTileSaveAspect(m_size.chain->Down());
        }
    };
    m_size.restore->OnClick = [this](QObject*) {
        if (TCard* card = CurrentStepCard()) {
            RecordCardState(sUndoRestoreMosaic(), card);
            card->ResetTileToPictureSize();
            UpdateFilm();
        }
    };
    m_slider->OnFinished = [this](QObject*) { SizeSliderFinished(); };
}

void TStep2BackgroundPanel::UpdateFilm() {
    TCard* card = CurrentStepCard();
    FilmBase()->setEnabled(card != nullptr);
    ShowUnitCaptions(FilmBase());
    if (!card)
        return;
    m_seamless->SetDown(card->Tiling().fine);
    m_size.width->SetText(LengthText(card->Tiling().width));
    m_size.height->SetText(LengthText(card->Tiling().height));
    m_size.chain->SetDown(card->Tiling().saveAspect);
    const TMosaicSliderRange range =
        MosaicSliderRange(card->Tiling().width, card->Tiling().height, card->Width(), card->Height());
    // The range goes in before the value, which may lie above the previous maximum.
    m_slider->SetRange(1, range.max);
    m_slider->SetValue(range.value);
}

void TStep2BackgroundPanel::ApplyTileSide(TElEdit* edit) {
    TCard* card = CurrentStepCard();
    if (!card)
        return;
    const double side = TypedLength(edit->Text());
    const bool isWidth = edit == m_size.width;
    // A field left as it shows the tile's side changes nothing and records nothing.
    if (IsSameLength(QStringLiteral("mm"), side, isWidth ? card->Tiling().width : card->Tiling().height)) {
        // Rewrites the field, so text typed in another form returns to the usual one.
        UpdateFilm();
        return;
    }
    RecordCardState(sUndoChangeMosaicSize(), card);
    if (isWidth)
        card->SetTileWidth(side);
    else
        card->SetTileHeight(side);
    UpdateFilm();
}

void TStep2BackgroundPanel::SizeSliderFinished() {
    TCard* card = CurrentStepCard();
    if (!card)
        return;
    const double v = m_slider->Value();
    // Both sides are read before SetTileWidth, so the ratio used for the height below is that of
    // the old tile.
    const double tw = std::max(card->Tiling().width, kMinSideMm);
    const double th = std::max(card->Tiling().height, kMinSideMm);
    // Solves width * height = v * v at the old proportions: for a 20 by 10 tile and v = 30 the
    // width is about 42.4 and the height 21.2, an area of 900.
    const double width = std::sqrt(v * v * tw / th);
    RecordCardState(sUndoChangeMosaicSize(), card);
    card->SetTileWidth(width);
    // With saveAspect set, the height is left to the card.
    if (!card->Tiling().saveAspect)
        card->SetTileHeight(width * th / tw);
    UpdateFilm();
}

void OpenMosaicSettingsFilm() {
    if (auto* film = FilmList().Push<TStep2BackgroundPanel>())
        film->UpdateFilm();
}
