/*
 * Looks the current picture up anew at each call instead of keeping a pointer, since restoring a
 * card state can take the element away between two clicks. A control's change passes through one
 * of the three change functions: they find the picture, record the undo state, then run the setter
 * handed in. Framed wraps a setter, so the frame is hidden after the recording and shown again
 * once the setter is done. A film's refresh starts from PictureToShow, and gallery calls go
 * through hooks that may be unset.
 */
#include "PictureToolParts.h"

#include "foundation/Films.h"
#include "foundation/controls/SkinPalette.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelControl.h"
#include "foundation/controls/VelTripleCImage.h"
#include "model/Card.h"
#include "model/CardHistory.h"
#include "model/ModelHooks.h"
#include "model/cardwindow/CurrentElement.h"
#include "model/cardwindow/PictureView.h"
#include "model/pictures/PictureElement.h"

TPictureView* CurrentPictureView() {
    // The cast gives null both for no view and for a view of another class, and a view that has
    // lost its element is refused too, so callers can use the element unchecked.
    auto* view = dynamic_cast<TPictureView*>(GetCurrentView());
    return view && view->PictureElement() ? view : nullptr;
}

TPictureElement* CurrentPictureElement() {
    TPictureView* view = CurrentPictureView();
    return view ? view->PictureElement() : nullptr;
}

TPictureElement* PictureToShow(TFilmBase* film) {
    // A view whose element went (a card state brought back) is on its way out.
    const TElementView* view = GetCurrentView();
    if (!view || !view->Element()) {
        if (FilmList().CurrentFilm())
            FilmList().PopToFirstFilm();
        return nullptr;
    }
    TPictureElement* picture = CurrentPictureElement();
    // Only the film's base is disabled, and the next refresh with a picture current enables it
    // again.
    film->FilmBase()->setEnabled(picture != nullptr);
    return picture;
}

bool ChangePicture(const QString& caption, const TPictureChange& change) {
    TPictureElement* picture = CurrentPictureElement();
    if (!picture)
        return false;
    // The state has to be recorded before the change, or undo would bring back the new values.
    RecordElementState(caption, picture);
    change(*picture);
    return true;
}

bool ChangePictureOnOff(const QString& name, bool on, const TPictureChange& change) {
    TPictureElement* picture = CurrentPictureElement();
    if (!picture)
        return false;
    RecordElementStateOnOff(name, on, picture);
    change(*picture);
    return true;
}

bool ChangePictureCard(const QString& caption, const TPictureChange& change) {
    TPictureElement* picture = CurrentPictureElement();
    if (!picture)
        return false;
    RecordCardState(caption, CardOfElement(picture));
    change(*picture);
    return true;
}

TCurrentFrameHidden::TCurrentFrameHidden() {
    HideCurrentFrame();
}

TCurrentFrameHidden::~TCurrentFrameHidden() {
    ShowCurrentFrame();
}

TPictureChange Framed(TPictureChange change) {
    return [change = std::move(change)](TPictureElement& picture) {
        // The guard needs a name: an unnamed temporary would end on this line and show the frame
        // before the change ran.
        const TCurrentFrameHidden hidden;
        change(picture);
    };
}

bool GalleryAvailable() {
    return bool(ModelHooks().gallery.open);
}

void OpenPictureGallery(QWidget* film, const QString& caption, const QString& startFolder,
                        std::function<bool(const QString& path)> acceptItem,
                        std::function<bool(const QString& path)> openItem) {
    const TGalleryHooks& gallery = ModelHooks().gallery;
    if (!gallery.open)
        return;
    TGalleryRequest request;
    request.film = film;
    // Button captions may be broken over two lines; "Change\r\npicture" becomes "Change picture"
    // for the gallery's title.
    request.caption = QString(caption).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).trimmed();
    request.startFolder = startFolder;
    request.acceptItem = std::move(acceptItem);
    request.openItem = std::move(openItem);
    gallery.open(request);
}

void TellGalleryFilmClosed(QWidget* film) {
    if (const auto& closed = ModelHooks().gallery.filmClosed)
        closed(film);
}

void RefreshCurrentFilm() {
    if (TFilmBase* film = FilmList().CurrentFilm())
        film->UpdateFilm();
}

TVelControl* ColorPanel(QWidget* parent, const char* name, const QRect& bounds, const QString& hint) {
    auto* frame = new QWidget(parent);
    frame->setObjectName(QLatin1String(name) + QStringLiteral("_frame"));
    frame->setGeometry(bounds);
    frame->setAutoFillBackground(true);
    QPalette framePalette = frame->palette();
    framePalette.setColor(QPalette::Window, SkinPalette::kNavy.QtColor());
    frame->setPalette(framePalette);
    auto* panel = new TVelControl(frame);
    panel->setObjectName(QLatin1String(name));
    // The panel lies 3 pixels inside the frame on each side, so bounds of 44 by 28 leave a swatch
    // of 38 by 22.
    panel->setGeometry(frame->rect().adjusted(3, 3, -3, -3));
    // ShowPanelColor sets only the palette's window colour, which Qt paints on a child widget
    // because of this flag.
    panel->setAutoFillBackground(true);
    panel->setCursor(Qt::PointingHandCursor);
    panel->SetHint(hint);
    return panel;
}

void ShowPanelColor(TVelControl* panel, TColor color) {
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    panel->setPalette(palette);
    panel->update();
}
