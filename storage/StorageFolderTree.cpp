/*
 * Adapts the gallery's directory tree to the interface the folder picker uses. The handler turns
 * item selections into folder paths, and its OnSelect passes them to the OnSelect of the
 * interface. Selecting by path goes the other way, through the handler into the tree.
 */
#include "StorageFolderTree.h"

#include "storage/gallery/GalleryCustomize.h"
#include "storage/gallery/GalleryTree.h"

#include <QDir>
#include <QPointer>
#include <QTreeWidget>

namespace {

// The gallery's desktop tree behind the picker's interface, with the
// gallery's captions and icons of stored items.
class TGalleryFolderTree : public TStorageFolderTree {
public:
    explicit TGalleryFolderTree(QWidget* parent) : m_tree(CreateFolderTree(parent, QStringLiteral("storage_tree"))) {
        const TCustomizeFunctions& customize = CustomizeFunctions();
        m_handler.Attach(m_tree, customize.DecorateTreeItem, customize.AfterExpand);
        m_handler.OnSelect = [this](QTreeWidgetItem*, const QString& folder) {
            if (OnSelect)
                OnSelect(folder);
        };
        // The picker's OnSelect is still empty while the constructor runs, so a selection made
        // during filling is not reported.
        FillDirectoryTree(m_tree, DesktopRootFolder(), customize.DecorateTreeItem, QString(), customize.AfterExpand);
    }
    // The handler's function captures this object, so it is dropped before the members are
    // destroyed.
    ~TGalleryFolderTree() override { m_handler.OnSelect = nullptr; }

    QWidget* Control() const override { return m_tree; }
    void SelectFolderPath(const QString& folder) override {
        // Cleaning makes spellings of one folder alike: "/home/a/../b/" becomes "/home/b".
        const QString target = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
        if (target.isEmpty() || !QDir::isAbsolutePath(target)) {
            if (m_tree && m_tree->topLevelItemCount() > 0)
                m_tree->setCurrentItem(m_tree->topLevelItem(0));
            return;
        }
        m_handler.SelectFolderPath(target);
    }
    QString GetSelectedFolder() const override { return m_handler.GetSelectedFolder(); }

private:
    // Becomes null when the parent deletes the tree first, hence the check before it is used in
    // SelectFolderPath.
    QPointer<QTreeWidget> m_tree; // owned by its parent widget
    TDirectoryTreeHandler m_handler;
};

} // namespace

std::unique_ptr<TStorageFolderTree> CreateStorageFolderTree(QWidget* parent) {
    return std::make_unique<TGalleryFolderTree>(parent);
}
