// The folder tree of the storage folder picker.

#include "tests/support/StorageSandbox.h"
#include "storage/StorageFolderTree.h"
#include "storage/gallery/GalleryTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QTreeWidget>

namespace {

using FolderTree = StorageSandbox;

QStringList Captions(const QTreeWidgetItem* item) {
    QStringList captions;
    for (int i = 0; i < item->childCount(); ++i)
        captions << item->child(i)->text(0);
    return captions;
}

} // namespace

TEST_F(FolderTree, TheDesktopHoldsThePlacesThenItsFoldersAndFindsFoldersThroughThem) {
    for (const char* folder : {"beta", "Alpha", ".hidden", "gamma/sub"})
        m_root.mkdir(QStringLiteral("home/Desktop/") + QString::fromLatin1(folder));
    m_root.write(QStringLiteral("home/Desktop/file.txt"), "not a folder");
    QWidget host;
    std::unique_ptr<TStorageFolderTree> tree = CreateStorageFolderTree(&host);
    auto* view = qobject_cast<QTreeWidget*>(tree->Control());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->objectName(), "storage_tree");
    ASSERT_EQ(view->topLevelItemCount(), 1);
    QTreeWidgetItem* desktop = view->topLevelItem(0);
    EXPECT_EQ(TreeItemFolder(desktop), Desktop());
    EXPECT_EQ(Captions(desktop), QStringList({"Computer", "Documents", "Home", "Alpha", "beta", "gamma"}));

    tree->SelectFolderPath(Desktop() + "/gamma/sub/");
    EXPECT_EQ(tree->GetSelectedFolder(), Desktop() + "/gamma/sub");
    tree->SelectFolderPath(Documents());
    EXPECT_EQ(tree->GetSelectedFolder(), Documents());
    EXPECT_EQ(TreeItemKind(view->currentItem()), tiDocuments);
    tree->SelectFolderPath(ShippedStorage());
    EXPECT_EQ(tree->GetSelectedFolder(), ShippedStorage());
    tree->SelectFolderPath(Root() + "/program/nothing/here");
    EXPECT_EQ(tree->GetSelectedFolder(), ProgramFolder());
    tree->SelectFolderPath("relative/path");
    EXPECT_EQ(view->currentItem(), desktop);
}

TEST_F(FolderTree, SelectingAVanishedFolderSelectsItsParent) {
    m_root.mkdir(QStringLiteral("work/gone"));
    QWidget host;
    std::unique_ptr<TStorageFolderTree> tree = CreateStorageFolderTree(&host);
    QStringList selected;
    tree->OnSelect = [&](const QString& folder) { selected << folder; };

    tree->SelectFolderPath(Root() + "/work/gone");
    EXPECT_EQ(tree->GetSelectedFolder(), Root() + "/work/gone");
    QTreeWidgetItem* gone = static_cast<QTreeWidget*>(tree->Control())->currentItem();
    tree->SelectFolderPath(Root());
    QDir(Root() + "/work/gone").removeRecursively();
    static_cast<QTreeWidget*>(tree->Control())->setCurrentItem(gone);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(tree->GetSelectedFolder(), Root() + "/work");
    EXPECT_EQ(selected, QStringList({Root() + "/work/gone", Root(), Root() + "/work"}));
}
