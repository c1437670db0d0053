/*
 * Keeps the open films as a stack, linked from m_current downwards through PreviousFilm, and swaps
 * their panels in one host widget. In a change of film, LeaveCurrentFilm hides the old panel to
 * uncover its blur, and EnterFilm then shows the new film's blur and, after a pause, its panel.
 * The callers of EnterFilm link the new film and set m_current themselves. The pauses block the
 * GUI thread, so each stage is painted with repaint(), as a queued update would come too late.
 * CloseAllFilms alone drops films without any of this.
 */
#include "Films.h"

#include "foundation/controls/ControlAlign.h"
#include "foundation/controls/SkinPalette.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/controls/WorkbenchGeometry.h"
#include "platform/Errors.h"
#include "platform/ProcessObjects.h"

#include <QApplication>
#include <QThread>

namespace {

// Hides a film's panel. A control of it that holds the keyboard lets go
// first: otherwise the keyboard would pass on to the next control of the
// window (the card's name field, which then selects its text for typing).
void HideFilmPanel(QWidget* panel) {
    QWidget* focused = QApplication::focusWidget();
    if (focused && (focused == panel || panel->isAncestorOf(focused)))
        focused->clearFocus();
    panel->hide();
}

using WorkbenchGeometry::kFilmHeight;
using WorkbenchGeometry::kFilmWidth;

} // namespace

TFilm::TFilm(QWidget* owner) : TFilmBase(owner) {
    TVelTripleCImage* base = FilmBase();
    base->SetPicResource(QStringLiteral("FILM"));
    base->SetBounds(0, 0, kFilmWidth, kFilmHeight);
    base->setFont(SkinFont(-16));
    base->SetFontColor(SkinPalette::kNavy.Color());
}

TFilmList& FilmList() { return TProcessObject<TFilmList>::Get(); }

TFilmList::~TFilmList() = default;

void TFilmList::SetTransitionPauses(int leaveMs, int enterMs) {
    // Negative pauses are stored as zero, for which Pause does not sleep.
    m_leavePause = std::max(0, leaveMs);
    m_enterPause = std::max(0, enterMs);
}

void TFilmList::Pause(int ms) const {
    // The transition holds the GUI thread: nothing else happens meanwhile.
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

void TFilmList::ShowReturnButton(bool visible) {
    if (m_returnButton)
        m_returnButton->setVisible(visible);
}

// Leaves m_current alone, so the caller has to move it off the released film.
void TFilmList::ReleaseFilm(TFilmBase* film) {
    if (!film)
        return;
    film->CloseFilm();
    if (film->FilmBase())
        HideFilmPanel(film->FilmBase());
    if (film->FilmBlur())
        film->FilmBlur()->hide();
    // Deletion waits for the event loop, so a control of this film whose click led here is not
    // destroyed during its own handler. The panels are hidden above because they live on until
    // then.
    film->deleteLater();
}

void TFilmList::LeaveCurrentFilm() {
    if (!m_current)
        return;
    if (TVelTripleCImage* base = m_current->FilmBase())
        HideFilmPanel(base);
    if (TVelCImage* blur = m_current->FilmBlur())
        blur->repaint();
    Pause(m_leavePause);
}

TFilmBase* TFilmList::EnterFilm(const TFilmClass& filmClass, bool showReturnButton) {
    Check(m_host != nullptr, "the film list has a host panel");
    TFilmBase* film = filmClass.create(m_host);
    // Set before the snapshot, so that the blur is painted with the host window's font.
    film->setFont(m_host->window()->font());
    film->MakeBlurSnapshot();

    TVelTripleCImage* base = film->FilmBase();
    TVelCImage* blur = film->FilmBlur();
    QWidget* host = m_host;
    if (blur) {
        blur->setParent(host);
        // The blur keeps the size the panel had when it was photographed; the panel itself is
        // widened to the host further down.
        blur->setGeometry(0, 0, base ? base->width() : 0, base ? base->height() : 0);
        blur->show();
        blur->raise();
        blur->repaint();
    }
    Pause(m_enterPause);
    if (base) {
        // Hidden while it is moved and raised, so the blur stays in view until the return button
        // is settled.
        base->hide();
        base->setParent(host);
        base->setGeometry(0, 0, host->width(), base->height());
        SetAnchors(base, akLeft | akTop | akRight);
        base->raise();
    }
    ShowReturnButton(showReturnButton);
    if (base) {
        base->show();
        base->repaint();
    }
    return film;
}

void TFilmList::OpenFilm(const TFilmClass& filmClass) {
    // A film of a derived class counts as well, and then the films below it stay open too.
    if (m_current && filmClass.is(m_current))
        return;
    TFilmBase* oldTop = m_current;
    LeaveCurrentFilm();
    TFilmBase* film = EnterFilm(filmClass, false);
    // The whole old stack goes, from its top down, once the new film shows.
    for (TFilmBase* f = oldTop; f;) {
        TFilmBase* below = f->PreviousFilm();
        ReleaseFilm(f);
        f = below;
    }
    film->SetPreviousFilm(nullptr);
    m_current = film;
}

TFilmBase* TFilmList::PushFilm(const TFilmClass& filmClass) {
    Check(m_current != nullptr, "a film is open to push another over");
    // Compares the exact class, unlike OpenFilm, so a film may be pushed over one of a class
    // derived from its own.
    Check(!filmClass.IsExactly(m_current), "the pushed film is not of the current film's class");
    TFilmBase* old = m_current;
    LeaveCurrentFilm();
    TFilmBase* film = EnterFilm(filmClass, true);
    film->SetPreviousFilm(old);
    m_current = film;
    return old;
}

void TFilmList::PopFilm() {
    Check(m_current != nullptr, "a film is open to be closed");
    TFilmBase* previous = m_current->PreviousFilm();
    Check(previous != nullptr, "the closed film has a film below it");
    LeaveCurrentFilm();
    ReleaseFilm(m_current);
    // This blur was not hidden when the film was covered, so raising it is enough to bring it
    // back.
    if (TVelCImage* blur = previous->FilmBlur()) {
        blur->raise();
        blur->repaint();
    }
    Pause(m_enterPause);
    m_current = previous;
    // With films A, B and C, closing C keeps the button for B, and closing B hides it.
    if (!previous->PreviousFilm())
        ShowReturnButton(false);
    // Refreshed while the panel is still hidden, so it reappears with current values.
    previous->UpdateFilm();
    if (TVelTripleCImage* base = previous->FilmBase()) {
        base->show();
        base->raise();
        base->repaint();
    }
}

void TFilmList::PopToFirstFilm() {
    Check(m_current != nullptr, "a film is open to return to the first one");
    TFilmBase* first = FirstFilm();
    if (m_current == first)
        return;
    LeaveCurrentFilm();
    // From the top down, without showing or updating the films between: with A, B, C and D open,
    // D, C and B go.
    for (TFilmBase* f = m_current; f && f != first;) {
        TFilmBase* below = f->PreviousFilm();
        ReleaseFilm(f);
        f = below;
    }
    m_current = first;
    if (TVelCImage* blur = first->FilmBlur())
        blur->repaint();
    Pause(m_enterPause);
    ShowReturnButton(false);
    first->UpdateFilm();
    if (TVelTripleCImage* base = first->FilmBase()) {
        base->show();
        base->repaint();
    }
}

TFilmBase* TFilmList::PushOverFirstFilm(const TFilmClass& filmClass) {
    Check(m_current != nullptr, "a film is open to push another over the first one");
    TFilmBase* first = FirstFilm();
    // With a single film this is a plain push, including its check of the class.
    if (m_current == first) {
        PushFilm(filmClass);
        return first;
    }
    LeaveCurrentFilm();
    for (TFilmBase* f = m_current; f && f != first;) {
        TFilmBase* below = f->PreviousFilm();
        ReleaseFilm(f);
        f = below;
    }
    // Moved before the new film is made, so m_current does not name a released film while that
    // film's constructor runs.
    m_current = first;
    TFilmBase* film = EnterFilm(filmClass, true);
    film->SetPreviousFilm(first);
    m_current = film;
    return first;
}

void TFilmList::CloseAllFilms() {
    while (TFilmBase* film = m_current) {
        // Moved down first, so m_current never points at the film being deleted. Deletion is
        // immediate here and needs no event loop.
        m_current = film->PreviousFilm();
        film->CloseFilm();
        delete film;
    }
}

bool TFilmList::HasFilm(const TFilmClass& filmClass) const { return FindFilm(filmClass) != nullptr; }

TFilmBase* TFilmList::FindFilm(const TFilmClass& filmClass) const {
    TFilmBase* lowest = nullptr;
    // Goes on after a match, so the last one found is the lowest: if both the top and bottom films
    // match, the bottom one is returned.
    for (TFilmBase* f = m_current; f; f = f->PreviousFilm())
        if (filmClass.is(f))
            lowest = f;
    return lowest;
}

TFilmBase* TFilmList::FirstFilm() const {
    Check(m_current != nullptr, "a film is open to have a first one");
    TFilmBase* f = m_current;
    while (f->PreviousFilm())
        f = f->PreviousFilm();
    return f;
}
