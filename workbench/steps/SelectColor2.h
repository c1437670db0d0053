#pragma once
// The extra-tools colour film: the palette and bar driven by a chosen channel
// (R, G, B, H, S or B), a number field for each of the six channels, a field
// of six hexadecimal digits in web order and the eyedropper. Opened over the
// colour film, or over any film that needs a colour.
//
// GUI thread only.

#include "ColorChoiceFilm.h"

#include <array>

class TElEdit;
class TVelElIntegerEdit;

class TStep3_0_3_1__SelectColor2Panel : public TColorChoiceFilm {
    Q_OBJECT
public:
    explicit TStep3_0_3_1__SelectColor2Panel(QWidget* owner = nullptr);

    // Back to the bar's channel and the starting state of the fields.
    void Reset();

    // The channel buttons and fields, by mode (R, G, B, H, S, B).
    TVelHorzSizableImgBtn* ChannelButton(int mode) const { return m_channelButtons.at(size_t(mode)); }
    TVelElIntegerEdit* ChannelEdit(int mode) const { return m_channelEdits.at(size_t(mode)); }
    TElEdit* HexEdit() const { return m_hexEdit; }

    // A channel button: the bar carries that channel; the colour stays.
    void ChannelClick(int mode);

protected:
    void RefreshFields() override;
    bool PickingEndsOnPress() const override { return true; }
    QString PickerSound() const override;

private:
    void RgbEdited();
    void HsvEdited();
    void HexEdited();

    std::array<TVelHorzSizableImgBtn*, 6> m_channelButtons{};
    std::array<TVelElIntegerEdit*, 6> m_channelEdits{};
    TElEdit* m_hexEdit = nullptr;
    // The user types in the hexadecimal field: its text stays as typed.
    bool m_hexTyping = false;
    // The fields are being filled by the film: their changes are not the user's.
    bool m_updating = false;
};

// Pushes the extra-tools film over the current film, in the brightness mode.
TStep3_0_3_1__SelectColor2Panel* OpenColorExtraTools(TSetColorCallback setColor, TGetColorCallback getColor);

// The hexadecimal field's reading: every character that is not a hexadecimal
// digit removed (at most six kept), then red, green and blue in web order;
// black for no digits.
QString CleanHexText(const QString& text);
TColor ColorOfHexText(const QString& cleaned);
