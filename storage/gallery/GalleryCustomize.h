#pragma once
// What the gallery knows of the program that uses it: the customisation
// record of callbacks that recognise stored items, and the bound functions of
// placement. The card program fills both once at start (GalleryBinding);
// every controller takes its own copy of the record, so a window can replace
// single callbacks without touching the others.
//
// GUI thread only.

#include "GalleryTree.h"

#include <QIcon>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

struct TFileInfo;

struct TCustomizeFunctions {
    // Whether a path may be deleted; absent = everything may.
    std::function<bool(const QString& path)> MayDelete;
    TDecorateTreeItem DecorateTreeItem;
    TAfterExpand AfterExpand;
    // Makes the thumbnail, type and hint of an entry none of the picture
    // readers takes, at the grid's thumbnail size.
    std::function<void(TFileInfo& entry, QSize thumbnailSize)> LoadGridItem;
    // Reading and renaming the display name of a stored item.
    std::function<void(const QString& path, QString& name)> GetItemName;
    std::function<void(const QString& path, QString& name)> SetItemName;
};

// The process's record.
TCustomizeFunctions& CustomizeFunctions();

struct TGalleryBinding {
    std::function<QString()> storageRoot;
    // The top of the main window and the height of its card area, in screen pixels.
    std::function<int()> mainTop;
    std::function<int()> cardAreaHeight;
    // The gallery's registry key under the current user; empty: the program's own.
    QString galleryKey;
    // The main window, which owns the gallery's windows; none: they stand alone.
    std::function<QWidget*()> mainWindow;
    // The desktop work area the windows are kept on; the primary screen's when absent.
    std::function<QRect()> workArea;
    // The main window's title-bar buttons on the screen, which the windows'
    // default places leave free; none when absent or empty.
    std::function<QRect()> titleButtons;
    // Appends the program's own tree icons after the general ones.
    std::function<void(std::vector<QIcon>& icons)> appendIcons;
};

// The process's bound functions.
TGalleryBinding& GalleryBinding();

// The storage root of the binding; empty when unbound.
QString BoundStorageRoot();
// The work area of the binding, or the primary screen's available area.
QRect GalleryWorkArea();
// The main window's title-bar buttons on the screen; empty when unbound.
QRect GalleryTitleButtons();
// The main window of the binding, or none.
QWidget* GalleryMainWindow();
// The gallery key, or the program's own "Gallery" key below kProgramKey.
QString GalleryKey();
