#pragma once
// What the picture editor and its tool films share: the picture element of
// the current view they all edit, the one way each change is made (one undo
// state first, then the element's setter), the selection frame kept out of
// the way of changes that move the element's bounds, and the gallery request
// of the films that pick a file.
//
// GUI thread only.

#include "platform/Color.h"

#include <QString>

#include <functional>

class QRect;
class QWidget;
class TFilmBase;
class TVelControl;
class TPictureElement;
class TPictureView;

// The current view when it shows a picture; none otherwise (no current view,
// or one of another element class).
TPictureView* CurrentPictureView();
// Its element, or none.
TPictureElement* CurrentPictureElement();
// The picture a film shows when it refreshes. Without a current view (or with
// one whose element is gone) every film above the step's first closes; with a view of another element the
// film is disabled. None in both cases.
TPictureElement* PictureToShow(TFilmBase* film);

using TPictureChange = std::function<void(TPictureElement& picture)>;

// Each records its undo state of the current picture, then makes the change;
// nothing and false without a current picture.
// An element state under the caption.
bool ChangePicture(const QString& caption, const TPictureChange& change);
// An element state under "<name> On" or "<name> Off".
bool ChangePictureOnOff(const QString& name, bool on, const TPictureChange& change);
// A state of the whole card the picture lies on, for changes that rewrite
// its files.
bool ChangePictureCard(const QString& caption, const TPictureChange& change);

// The selection frame hidden for the life of the object (a change of the
// element's bounds), shown again at its end.
class TCurrentFrameHidden {
public:
    TCurrentFrameHidden();
    ~TCurrentFrameHidden();
    TCurrentFrameHidden(const TCurrentFrameHidden&) = delete;
    TCurrentFrameHidden& operator=(const TCurrentFrameHidden&) = delete;
};

// The change, with the frame hidden around it.
TPictureChange Framed(TPictureChange change);

// Whether the program has a gallery to open.
bool GalleryAvailable();
// Opens the gallery for the film; nothing without a gallery.
void OpenPictureGallery(QWidget* film, const QString& caption, const QString& startFolder,
                        std::function<bool(const QString& path)> acceptItem,
                        std::function<bool(const QString& path)> openItem);
// Tells the gallery that the film is closing.
void TellGalleryFilmClosed(QWidget* film);

// The current film shows the model again, when there is one.
void RefreshCurrentFilm();

// A colour swatch in a navy frame, named as its component; a click runs its
// OnClick.
TVelControl* ColorPanel(QWidget* parent, const char* name, const QRect& bounds, const QString& hint);
// The swatch shows the colour.
void ShowPanelColor(TVelControl* panel, TColor color);
