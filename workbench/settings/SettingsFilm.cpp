/*
 * Lays out the settings film and ties its buttons to settings kept elsewhere: sounds in the sound
 * player, the unit behind GetMeasureUnit and SetMeasureUnit. The constructor only places the
 * controls; OpenSettingsFilm then attaches the click handlers and calls UpdateFilm, which reads
 * the settings into the switches. The panel keeps no copy of either setting, so ShowUnit reads the
 * unit anew on each call. UpdateFilm and CloseFilm also show and hide a button that belongs to the
 * main panel.
 */
#include "SettingsFilm.h"

#include "workbench/mainpanel/MainWorkbench.h"
#include "workbench/steps/StepFilmParts.h"

#include "foundation/br_Measures.h"
#include "foundation/controls/SkinPalette.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/files/ProgramKey.h"
#include "foundation/lib_Sounds.h"
#include "model/cardwindow/SkinParts.h"
#include "platform/RegistryHive.h"
#include "resources/strings/SettingsStrings.h"

namespace {

// The two unit switches share one group; the sounds switch has its own number, which keeps it
// apart from that pair.
constexpr int kSoundsGroup = 3;
constexpr int kUnitGroup = 4;
const QString kMillimetres = QStringLiteral("mm");
const QString kInches = QStringLiteral("in");

// Does nothing while there is no main panel or the panel has no such button. Showing also raises
// the button, since a sibling widget above it could otherwise cover it.
void ShowErrorButton(bool visible) {
    if (TBrindleMainPanel* panel = MainPanel())
        if (TVelHorzSizableImgBtn* button = panel->ErrorButton()) {
            button->setVisible(visible);
            if (visible)
                button->raise();
        }
}

} // namespace

TSettingsPanel::TSettingsPanel(QWidget* owner) : TFilm(owner) {
    setObjectName(QStringLiteral("TSettingsPanel"));
    QWidget* base = FilmBase();
    SetHelpFile(sSettingsHelpKeyword());

    m_sounds = FilmSwitch(base, "switch_sounds_button", kSoundsGroup, QPoint(34, 44), sSoundsOnOffHint());
    FilmLabel(base, "sounds_label", sSoundsOnLabel(), QPoint(66, 46));

    auto* unitLabel = new TVelElHTMLLabel(base);
    unitLabel->setObjectName(QStringLiteral("Label1"));
    unitLabel->SetIsHTML(false);
    unitLabel->SetTransparent(true);
    unitLabel->setFont(base->font());
    unitLabel->SetFontColor(SkinPalette::kNavy.Color());
    unitLabel->SetCaption(sUnitOfMeasurementLabel());
    unitLabel->SetAutoSize(true);
    unitLabel->move(196, 36);

    m_mm = FilmSwitch(base, "mm_button", kUnitGroup, QPoint(330, 26));
    FilmLabel(base, "Label2", sMillimeterLabel(), QPoint(362, 28));
    m_inch = FilmSwitch(base, "inch_button", kUnitGroup, QPoint(330, 62));
    FilmLabel(base, "Label3", sInchLabel(), QPoint(362, 64));

    m_allHelp = SkinSizableButton(base, "switch_all_help_on_button", QStringLiteral("BIGBRBUTTON"),
                                  QRect(478, 27, 180, 60), {});
    m_allHelp->SetCaption(sActivateAllHelpWindows());
}

void TSettingsPanel::UpdateFilm() {
    m_sounds->SetDown(SoundPlayer().SoundsOn());
    ShowUnit();
    ShowErrorButton(true);
}

void TSettingsPanel::CloseFilm() {
    ShowErrorButton(false);
}

void TSettingsPanel::SetUnit(const QString& unit) {
    // Stored first, because ShowUnit reads the stored unit back: a click on the pressed "mm"
    // stores "mm" again and sets that button down again.
    SetMeasureUnit(unit);
    ShowUnit();
}

void TSettingsPanel::ShowUnit() {
    // Any unit other than exactly "in" shows as millimetres, so one button is set down and the
    // other up whatever is stored.
    const bool inches = GetMeasureUnit() == kInches;
    (inches ? m_inch : m_mm)->SetDown(true);
    (inches ? m_mm : m_inch)->SetDown(false);
}

void OpenSettingsFilm() {
    // Over the step's film; in a step without films it is the only one.
    auto* film = FilmList().CurrentFilm() ? FilmList().Push<TSettingsPanel>() : FilmList().Open<TSettingsPanel>();
    if (!film)
        return;
    // The handlers capture a bare pointer to the film, so they must not run once it is gone.
    film->SoundsButton()->OnClick = [film](QObject*) { SoundPlayer().SetSoundsOn(film->SoundsButton()->Down()); };
    film->MillimetreButton()->OnClick = [film](QObject*) { film->SetUnit(kMillimetres); };
    film->InchButton()->OnClick = [film](QObject*) { film->SetUnit(kInches); };
    film->AllHelpButton()->OnClick = [](QObject*) { ActivateAllHelpWindows(); };
    film->UpdateFilm();
}

void ActivateAllHelpWindows() {
    // A key that is not there, or a hive that cannot be written, leaves
    // nothing to do.
    RegistryHive(RegistryRoot::CurrentUser).deleteKey(ProgramSubKey(QStringLiteral("Help")));
}
