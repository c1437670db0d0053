#pragma once
// Films: the panels of the wizard steps and their sub-steps, shown one at a
// time across the top of the workbench's film holder. A film form is only a
// container and is never shown itself: its `film_base` panel, which holds
// every control of the film, is moved into the film holder when the film
// opens, with `film_blur`, a blurred snapshot of that panel shown during the
// change from one film to the next, beneath it.
//
// TFilmList0 is the stack of open films (implemented by TFilmList); a film
// class is named by TFilmClass, which makes a film of that class and tells
// whether a film is of it.

#include "OwnedObject.h"
#include "platform/Bitmap.h"

#include <QPointer>
#include <QWidget>

#include <typeindex>
#include <typeinfo>

class TVelCImage;
class TVelTripleCImage;

class TFilmBase : public QWidget {
    Q_OBJECT
public:
    // The owner is the film holder, which frees the film with itself.
    explicit TFilmBase(QWidget* owner = nullptr);
    ~TFilmBase() override;

    // Holds all the visible controls of the film (auto-sized, not cropped).
    TVelTripleCImage* FilmBase() const { return m_filmBase; }
    // Shows the blurred snapshot of FilmBase.
    TVelCImage* FilmBlur() const { return m_filmBlur; }

    // The film below this one on the stack; none for the first film.
    TFilmBase* PreviousFilm() const { return m_previous; }
    void SetPreviousFilm(TFilmBase* film) { m_previous = film; }

    // Help page of the film; empty means the page for films without one.
    // FilmBase carries it as its help keyword, so that "What is this?" over
    // any control of the film without a page of its own opens the film's.
    QString HelpFile() const { return m_helpFile; }
    void SetHelpFile(const QString& key);

    // Refreshes the film's controls from the model: when the film becomes
    // the current one again, and after undo and redo. Empty here.
    virtual void UpdateFilm() {}
    // The film is about to be closed. Empty here.
    virtual void CloseFilm() {}

    // Paints FilmBase with its children into a picture (also while hidden),
    // blurs it along its rows and shows it in FilmBlur.
    void MakeBlurSnapshot();

private:
    // The two panels live in the film holder while the film is open; the
    // film frees them all the same (FilmBase first).
    TOwnedObject<TVelCImage> m_filmBlur;
    TOwnedObject<TVelTripleCImage> m_filmBase;
    QPointer<TFilmBase> m_previous;
    QString m_helpFile;
};

// One horizontal blur pass over a 24-bit picture: every row and colour
// channel on its own, each pixel becoming the truncated mean of its two
// neighbours (the end pixels: of themselves and their one neighbour). Rows
// of one pixel stay as they are; other depths are left alone.
void BlurRowsOnce(TFastDIB& dib);

// A film class: makes a film of the class, and tells whether a film is of
// it (or of a class derived from it).
struct TFilmClass {
    std::type_index type;
    TFilmBase* (*create)(QWidget* owner);
    bool (*is)(const TFilmBase* film);

    // The film is of exactly this class.
    bool IsExactly(const TFilmBase* film) const { return film && std::type_index(typeid(*film)) == type; }
};

template <class K>
TFilmClass FilmClass() {
    return {std::type_index(typeid(K)), [](QWidget* owner) -> TFilmBase* { return new K(owner); },
            [](const TFilmBase* film) { return dynamic_cast<const K*>(film) != nullptr; }};
}

// The stack of open films.
class TFilmList0 {
public:
    virtual ~TFilmList0() = default;

    // Makes a new film of the class the only film (nothing when the current
    // film is of that class already).
    virtual void OpenFilm(const TFilmClass& film) = 0;
    // Opens a new film over the current one; returns the film that was current.
    virtual TFilmBase* PushFilm(const TFilmClass& film) = 0;
    // Closes the current film; the one below comes back.
    virtual void PopFilm() = 0;
    // Closes every film above the first.
    virtual void PopToFirstFilm() = 0;
    // Closes every film above the first, then pushes a new film over it;
    // returns the first film.
    virtual TFilmBase* PushOverFirstFilm(const TFilmClass& film) = 0;
    // Closes and frees every film at once.
    virtual void CloseAllFilms() = 0;
    // The top of the stack, or none.
    virtual TFilmBase* CurrentFilm() const = 0;
    // Some open film is of the class or derives from it.
    virtual bool HasFilm(const TFilmClass& film) const = 0;
    // The open film of the class (or derived) nearest the bottom, or none.
    virtual TFilmBase* FindFilm(const TFilmClass& film) const = 0;
    // The bottom film; there must be a current film.
    virtual TFilmBase* FirstFilm() const = 0;
};
