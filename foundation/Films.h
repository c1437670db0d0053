#pragma once
// The film template and the film list.
//
// TFilm is the form every film panel of the program derives from: its
// `film_base` is 687 x 114 pixels, drawn from the "FILM" pictures, with the
// films' navy text. Subclasses put their controls on FilmBase() in their
// constructor.
//
// TFilmList is the one stack of open films of the program (FilmList()). Its
// host panel is the film holder of the workbench; every change of film runs
// a short blurred transition: the old film's blurred snapshot, then the new
// film's, then the new film. Closed films are hidden at once and freed once
// the current event has returned; only CloseAllFilms frees at once.

#include "FilmBase.h"

#include <QPointer>

class TFilm : public TFilmBase {
    Q_OBJECT
public:
    explicit TFilm(QWidget* owner = nullptr);
};

class TFilmList : public TFilmList0 {
public:
    TFilmList() = default;
    ~TFilmList() override;

    // The panel the films are shown in.
    QWidget* HostPanel() const { return m_host; }
    void SetHostPanel(QWidget* host) { m_host = host; }
    // The workbench's back button: shown while the current film has one below it.
    QWidget* ReturnButton() const { return m_returnButton; }
    void SetReturnButton(QWidget* button) { m_returnButton = button; }

    // The pauses of a transition, in milliseconds: after the old film's
    // snapshot (25) and after the new one's (100).
    void SetTransitionPauses(int leaveMs, int enterMs);

    void OpenFilm(const TFilmClass& film) override;
    TFilmBase* PushFilm(const TFilmClass& film) override;
    void PopFilm() override;
    void PopToFirstFilm() override;
    TFilmBase* PushOverFirstFilm(const TFilmClass& film) override;
    void CloseAllFilms() override;
    TFilmBase* CurrentFilm() const override { return m_current; }
    bool HasFilm(const TFilmClass& film) const override;
    TFilmBase* FindFilm(const TFilmClass& film) const override;
    TFilmBase* FirstFilm() const override;

    template <class K>
    K* Open() {
        OpenFilm(FilmClass<K>());
        return dynamic_cast<K*>(CurrentFilm());
    }
    template <class K>
    K* Push() {
        PushFilm(FilmClass<K>());
        return dynamic_cast<K*>(CurrentFilm());
    }

private:
    // First half of every transition: the current film's snapshot shows.
    void LeaveCurrentFilm();
    // Second half: makes, photographs and shows a new film of the class.
    TFilmBase* EnterFilm(const TFilmClass& film, bool showReturnButton);
    // CloseFilm, then hidden at once and freed later.
    static void ReleaseFilm(TFilmBase* film);
    void ShowReturnButton(bool visible);
    void Pause(int ms) const;

    QPointer<QWidget> m_host;
    QPointer<QWidget> m_returnButton;
    QPointer<TFilmBase> m_current;
    int m_leavePause = 25;
    int m_enterPause = 100;
};

// The film list of the program.
TFilmList& FilmList();
