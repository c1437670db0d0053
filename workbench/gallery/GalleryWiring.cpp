/*
 * Joins the gallery and the workbench in both directions. The gallery receives functions that tell
 * it where the main panel and its title buttons are and how to read page marks, while the model's
 * hooks and the workbench's step table receive functions that open, place and close the gallery.
 * Positions are asked for at call time, with the gallery's work area standing in where there is no
 * main panel. A work picked in the gallery step goes to OpenStoredCard, which prefers a card that
 * is already open to loading it again.
 */
#include "GalleryWiring.h"

#include "workbench/mainpanel/MainPanelPlacement.h"
#include "workbench/mainpanel/MainWorkbench.h"
#include "workbench/mainpanel/WorkbenchParts.h"
#include "workbench/makeup/PageMarks.h"

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/Films.h"
#include "model/Card.h"
#include "model/CardsList.h"
#include "model/ModelHooks.h"
#include "model/WizardSteps.h"
#include "storage/gallery/Gallery.h"
#include "storage/gallery/GalleryBinding.h"
#include "storage/gallery/GalleryCustomize.h"
#include "storage/gallery/GalleryWindows.h"
#include "storage/quickload/QuickLoad.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <algorithm>

namespace {

int MainTop() {
    TBrindleMainPanel* panel = MainPanel();
    return panel ? panel->geometry().top() : GalleryWorkArea().top();
}

int CardAreaHeight() {
    TBrindleMainPanel* panel = MainPanel();
    if (!panel || !panel->HolderForWorkWindow())
        return GalleryWorkArea().height();
    return panel->HolderForWorkWindow()->height();
}

// The workbench's maximize (or cancel-maximize) and close buttons on the screen.
QRect TitleButtons() {
    TBrindleMainPanel* panel = MainPanel();
    if (!panel || !panel->isVisible())
        return {};
    // Starts empty and grows to the rectangle around the visible buttons, in screen coordinates.
    // With none visible it stays empty, as it does for a hidden panel.
    QRect buttons;
    for (QWidget* button :
         {static_cast<QWidget*>(panel->MaximizeButton()), static_cast<QWidget*>(panel->NotMaximizedButton()),
          static_cast<QWidget*>(panel->CloseButton())})
        if (button && button->isVisibleTo(panel))
            buttons |= QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    return buttons;
}

bool LoadPageMarkEntry(TFileInfo& entry, QSize size) {
    // False leaves the entry untouched, both for other files and for a mark that cannot be loaded.
    if (!IsPageMarksFile(entry.path))
        return false;
    std::unique_ptr<TPaperMark> mark = LoadPaperMark(entry.path);
    if (!mark)
        return false;
    entry.hint = mark->Name;
    entry.type = mark->Name;
    // The mark's own name is already in the hint and the type, so the entry's name is left blank.
    entry.name.clear();
    // A mark without a preview still counts as loaded; the entry just keeps the thumbnail it had.
    if (std::unique_ptr<TFastDIB> preview = mark->DrawPreview(size.width(), size.height()))
        entry.thumbnail = preview->ToQImage();
    return true;
}

TGalleryCallbacks RequestCallbacks(const TGalleryRequest& request) {
    TGalleryCallbacks callbacks;
    callbacks.AcceptItem = request.acceptItem;
    callbacks.StartDrag = request.startDrag;
    // Set only when the request has a handler, so an empty function is never wrapped and called.
    // The lambda keeps its own copy, since the request may be gone when an item is opened, and
    // turns the returned bool into the handled flag.
    if (request.openItem)
        callbacks.OpenItem = [openItem = request.openItem](const QString& path, bool& handled) {
            handled = openItem(path);
        };
    return callbacks;
}

// Step IV: the storage of works in the gallery; a card opens in Step III.
void OpenStorageStep() {
    TGalleryCallbacks callbacks;
    callbacks.AcceptItem = [](const QString& path) { return IsCardFolder(path); };
    callbacks.OpenItem = [](const QString& path, bool& handled) {
        // Anything but a card folder leaves handled as it came.
        if (!IsCardFolder(path))
            return;
        // Reported at once although the card opens later; the timer's lambda copies the path
        // because the reference would not last until then.
        handled = true;
        // The card opens once the grid's event is over: the step's leaving closes the gallery.
        QTimer::singleShot(0, qApp, [path] { OpenStoredCard(path); });
    };
    OpenGallery(nullptr, QString(), QString(), GetStorageFolder(skWorks), callbacks);
}

} // namespace

void PlaceGalleryIn(const QRect& area) {
    TGalleryPanel* gallery = GalleryPanel();
    if (!gallery)
        return;
    // At the area's right end, as wide as it was where there is room.
    const QRect place = area.intersected(GalleryWorkArea());
    // The width shrinks only when the place is narrower: a gallery 400 wide in a place of 300
    // becomes 300.
    const int width = std::min(gallery->width(), place.width());
    // Right-aligned: in a place from 100 to 899, a gallery 300 wide starts at 899 + 1 - 300 = 600.
    gallery->PlaceWithin(QRect(place.right() + 1 - width, place.top(), width, place.height()), place);
    PlaceTreeWindow();
}

bool OpenStoredCard(const QString& cardFolder) {
    // Cleaning both sides of the comparison keeps a trailing slash or a ".." from hiding a match.
    const QString folder = QDir::cleanPath(cardFolder);
    TCardsList& cards = CardsList();
    for (int i = 0; i < cards.Count(); ++i) {
        TCard* card = cards.GetCard(i);
        // Either folder identifies an open card, its root folder or its own. Such a card is made
        // current before the edit step is shown, and nothing is loaded.
        if (QDir::cleanPath(GetCardRootFolder(card)) == folder || QDir::cleanPath(card->Folder()) == folder) {
            cards.SetCurrentCard(card);
            ShowStep(kEditStep);
            return true;
        }
    }
    return OpenRecentWork(folder);
}

void ConnectGallery() {
    // The functions themselves are passed, not their results, so later moves of the main panel are
    // taken into account.
    BindGalleryToCards(MainTop, CardAreaHeight);
    GalleryBinding().mainWindow = []() -> QWidget* { return MainPanel(); };
    GalleryBinding().workArea = [] {
        const TRect area = DesktopWorkArea();
        // TRect's right and bottom lie just outside the area, while QRect's second corner lies
        // inside: an area from 0 to 1920 ends at 1919 and stays 1920 wide.
        return QRect(QPoint(area.Left, area.Top), QPoint(area.Right - 1, area.Bottom - 1));
    };
    GalleryBinding().titleButtons = TitleButtons;
    GalleryPageMarkHooks().folders = [] { return PageMarksFolders(); };
    GalleryPageMarkHooks().loadEntry = LoadPageMarkEntry;

    ModelHooks().quickLoad.open = [](TCard* card) { OpenQuickLoad(FilmList().CurrentFilm(), card); };
    ModelHooks().quickLoad.close = [] { CloseQuickLoad(); };
    ModelHooks().gallery.open = [](const TGalleryRequest& request) {
        OpenGallery(request.film, request.caption, request.startValueName, request.startFolder,
                    RequestCallbacks(request), request.storageRoot);
        // This follows the opening because PlaceGalleryIn needs an existing panel. A request
        // without a valid rectangle leaves the gallery where OpenGallery put it.
        if (request.placeIn.isValid())
            PlaceGalleryIn(request.placeIn);
    };
    ModelHooks().gallery.setDefaultPlacement = [](const TGalleryRequest& request) {
        SetDefaultGalleryPlacement(request.film, request.caption, request.startFolder, RequestCallbacks(request));
    };
    ModelHooks().gallery.close = [] { CloseGallery(); };
    ModelHooks().gallery.filmClosed = [](QWidget* film) { GalleryFilmClosed(film); };
    ModelHooks().gallery.pointInGallery = [](QPoint point) { return PointInGallery(point); };
    ModelHooks().gallery.currentFolder = [] { return GalleryCurrentFolder(); };

    // Entering the gallery step opens the storage of works, and leaving it closes the gallery,
    // whichever request opened it.
    WorkbenchParts().steps[kGalleryStep].open = OpenStorageStep;
    WorkbenchParts().steps[kGalleryStep].close = [] { CloseGallery(); };
}
