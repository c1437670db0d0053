#pragma once
// The folder tree of the storage folder picker: what the picker asks of a tree
// (select a folder by its path, tell the selected folder, report a selection),
// and the tree the picker uses: a plain folder tree of its own, rooted at the
// user's desktop folder, which holds the computer (the file system from "/"),
// the home folder, the documents folder and the desktop's own sub-folders, as
// the desktop of the system's namespace does. Folders only; a branch is listed
// when it is first opened. The gallery's tree handler can stand in for it
// behind the same interface.
//
// GUI thread only.

#include <QAbstractItemModel>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QTreeView>

#include <functional>
#include <memory>
#include <vector>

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

// The picker's tree, made as a child of the parent.
std::unique_ptr<TStorageFolderTree> CreateStorageFolderTree(QWidget* parent);

// The items of the plain folder tree: one root, the desktop folder, holding
// "Computer" ("/"), "Home", the documents folder and the desktop's sub-folders;
// below them every folder's sub-folders, sorted by name without regard to case.
// Hidden folders are left out.
class TFolderTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum class Kind { Desktop, Computer, Home, Documents, Folder };

    explicit TFolderTreeModel(QObject* parent = nullptr);
    ~TFolderTreeModel() override;

    // The folder of an item; empty for an invalid index.
    QString FolderPath(const QModelIndex& index) const;
    Kind KindOf(const QModelIndex& index) const;
    // The item of a folder, opening the branches on its way: the deepest item
    // reached on the way to the folder (invalid when no branch leads to it).
    QModelIndex IndexOfFolder(const QString& folder);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Node;
    Node* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(const Node* node) const;
    void Fetch(Node* node);

    std::unique_ptr<Node> m_root; // the invisible root above the desktop item
};

// The plain folder tree: a tree view over TFolderTreeModel in the pale look of
// the program's lists.
class TPlainFolderTree : public TStorageFolderTree {
public:
    explicit TPlainFolderTree(QWidget* parent);
    ~TPlainFolderTree() override;

    QWidget* Control() const override;
    void SelectFolderPath(const QString& folder) override;
    QString GetSelectedFolder() const override;

    QTreeView* View() const { return m_view; }
    TFolderTreeModel* Model() const { return m_model; }

private:
    void SelectionChanged(const QModelIndex& current);

    QPointer<QTreeView> m_view; // owned by its parent widget
    TFolderTreeModel* m_model; // owned by the view
};
