#pragma once
// The folder tree of the storage folder picker: what the picker asks of a tree
// (select a folder by its path, tell the selected folder, report a selection).
// The gallery's folder tree serves it, rooted at the user's desktop folder,
// which holds Computer (the file system from "/" and the mounted volumes),
// Documents, Home and the desktop's own sub-folders. Folders only; a branch is
// listed when it is first opened. Stored items (cards, contacts, page set-ups)
// are recognised as the gallery's trees recognise them, by the gallery's
// customisation record.
//
// GUI thread only.

#include <QString>

#include <functional>
#include <memory>

class QWidget;

class TStorageFolderTree {
public:
    virtual ~TStorageFolderTree() = default;

    // The tree control, a child of the picker (objectName "storage_tree").
    virtual QWidget* Control() const = 0;
    // Selects the item of the folder and brings it into view; when the tree has
    // no item for it, the deepest item on its way (an ancestor folder), and the
    // first item when the path leads nowhere. Raises OnSelect.
    virtual void SelectFolderPath(const QString& folder) = 0;
    // The folder of the selected item, without a trailing "/" (but "/" itself);
    // empty when nothing is selected.
    virtual QString GetSelectedFolder() const = 0;

    // A folder was selected, by the user or by SelectFolderPath.
    std::function<void(const QString& folder)> OnSelect;
};

// The picker's tree, made as a child of the parent: the gallery's desktop
// tree (storage/gallery/GalleryTree.h), driven by one TDirectoryTreeHandler
// with the decorator of CustomizeFunctions().
std::unique_ptr<TStorageFolderTree> CreateStorageFolderTree(QWidget* parent);
