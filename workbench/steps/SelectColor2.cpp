/*
 * Lets the user set one colour through six channel numbers, a hexadecimal text or the palette and
 * bar of the base class, and keeps the fields in step. An edit in a field becomes a colour that is
 * handed to the base class, and RefreshFields writes the current colour back into the fields.
 * Since filling a field can look like an edit, m_updating makes the edit handlers ignore changes
 * the film makes itself. m_hexTyping protects the text being typed from being rewritten.
 */
#include "SelectColor2.h"

#include "StepFilmParts.h"

#include "foundation/controls/ElEdit.h"
#include "foundation/controls/VelElIntegerEdit.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/lib_ElEdit.h"
#include "foundation/pictures/lib_ColorLib.h"
#include "model/cardwindow/SkinParts.h"
#include "platform/Numbers.h"
#include "resources/strings/StepStrings.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace {

// Names and caption of one channel's controls, and the largest number its field takes; the
// smallest is 0 for all six.
struct TChannel {
    const char* button;
    const char* caption;
    const char* edit;
    int max;
};
// The position in this table is the mode number, used for the buttons, the fields and SetMode.
// RefreshFields lists its values in the same order, so a reordering must be made in both places.
constexpr std::array<TChannel, 6> kChannels{{{"r_button", "R", "r_edit", 255},
                                             {"g_button", "G", "g_edit", 255},
                                             {"b_button", "B", "b_edit", 255},
                                             {"h_button", "H", "h_edit", 360},
                                             {"s_button", "S", "s_edit", 100},
                                             {"v_button", " B", "v_edit", 100}}};

constexpr int kColumnLeft = 296;
constexpr int kColumnStep = 112;
constexpr int kRowTop = 16;
constexpr int kRowStep = 30;

bool IsHexDigit(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

} // namespace

// For example, "#12 G34" becomes "1234": the sign, the space and the G drop out. Digits after the
// sixth are ignored.
QString CleanHexText(const QString& text) {
    QString cleaned;
    for (QChar c : text)
        if (IsHexDigit(c) && cleaned.size() < 6)
            cleaned += c;
    return cleaned;
}

TColor ColorOfHexText(const QString& cleaned) {
    // An empty text fails to convert and gives black. Fewer than six digits are read as a plain
    // number, so "F" is 15 and sets only blue.
    bool ok = false;
    const uint value = cleaned.toUInt(&ok, 16);
    if (!ok)
        return clBlack;
    // The field holds red, green, blue; a colour value holds them the other way round.
    return RGBColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}

TStep3_0_3_1__SelectColor2Panel::TStep3_0_3_1__SelectColor2Panel(QWidget* owner) : TColorChoiceFilm(owner) {
    setObjectName(QStringLiteral("TStep3_0_3_1__SelectColor2Panel"));
    SetHelpFile(QStringLiteral("WBSelectColor2"));
    BuildColorArea();
    for (int mode = 0; mode < 6; ++mode) {
        const TChannel& channel = kChannels[size_t(mode)];
        // Three rows per column: mode 4 falls in column 1, row 1, at x = 296 + 112 = 408 and y =
        // 16 + 30 = 46.
        const QPoint at(kColumnLeft + (mode / 3) * kColumnStep, kRowTop + (mode % 3) * kRowStep);
        auto* button = SkinSizableButton(FilmBase(), channel.button, QStringLiteral("SMALLBRBUTTON"),
                                         QRect(at, QSize(32, 24)), {});
        button->SetCaption(QLatin1String(channel.caption));
        button->SetTag(mode);
        button->SetGroupIndex(1);
        button->OnClick = [this, mode](QObject*) { ChannelClick(mode); };
        m_channelButtons[size_t(mode)] = button;
        auto* edit =
            FieldInHolder<TVelElIntegerEdit>(FilmBase(), channel.edit, QRect(at + QPoint(38, 0), QSize(52, 24)));
        edit->SetMinValue(0);
        edit->SetMaxValue(channel.max);
        edit->setMaxLength(3);
        // Modes below cmHue are red, green and blue; the others are read together as hue,
        // saturation and brightness, because a colour needs all three of its group.
        edit->OnChange = [this, mode](QObject*) { mode < cmHue ? RgbEdited() : HsvEdited(); };
        m_channelEdits[size_t(mode)] = edit;
    }
    const QPoint hexAt(kColumnLeft + 2 * kColumnStep, kRowTop);
    auto* hexButton =
        SkinSizableButton(FilmBase(), "hex_button", QStringLiteral("SMALLBRBUTTON"), QRect(hexAt, QSize(32, 24)), {});
    hexButton->SetCaption(QStringLiteral(" #"));
    hexButton->setEnabled(false);
    m_hexEdit = FieldInHolder<TElEdit>(FilmBase(), "hex_edit", QRect(hexAt + QPoint(38, 0), QSize(80, 24)));
    m_hexEdit->setMaxLength(6);
    // Lets hexadecimal digits, backspace (8) and delete (127) through and blanks other keys. Text
    // that gets in another way is still cleaned in HexEdited.
    m_hexEdit->OnKeyPress = [](QObject*, QChar& key) {
        if (key != QChar(8) && key != QChar(127) && !IsHexDigit(key))
            key = QChar();
    };
    m_hexEdit->OnChange = [this](QObject*) { HexEdited(); };
    BuildPickerButton(QRect(hexAt + QPoint(0, 2 * kRowStep), QSize(118, 26)));
    Reset();
}

void TStep3_0_3_1__SelectColor2Panel::Reset() {
    SetMode(cmValue);
    m_channelButtons[cmValue]->SetDown(true);
    m_hexTyping = false;
    m_updating = false;
}

QString TStep3_0_3_1__SelectColor2Panel::PickerSound() const {
    return QStringLiteral("WAVE_01_3_0_3_1__PICKER_BUTTON");
}

void TStep3_0_3_1__SelectColor2Panel::ChannelClick(int mode) {
    // Read before the mode changes and shown again afterwards, so that switching the channel does
    // not alter the chosen colour.
    const TColor color = SampleColor();
    SetMode(mode);
    m_channelButtons[size_t(mode)]->SetDown(true);
    ShowColor(color);
}

void TStep3_0_3_1__SelectColor2Panel::RefreshFields() {
    // The hexadecimal field is created after the six channel fields, so once it exists the others
    // do too; before that there is nothing complete to fill.
    if (!m_hexEdit)
        return;
    // Every field written below may report a change; with the flag set, the handlers return at
    // once instead of computing a new colour from half-filled fields.
    QScopedValueRollback updating(m_updating, true);
    const TColor color = SampleColor();
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    double h = 0, s = 0, v = 0;
    // Takes fractions from 0 to 1 and yields the hue in degrees. Red 255, green 128, blue 0 shows
    // as hue 30, saturation 100, brightness 100.
    RgbToHsv(r / 255.0, g / 255.0, b / 255.0, h, s, v);
    const std::array<int, 6> values{r, g, b, Round(h), Round(s * 100), Round(v * 100)};
    for (size_t i = 0; i < values.size(); ++i)
        m_channelEdits[i]->SetAsInteger(values[i]);
    // While the user types, padding to six digits would overwrite the input: a first "F" would
    // turn into "00000F".
    if (!m_hexTyping)
        m_hexEdit->SetText(QStringLiteral("%1%2%3")
                               .arg(r, 2, 16, QLatin1Char('0'))
                               .arg(g, 2, 16, QLatin1Char('0'))
                               .arg(b, 2, 16, QLatin1Char('0'))
                               .toUpper());
}

void TStep3_0_3_1__SelectColor2Panel::RgbEdited() {
    if (m_updating)
        return;
    auto channel = [this](int mode) { return std::clamp(m_channelEdits[size_t(mode)]->AsInteger(), 0, 255); };
    ApplyColor(RGBColor(channel(cmRed), channel(cmGreen), channel(cmBlue)));
}

void TStep3_0_3_1__SelectColor2Panel::HsvEdited() {
    if (m_updating)
        return;
    // The hue stays in degrees, while saturation and brightness go from percent to fractions.
    // Saturation 0 with brightness 100 gives 1.0 for each part and so 255, 255, 255, which is
    // white.
    const double h = std::clamp(m_channelEdits[cmHue]->AsInteger(), 0, 360);
    const double s = std::clamp(m_channelEdits[cmSaturation]->AsInteger(), 0, 100) / 100.0;
    const double v = std::clamp(m_channelEdits[cmValue]->AsInteger(), 0, 100) / 100.0;
    double r = 0, g = 0, b = 0;
    HsvToRgb(h, s, v, r, g, b);
    ApplyColor(RGBColor(Round(r * 255), Round(g * 255), Round(b * 255)));
}

void TStep3_0_3_1__SelectColor2Panel::HexEdited() {
    if (m_updating)
        return;
    const QString cleaned = CleanHexText(m_hexEdit->Text());
    if (cleaned != m_hexEdit->Text()) {
        // Putting the cleaned text back may call this handler again; m_updating ends that inner
        // call, and the outer one goes on with the cleaned text.
        QScopedValueRollback updating(m_updating, true);
        m_hexEdit->SetText(cleaned);
    }
    const TColor color = ColorOfHexText(cleaned);
    {
        // Held only while the new colour is shown, so the number fields follow and the typed text
        // stays. The flag falls back before the opener is told.
        QScopedValueRollback typing(m_hexTyping, true);
        SetCurrentAndShow(color);
    }
    TellOpener();
}

TStep3_0_3_1__SelectColor2Panel* OpenColorExtraTools(TSetColorCallback setColor, TGetColorCallback getColor) {
    auto* film = FilmList().Push<TStep3_0_3_1__SelectColor2Panel>();
    if (!film)
        return nullptr;
    // The mode and the flags are set before the film takes its callbacks and shows the opener's
    // colour.
    film->Reset();
    film->SetCallbacks(std::move(setColor), std::move(getColor));
    film->UpdateFilm();
    return film;
}
