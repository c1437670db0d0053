/*
 * Runs the film area on top of the program-wide film list: the films themselves live in that list,
 * and this class keeps only its widgets and a guarded pointer to the settings film. That pointer
 * decides how the ways back behave, since a settings film standing alone has nothing under it to
 * return to and must be cleared away instead of popped. The covers and the return button are
 * siblings of the holder on the control panel, so what is seen depends on their stacking and
 * visibility.
 */
#include "MainPanelFilmHolder.h"

#include "MainPanelBuilders.h"
#include "MainPanelSizing.h"
#include "resources/strings/WorkbenchStrings.h"

#include "foundation/Films.h"
#include "foundation/controls/ControlAlign.h"
#include "foundation/controls/SkinFamilies.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/controls/WorkbenchGeometry.h"

#include <initializer_list>

namespace WB = SkinFamilies::Workbench;
using namespace MainPanelBuilders;
using namespace WorkbenchGeometry;

namespace {

constexpr QRect kFilmArea{kFilmLeft, kFilmTop, kFilmWidth, kFilmHeight};
constexpr QRect kReturnBounds{238, 50, 36, 36};

// The film that stands in the holder for a moment while the films of a step
// are taken away: opening it hides the old films at once and frees them only
// after the present event, so a film whose button started the switch
// outlives its own handler.
class TEmptyFilm final : public TFilm {
public:
    using TFilm::TFilm;
};

} // namespace

TMainPanelFilmHolder::TMainPanelFilmHolder(QWidget* controlPanel) {
    m_holder = Panel(controlPanel, "holder_for_film", kFilmArea);
    SetAnchors(m_holder, akLeft | akTop | akRight);

    // The tile starts where the left cover ends and stops where the right one starts, so the three
    // together span kFilmArea exactly.
    const int tileLeft = kFilmArea.x() + kCoverLeftWidth;
    const int rightLeft = kFilmArea.x() + kFilmArea.width() - kCoverRightWidth;
    m_coverLeft = Picture(controlPanel, "cover_for_film_left", WB::kCoverLeft,
                          QRect(kFilmArea.x(), kFilmArea.y(), kCoverLeftWidth, kFilmArea.height()));
    m_coverTile = Picture(controlPanel, "cover_for_film_tile", WB::kCoverTile,
                          QRect(tileLeft, kFilmArea.y(), rightLeft - tileLeft, kFilmArea.height()), true);
    SetAnchors(m_coverTile, akLeft | akTop | akRight);
    m_coverRight = Picture(controlPanel, "cover_for_film_right", WB::kCoverRight,
                           QRect(rightLeft, kFilmArea.y(), kCoverRightWidth, kFilmArea.height()));
    SetAnchors(m_coverRight, akTop | akRight);

    m_returnButton = Button(controlPanel, "return_button", WB::kReturn, kReturnBounds, sReturnHint());
    m_returnButton->hide();
}

// isHidden() reads the cover's own state, so the answer is right even while the window itself is
// not on screen. The covers are shown and hidden together, so one speaks for the three.
bool TMainPanelFilmHolder::CoversVisible() const { return !m_coverLeft->isHidden(); }

void TMainPanelFilmHolder::LayCovers() {
    for (TVelCImage* cover : {m_coverLeft, m_coverTile, m_coverRight}) {
        cover->show();
        // Raising puts the covers above the holder and whatever film it shows.
        cover->raise();
    }
    m_returnButton->hide();
}

void TMainPanelFilmHolder::TakeCoversAway() {
    for (TVelCImage* cover : {m_coverLeft, m_coverTile, m_coverRight})
        cover->hide();
    // This only asks for a repaint; a return button that LayCovers hid stays hidden.
    m_returnButton->update();
}

void TMainPanelFilmHolder::Clear() {
    TFilmList& films = FilmList();
    // Without a current film there is nothing to take away, so calling this twice does no harm.
    if (!films.CurrentFilm() || !films.HostPanel())
        return;
    films.OpenFilm(FilmClass<TEmptyFilm>());
    films.CloseAllFilms();
}

void TMainPanelFilmHolder::BackToFirstFilm() {
    if (!FilmList().CurrentFilm())
        return;
    // The QPointer becomes null once the settings film is deleted, so a film that is gone cannot
    // match here.
    if (FilmList().FirstFilm() == m_settingsFilm)
        Clear();
    else
        FilmList().PopToFirstFilm();
}

void TMainPanelFilmHolder::Return() {
    const TFilmBase* film = FilmList().CurrentFilm();
    // A step's own first film has no previous one and is not the settings film, so neither branch
    // runs and it stays.
    if (film && film->PreviousFilm())
        FilmList().PopFilm();
    else if (film && film == m_settingsFilm)
        Clear();
}

bool TMainPanelFilmHolder::SettingsFilmOpen() const {
    if (!m_settingsFilm)
        return false;
    // Walks back from the current film, so the settings film is found even when another film was
    // opened over it.
    for (TFilmBase* film = FilmList().CurrentFilm(); film; film = film->PreviousFilm())
        if (film == m_settingsFilm)
            return true;
    return false;
}

void TMainPanelFilmHolder::OpenSettingsFilm(const std::function<void()>& open) {
    // The callback must have made the settings film current by the time it returns, because the
    // next line takes whatever film is current then. Over a step's film the return button is left
    // as it was.
    open();
    m_settingsFilm = FilmList().CurrentFilm();
    if (m_settingsFilm && !m_settingsFilm->PreviousFilm())
        m_returnButton->show();
}

void TMainPanelFilmHolder::AttachSizing(TMainPanelSizing& sizing) {
    for (TVelControl* cover : std::initializer_list<TVelControl*>{m_coverLeft, m_coverTile, m_coverRight})
        sizing.AttachMove(cover);
}
