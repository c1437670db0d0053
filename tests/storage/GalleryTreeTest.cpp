// The gallery's folder trees: order, placeholders, tree paths, selection by
// path and refreshing after changes on disk.

#include "tests/support/StorageSandbox.h"
#include "storage/gallery/GalleryTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTreeWidget>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Only direct children are listed, by the text of column 0 and in the order the tree shows them.
// Comparing the list therefore checks sorting as well as content, and a placeholder left behind
// would show up as an extra entry.
QStringList Captions(const QTreeWidgetItem* item) {
    QStringList captions;
    for (int i = 0; i < item->childCount(); ++i)
        captions << item->child(i)->text(0);
    return captions;
}

// The first direct child with the caption wins, and nullptr means there is none. Most callers use
// the result at once, so a missing folder there ends in a crash rather than a failed expectation.
QTreeWidgetItem* Child(QTreeWidgetItem* item, const QString& caption) {
    for (int i = 0; i < item->childCount(); ++i) {
        if (item->child(i)->text(0) == caption)
            return item->child(i);
    }
    return nullptr;
}

class GalleryTree : public StorageSandbox {
protected:
    // The handler is attached to a tree that is still empty, so a test may fill it from whichever
    // folder it needs.
    void SetUp() override {
        StorageSandbox::SetUp();
        m_tree = std::make_unique<QTreeWidget>();
        m_handler.Attach(m_tree.get(), {});
    }
    // The handler lets go of the tree before the tree is destroyed, since it was given only a
    // plain pointer to it.
    void TearDown() override {
        m_handler.Detach();
        m_tree.reset();
        StorageSandbox::TearDown();
    }
    QString Make(const QString& relative) { return m_root.mkdir(relative); }
    // The last argument names the storage folder, whether or not the test has made it. A root
    // filled from exactly that folder gets the caption "Storage" and the storage icon; a root
    // filled from the desktop gets its own.
    QTreeWidgetItem* FillFrom(const QString& folder) {
        return FillDirectoryTree(m_tree.get(), folder, {}, Root() + QStringLiteral("/store"));
    }
    // Runs the work that the tree has put off until the current event is over. Items of vanished
    // folders go only then, so a test that changes the selection calls this before it looks at the
    // children.
    static void Settle() { QCoreApplication::processEvents(); }

    std::unique_ptr<QTreeWidget> m_tree;
    TDirectoryTreeHandler m_handler;
};

} // namespace

TEST_F(GalleryTree, TheDesktopHoldsThePlacesFirstThenItsFoldersWithoutDotFolders) {
    for (const char* folder : {"home/Desktop/beta", "home/Desktop/Alpha", "home/Desktop/.hidden", "home/Desktop/gamma/sub"})
        Make(QString::fromLatin1(folder));
    // The folders were made out of order, so the sorted captions below cannot come from the order
    // of creation.
    QTreeWidgetItem* desktop = FillFrom(Desktop());
    EXPECT_EQ(TreeItemIcon(desktop), tiDesktop);
    EXPECT_EQ(Captions(desktop), QStringList({"Computer", "Documents", "Home", "Alpha", "beta", "gamma"}));
    // A folder with sub-folders holds a placeholder until it is opened.
    QTreeWidgetItem* gamma = Child(desktop, "gamma");
    ASSERT_EQ(gamma->childCount(), 1);
    EXPECT_TRUE(IsPlaceholder(gamma->child(0)));
    EXPECT_EQ(Child(desktop, "beta")->childCount(), 0);
    // Opening the item swaps the placeholder for the real sub-folders at once, without events
    // having to run.
    gamma->setExpanded(true);
    EXPECT_EQ(Captions(gamma), QStringList({"sub"}));
    // Computer holds the file system first.
    QTreeWidgetItem* computer = Child(desktop, "Computer");
    computer->setExpanded(true);
    // What follows the file system depends on the machine, so only the first child is fixed.
    ASSERT_GE(computer->childCount(), 1);
    EXPECT_EQ(TreeItemFolder(computer->child(0)), "/");
    EXPECT_EQ(TreeItemKind(computer->child(0)), tiFixedDrive);
}

TEST_F(GalleryTree, TreePathsAndFolderPathsSelectTheDeepestItemThatMatches) {
    const QString store = Make("store");
    Make("store/Works/Clients/Old");
    Make("store/Pictures");
    QTreeWidgetItem* root = FillFrom(store);
    EXPECT_EQ(root->text(0), "Storage");
    EXPECT_EQ(TreeItemIcon(root), tiStorage);
    m_handler.storageRoot = store;

    m_handler.SelectFolderPath(store + "/Works/Clients");
    EXPECT_EQ(m_handler.GetSelectedFolder(), store + "/Works/Clients");
    // A tree path holds the full folder path of each item from the root down, each one followed by
    // "||", the last included. Three levels thus give three elements.
    const QString treePath = GetTreePath(m_tree->currentItem());
    EXPECT_EQ(treePath, store + "||" + store + "/Works||" + store + "/Works/Clients||");
    // A third element that no longer exists selects the second item.
    m_handler.SelectTreePath(store + "||" + store + "/Works||" + store + "/Works/Gone||");
    EXPECT_EQ(m_handler.GetSelectedFolder(), store + "/Works");
    // "Works" must match whole components: "Works2" is not below "Works".
    m_handler.SelectFolderPath(store + "/Works2/x");
    EXPECT_EQ(m_handler.GetSelectedFolder(), store);
    // The root has no parent item, so going up leaves the selection where it is.
    m_handler.GoUp();
    EXPECT_EQ(m_handler.GetSelectedFolder(), store);
}

TEST_F(GalleryTree, RestoringAFolderOutsideTheRootGoesThroughTheDesktop) {
    Make("home/Documents/Letters/2024");
    FillFrom(Desktop());
    // Documents is one of the desktop's places, so the way down leads through it and Letters to
    // 2024, none of which has been opened yet.
    m_handler.RestoreSelection({}, Documents() + "/Letters/2024");
    EXPECT_EQ(m_handler.GetSelectedFolder(), Documents() + "/Letters/2024");
    // With neither a tree path nor a folder to restore, some item must still be current; which one
    // is left open.
    m_handler.RestoreSelection({}, {});
    EXPECT_TRUE(m_tree->currentItem());
}

TEST_F(GalleryTree, RefreshAddsNewFoldersInPlaceAndRemovesGoneOnesAfterTheEvent) {
    const QString store = Make("store");
    Make("store/b");
    Make("store/d");
    QTreeWidgetItem* root = FillFrom(store);
    // Both changes happen after the tree was filled, so it still shows b and d until selecting the
    // root refreshes it. The new c must land after b, in its sorted place.
    Make("store/c");
    QDir(store + "/d").removeRecursively();
    std::vector<QString> selected;
    m_handler.OnSelect = [&](QTreeWidgetItem*, const QString& folder) { selected.push_back(folder); };
    m_tree->setCurrentItem(root);
    Settle();
    EXPECT_EQ(Captions(root), QStringList({"b", "c"}));
    // The refresh that follows a selection must not report the same folder a second time.
    EXPECT_EQ(selected, std::vector<QString>({store}));
    EXPECT_EQ(TreeItemIcon(root), tiStorage + 1); // the selected icon

    // A selected folder that vanished hands the selection to its parent.
    QTreeWidgetItem* b = Child(root, "b");
    QDir(store + "/b").removeRecursively();
    m_tree->setCurrentItem(b);
    Settle();
    // Removing b changes the selection, which may put off further work, so the events get a second
    // turn.
    Settle();
    EXPECT_EQ(m_tree->currentItem(), root);
    EXPECT_EQ(Captions(root), QStringList({"c"}));
}

TEST_F(GalleryTree, AVanishedFirstRootKeepsItsItemAndDoesNotSelectItselfAgain) {
    const QString store = Make("store");
    QTreeWidgetItem* root = FillFrom(store);
    QDir(store).removeRecursively();
    int selections = 0;
    m_handler.OnSelect = [&](QTreeWidgetItem*, const QString&) { ++selections; };
    m_tree->setCurrentItem(root);
    Settle();
    // A vanished folder normally passes the selection to its parent. The first root has none, so
    // nothing is reported, and its item stays as the only one at the top level.
    EXPECT_EQ(selections, 0);
    EXPECT_EQ(m_tree->topLevelItemCount(), 1);
}

TEST_F(GalleryTree, ALinkBackUpTheTreeShowsNoSubFoldersWhileOtherLinksAreFollowed) {
    const QString store = Make("store");
    Make("store/a/inner");
    Make("store/b/deep");
    // The relative ".." is resolved from the link's own folder, store/a, and so means store, just
    // like the absolute link "home". Both lead above the folder that holds them, while "side"
    // leads across to b.
    ASSERT_TRUE(QFile::link(QStringLiteral(".."), store + "/a/up"));
    ASSERT_TRUE(QFile::link(store, store + "/a/home"));
    ASSERT_TRUE(QFile::link(store + "/b", store + "/a/side"));
    QTreeWidgetItem* root = FillFrom(store);
    m_handler.SelectFolderPath(store + "/a");
    QTreeWidgetItem* a = m_tree->currentItem();
    ASSERT_EQ(TreeItemFolder(a), store + "/a");
    EXPECT_EQ(Captions(a), QStringList({"home", "inner", "side", "up"}));
    // Links to the folder itself or above it are leaves, and stay leaves when opened.
    for (const char* name : {"up", "home"}) {
        QTreeWidgetItem* link = Child(a, QString::fromLatin1(name));
        EXPECT_EQ(link->childCount(), 0) << name;
        // Selecting an item refreshes it, which would add sub-folders if the link were followed
        // here.
        m_tree->setCurrentItem(link);
        Settle();
        EXPECT_EQ(link->childCount(), 0) << name;
    }
    // The walk goes through a to its child "up" and ends there, because that leaf has no child "a"
    // to go on with.
    m_handler.SelectFolderPath(store + "/a/up/a/up/a");
    EXPECT_EQ(m_handler.GetSelectedFolder(), store + "/a/up");
    // A link across to a sibling is a folder like any other.
    QTreeWidgetItem* side = Child(a, "side");
    side->setExpanded(true);
    EXPECT_EQ(Captions(side), QStringList({"deep"}));
    EXPECT_EQ(Captions(root), QStringList({"a", "b"}));
}

TEST_F(GalleryTree, AFolderWhoseNameIsNotUtf8IsShownAndItsContentReached) {
    const QString store = Make("store");
    Make("store/plain");
    // "café" written in Windows-1252, as another system may have named it.
    const QByteArray odd = QFile::encodeName(store) + "/caf\xe9";
    ASSERT_EQ(::mkdir(odd.constData(), 0700), 0);
    ASSERT_EQ(::mkdir((odd + "/inner").constData(), 0700), 0);
    // The sandbox cannot see the folder to remove it.
    const auto removeOdd = qScopeGuard([&] {
        ::rmdir((odd + "/inner").constData());
        ::rmdir(odd.constData());
    });
    QTreeWidgetItem* root = FillFrom(store);
    EXPECT_EQ(Captions(root), QStringList({QString::fromUtf8("caf\u00e9"), "plain"}));
    QTreeWidgetItem* cafe = Child(root, QString::fromUtf8("caf\u00e9"));
    ASSERT_TRUE(cafe);
    const QString folder = TreeItemFolder(cafe);
    m_tree->setCurrentItem(cafe);
    Settle();
    EXPECT_EQ(Captions(cafe), QStringList({"inner"}));
    // The item's folder text must lead back to the real bytes on disk. A path built from the
    // caption would encode é as the two bytes C3 A9 and name another folder.
    EXPECT_TRUE(QFileInfo(folder + "/inner").isDir());
    // Refreshing keeps the same item where it stands.
    m_handler.RefreshItem(root);
    Settle();
    // The pointers are compared, so an item that was removed and made anew with the same caption
    // would fail.
    EXPECT_EQ(Child(root, QString::fromUtf8("caf\u00e9")), cafe);
    EXPECT_EQ(TreeItemFolder(cafe), folder);
}
