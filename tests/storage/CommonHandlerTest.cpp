// The gallery's controller: history limits and buttons, the folder monitor's
// refresh after changes on disk, deleting to the trash and what may be deleted.

#include "foundation/controls/VelIGrid.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/files/br_StorageFolders.h"
#include "model/ModelHooks.h"
#include "resources/strings/GalleryStrings.h"
#include "storage/gallery/CommonHandler.h"
#include "storage/gallery/GalleryBinding.h"
#include "storage/gallery/GalleryTree.h"
#include "tests/support/StorageSandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTreeWidget>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Connects a real controller to one tree, one grid and the two history buttons, over a store
// folder in the sandbox. A test lays out files, calls Fill to load the tree as number 0 and Select
// to choose a folder, then drives the controller and checks the widgets, the history lists and the
// disk. No window has to be shown; where a refresh comes from the folder monitor, WaitFor keeps
// events running.
class CommonHandlerTest : public StorageSandbox {
protected:
    void SetUp() override {
        StorageSandbox::SetUp();
        m_store = m_root.mkdir("store");
        // The binding is shared by the whole process and this function reads a member of the
        // fixture, so TearDown has to clear it before the fixture is gone.
        GalleryBinding().storageRoot = [this] { return m_store; };
        m_grid.resize(400, 300);
        m_handler = std::make_unique<TCommonHandler>();
        m_handler->AddTree(&m_tree);
        m_handler->SetGrid(&m_grid);
        m_handler->SetHistoryButtons(&m_back, &m_forward);
    }
    void TearDown() override {
        // The controller goes first, while the widgets and the storage binding it was given still
        // exist.
        m_handler.reset();
        GalleryBinding() = {};
        StorageSandbox::TearDown();
    }
    void Fill() { m_handler->FillTree(0, m_store); }
    void Select(const QString& folder) { m_handler->TreeHandler(0)->SelectFolderPath(folder); }
    // Handles events in slices of up to 20 ms until the condition holds. Running out of time is
    // not reported, so the caller has to check the result again.
    static void WaitFor(const std::function<bool()>& done, int ms = 3000) {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    QString m_store;
    QTreeWidget m_tree;
    TVelCImagesGrid m_grid;
    TVelImgBtn m_back;
    TVelImgBtn m_forward;
    std::unique_ptr<TCommonHandler> m_handler;
};

} // namespace

TEST_F(CommonHandlerTest, HistoryKeepsFortyEntriesAndANewSelectionClearsForward) {
    for (int i = 0; i < 41; ++i)
        m_root.mkdir(QStringLiteral("store/f%1").arg(i, 2, 10, QLatin1Char('0')));
    Fill();
    Select(m_store);
    Select(m_store); // the same folder again adds nothing
    EXPECT_EQ(m_handler->BackList().size(), 1);
    // The one entry is the folder now shown, so there is nowhere to go back to yet.
    EXPECT_TRUE(m_back.isHidden());
    for (int i = 0; i < 41; ++i)
        Select(m_store + QStringLiteral("/f%1").arg(i, 2, 10, QLatin1Char('0')));
    // The store and f00 to f40 make 42 selections. With a limit of forty the two oldest, the store
    // and f00, have dropped out.
    EXPECT_EQ(m_handler->BackList().size(), TCommonHandler::kMaxHistory);
    // An entry begins with "[0]" and the store folder, and ends with the selected folder and "||",
    // as the check on f05 further down shows.
    EXPECT_TRUE(m_handler->BackList().last().startsWith("[0]" + m_store + "||"));
    EXPECT_FALSE(m_back.isHidden());

    // Moves f40 from the back list to the forward list, which leaves f39 as the last entry and the
    // one shown.
    m_handler->GoBack();
    EXPECT_EQ(m_handler->TreeHandler(0)->GetSelectedFolder(), m_store + "/f39");
    EXPECT_EQ(m_handler->ForwardList().size(), 1);
    EXPECT_FALSE(m_forward.isHidden());
    // The last line of the hint names the folder the button would lead to.
    EXPECT_TRUE(m_forward.Hint().endsWith("\nf40"));
    Select(m_store + "/f05");
    EXPECT_TRUE(m_handler->ForwardList().isEmpty());

    // The lists outlive the controller.
    m_handler.reset();
    TCommonHandler again;
    TVelImgBtn back, forward;
    again.SetHistoryButtons(&back, &forward);
    // Still full: going back took one entry off the forty, and selecting f05 added one.
    EXPECT_EQ(again.BackList().size(), TCommonHandler::kMaxHistory);
    EXPECT_TRUE(again.BackList().last().endsWith("/f05||"));
}

TEST_F(CommonHandlerTest, TheMonitorRefreshesTheShownFolderAfterAChangeOnDisk) {
    m_root.mkdir("store/shown");
    Fill();
    Select(m_store + "/shown");
    // The grid has to start empty, so that an entry seen later can only come from the change on
    // disk.
    ASSERT_TRUE(m_handler->GridHandler()->Entries().empty());
    m_handler->Monitor().SetDelay(50);
    m_root.write("store/shown/new.png", "x");
    // Nothing here asks for a refresh; only the event loop runs, so the monitor has to notice the
    // new file by itself.
    WaitFor([&] { return !m_handler->GridHandler()->Entries().empty(); });
    ASSERT_EQ(m_handler->GridHandler()->Entries().size(), 1u);
    EXPECT_EQ(m_handler->GridHandler()->Entries()[0]->name, "new.png");
}

TEST_F(CommonHandlerTest, DeletingMovesTheSelectionToTheTrashUnlessItMayNotBeDeleted) {
    m_root.mkdir("store/shown");
    m_root.write("store/shown/a.png", "x");
    m_root.write("store/shown/b.png", "x");
    Fill();
    Select(m_store + "/shown");
    m_handler->GridHandler()->SelectName("a.png");
    // Forbids one name only, so the same call is seen refusing a.png and then deleting b.png.
    m_handler->Customize().MayDelete = [](const QString& path) { return !path.endsWith("a.png"); };
    m_handler->DeleteGridSelection();
    EXPECT_TRUE(QFileInfo::exists(m_store + "/shown/a.png"));
    m_handler->GridHandler()->SelectName("b.png");
    m_handler->DeleteGridSelection();
    EXPECT_FALSE(QFileInfo::exists(m_store + "/shown/b.png"));
    // Only a.png is left, so the grid was brought up to date by the deletion itself.
    ASSERT_EQ(m_handler->GridHandler()->Entries().size(), 1u);

    // Deleting the tree's root refreshes it; it never looks for a parent.
    m_handler->Customize().MayDelete = nullptr;
    Select(m_store);
    // Tells DeleteSelected to act on the tree's folder and not on the grid's files.
    m_handler->SetFocusOnTree(true);
    m_handler->DeleteSelected();
    EXPECT_FALSE(QFileInfo::exists(m_store));
}

TEST_F(CommonHandlerTest, DeletingAFolderWhoseNameIsNotUtf8TrashesTheFolderNotItsLink) {
    // "café" in Windows-1252: the tree reaches it through a link of its own.
    const QByteArray cafe = QFile::encodeName(m_store) + "/caf\xe9";
    // Made with the system call on raw bytes, because a lone 0xe9 is not valid UTF-8 and would not
    // survive the way through a QString.
    ASSERT_EQ(::mkdir(cafe.constData(), 0700), 0);
    const QByteArray trashed =
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) +
        "/Trash/files/caf\xe9";
    // Tries both places, since the folder may be in either when a check ends the test early; rmdir
    // on a missing path merely fails.
    const auto removeBoth = qScopeGuard([&] {
        ::rmdir(cafe.constData());
        ::rmdir(trashed.constData());
    });
    Fill();
    QTreeWidgetItem* item = m_tree.topLevelItem(0)->child(0);
    ASSERT_TRUE(item);
    ASSERT_EQ(item->text(0), QString::fromUtf8("caf\u00e9"));
    // Read before the deletion, because the item may not outlive its folder.
    const QString link = TreeItemFolder(item);
    m_tree.setCurrentItem(item);
    m_handler->SetFocusOnTree(true);
    m_handler->DeleteSelected();
    struct stat st {};
    EXPECT_NE(::lstat(cafe.constData(), &st), 0) << "the folder went";
    EXPECT_EQ(::lstat(trashed.constData(), &st), 0) << "into the trash";
    // isSymLink is true even for a link whose target is gone, so false means the link itself was
    // removed. A test with exists() would pass for a dangling link too.
    EXPECT_FALSE(QFileInfo(link).isSymLink()) << "and the link after it";
}

TEST_F(CommonHandlerTest, ATrashThatRefusesTellsTheUserAndTheItemStaysSelected) {
    const QString kept = m_root.mkdir("store/shown/kept");
    m_root.write("store/shown/a.png", "x");
    // A home trash planted as a link: what went there would go elsewhere.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString trash = data + "/Trash";
    const QString elsewhere = m_root.mkdir("elsewhere");
    ASSERT_TRUE(QDir().mkpath(data));
    const bool hadTrash = QFileInfo::exists(trash);
    // An existing trash is moved aside, as the link needs its name. The test stops if that fails.
    ASSERT_TRUE(!hadTrash || QDir().rename(trash, trash + ".aside"));
    ASSERT_TRUE(QFile::link(elsewhere, trash));
    // Removing the link first frees the name for the real trash to return to; QFile::remove takes
    // the link and not the folder it points to.
    const auto unplant = qScopeGuard([&] {
        QFile::remove(trash);
        if (hadTrash)
            QDir().rename(trash + ".aside", trash);
    });
    QStringList messages;
    ModelHooks().messageWindow.show = [&](const QString& text) { messages << text; };
    // Declared after the message list, so it runs before the list is destroyed and the hook never
    // refers to a dead variable.
    const auto unhook = qScopeGuard([] { ModelHooks().messageWindow.show = nullptr; });
    Fill();
    Select(m_store + "/shown");

    m_handler->GridHandler()->SelectName("a.png");
    m_handler->DeleteGridSelection();
    EXPECT_TRUE(QFileInfo::exists(m_store + "/shown/a.png"));
    EXPECT_EQ(m_handler->GridHandler()->GetSelectedName(), "a.png");
    ASSERT_EQ(messages.size(), 1);
    // The message has to name both the item and the reason, which in turn names the trash folder.
    EXPECT_EQ(messages[0], sTrashRefused(m_store + "/shown/a.png", sTrashFolderUnsafe(trash)));
    // Hidden entries count as well, so nothing at all may have been written through the link.
    EXPECT_TRUE(QDir(elsewhere).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));

    // A folder refused from the tree stays selected there.
    Select(kept);
    m_handler->SetFocusOnTree(true);
    m_handler->DeleteSelected();
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_EQ(m_handler->TreeHandler(0)->GetSelectedFolder(), kept);
    // The list was not cleared, so this is the message from the grid plus one for the folder.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1], sTrashRefused(kept, sTrashFolderUnsafe(trash)));
    EXPECT_TRUE(QDir(elsewhere).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

namespace {

struct MayDeleteCase {
    const char* name;
    const char* path; // relative to the main storage folder, "" for itself
    bool allowed;
};

// Found by the test library through the type's namespace; failures then show the case's name
// instead of its raw bytes.
void PrintTo(const MayDeleteCase& c, std::ostream* os) {
    *os << c.name;
}

class MayDelete : public StorageSandbox, public testing::WithParamInterface<MayDeleteCase> {};

} // namespace

TEST_P(MayDelete, StorageFoldersAreComparedAsPaths) {
    SetMainStorageFolder(m_root.mkdir("Workshop"));
    const QString works = GetStorageFolder(skWorks);
    // Only the card is created. The Clients folder of another case does not exist, so the answer
    // must come from the path alone.
    QDir().mkpath(works + "/Card1.card/Source");
    const QString relative = QString::fromLatin1(GetParam().path);
    const QString path = relative.isEmpty() ? GetMainStorageFolder() : GetMainStorageFolder() + "/" + relative;
    // Puts the real name of the works folder in place of %1, so the cases need not spell it. The
    // case "/" becomes the main folder followed by two slashes and must still be recognised as
    // that folder.
    EXPECT_EQ(GalleryMayDelete(path.arg(QFileInfo(works).fileName())), GetParam().allowed);
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MayDelete,
    testing::Values(MayDeleteCase{"main_storage", "", false}, MayDeleteCase{"main_storage_with_slash", "/", false},
                    MayDeleteCase{"works", "%1", false}, MayDeleteCase{"works_with_slash", "%1/", false},
                    MayDeleteCase{"a_closed_card", "%1/Card1.card", true},
                    MayDeleteCase{"a_folder_in_works", "%1/Clients", true}),
    [](const testing::TestParamInfo<MayDeleteCase>& info) { return std::string(info.param.name); });
