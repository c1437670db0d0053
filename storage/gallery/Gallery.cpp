/*
 * Opens, hands over and closes the one gallery that the films share. When the panel has no
 * controller yet, opening creates one as the panel's child, wires the buttons, trees and grid to
 * it and selects the start folder. Later openings reuse it and change the owner film, the
 * callbacks and, when it differs, the storage root. A single default placement takes over when the
 * owning film closes. The queries reach the controller through the panel, so they give null or
 * empty results without one.
 */
#include "Gallery.h"

#include "CommonHandler.h"
#include "GalleryWindows.h"
#include "foundation/controls/VelIGrid.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/WaitCursor.h"
#include "foundation/files/lib_Registry.h"
#include "platform/Errors.h"
#include "resources/strings/GalleryStrings.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QPointer>
#include <QTreeWidget>

namespace {

const QString kColumnsValue = QStringLiteral("GalleryColumns");

struct TDefaultPlacement {
    QPointer<QObject> film;
    QString caption;
    QString storageFolder;
    TGridCallbacks callbacks;
};

// Built on first use and kept for the rest of the run. The film is a QPointer, so it turns null if
// the film is destroyed.
TDefaultPlacement& DefaultPlacement() {
    static TDefaultPlacement placement;
    return placement;
}

// One of these four is enough to count as a placement; the defaults are then not mixed in.
bool HasAny(const TGridCallbacks& c) {
    return c.StartDrag || c.OpenItem || c.AcceptItem || c.SelectionChanged;
}

// Roots are compared as text in OpenGallery, so "/data/store/" is first brought to "/data/store".
QString CleanRoot(const QString& root) {
    return root.isEmpty() ? QString() : QDir::cleanPath(root);
}

} // namespace

TCommonHandler* GalleryController() {
    TGalleryPanel* panel = GalleryPanel();
    return panel ? panel->Controller() : nullptr;
}

void OpenGallery(QObject* film, const QString& caption, const QString& valueName, const QString& startFolder,
                 const TGridCallbacks& callbacks, const QString& storageRoot) {
    const TGalleryBinding& binding = GalleryBinding();
    if (!binding.mainTop || !binding.cardAreaHeight || GalleryKey().isEmpty() || BoundStorageRoot().isEmpty())
        throw EAssertionFailed(sGalleryUnbound());
    TWaitCursor wait;
    ShowGalleryWindows();
    TGalleryPanel* panel = GalleryPanel();
    TGalleryTreePanel* trees = GalleryTreePanel();
    panel->SetCaption(caption);
    const QString root = CleanRoot(storageRoot.isEmpty() ? BoundStorageRoot() : storageRoot);
    TCommonHandler* controller = panel->Controller();
    if (!controller) {
        controller = new TCommonHandler(panel);
        controller->setObjectName(QStringLiteral("CommonHandler"));
        panel->level_up_button->OnClick = [controller](QObject*) { controller->GoUp(); };
        panel->delete_button->OnClick = [controller](QObject*) { controller->DeleteGridSelection(); };
        // Closing frees the window whose button runs: it happens after the click.
        panel->candle_button->OnClick = [](QObject*) { QTimer::singleShot(0, qApp, [] { CloseGallery(); }); };
        controller->AddTree(trees->storage_tree, trees->storage_button);
        controller->AddTree(trees->desktop_tree, trees->desktop_button);
        controller->SetGrid(panel->files_grid, panel->folder_name_label, panel->folder_icon_image);
        controller->GridHandler()->SetColumnCount(
            ReadRegistryInteger(RegistryRoot::CurrentUser, GalleryKey(), kColumnsValue, 3));
        controller->SetHistoryButtons(panel->back_button, panel->forward_button);
        controller->ownerFilm = film;
        if (HasAny(callbacks)) {
            controller->SetGridCallbacks(callbacks);
        } else {
            // Film and callbacks both come from the default placement, the caption only if the
            // caller gave none.
            controller->ownerFilm = DefaultPlacement().film;
            controller->SetGridCallbacks(DefaultPlacement().callbacks);
            if (caption.isEmpty())
                panel->SetCaption(DefaultPlacement().caption);
        }
        controller->FillTree(0, root);
        controller->FillTree(1, DesktopRootFolder());
        trees->desktop_tree->hide();
        trees->storage_tree->show();
        // Selecting comes after both trees are filled, as it needs their items.
        controller->SelectStartFolder(valueName, startFolder);
        panel->UpdateZoom();
        return;
    }
    controller->ownerFilm = film;
    QTreeWidget* storageTree = controller->TreeAt(0);
    // Refilled only when empty or for another root, so reopening the same storage keeps the user's
    // place in the tree.
    if (storageTree && (storageTree->topLevelItemCount() == 0 ||
                        TreeItemFolder(storageTree->topLevelItem(0)) != root)) {
        controller->FillTree(0, root);
        if (storageTree->topLevelItemCount() > 0)
            storageTree->setCurrentItem(storageTree->topLevelItem(0));
    }
    controller->SetGridCallbacks(callbacks);
    // Comes after the callbacks are replaced, so that the refresh works with the new ones.
    controller->RefreshSelection();
}

// The column count is read and the controller detached while the windows still stand, since the
// controller is the panel's child and goes with it.
void CloseGallery() {
    if (TCommonHandler* controller = GalleryController()) {
        if (TDirectoryGridHandler* grid = controller->GridHandler())
            WriteRegistryInteger(RegistryRoot::CurrentUser, GalleryKey(), kColumnsValue, grid->ColumnCount());
        controller->Detach();
    }
    CloseGalleryWindows();
}

void SetDefaultGalleryPlacement(QObject* film, const QString& caption, const QString& storageFolder,
                                const TGridCallbacks& callbacks) {
    DefaultPlacement() = {film, caption, storageFolder, callbacks};
}

void GalleryFilmClosed(QObject* film) {
    TDefaultPlacement& placement = DefaultPlacement();
    // Cleared before the hand-over below: when the closing film is itself the default, the gallery
    // is left with no film, an empty caption and empty callbacks.
    if (placement.film == film)
        placement = {};
    TCommonHandler* controller = GalleryController();
    // Another film owns the gallery by now, so its placement stays.
    if (!controller || controller->ownerFilm != film)
        return;
    controller->ownerFilm = placement.film;
    // The film's question goes with it; the default placement's comes back.
    if (TGalleryPanel* panel = GalleryPanel())
        panel->SetCaption(placement.caption);
    controller->SetGridCallbacks(placement.callbacks);
    controller->RefreshSelection();
}

QString GalleryCaption() {
    TGalleryPanel* panel = GalleryPanel();
    return panel ? panel->Caption() : QString();
}

QString GalleryCurrentFolder() {
    TCommonHandler* controller = GalleryController();
    return controller && controller->GridHandler() ? controller->GridHandler()->Folder() : QString();
}
