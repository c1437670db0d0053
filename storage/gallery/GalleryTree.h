#pragma once
// The folder trees of the gallery, the quick-load window and the storage
// folder picker. A tree grows lazily as the user opens it: a folder that has
// sub-folders and was not opened yet holds one placeholder child with an empty
// caption. The namespace is the desktop's: the desktop folder holds Computer
// (the file system "/" and the mounted volumes, each with the drive icon of its
// kind), Documents and Home, then its own sub-folders. Dot folders are hidden.
// An item's folder path is an absolute path; Computer has none.
//
// Icon indexes come in pairs: the even index is the closed icon, the odd one is
// shown while the item is selected (see TTreeIcon).
//
// Items are never deleted inside an event of their own tree: an item whose
// folder has gone is removed from the event loop, after the event.
//
// GUI thread only.

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QTreeWidget>

#include <functional>
#include <optional>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

// The tree's icon kinds (even indexes).
enum TTreeIcon : int {
    tiUndecided = -1,
    tiStorage = 0,
    tiDesktop = 2,
    tiComputer = 6,
    tiRemovable = 8,
    tiFixedDrive = 10,
    tiCdRom = 12,
    tiFolder = 14,
    tiDocuments = 16,
    tiHome = 18,
    tiFirstProgramIcon = 20,
};

// Gives a new item its caption and icon: (the parent's kind, or -1 for a root
// item; the item).
using TDecorateTreeItem = std::function<void(int kind, QTreeWidgetItem* item)>;
// Called after the children of an item were filled: (item, its kind).
using TAfterExpand = std::function<void(QTreeWidgetItem* item, int kind)>;

// Item data.
QString TreeItemFolder(const QTreeWidgetItem* item);
void SetTreeItemFolder(QTreeWidgetItem* item, const QString& folder);
int TreeItemIcon(const QTreeWidgetItem* item);
// The icon index; the tree's icon list (TTreeDrawHandler) shows it.
void SetTreeItemIcon(QTreeWidgetItem* item, int index);
// The item's icon index rounded down to even.
int TreeItemKind(const QTreeWidgetItem* item);
bool IsPlaceholder(const QTreeWidgetItem* item);

// The user's desktop folder, the root of the desktop tree.
QString DesktopRootFolder();

// Adds the root item of a tree for the folder and fills it: the desktop folder
// (caption "Desktop", icon 2), the storage root (caption "Storage", icon 0), or
// any other folder (its name, icon -1, then the decorator).
QTreeWidgetItem* FillDirectoryTree(QTreeWidget* tree, const QString& folder, const TDecorateTreeItem& decorator,
                                   const QString& storageRoot, const TAfterExpand& afterExpand = {});
// Adds one folder item under a parent of the given kind.
QTreeWidgetItem* AddFolderItem(QTreeWidgetItem* parent, int parentKind, const TDecorateTreeItem& decorator,
                               const QString& folder, const QString& caption);
// Lists the sub-folders of an item's folder into it, sorted; false, with
// nothing changed, when the folder does not exist. With refresh set, each
// child is refreshed too, so its expand mark tells the truth.
bool FillFolderChildren(QTreeWidgetItem* item, const TDecorateTreeItem& decorator, bool refresh,
                        const TAfterExpand& afterExpand);
// Brings an item's children in line with the disk: new folders are added in
// sorted place, gone ones removed (after the event). An item whose folder has
// gone is removed itself (false); one that cannot be read keeps no children.
bool RefreshFolderChildren(QTreeWidgetItem* item, const TDecorateTreeItem& decorator, bool refresh,
                           const TAfterExpand& afterExpand);

// The folder paths of an item and of all its ancestors, from the root item
// down, each followed by "||".
QString GetTreePath(const QTreeWidgetItem* item);

// A folder whose name is not UTF-8 is listed by a link of the gallery's own
// in the temp folder: the folder's path, as bytes, when the path is such a
// link; none for any other path.
std::optional<QByteArray> FolderBehindLink(const QString& path);

// Drives one tree through its events.
class TDirectoryTreeHandler {
public:
    TDirectoryTreeHandler() = default;
    ~TDirectoryTreeHandler();
    TDirectoryTreeHandler(const TDirectoryTreeHandler&) = delete;
    TDirectoryTreeHandler& operator=(const TDirectoryTreeHandler&) = delete;

    // Takes over the tree's expanding, selection and double click.
    void Attach(QTreeWidget* tree, TDecorateTreeItem decorator, TAfterExpand afterExpand = {});
    // Releases the tree's events and clears its items.
    void Detach();
    QTreeWidget* Tree() const { return m_tree; }

    // Reads the value name under the gallery key (a tree path or a folder), or
    // takes the folder; selects the first root item when nothing else is.
    void RestoreSelection(const QString& valueName, const QString& folder);
    void SelectTreePath(const QString& treePath);
    void SelectFolderPath(const QString& folder);
    QString GetSelectedFolder() const;
    void GoUp();
    void RefreshSelected();
    void RefreshItem(QTreeWidgetItem* item);

    // The storage root the folder-path selection starts from.
    QString storageRoot;
    std::function<void(QTreeWidgetItem* item, const QString& folder)> OnSelect;
    std::function<void(QTreeWidgetItem* item, const QString& folder)> OnDoubleClick;

private:
    void Expanding(QTreeWidgetItem* item);
    void SelectionChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void Select(QTreeWidgetItem* item);
    QTreeWidgetItem* ChildWithFolder(QTreeWidgetItem* parent, const QString& folder) const;

    QPointer<QTreeWidget> m_tree;
    TDecorateTreeItem m_decorator;
    TAfterExpand m_afterExpand;
    std::vector<QMetaObject::Connection> m_connections;
};

// The tree's icons: "ICON_0" to "ICON_19" of the skin, then those the program
// appends (TGalleryBinding::appendIcons).
const std::vector<QIcon>& TreeIcons();

// Gives a tree the program's look: the pale list colours, the skin's scroll
// bars and the icons.
void AttachTreeDrawing(QTreeWidget* tree);
// A tree made for a handler: one column, no header, the program's look.
QTreeWidget* CreateFolderTree(QWidget* parent, const QString& name);
