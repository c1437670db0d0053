// The folder tree of the storage folder picker.

#include "storage/StorageFolderTree.h"
#include "storage/gallery/GalleryBinding.h"
#include "storage/gallery/GalleryCustomize.h"
#include "storage/gallery/GalleryTree.h"
#include "tests/support/StorageSandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>
#include <QTreeWidget>

namespace {

using FolderTree = StorageSandbox;

// Lists direct children only, hidden ones included, in the order the tree holds them.
QStringList Captions(const QTreeWidgetItem* item) {
    QStringList captions;
    for (int i = 0; i < item->childCount(); ++i)
        captions << item->child(i)->text(0);
    return captions;
}

} // namespace

TEST_F(FolderTree, TheDesktopHoldsThePlacesThenItsFoldersAndFindsFoldersThroughThem) {
    // These are made out of order, so the captions expected below show the tree's own ordering.
    // The dot folder and file.txt are there to be left out, and of gamma/sub only gamma is a
    // direct child of the desktop.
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

    // The trailing slash is dropped from the answer, and sub is reached without the test expanding
    // gamma first.
    tree->SelectFolderPath(Desktop() + "/gamma/sub/");
    EXPECT_EQ(tree->GetSelectedFolder(), Desktop() + "/gamma/sub");
    tree->SelectFolderPath(Documents());
    EXPECT_EQ(tree->GetSelectedFolder(), Documents());
    EXPECT_EQ(TreeItemKind(view->currentItem()), tiDocuments);
    tree->SelectFolderPath(ShippedStorage());
    EXPECT_EQ(tree->GetSelectedFolder(), ShippedStorage());
    // The search settles on the deepest folder it finds, here program itself.
    tree->SelectFolderPath(Root() + "/program/nothing/here");
    EXPECT_EQ(tree->GetSelectedFolder(), ProgramFolder());
    // A path that is not absolute falls back to the root item. The selection stood elsewhere
    // before, so this is a real move.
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
    // The selection has to leave the item first: setting the current item to the one already
    // current signals no change, so the tree would not be told of the second visit.
    tree->SelectFolderPath(Root());
    QDir(Root() + "/work/gone").removeRecursively();
    // Set on the widget itself, since the stale item is under test and SelectFolderPath takes only
    // a path. The second round of events runs what the first may have queued.
    static_cast<QTreeWidget*>(tree->Control())->setCurrentItem(gone);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(tree->GetSelectedFolder(), Root() + "/work");
    // The vanished folder is reported once, from when it still existed; the second visit reports
    // only its parent.
    EXPECT_EQ(selected, QStringList({Root() + "/work/gone", Root(), Root() + "/work"}));
}

TEST_F(FolderTree, StoredItemsAreRecognisedAsTheGallerysTreeRecognisesThem) {
    const QString work = m_root.mkdir("home/Desktop/Work");
    m_root.mkdir("home/Desktop/Work/Client.card/Source");
    m_root.write("home/Desktop/Work/Client.card/Source/card.lx", "kind=businesscard\r\nname=Client\r\n");
    m_root.mkdir("home/Desktop/Work/Sheet.makeup");
    m_root.write("home/Desktop/Work/Sheet.makeup/makeup.lx", "name=Sheet\r\n");
    m_root.mkdir("home/Desktop/Work/Jane.adr");
    // The folder is called Jane but the caption expected is "Jane Doe", so it has to come from the
    // Name in this file.
    m_root.write("home/Desktop/Work/Jane.adr/slip.dat", "[0]Name=Jane Doe\r\n");
    m_root.mkdir("home/Desktop/Work/Notes");
    const TCustomizeFunctions saved = CustomizeFunctions();
    // The functions are shared beyond this test, so the guard puts them back on every way out of
    // it.
    const auto restore = qScopeGuard([&] { CustomizeFunctions() = saved; });
    CustomizeFunctions().DecorateTreeItem = DecorateStorageItem;

    // Each item: caption, icon, shown.
    const auto items = [&](QTreeWidget* view, TDirectoryTreeHandler* handler) {
        if (handler)
            handler->SelectFolderPath(work);
        QStringList shown;
        QTreeWidgetItem* folder = view->currentItem();
        // With no current item the list stays empty, which cannot pass unnoticed because the
        // picker's list is compared with fixed text.
        for (int i = 0; folder && i < folder->childCount(); ++i) {
            const QTreeWidgetItem* child = folder->child(i);
            // A visible plain folder gives "Notes|14|1", a hidden stored item "Jane Doe|26|0".
            shown << QStringLiteral("%1|%2|%3").arg(child->text(0)).arg(TreeItemIcon(child)).arg(!child->isHidden());
        }
        return shown;
    };
    QWidget host;
    std::unique_ptr<TStorageFolderTree> picker = CreateStorageFolderTree(&host);
    picker->SelectFolderPath(work);
    const QStringList inPicker = items(static_cast<QTreeWidget*>(picker->Control()), nullptr);
    EXPECT_EQ(inPicker,
              QStringList({"Card \"Client\"|22|0", "Jane Doe|26|0", "Notes|14|1", "Page Setup \"Sheet\"|40|0"}));

    // The gallery's desktop tree, as its controller fills it.
    QTreeWidget gallery;
    TDirectoryTreeHandler handler;
    handler.Attach(&gallery, CustomizeFunctions().DecorateTreeItem, CustomizeFunctions().AfterExpand);
    FillDirectoryTree(&gallery, DesktopRootFolder(), CustomizeFunctions().DecorateTreeItem, QString(),
                      CustomizeFunctions().AfterExpand);
    EXPECT_EQ(items(&gallery, &handler), inPicker);
}
