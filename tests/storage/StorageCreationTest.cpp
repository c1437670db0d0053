// The storage check at start and its dialogs: first creation, restoration, the
// folder picker and the creation from the seed archives, driven by their
// buttons as the user would.

#include "foundation/controls/ElEdit.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/files/lib_Files.h"
#include "foundation/files/lib_Registry.h"
#include "foundation/lib_StrConvert.h"
#include "resources/strings/StorageStrings.h"
#include "storage/StorageCreation.h"
#include "storage/StorageFolderTree.h"
#include "storage/StoragePanels.h"
#include "storage/StorageSeeding.h"
#include "storage/StorageSelectFolderPanel.h"
#include "tests/support/ChildTest.h"
#include "tests/support/FileLimits.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/Screenshots.h"
#include "tests/support/StorageSandbox.h"

#include <QDir>
#include <QPainter>
#include <QProcessEnvironment>
#include <QtTest/QTest>

namespace {

// Finds a dialog by its class among the top-level windows; this is how tests reach the dialogs
// that StartupStorageCreation opens. Only a visible one counts, because a closed dialog can exist
// until its deferred deletion runs. Null means none is open, which some tests check for.
template <class Panel>
Panel* OpenPanel() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* panel = qobject_cast<Panel*>(widget); panel && panel->isVisible())
            return panel;
    }
    return nullptr;
}

// Counts only windows derived from TInstallerBasePanel, so other top-level widgets do not disturb
// the number; hidden dialogs that still wait for deletion are left out too.
int VisiblePanelCount() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<TInstallerBasePanel*>(widget) && widget->isVisible() ? 1 : 0;
    return count;
}

// Clicks a child found by its object name. The click is handled before this returns, and a whole
// creation can run inside it, so tests check the outcome on the next line. A failed ASSERT leaves
// only this helper, not the calling test.
void Press(QWidget* panel, const char* name) {
    auto* button = panel->findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isVisible()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

// A label that is not there yields text such as "<no header>", so the comparison in the test fails
// with the name in its message instead of running into a null pointer.
QString Caption(QWidget* panel, const char* name) {
    auto* label = panel->findChild<TVelElHTMLLabel*>(QString::fromLatin1(name));
    return label ? label->Caption() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

// Deferred deletions are sent by hand, because ordinary event processing in a test that runs no
// event loop of its own can leave them waiting.
void FreeClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Fixture for the start of the program: seed archives written into the sandbox, a count of how
// often the start went on, and the captions caught from the creation dialog.
class StorageStart : public StorageSandbox {
protected:
    void SetUp() override {
        StorageSandbox::SetUp();
        WriteAllSeeds();
    }
    void TearDown() override {
        // Dialogs may hold a continuation that points to this fixture, so any left open by a test
        // go before the sandbox and the fixture do.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<TInstallerBasePanel*>(widget))
                delete widget;
        }
        FreeClosedWindows();
        StorageSandbox::TearDown();
    }

    // Stands for the rest of the program's start. The count stays as it was while a dialog waits
    // or after one is closed, and grows by one for each start that goes on. The lambda captures
    // this, so it must not be called after the fixture is gone.
    TStartupStep Continuation() {
        return [this] { ++m_continued; };
    }
    QString DefaultStorage() const { return Documents() + QStringLiteral("/Brindle Workshop"); }

    // Records the header and text of the creation dialog while it works.
    void WatchCreation() {
        // The creation dialog is open only during the call that makes the storage, so a zero timer
        // looks at it from within, when that call processes events. It therefore has to be set
        // before the press or call. If no dialog is found, both strings stay as they were and the
        // test's comparison fails.
        QTimer::singleShot(0, [this] {
            if (auto* panel = OpenPanel<TCreateStoragePanel>()) {
                m_creationHeader = Caption(panel, "header");
                m_creationText = Caption(panel, "create_text_label");
            }
        });
    }

    void ExpectCompleteStorage(const QString& main) {
        // The folder in use and the recorded one are read separately; if they differed, the next
        // start would look in another place than this one.
        EXPECT_EQ(GetMainStorageFolder(), main);
        EXPECT_EQ(ReadMainStorageFolder(), main) << "the main folder is recorded";
        for (int kind = 0; kind < StorageKindCount; ++kind) {
            EXPECT_TRUE(GetStorageFolder(kind).startsWith(main + QLatin1Char('/')));
            // Seeded and complete are different things: a folder whose archive is missing counts
            // as complete while it is empty, so neither check can replace the other.
            EXPECT_TRUE(IsSeeded(kind)) << "kind " << kind;
            EXPECT_TRUE(IsStorageFolderComplete(kind)) << "kind " << kind;
        }
        // A staging folder lies beside the kind folder under a hidden name, such as
        // ".Images.seeding" for "Images". The first kind is checked here as a sample.
        EXPECT_FALSE(QFileInfo::exists(main + QStringLiteral("/.") + GetFileName(GetStorageFolder(0)) +
                                       QStringLiteral(".seeding")));
    }

    int m_continued = 0;
    QString m_creationHeader;
    QString m_creationText;
};

} // namespace

TEST_F(StorageStart, FirstStartCreatesTheWorkshopInTheDocumentsFolder) {
    ASSERT_TRUE(GetMainStorageFolder().isEmpty());
    StartupStorageCreation(Continuation());
    auto* panel = OpenPanel<TStorageFirstCreationPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(m_continued, 0) << "the start waits for the user";
    EXPECT_EQ(panel->size(), QSize(500, 400));
    EXPECT_EQ(panel->HeaderLabel()->Caption(), "PREPARE TO START");
    EXPECT_EQ(Caption(panel, "ElHTMLLabel2"), "Creating Brindle Workshop");
    EXPECT_EQ(panel->findChild<TVelImgBtn*>("forward_button")->Hint(), "Next");
    // The hint speaks of closing the program, not the dialog, because closing here ends the start.
    EXPECT_EQ(panel->CloseButton()->Hint(), "Close Brindle");

    WatchCreation();
    Press(panel, "forward_button");
    FreeClosedWindows();

    EXPECT_EQ(m_continued, 1);
    EXPECT_EQ(m_creationHeader, "Creating Brindle Workshop");
    EXPECT_TRUE(m_creationText.contains("Please wait while Brindle is creating")) << m_creationText.toStdString();
    ExpectCompleteStorage(DefaultStorage());
    EXPECT_EQ(VisiblePanelCount(), 0);

    // The next start finds everything in place and goes straight on.
    StartupStorageCreation(Continuation());
    EXPECT_EQ(m_continued, 2);
    EXPECT_EQ(VisiblePanelCount(), 0);
}

TEST_F(StorageStart, AWorkshopAlreadyInTheDocumentsFolderIsAdoptedAndCompleted) {
    // No main folder is recorded, so the first-creation dialog still opens although a Workshop
    // stands at the default place. That it was found shows in the creation dialog's header, which
    // speaks of restoring.
    QDir().mkpath(DefaultStorage() + QStringLiteral("/My Projects/Old.card"));
    StartupStorageCreation(Continuation());
    WatchCreation();
    Press(OpenPanel<TStorageFirstCreationPanel>(), "forward_button");

    EXPECT_EQ(m_continued, 1);
    EXPECT_EQ(m_creationHeader, "Restoring Workshop");
    EXPECT_TRUE(QFileInfo(GetStorageFolder(skWorks) + QStringLiteral("/Old.card")).isDir());
    EXPECT_FALSE(IsSeeded(skWorks)) << "an existing kind folder is left as it is";
    // The loop begins after skWorks, the one kind whose folder was there beforehand; the others
    // are made and filled from their archives.
    for (int kind = skTemplates; kind < StorageKindCount; ++kind)
        EXPECT_TRUE(IsSeeded(kind)) << kind;
}

TEST_F(StorageStart, AMissingKindFolderIsRecreatedFromItsArchiveAlone) {
    SetMainStorageFolder(DefaultStorage());
    // Makes a full storage directly, with no dialog to press first. The empty continuation is
    // accepted: nothing follows the creation.
    CreateStorage(false, {});
    // The changed seed file is the witness for the title's "alone": had the Templates archive been
    // unpacked over its folder again, the seed's own text would be back.
    m_root.write(QStringLiteral("home/Documents/Brindle Workshop/Templates/seed-1.txt"), "changed by the user");
    QDir(GetStorageFolder(skPictures)).removeRecursively();

    WatchCreation();
    // With the main folder in place and just one kind folder gone, the start repairs the storage
    // without asking. No button is pressed, and the start has already gone on when this call
    // returns.
    StartupStorageCreation(Continuation());

    EXPECT_EQ(m_continued, 1);
    EXPECT_EQ(m_creationHeader, "Restoring Workshop");
    EXPECT_TRUE(m_creationText.contains("Some of your Storage folders are missing.")) << m_creationText.toStdString();
    EXPECT_TRUE(IsSeeded(skPictures));
    EXPECT_EQ(m_root.read(QStringLiteral("home/Documents/Brindle Workshop/Templates/seed-1.txt")),
              "changed by the user");
}

TEST_F(StorageStart, AVanishedWorkshopIsRestoredWhereItWas) {
    // The path is recorded but not made, so the start finds a main folder that is known and gone.
    // That is the case for the restore dialog rather than for the first creation.
    const QString lost = Root() + QStringLiteral("/work/Brindle Workshop");
    SetMainStorageFolder(lost);
    StartupStorageCreation(Continuation());
    auto* panel = OpenPanel<TStorageRestorePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Caption(panel, "Label1"), "Restoring Storage");
    // The label holds HTML, so the path is looked for in its escaped form; a path with "&" in it
    // would not match as plain text.
    EXPECT_TRUE(Caption(panel, "create_text_label").contains(lost.toHtmlEscaped()));
    EXPECT_EQ(m_continued, 0);

    WatchCreation();
    Press(panel, "forward_button");
    EXPECT_EQ(m_continued, 1);
    // The header speaks of creating, not restoring, as nothing was left at the lost place.
    // "Restoring Workshop" appears when the main folder itself exists.
    EXPECT_EQ(m_creationHeader, "Creating Brindle Workshop");
    ExpectCompleteStorage(lost);
}

TEST_F(StorageStart, SelectLocationOpensThePickerWithTheDefaultNameAppended) {
    // From the first creation: on the documents folder.
    StartupStorageCreation(Continuation());
    Press(OpenPanel<TStorageFirstCreationPanel>(), "select_folder_button");
    FreeClosedWindows();
    // The picker takes the place of the first dialog rather than opening on top of it.
    EXPECT_EQ(OpenPanel<TStorageFirstCreationPanel>(), nullptr);
    auto* picker = OpenPanel<TStorageSelectFolderPanel>();
    ASSERT_NE(picker, nullptr);
    // Field and tree differ here: the tree stands on the documents folder, while the field names
    // the Workshop to be made inside it.
    EXPECT_EQ(picker->FolderEdit()->Text(), DefaultStorage());
    EXPECT_EQ(picker->FolderEdit()->cursorPosition(), DefaultStorage().size());
    EXPECT_EQ(picker->Tree().GetSelectedFolder(), Documents());
    // Deleting the picker without pressing anything does not hand the start on, so the count of 1
    // at the end belongs to the second picker alone.
    delete picker;

    // From the restore dialog: on the folder above the lost one.
    const QString work = m_root.mkdir(QStringLiteral("work"));
    // Just the parent folder is made, so the recorded Workshop is missing and the restore dialog
    // comes up.
    SetMainStorageFolder(work + QStringLiteral("/Brindle Workshop"));
    StartupStorageCreation(Continuation());
    Press(OpenPanel<TStorageRestorePanel>(), "select_folder_button");
    FreeClosedWindows();
    picker = OpenPanel<TStorageSelectFolderPanel>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->Tree().GetSelectedFolder(), work);
    EXPECT_EQ(picker->FolderEdit()->Text(), work + QStringLiteral("/Brindle Workshop"));

    // Next makes the storage there and hands the start on.
    Press(picker, "forward_button");
    FreeClosedWindows();
    EXPECT_EQ(m_continued, 1);
    ExpectCompleteStorage(work + QStringLiteral("/Brindle Workshop"));
    EXPECT_EQ(VisiblePanelCount(), 0);
}

TEST_F(StorageStart, ThePickerFillsItsFieldFromTheTreeSelection) {
    const QString data = m_root.mkdir(QStringLiteral("data"));
    const QString named = m_root.mkdir(QStringLiteral("data/Brindle Workshop"));
    // One row of the table. With appendName the selected folder gets "/Brindle Workshop" unless
    // its last part is that name already; without it the field is the selection itself. For the
    // root the result must be "/Brindle Workshop", with one slash and not two.
    struct Case {
        const char* what;
        bool appendName;
        QString selected;
        QString field;
    };
    const Case cases[] = {
        {"a folder gets the name", true, data, data + "/Brindle Workshop"},
        {"a folder with the name stays", true, named, named},
        {"without the flag the folder itself", false, data, data},
        {"the root", true, "/", "/Brindle Workshop"},
    };
    for (const Case& c : cases) {
        // Each row gets a new picker, opened on the home folder, so no row starts from the
        // selection of the row before.
        auto* picker = ShowStorageSelectFolder(Home(), c.appendName, Continuation());
        picker->Tree().SelectFolderPath(c.selected);
        EXPECT_EQ(picker->Tree().GetSelectedFolder(), c.selected) << c.what;
        EXPECT_EQ(picker->FolderEdit()->Text(), c.field) << c.what;
        delete picker;
    }

    // A start folder that holds the name keeps what the tree selection gave;
    // without the flag the field is the start folder itself.
    auto* picker = ShowStorageSelectFolder(named + "/", true, Continuation());
    // The start folder was given with a slash at its end; the field shows it without, and the name
    // is not appended a second time.
    EXPECT_EQ(picker->FolderEdit()->Text(), named);
    delete picker;
    // "gone" does not exist. The tree can only stand on a real folder and stops at "data", while
    // the field keeps the wanted path, again without its final slash.
    picker = ShowStorageSelectFolder(data + "/gone/", false, Continuation());
    EXPECT_EQ(picker->Tree().GetSelectedFolder(), data) << "the deepest folder on the way";
    EXPECT_EQ(picker->FolderEdit()->Text(), data + "/gone");
    delete picker;
    // Six pickers were opened and deleted, and none of that counts as Next.
    EXPECT_EQ(m_continued, 0);
}

TEST_F(StorageStart, ThePickerRefusesWhatItCannotUseAndStaysOpen) {
    auto* picker = ShowStorageSelectFolder(Documents(), true, Continuation());
    m_root.write(QStringLiteral("blocked"), "a file where a folder would go");
    // Two of the rows are no full paths, the empty field among them; the third is a full path that
    // leads through a file. The text is compared as a beginning, because the message for a folder
    // that cannot be made goes on with the reason.
    const struct {
        QString typed;
        QString title;
        QString text;
    } refused[] = {
        {"relative/Brindle Workshop", "Error creating Brindle Storage",
         "\"relative/Brindle Workshop\" is not a full path."},
        {"", "Error creating Brindle Storage", "\"\" is not a full path."},
        {Root() + "/blocked/Brindle Workshop", "Error creating Brindle Storage",
         FormatText(sUnableToCreateStorageFolder(), Root() + "/blocked/Brindle Workshop")},
    };
    for (const auto& c : refused) {
        // A new catcher for each row makes its count start at zero, so a row that shows no box
        // cannot pass on the strength of an earlier one.
        MessageBoxCatcher boxes;
        picker->FolderEdit()->SetText(c.typed);
        Press(picker, "forward_button");
        ASSERT_EQ(boxes.Count(), 1u) << c.typed.toStdString();
        EXPECT_EQ(boxes.Last().title, c.title);
        EXPECT_TRUE(boxes.Last().text.startsWith(c.text)) << boxes.Last().text.toStdString();
        EXPECT_TRUE(picker->isVisible());
        // The picker is disabled while a storage is made, so a refusal has to leave it enabled, or
        // the user could not correct the path.
        EXPECT_TRUE(picker->isEnabled());
    }
    // A refused path leaves no trace: it does not become the main folder, and the next start would
    // ask again.
    EXPECT_TRUE(GetMainStorageFolder().isEmpty());
    EXPECT_EQ(m_continued, 0);

    // A usable path typed by hand, with blanks around it, is taken.
    picker->FolderEdit()->SetText("  " + Root() + "/typed//Workshop/  ");
    Press(picker, "forward_button");
    EXPECT_EQ(m_continued, 1);
    // Outer blanks, the doubled slash and the final slash are gone from the typed path. The last
    // part is the user's own "Workshop", and the default name is not added to a typed path.
    ExpectCompleteStorage(Root() + "/typed/Workshop");
}

TEST_F(StorageStart, ThePickerIsDisabledWhileTheStorageIsMadeAndMakesItOnce) {
    auto* picker = ShowStorageSelectFolder(Documents(), true, Continuation());
    // Both variables start at values the checks below reject, so the test fails if the timer does
    // not fire during the creation.
    bool enabledWhileMaking = true;
    int panelsWhileMaking = 0;
    // The lambda runs inside the press below, while the storage is being made. The locals it
    // refers to and the picker are therefore still alive.
    QTimer::singleShot(0, [&] {
        enabledWhileMaking = picker->isEnabled();
        panelsWhileMaking = VisiblePanelCount();
        // A second press while the storage is made changes nothing.
        QTest::mouseClick(picker->findChild<QWidget*>("forward_button"), Qt::LeftButton);
        // Qt gives no mouse input to a disabled widget, so the click alone would not reach Next.
        // The direct call gets past that, and Next itself has to turn a second run away; otherwise
        // the start would go on twice.
        picker->Next();
    });
    Press(picker, "forward_button");
    FreeClosedWindows();
    EXPECT_FALSE(enabledWhileMaking);
    EXPECT_EQ(panelsWhileMaking, 2) << "the picker and the creation dialog";
    EXPECT_EQ(m_continued, 1);
    ExpectCompleteStorage(DefaultStorage());
    EXPECT_EQ(VisiblePanelCount(), 0);
}

TEST_F(StorageStart, AFolderThatCannotBeMadeLeadsToThePicker) {
    // First creation: the documents folder is a file, so the Workshop cannot be made there.
    QDir(Documents()).removeRecursively();
    // A file in the place of a parent folder makes the creation fail whatever the user's rights
    // are, so this case needs no change of permissions.
    m_root.write(QStringLiteral("home/Documents"), "not a folder");
    StartupStorageCreation(Continuation());
    {
        MessageBoxCatcher boxes;
        Press(OpenPanel<TStorageFirstCreationPanel>(), "forward_button");
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().title, "Error creating Brindle Storage");
        // The whole text is compared, with the path and the reason. Title and wording differ from
        // those of the restore dialog further down, so each has its own check.
        EXPECT_EQ(boxes.Last().text, "Brindle was unable to create the \"" + DefaultStorage() +
                                         "\" folder for its Storage.  Select another folder.\r\n\r\n"
                                         "The reason: a file stands where a folder is needed.");
    }
    FreeClosedWindows();
    auto* picker = OpenPanel<TStorageSelectFolderPanel>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(VisiblePanelCount(), 1);
    // The documents path is a file, so the picker falls back to the home folder and joins the
    // default name to it.
    EXPECT_EQ(picker->FolderEdit()->Text(), Home() + "/Brindle Workshop") << "the deepest folder there is";
    delete picker;

    // Restore: the lost folder lies below a file; the picker starts on it as it was.
    const QString lost = Root() + "/blocked/Brindle Workshop";
    m_root.write(QStringLiteral("blocked"), "a file");
    SetMainStorageFolder(lost);
    StartupStorageCreation(Continuation());
    {
        MessageBoxCatcher boxes;
        Press(OpenPanel<TStorageRestorePanel>(), "forward_button");
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().title, "Error creating Brindle Workshop");
        EXPECT_EQ(boxes.Last().text, "Brindle was unable to create the folder \"" + lost +
                                         "\" for its Storage.  Select another folder.\r\n\r\n"
                                         "The reason: a file stands where a folder is needed.");
    }
    FreeClosedWindows();
    picker = OpenPanel<TStorageSelectFolderPanel>();
    ASSERT_NE(picker, nullptr);
    // The lost path is kept whole. Had the field been built from the deepest existing folder, as
    // after the first creation, it would read Root() + "/Brindle Workshop".
    EXPECT_EQ(picker->FolderEdit()->Text(), lost);
    // Two attempts have failed, and neither let the start go on: the choice of another folder is
    // still open.
    EXPECT_EQ(m_continued, 0);
}

// A home the user may not write to, and a disk that takes no more: the
// messages say so, and send nobody to reinstall the program.
TEST_F(StorageStart, AFolderThatCannotBeWrittenSaysWhy) {
    {
        // The owner may read and enter the folder but not write, so it is found and yet the
        // Workshop cannot be made in it.
        QFile::setPermissions(Documents(), QFile::ReadOwner | QFile::ExeOwner);
        // A process running as root passes over permission bits and would make the folder all the
        // same. The guard rules that out until the end of this block.
        const WithoutPermissionOverride asUser;
        StartupStorageCreation(Continuation());
        MessageBoxCatcher boxes;
        Press(OpenPanel<TStorageFirstCreationPanel>(), "forward_button");
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_TRUE(boxes.Last().text.endsWith("The reason: Brindle has no permission to write there."))
            << boxes.Last().text.toStdString();
    }
    // Write permission has to be back before the second half makes the Workshop in this same
    // folder.
    QFile::setPermissions(Documents(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    FreeClosedWindows();
    // The failed creation leads to the picker, which would otherwise stay open during the second
    // half.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<TInstallerBasePanel*>(widget))
            delete widget;

    // This time the main folder exists, so the start goes straight to filling the kind folders and
    // needs no button.
    QDir().mkpath(DefaultStorage());
    SetMainStorageFolder(DefaultStorage());
    MessageBoxCatcher boxes;
    {
        // Each seed's own file is larger than the disk still takes.
        const WithFileSizeLimit full(8);
        // The limit ends with this block, so it bears on the start alone and not on the checks
        // after it. The catcher stands outside, because its box is read once the limit is gone.
        StartupStorageCreation(Continuation());
    }
    // No kind can be filled, yet the user gets one box that gathers the failures, not one box per
    // folder.
    ASSERT_EQ(boxes.Count(), 1u);
    const QString& text = boxes.Last().text;
    EXPECT_TRUE(text.contains(GetStorageFolder(skWorks) + ": there is not enough space on the disk"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("damaged")) << text.toStdString();
    EXPECT_FALSE(text.contains("reinstall")) << text.toStdString();
    // A storage that could not be filled does not hold up the program; a main folder that could
    // not be made does.
    EXPECT_EQ(m_continued, 1);
    EXPECT_EQ(FirstIncompleteStorageKind(), int(skWorks)) << "filled at the next start";
}

TEST_F(StorageStart, ClosingADialogEndsTheStartWithoutGoingOn) {
    StartupStorageCreation(Continuation());
    Press(OpenPanel<TStorageFirstCreationPanel>(), "close_button");
    FreeClosedWindows();
    EXPECT_EQ(VisiblePanelCount(), 0);

    auto* picker = ShowStorageSelectFolder(Documents(), true, Continuation());
    Press(picker, "close_button");
    FreeClosedWindows();
    EXPECT_EQ(VisiblePanelCount(), 0);
    EXPECT_EQ(m_continued, 0);
    // Closing either dialog records no folder and makes none, so the next start would begin from
    // the same state.
    EXPECT_TRUE(GetMainStorageFolder().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(DefaultStorage()));

    // The creation dialog cannot be closed while it works.
    SetMainStorageFolder(DefaultStorage());
    // Starts as false, so the check fails unless the timer finds the dialog at work and sees it
    // survive the click.
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
        auto* creation = OpenPanel<TCreateStoragePanel>();
        EXPECT_FALSE(creation->CloseButton()->isVisible());
        // The button is hidden, so Press would refuse it. Calling Click directly shows that the
        // dialog stays open even when its close button is triggered.
        creation->CloseButton()->Click();
        stillOpen = creation->isVisible();
    });
    CreateStorage(false, Continuation());
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(m_continued, 1);
}

TEST_F(StorageStart, AMissingSeedArchiveLeavesItsFolderEmptyForGood) {
    // A missing archive is not treated as a failure: there is nothing to unpack, no box appears,
    // and the empty folder counts as complete. A damaged archive, by contrast, leaves its folder
    // incomplete.
    QFile::remove(SeedArchive(skAddressBook));
    QDir().mkpath(DefaultStorage());
    SetMainStorageFolder(DefaultStorage());
    MessageBoxCatcher boxes;
    StartupStorageCreation(Continuation());
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(m_continued, 1);
    EXPECT_TRUE(IsFolderEmpty(GetStorageFolder(skAddressBook)));
    EXPECT_TRUE(IsStorageFolderComplete(skAddressBook));
    // -1 says that no kind is waiting to be filled, so the next start does not come back to the
    // empty folder.
    EXPECT_EQ(FirstIncompleteStorageKind(), -1);
}

TEST_F(StorageStart, AFolderWhoseArchiveFailsIsReportedAndFilledAtTheNextStart) {
    // Kept so that the same archive can be put back for the second start.
    const QByteArray good = m_root.read(QStringLiteral("program/Storage/Pictures.rar"));
    m_root.write(QStringLiteral("program/Storage/Pictures.rar"), "PK\x03\x04 damaged");
    QDir().mkpath(DefaultStorage());
    SetMainStorageFolder(DefaultStorage());
    {
        MessageBoxCatcher boxes;
        StartupStorageCreation(Continuation());
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().title, "Error creating Brindle Workshop");
        const QString& text = boxes.Last().text;
        // The message names both the folder that stayed empty and the archive to blame, so the
        // user can tell which of the kinds is affected.
        EXPECT_TRUE(text.contains(GetStorageFolder(skPictures) + ": its archive \"" + SeedArchive(skPictures) +
                                  "\" is damaged"))
            << text.toStdString();
        EXPECT_TRUE(text.contains("Brindle will try again at its next start."));
    }
    EXPECT_EQ(m_continued, 1) << "the program starts all the same";
    EXPECT_TRUE(QFileInfo(GetStorageFolder(skPictures)).isDir()) << "the folder is there to work with";
    // That the folder exists is not enough to count as done. Being incomplete is what brings the
    // next start back to it.
    EXPECT_FALSE(IsStorageFolderComplete(skPictures));
    EXPECT_EQ(FirstIncompleteStorageKind(), int(skPictures));
    // One damaged archive does not stop the others: every kind except the pictures has its seeds
    // after this first start.
    for (int kind = 0; kind < StorageKindCount; ++kind)
        EXPECT_EQ(IsSeeded(kind), kind != skPictures) << kind;

    // Meanwhile the user puts a picture there and one named as a seed file.
    m_root.write("home/Documents/Brindle Workshop/Images/mine.png", "the user's");
    // The clash is meant for the unpacking at the next start: a file of the user's stands where
    // the archive has one of its own.
    m_root.write("home/Documents/Brindle Workshop/Images/Sample/sample.txt", "the user's too");

    // The next start, with the archive mended, fills the folder around them.
    m_root.write(QStringLiteral("program/Storage/Pictures.rar"), good);
    MessageBoxCatcher boxes;
    StartupStorageCreation(Continuation());
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(m_continued, 2);
    EXPECT_TRUE(IsStorageFolderComplete(skPictures));
    // The seed file proves that the archive was unpacked this time. The two checks after it prove
    // that files already there were kept, even where the archive holds the same path.
    EXPECT_EQ(m_root.read("home/Documents/Brindle Workshop/Images/seed-3.txt"), SeedContent(skPictures));
    EXPECT_EQ(m_root.read("home/Documents/Brindle Workshop/Images/mine.png"), "the user's");
    EXPECT_EQ(m_root.read("home/Documents/Brindle Workshop/Images/Sample/sample.txt"), "the user's too");
    // Hidden entries have to be listed as well: the name of a staging folder starts with a dot,
    // and the count would miss one left behind.
    EXPECT_EQ(QDir(DefaultStorage()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 9)
        << "no staging folder is left";
}

// The module is bound once per process, so the start without it runs in a
// process of its own whose program folder has no module (its sandbox is its
// own; it makes the storage folders where this test says); this process then
// makes the next start with the module.
TEST_F(StorageStart, WithoutTheExtractionModuleTheFoldersAreFilledAtTheNextStart) {
    // The variable does two jobs: being set tells the child which half of the test to run, and its
    // value carries the path of the storage that both processes work on.
    static const char* kChild = "BRINDLE_TEST_STORAGE_WITHOUT_MODULE";
    if (qEnvironmentVariableIsSet(kChild)) {
        // Makes sure that the child really runs without the module; with it loaded, the rest of
        // this half would test nothing.
        EXPECT_FALSE(UnrarLoaded());
        SetMainStorageFolder(QString::fromUtf8(qgetenv(kChild)));
        MessageBoxCatcher boxes;
        StartupStorageCreation(Continuation());
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_TRUE(boxes.Last().text.contains(GetStorageFolder(skWorks) + ": the archive library is missing"))
            << boxes.Last().text.toStdString();
        EXPECT_EQ(m_continued, 1);
        EXPECT_EQ(FirstIncompleteStorageKind(), int(skWorks));
        // The child stops here with the kinds unfilled. Everything below belongs to the parent,
        // which judges the child by its exit code and output.
        return;
    }
    QDir().mkpath(DefaultStorage());
    // Recorded here for the parent's own start; the child records the same path for itself in its
    // own sandbox.
    SetMainStorageFolder(DefaultStorage());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChild, DefaultStorage());
    // The child looks for the module in its program folder, and this one has just been made and is
    // empty.
    environment.insert(QStringLiteral("BRINDLE_PROGRAM_DIR"), m_root.mkdir(QStringLiteral("no module")));
    const ChildTestRun run = RerunThisTest(environment);
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    // An exit code of 0 is not enough, as a run whose filter matches no test also ends with 0. The
    // output has to say that one test passed.
    ASSERT_TRUE(run.output.contains("[  PASSED  ] 1 test")) << run.output.toStdString();

    for (int kind = 0; kind < StorageKindCount; ++kind) {
        // Either is enough: the folder is empty, or what it holds is not the seeds.
        EXPECT_TRUE(IsFolderEmpty(GetStorageFolder(kind)) || !IsSeeded(kind)) << kind;
        EXPECT_FALSE(IsStorageFolderComplete(kind)) << kind;
    }
    StartupStorageCreation(Continuation());
    // The child counted its start in its own fixture, so this is the first one counted here.
    EXPECT_EQ(m_continued, 1);
    ExpectCompleteStorage(DefaultStorage());
}

TEST_F(StorageStart, PictureOfTheFirstCreationDialog) {
    StartupStorageCreation(Continuation());
    auto* panel = OpenPanel<TStorageFirstCreationPanel>();
    ASSERT_NE(panel, nullptr);
    (void)QTest::qWaitForWindowExposed(panel);
    const QImage shot = panel->grab().toImage();
    // Leaves a margin of 24 pixels on each side: a dialog of 500 by 400 gives a picture of 548 by
    // 448 at a scale of 1. The coloured ground shows where the mask cuts the dialog's outline.
    QImage desktop(shot.size() + QSize(48, 48), QImage::Format_RGB32);
    desktop.fill(QColor(58, 110, 165));
    {
        QPainter p(&desktop);
        p.translate(24, 24);
        // An empty mask means that the window has none. Clipping to it would draw nothing, so the
        // clip is set only for a real one.
        if (!panel->mask().isEmpty())
            p.setClipRegion(panel->mask());
        p.drawImage(0, 0, shot);
    }
    ASSERT_TRUE(desktop.save(ScreenshotPath(QStringLiteral("storage_first_creation.png"))));

    auto* picker = ShowStorageSelectFolder(Documents(), true, Continuation());
    (void)QTest::qWaitForWindowExposed(picker);
    ASSERT_TRUE(picker->grab().toImage().save(ScreenshotPath(QStringLiteral("storage_select_folder.png"))));
    delete picker;

    QImage creation;
    // The creation dialog is open only while CreateStorage runs below, so its picture is taken
    // from a timer inside that call.
    QTimer::singleShot(0, [&] {
        if (auto* working = OpenPanel<TCreateStoragePanel>())
            creation = working->grab().toImage();
    });
    SetMainStorageFolder(DefaultStorage());
    CreateStorage(true, {});
    // If the timer found no dialog, the image is still null, saving it returns false and the test
    // fails here.
    ASSERT_TRUE(creation.save(ScreenshotPath(QStringLiteral("storage_creation.png"))));
}

// The user moved the Workshop and, as the restore dialog advises, chooses its
// new place in the picker: that storage is taken with its projects, not a new
// one made inside it; the picker's words say which of the two Next does.
TEST_F(StorageStart, AMovedWorkshopChosenInThePickerIsTakenWithItsProjects) {
    const QString work = m_root.mkdir(QStringLiteral("work"));
    SetMainStorageFolder(work + QStringLiteral("/Brindle Workshop"));
    // The moved storage has another name than the default, so the picker cannot know it by that.
    // What sets it apart is the works folder inside it, written next.
    const QString moved = m_root.mkdir(QStringLiteral("elsewhere/Old Workshop"));
    m_root.write(QStringLiteral("elsewhere/Old Workshop/") + ReadStorageFolderName(skWorks) +
                     QStringLiteral("/Mine.card/Source/card.lx"),
                 "name=Mine\r\n");

    StartupStorageCreation(Continuation());
    Press(OpenPanel<TStorageRestorePanel>(), "select_folder_button");
    FreeClosedWindows();
    auto* picker = OpenPanel<TStorageSelectFolderPanel>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(Caption(picker, "create_text_label"), sSelectMovedFolderText()) << "the start folder holds no storage";

    picker->Tree().SelectFolderPath(moved);
    EXPECT_EQ(picker->FolderEdit()->Text(), moved) << "no name appended to a storage";
    EXPECT_EQ(Caption(picker, "create_text_label"), sSelectFolderTakesStorage());
    // The parent of the moved storage is an ordinary folder: the name is appended again and the
    // words change back. Field and words thus follow each selection in both directions.
    picker->Tree().SelectFolderPath(Root() + QStringLiteral("/elsewhere"));
    EXPECT_EQ(picker->FolderEdit()->Text(), Root() + QStringLiteral("/elsewhere/Brindle Workshop"));
    EXPECT_EQ(Caption(picker, "create_text_label"), sSelectMovedFolderText());
    picker->Tree().SelectFolderPath(moved);

    Press(picker, "forward_button");
    FreeClosedWindows();
    EXPECT_EQ(m_continued, 1);
    EXPECT_EQ(ReadMainStorageFolder(), moved);
    // The moved storage held only its works folder. Taking it over adds the other kind folders;
    // whether they are seeded is not checked here.
    for (int kind = 0; kind < StorageKindCount; ++kind)
        EXPECT_TRUE(IsExistingFolder(GetStorageFolder(kind))) << "kind " << kind << " made where missing";
    EXPECT_EQ(m_root.read(QStringLiteral("elsewhere/Old Workshop/") + ReadStorageFolderName(skWorks) +
                          QStringLiteral("/Mine.card/Source/card.lx")),
              "name=Mine\r\n");
    // A Workshop nested in the moved one would mean that the choice had been read as a place for a
    // new storage.
    EXPECT_FALSE(QFileInfo::exists(moved + QStringLiteral("/Brindle Workshop")));

    // The first start's picker makes a new storage: a folder is still joined
    // with the storage's name, and the words tell what the field names.
    auto* creating = ShowStorageSelectFolder(Documents(), true, Continuation());
    EXPECT_EQ(Caption(creating, "create_text_label"), sSelectFolderText());
    // Set in the field this time, not chosen in the tree: the words follow the path in the field
    // however it got there.
    creating->FolderEdit()->SetText(moved);
    EXPECT_EQ(Caption(creating, "create_text_label"), sSelectFolderTakesStorage());
    delete creating;
}

TEST_F(StorageStart, TheDialogsTakeEnterForNextAndEscapeForClose) {
    // Escape is the close button: the start ends without going on.
    StartupStorageCreation(Continuation());
    // The key goes to the dialog itself, with no button pressed or focused by the test.
    QTest::keyClick(OpenPanel<TStorageFirstCreationPanel>(), Qt::Key_Escape);
    FreeClosedWindows();
    EXPECT_EQ(VisiblePanelCount(), 0);
    EXPECT_EQ(m_continued, 0);

    // In the picker's field Enter is Next, once.
    auto* picker = ShowStorageSelectFolder(Documents(), true, Continuation());
    {
        // The path is one that Next refuses, so each run of Next shows up as a box. If both the
        // field and the dialog acted on the same Enter, the count would be 2.
        MessageBoxCatcher boxes;
        picker->FolderEdit()->SetText(QStringLiteral("relative"));
        QTest::keyClick(picker->FolderEdit(), Qt::Key_Return);
        EXPECT_EQ(boxes.Count(), 1u) << "one refusal for one Enter";
    }
    QTest::keyClick(picker, Qt::Key_Escape);
    FreeClosedWindows();
    EXPECT_EQ(VisiblePanelCount(), 0);

    // Enter is Next.
    StartupStorageCreation(Continuation());
    QTest::keyClick(OpenPanel<TStorageFirstCreationPanel>(), Qt::Key_Return);
    FreeClosedWindows();
    EXPECT_EQ(m_continued, 1);
    ExpectCompleteStorage(DefaultStorage());
}

#ifdef BRINDLE_TEST_XCB
#include "tests/support/X11Client.h"

namespace {

// What a window manager sends when the user closes a window.
void CloseFromOutside(QWidget* window) {
    // The request is sent by a client of its own and comes in through the display, so the dialog
    // meets it as an event from outside and not as a call to close().
    X11Client x11;
    ASSERT_TRUE(x11.Connected());
    x11.SendClose(uint32_t(window->winId()));
}

// Counts the requests to close the window it watches, as they arrive.
struct CloseRequests : QObject {
    int count = 0;
    // Returning false passes each event on, so the dialog still has to deal with the close request
    // itself; the filter only takes note of it.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close)
            ++count;
        return false;
    }
};

} // namespace

// Closing a start-up dialog from outside does what its close button does: it
// ends the start (the dialog goes, nothing goes on); the creation dialog, which
// cannot be closed, stays.
TEST_F(StorageStart, ClosingADialogFromOutsideOnX11IsItsCloseButton) {
    // Being built with X11 support does not mean running on it: the platform is chosen when the
    // program starts, and on another one there is no X11 window to send the request to.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X11 display (xvfb-run with QT_QPA_PLATFORM=xcb)";
    // Closes a dialog from outside and tells whether it was deleted. It waits in two steps of up
    // to 15 seconds each: first until the dialog is hidden or gone, then until it is freed.
    const auto closeAndWait = [](QWidget* panel) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(panel));
        // The pointer turns null when the dialog is deleted, so it can be asked after that; the
        // plain pointer could not.
        QPointer<QWidget> watched(panel);
        CloseFromOutside(panel);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !watched || !watched->isVisible(); }, 15000));
        static_cast<void>(QTest::qWaitFor(
            [&] {
                // Run on each round of the wait, since the deletion may be posted only after the
                // wait has begun.
                FreeClosedWindows();
                return watched.isNull();
            },
            15000));
        return watched.isNull();
    };
    StartupStorageCreation(Continuation());
    EXPECT_TRUE(closeAndWait(OpenPanel<TStorageFirstCreationPanel>())) << "first start: freed, not just hidden";
    // Neither "gone" nor the Workshop in it is made, so the next start opens the restore dialog.
    SetMainStorageFolder(Root() + QStringLiteral("/gone/Brindle Workshop"));
    StartupStorageCreation(Continuation());
    EXPECT_TRUE(closeAndWait(OpenPanel<TStorageRestorePanel>())) << "restore";
    EXPECT_TRUE(closeAndWait(ShowStorageSelectFolder(Documents(), true, Continuation()))) << "picker";
    EXPECT_EQ(m_continued, 0);
    EXPECT_EQ(VisiblePanelCount(), 0);

    // A failed ASSERT in the lambda leaves the lambda alone; the value then stays false and the
    // check after CreateStorage fails too.
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
        auto* creation = OpenPanel<TCreateStoragePanel>();
        ASSERT_NE(creation, nullptr);
        // The timer runs inside the creation, which waits until the lambda returns. The dialog
        // therefore stays at work during these waits, however short the creation itself is.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(creation));
        CloseRequests requests;
        creation->installEventFilter(&requests);
        CloseFromOutside(creation);
        // That the dialog is still open means something only once the request has reached it, so
        // the test waits for the close event before it looks.
        EXPECT_TRUE(QTest::qWaitFor([&] { return requests.count > 0; }, 15000)) << "the close never arrived";
        creation->removeEventFilter(&requests);
        stillOpen = creation->isVisible();
    });
    SetMainStorageFolder(DefaultStorage());
    CreateStorage(false, Continuation());
    EXPECT_TRUE(stillOpen);
    // The refused request does not break off the creation: it runs to its end and hands the start
    // on once.
    EXPECT_EQ(m_continued, 1);
}
#endif
