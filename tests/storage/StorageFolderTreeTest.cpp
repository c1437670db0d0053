// The folder tree of the storage folder picker.

#include "StorageSandbox.h"
#include "storage/StorageFolderTree.h"

#include <QDir>
#include <QTreeView>

namespace {

QStringList Captions(const TFolderTreeModel& model, const QModelIndex& parent) {
    QStringList captions;
    for (int row = 0; row < model.rowCount(parent); ++row)
        captions << model.index(row, 0, parent).data().toString();
    return captions;
}

using FolderTree = StorageSandbox;

} // namespace

TEST_F(FolderTree, TheDesktopHoldsThePlacesThenItsFoldersSortedWithoutHiddenOnes) {
    for (const char* folder : {"beta", "Alpha", ".hidden", "gamma/sub"})
        m_root.mkdir(QStringLiteral("home/Desktop/") + QString::fromLatin1(folder));
    m_root.write(QStringLiteral("home/Desktop/file.txt"), "not a folder");

    TFolderTreeModel model;
    ASSERT_EQ(model.rowCount(), 1);
    const QModelIndex desktop = model.index(0, 0);
    EXPECT_EQ(model.FolderPath(desktop), Desktop());
    EXPECT_EQ(model.KindOf(desktop), TFolderTreeModel::Kind::Desktop);
    ASSERT_TRUE(model.canFetchMore(desktop));
    model.fetchMore(desktop);
    EXPECT_EQ(Captions(model, desktop), QStringList({"Computer", "Home", "Documents", "Alpha", "beta", "gamma"}));
    EXPECT_EQ(model.FolderPath(model.index(0, 0, desktop)), "/");

    // Only a folder with sub-folders can be opened.
    EXPECT_FALSE(model.hasChildren(model.index(4, 0, desktop)));
    EXPECT_TRUE(model.hasChildren(model.index(5, 0, desktop)));

    // A folder is found through the place that holds it most closely.
    const QModelIndex sub = model.IndexOfFolder(Desktop() + "/gamma/sub/");
    EXPECT_EQ(model.FolderPath(sub), Desktop() + "/gamma/sub");
    EXPECT_EQ(model.FolderPath(sub.parent().parent()), Desktop());
    const QModelIndex documents = model.IndexOfFolder(Documents());
    EXPECT_EQ(model.KindOf(documents), TFolderTreeModel::Kind::Documents);
    EXPECT_EQ(model.FolderPath(model.IndexOfFolder(Root() + "/program/Storage")), ShippedStorage());
    EXPECT_EQ(model.FolderPath(model.IndexOfFolder(Root() + "/program/nothing/here")), ProgramFolder());
    EXPECT_EQ(model.IndexOfFolder("relative/path"), desktop);
}

TEST_F(FolderTree, SelectingAVanishedFolderSelectsItsParent) {
    m_root.mkdir(QStringLiteral("work/gone"));
    QWidget host;
    TPlainFolderTree tree(&host);
    QStringList selected;
    tree.OnSelect = [&](const QString& folder) { selected << folder; };
    EXPECT_EQ(tree.Control()->objectName(), "storage_tree");

    tree.SelectFolderPath(Root() + "/work/gone");
    EXPECT_EQ(tree.GetSelectedFolder(), Root() + "/work/gone");
    QDir(Root() + "/work/gone").removeRecursively();
    tree.SelectFolderPath(Root());
    tree.View()->setCurrentIndex(tree.Model()->IndexOfFolder(Root() + "/work/gone"));
    QCoreApplication::processEvents();
    EXPECT_EQ(tree.GetSelectedFolder(), Root() + "/work");
    EXPECT_EQ(selected, QStringList({Root() + "/work/gone", Root(), Root() + "/work"}));
}
