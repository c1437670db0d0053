/*
 * Edits the background of the current card: colour fill, picture, toning and stretching. A click
 * handler finds the card, records an undo state and passes the switch's new position to the card;
 * UpdateFilm goes the other way and sets the controls from the card. Colours and pictures arrive
 * later, through callbacks given to the colour film and the gallery, and these look the card up
 * again instead of remembering it. The two settings buttons depend on the picture switch. Opening
 * the step joins the controller binding and leaving it gives the binding up.
 */
#include "Step2.h"

#include "StepControllerBinding.h"
#include "StepFilmParts.h"
#include "Mosaic.h"
#include "BackgroundColors.h"
#include "SelectColor.h"

#include "foundation/controls/SkinPalette.h"
#include "workbench/addressbook/AddressPanel.h"
#include "workbench/mainpanel/MainWorkbench.h"

#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_Sounds.h"
#include "model/Card.h"
#include "model/CardHistory.h"
#include "model/ModelHooks.h"
#include "model/WindowsList.h"
#include "model/WizardSteps.h"
#include "model/cardwindow/ElementView.h"
#include "model/cardwindow/SkinParts.h"
#include "resources/strings/StepStrings.h"

namespace {

constexpr int kSwitchTop = 14;
constexpr int kButtonTop = 60;
// The last three columns start at x 178, 336 and 494, which is 158 apart, so a button 128 wide
// leaves a gap of 30. A wider button needs the columns moved too.
constexpr QSize kSettingsButton{128, 44};

// The picture files the gallery offers as backgrounds.
bool IsBackgroundPicture(const QString& path) {
    return IsGifOrBmpFile(path) || IsJpegFile(path) || IsTgaFile(path) || IsPngFile(path) || IsFdibFile(path);
}

// Acts on the film on top, which may be a sub-film by the time a picture is picked.
void RefreshStep2Film() {
    if (TFilmBase* film = FilmList().CurrentFilm())
        film->UpdateFilm();
}

// Switches the colour fill off, as its own undo step.
void SwitchColorFillOff(TCard* card) {
    // A fill that is already off returns early, so no empty undo step is recorded.
    if (!card->ColorEnabled())
        return;
    RecordCardState(sUndoChangeBackgroundColor(), card);
    card->SetColorEnabled(false);
}

} // namespace

void TStep2Controller::DblClick(TElementView* view) {
    // A double click on the card itself does nothing here, since its background is already being
    // edited; a null view is ignored too.
    if (view && !dynamic_cast<TCardView*>(view))
        ShowStep(kEditStep);
}

void SetBackgroundColorOfCurrentCard(TColor color) {
    TCard* card = CurrentStepCard();
    if (!card)
        return;
    // One state covers both the colour and the switch, so a single undo takes back the two
    // together.
    RecordCardState(sUndoChangeBackgroundColor(), card);
    card->SetColor(color);
    // Choosing a colour also turns the fill on, so the choice is visible even if the fill was off.
    card->SetColorEnabled(true);
    // The colour film may be in front now, so this step's film is searched for by class and may be
    // absent.
    if (TStep2Panel* film = Step2Film())
        film->UpdateFilm();
}

TColor BackgroundColorOfCurrentCard() {
    TCard* card = CurrentStepCard();
    return card ? card->Color() : clBlack;
}

// ---------------------------------------------------------------------------
// TStep2Panel

TStep2Panel::TStep2Panel(QWidget* owner)
    : TFilm(owner), m_binding(std::make_unique<TStepControllerBinding>(std::make_unique<TStep2Controller>())) {
    setObjectName(QStringLiteral("TStep2Panel"));
    SetHelpFile(QStringLiteral("S2"));
    QWidget* base = FilmBase();
    const QString middle = QStringLiteral("MIDDLEBRBUTTON");

    m_showColor = FilmSwitch(base, "show_color_switch", 3, QPoint(20, kSwitchTop));
    FilmLabel(base, "background_color_label", sFillBackgroundWithColor(), QPoint(48, kSwitchTop - 2));
    // The swatch is 40 narrower than the buttons: 88 by 44.
    m_colorPanel = ColorSwatch(base, "color_panel", "background_color_panel",
                               QRect(QPoint(20, kButtonTop), kSettingsButton - QSize(40, 0)), sSelectColor());

    m_showWallpaper = FilmSwitch(base, "show_wallpaper_switch", 4, QPoint(178, kSwitchTop));
    FilmLabel(base, "Label1", sTurnBackgroundImageOn(), QPoint(206, kSwitchTop - 2));
    m_selectBackground = SkinSizableButton(base, "select_background_button", middle,
                                           QRect(QPoint(178, kButtonTop), kSettingsButton), {});
    m_selectBackground->SetCaption(sSelectImage());

    m_toning = FilmSwitch(base, "toning_switch", 1, QPoint(336, kSwitchTop), sToneHint());
    FilmLabel(base, "toning_label", sToneImage(), QPoint(364, kSwitchTop + 4));
    m_colorSettings =
        SkinSizableButton(base, "work_with_colors_button", middle, QRect(QPoint(336, kButtonTop), kSettingsButton), {});
    m_colorSettings->SetCaption(sColorSettings());

    m_stretch = FilmSwitch(base, "stretch_button", 5, QPoint(494, kSwitchTop), sStretchHint());
    FilmLabel(base, "Label2", sStretchImage(), QPoint(522, kSwitchTop - 2));
    m_mosaicSettings = SkinSizableButton(base, "background_settings_button", middle,
                                         QRect(QPoint(494, kButtonTop), kSettingsButton), {});
    m_mosaicSettings->SetCaption(sMosaicSettings());

    m_colorPanel->OnClick = [this](QObject*) { ColorPanelClick(); };
    m_showColor->OnClick = [this](QObject*) { ShowColorSwitchClick(); };
    m_showWallpaper->OnClick = [this](QObject*) { ShowWallpaperSwitchClick(); };
    m_selectBackground->OnClick = [this](QObject*) { SelectBackgroundImage(); };
    m_toning->OnClick = [this](QObject*) { ToningSwitchClick(); };
    m_stretch->OnClick = [this](QObject*) { StretchClick(); };
    m_mosaicSettings->OnClick = [this](QObject*) { MosaicSettingsClick(); };
    m_colorSettings->OnClick = [this](QObject*) { ColorSettingsClick(); };
}

TStep2Panel::~TStep2Panel() = default;

void TStep2Panel::UpdateFilm() {
    TCard* card = CurrentStepCard();
    FilmBase()->setEnabled(card != nullptr);
    m_selectBackground->setEnabled(bool(ModelHooks().gallery.open));
    if (!card)
        return;
    ShowSwatchColor(m_colorPanel, card->Color());
    m_showColor->SetDown(card->ColorEnabled());
    m_showWallpaper->SetDown(card->BackgroundEnabled());
    m_stretch->SetDown(card->BackgroundStretch());
    // Mode 1 is toning; any other mode shows the switch as up.
    m_toning->SetDown(card->BackgroundColorMode() == 1);
    // Reads the switch set three lines earlier, so these two lines must stay after it. Without a
    // picture shown there is nothing for either sub-film to adjust.
    m_mosaicSettings->setEnabled(m_showWallpaper->Down());
    m_colorSettings->setEnabled(m_showWallpaper->Down());
}

void TStep2Panel::CloseFilm() {
    const TGalleryHooks& gallery = ModelHooks().gallery;
    // An open gallery still refers to this film through its request, so it is closed along with
    // it.
    if (gallery.close)
        gallery.close();
    if (gallery.filmClosed)
        gallery.filmClosed(this);
}

void TStep2Panel::ColorPanelClick() {
    PlayWave(QStringLiteral("WAVE_01_3_1_1_1__SELECT_COLOR_BUTTON"));
    // Hands over functions, not a card, so the colour goes to whichever card is current when it is
    // applied.
    OpenColorFilm(SetBackgroundColorOfCurrentCard, BackgroundColorOfCurrentCard);
}

void TStep2Panel::ShowColorSwitchClick() {
    TCard* card = CurrentStepCard();
    if (!card)
        return;
    RecordCardState(sUndoChangeBackgroundColor(), card);
    // The switch has flipped before its click arrives, so Down is the new state. The card's colour
    // itself is kept and returns when the fill is switched on again.
    card->SetColorEnabled(m_showColor->Down());
    UpdateFilm();
}

void TStep2Panel::ShowWallpaperSwitchClick() {
    TCard* card = CurrentStepCard();
    if (!card)
        return;
    // Switched on with no picture file: the switch goes back up and the gallery opens instead. No
    // undo state is recorded for the switch; the picture is enabled once one is picked, and if
    // none is, the switch stays up.
    if (m_showWallpaper->Down() && !IsExistingFile(card->GetBackgroundPicturePath())) {
        m_showWallpaper->SetDown(false);
        SelectBackgroundImage();
        return;
    }
    RecordCardState(sUndoChangeBackgroundImage(), card);
    card->SetBackgroundEnabled(m_showWallpaper->Down());
    UpdateFilm();
}

void TStep2Panel::ToningSwitchClick() {
    TCard* card = CurrentStepCard();
    if (!card)
        return;
    RecordCardState(sUndoChangeColorMethod(), card);
    // Only 0 and 1 are written from here. No UpdateFilm follows, because the switch already shows
    // the new state and no other control depends on it.
    card->SetBackgroundColorMode(m_toning->Down() ? 1 : 0);
}

void TStep2Panel::StretchClick() {
    TCard* card = CurrentStepCard();
    if (!card)
        return;
    // This variant also takes the new position, so the undo entry can tell switching on from
    // switching off.
    RecordCardStateOnOff(sUndoStretchBackground(), m_stretch->Down(), card);
    card->SetBackgroundStretch(m_stretch->Down());
}

void TStep2Panel::MosaicSettingsClick() {
    // The button is disabled in this case, but the method is public and can be called without it.
    if (m_showWallpaper->Down())
        OpenMosaicSettingsFilm();
}

void TStep2Panel::ColorSettingsClick() {
    // Guarded for the same reason as the mosaic settings.
    if (m_showWallpaper->Down())
        OpenBackgroundColorsFilm();
}

void TStep2Panel::SelectBackgroundImage() {
    TCard* card = CurrentStepCard();
    const TGalleryHooks& gallery = ModelHooks().gallery;
    if (!card || !gallery.open)
        return;
    // Only when the card has no picture file yet. It happens as the gallery opens, so the fill is
    // off, as an undo step of its own, before any picture is picked.
    if (!IsExistingFile(card->GetBackgroundPicturePath()))
        SwitchColorFillOff(card);
    // Shows the fill's new state while the gallery is open.
    UpdateFilm();
    TGalleryRequest request;
    request.film = this;
    request.caption = sBackgroundGalleryCaption();
    request.startFolder = GetStorageFolder(skBackgrounds);
    request.acceptItem = IsBackgroundPicture;
    // Runs once per pick, with the card current at that moment; without one it returns false and
    // nothing is recorded.
    request.openItem = [](const QString& path) {
        TCard* current = CurrentStepCard();
        if (!current)
            return false;
        // Recorded before both the picture and the switch change, so one undo reverts the two.
        RecordCardState(sUndoChangeBackgroundImage(), current);
        try {
            // May throw, for example on a file that cannot be used. The user is then told and the
            // picture switch is left as it was, since enabling comes only after success.
            current->SetBackgroundPicture(path);
        } catch (const std::exception& error) {
            ReportToUser(QString::fromUtf8(error.what()));
            return true;
        }
        current->SetBackgroundEnabled(true);
        RefreshStep2Film();
        return true;
    };
    gallery.open(request);
}

// ---------------------------------------------------------------------------
// Hooks

TStep2Panel* Step2Film() {
    return dynamic_cast<TStep2Panel*>(FilmList().FindFilm(FilmClass<TStep2Panel>()));
}

void OpenStep2Film() {
    TStep2Panel* film = FilmList().Open<TStep2Panel>();
    if (!film)
        return;
    // The controls are filled before the binding joins, so the first double click meets a film
    // that already shows the card.
    film->UpdateFilm();
    film->Binding().Join();
    ShowAddressPanel(film);
    if (TWindowsList* list = WindowsList())
        list->ShowAll();
}

void CloseStep2Film() {
    HideAddressPanel();
    // The cards are written whether or not the film is still found; only leaving the binding needs
    // it.
    WriteOpenCards();
    if (TStep2Panel* film = Step2Film())
        film->Binding().Leave();
}
