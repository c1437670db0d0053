// The uninstaller in a sandbox: its first run starts one copy from a private
// temp folder, the copy removes exactly what belongs to the program, and a
// folder that is not the recorded installation is refused.

#include "SetupSandbox.h"
#include "foundation/files/lib_Registry.h"
#include "platform/RegistryHive.h"
#include "resources/strings/SetupStrings.h"
#include "setup/SetupProgram.h"

#include <sys/stat.h>
#include <unistd.h>

// Runs the uninstaller inside the test process, with hooks that record its messages and program
// starts instead of showing or launching anything. RunUninstall without arguments plays the first
// run, and with a folder as argument it plays the copy that does the removing. Tests call
// LayOutInstallation first, which also points the hooks at the installed uninstaller, and change
// single hooks or files after that. Deletions left for the program's end wait in a list until
// RunPendingDeletes carries them out.
class UninstallTest : public SetupSandbox {
protected:
    void SetUp() override {
        SetupSandbox::SetUp();
        m_hooks.message = [this](const QString& text, const QString& title) { m_messages << title + ": " + text; };
        // Each start is kept as one flat list: the program at 0, the folder at 1 and the arguments
        // from 2 on, which is why the tests read them with mid(2). Returning true reports a
        // successful start although nothing runs.
        m_hooks.start = [this](const QString& program, const QStringList& arguments, const QString& folder) {
            m_started << QStringList{program, folder} + arguments;
            return true;
        };
    }

    // An installation as the installer leaves it, with the user's own things.
    void LayOutInstallation() {
        // Every file holds a single "x", since only names and places matter to these tests.
        const QString folder = InstallFolder();
        for (const QString& name : {QStringLiteral("br"), ModuleFileName(), QStringLiteral("uninstall"),
                                    QStringLiteral("Storage/Templates.rar"), QStringLiteral("Storage/Sounds/a.wav"),
                                    QStringLiteral("Info/brindle.png"), QStringLiteral("Updates/patch")})
            Write(folder + QLatin1Char('/') + name);
        Write(Menu() + QStringLiteral("/Quillon/Brindle/Brindle.desktop"));
        Write(Menu() + QStringLiteral("/Quillon/Brindle/Uninstall Brindle.desktop"));
        Write(Desktop() + QStringLiteral("/Brindle.desktop"));
        Write(UninstallActionPath());
        RegistryHive machine(RegistryRoot::LocalMachine);
        // The recorded path names the folder that may be removed; the refusal test depends on it
        // differing from the folders it passes.
        machine.setValue(kProgramKey, kInstallPathValue, RegistryValue::fromText(folder));
        machine.setValue(kProgramKey, QStringLiteral("Country"), RegistryValue::fromText(QStringLiteral("mm")));
        machine.setValue(kUninstallKey, QStringLiteral("DisplayName"), RegistryValue::fromText(QStringLiteral("x")));
        // The same key path under the user's own root stands for a personal setting, which has to
        // outlive the machine's key.
        WriteRegistryString(RegistryRoot::CurrentUser, kProgramKey, QStringLiteral("Measure"), QStringLiteral("mm"));
        m_hooks.programFile = folder + QStringLiteral("/uninstall");
    }
    // Creates missing parent folders first, so callers can name any depth. A failed assertion
    // leaves only this helper, not the test that called it, and is still reported as a failure.
    static void Write(const QString& path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    TUninstallHooks m_hooks;
    QStringList m_messages;
    QList<QStringList> m_started;
};

TEST_F(UninstallTest, FirstRunStartsOneCopyFromAPrivateTempFolderWithTheInstallFolder) {
    LayOutInstallation();
    qputenv("BRINDLE_PROGRAM_DIR", InstallFolder().toUtf8());
    EXPECT_EQ(RunUninstall({}, m_hooks), 0);
    ASSERT_EQ(m_started.size(), 1);
    const QString copy = m_started[0][0];
    const QString folder = QFileInfo(copy).absolutePath();
    EXPECT_EQ(QFileInfo(folder).absolutePath(), TempFolder());
    EXPECT_TRUE(QFileInfo(folder).fileName().startsWith(kUninstallTempPrefix));
    // Qt keeps permissions in hexadecimal digits, not octal ones: 0x0070 is the group and 0x0007
    // everyone else. A folder of mode 0700 reads as 0x7700 for its owner, and masking that with
    // 0x0077 leaves 0.
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, 0) << "the folder is private";
    EXPECT_TRUE(QFileInfo(copy).isFile());
    EXPECT_EQ(QFileInfo(copy).fileName(), QStringLiteral("uninstall"));
    // The folder is handed on with a closing slash, although the variable was set without one.
    EXPECT_EQ(m_started[0].mid(2), QStringList{InstallFolder() + QLatin1Char('/')});
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(InstallFolder() + QStringLiteral("/br"))) << "the first run removes nothing";

    // The copy removes the installation, then itself and its folder when it ends.
    m_hooks.programFile = copy;
    // Feeds the copy exactly the arguments the first run recorded, so the handover between the two
    // is tested as well.
    EXPECT_EQ(RunUninstall(m_started[0].mid(2), m_hooks), 0);
    // The copy can only be listed for deletion while it is in use. The list names just the file,
    // yet its private folder must also be gone once the list has been carried out.
    EXPECT_EQ(PendingDeletes(), QStringList{copy});
    RunPendingDeletes();
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(Tree(TempFolder()).isEmpty());
}

TEST_F(UninstallTest, FailedCopyEndsTheFirstRunRemovingNothing) {
    LayOutInstallation();
    // There is no file to copy from here, so the run has to stop before any start and leave no
    // empty private folder behind.
    m_hooks.programFile = Root() + QStringLiteral("/missing/uninstall");
    EXPECT_EQ(RunUninstall({}, m_hooks), 1);
    EXPECT_TRUE(m_started.isEmpty());
    EXPECT_TRUE(Tree(TempFolder()).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(InstallFolder() + QStringLiteral("/br")));
}

TEST_F(UninstallTest, RemovesTheProgramAndKeepsTheUsersThings) {
    LayOutInstallation();
    // A file the installer never laid out, placed inside the install folder: it must survive and
    // so keeps that folder in place.
    Write(InstallFolder() + QStringLiteral("/my notes.txt"));
    Write(Root() + QStringLiteral("/home/Documents/Brindle Workshop/Works/card.card"));
    EXPECT_EQ(RunUninstall({InstallFolder()}, m_hooks), 0);
    EXPECT_EQ(m_messages, QStringList{sUninstallTitle() + ": " + sUninstallDone()});
    EXPECT_EQ(Tree(InstallFolder()), QStringList{"my notes.txt"});
    EXPECT_TRUE(Tree(Menu()).isEmpty());
    EXPECT_TRUE(Tree(Desktop()).isEmpty());
    EXPECT_TRUE(Tree(PolkitActions()).isEmpty());
    RegistryHive machine(RegistryRoot::LocalMachine);
    EXPECT_FALSE(machine.keyExists(kProgramKey));
    // The maker's key held nothing but the program's key, so it goes once that is removed. The
    // next test adds a neighbour and expects it to stay.
    EXPECT_FALSE(machine.keyExists(kMakerKey));
    EXPECT_FALSE(machine.keyExists(kUninstallKey));
    // The fallback is empty, so a lost value would read as "" and fail the comparison.
    EXPECT_EQ(ReadRegistryString(RegistryRoot::CurrentUser, kProgramKey, QStringLiteral("Measure"), {}),
              QStringLiteral("mm"));
    EXPECT_TRUE(QFileInfo::exists(Root() + QStringLiteral("/home/Documents/Brindle Workshop/Works/card.card")));
    RunPendingDeletes();
}

TEST_F(UninstallTest, EmptyInstallFolderAndMakerFolderGo) {
    LayOutInstallation();
    RegistryHive(RegistryRoot::LocalMachine)
        .setValue(kMakerKey + QStringLiteral("\\Other"), QStringLiteral("v"), RegistryValue::fromInteger(1));
    // Here the folder ends in a slash and in the test above it does not; both have to match the
    // recorded path.
    EXPECT_EQ(RunUninstall({InstallFolder() + QLatin1Char('/')}, m_hooks), 0);
    // With no user files left, the removal climbs from the install folder to the emptied maker
    // folder and stops there: "opt" stays.
    EXPECT_FALSE(QFileInfo::exists(Root() + QStringLiteral("/opt/Quillon")));
    EXPECT_TRUE(QFileInfo::exists(Root() + QStringLiteral("/opt")));
    EXPECT_TRUE(RegistryHive(RegistryRoot::LocalMachine).keyExists(kMakerKey)) << "it holds another key";
    RunPendingDeletes();
}

TEST_F(UninstallTest, NeverFollowsALinkOutOfTheInstallation) {
    LayOutInstallation();
    Write(Root() + QStringLiteral("/elsewhere/precious.txt"));
    // Storage is a real folder that the removal has to enter, where it meets this link to a folder
    // outside. The link may go, but what lies behind it may not.
    QFile::link(Root() + QStringLiteral("/elsewhere"), InstallFolder() + QStringLiteral("/Storage/link"));
    QFile::link(Root() + QStringLiteral("/elsewhere"), InstallFolder() + QStringLiteral("/Info"));
    // Files outside hard-linked under the program's names keep their mode:
    // removing a name changes nothing of the file.
    QStringList outside;
    for (const QString& name : {QStringLiteral("br"), ModuleFileName(), QStringLiteral("uninstall")}) {
        const QString file = Root() + QStringLiteral("/elsewhere/") + name;
        Write(file);
        // Read-only for the owner, so a removal that first made files writable would show up as a
        // changed mode on the outside name.
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0400), 0);
        const QString program = InstallFolder() + QLatin1Char('/') + name;
        // link() fails if the new name already exists, so the laid-out file has to make way first.
        QFile::remove(program);
        ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(program).constData()), 0);
        outside << file;
    }
    EXPECT_EQ(RunUninstall({InstallFolder()}, m_hooks), 0);
    EXPECT_TRUE(QFileInfo::exists(Root() + QStringLiteral("/elsewhere/precious.txt")));
    for (const QString& file : outside) {
        struct stat info {};
        // Looks at the file through its outside name. The link count was 2 after link() and must
        // be back to 1, which proves that the name in the installation was removed and the file
        // itself was not.
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0) << file.toStdString();
        EXPECT_EQ(info.st_mode & 07777, 0400u) << file.toStdString();
        EXPECT_EQ(info.st_nlink, 1u) << "the program's name is gone";
    }
    RunPendingDeletes();
}

TEST_F(UninstallTest, AForeignFolderIsRefused) {
    LayOutInstallation();
    Write(Root() + QStringLiteral("/other/br"));
    // A folder with a program file of the right name, the root of the file system, and an empty
    // argument. The last is still one argument, so it must be refused and not taken for a first
    // run.
    for (const QString& argument : {Root() + QStringLiteral("/other"), QStringLiteral("/"), QString()}) {
        // Cleared on each round, so the count below is that of one refusal.
        m_messages.clear();
        EXPECT_EQ(RunUninstall({argument}, m_hooks), 1) << argument.toStdString();
        ASSERT_EQ(m_messages.size(), 1);
        EXPECT_TRUE(m_messages[0].contains(QStringLiteral("Nothing was deleted")));
    }
    EXPECT_TRUE(QFileInfo::exists(Root() + QStringLiteral("/other/br")));
    EXPECT_TRUE(QFileInfo::exists(InstallFolder() + QStringLiteral("/br")));
    EXPECT_TRUE(RegistryHive(RegistryRoot::LocalMachine).keyExists(kProgramKey));
    EXPECT_TRUE(PendingDeletes().isEmpty());
}

TEST_F(UninstallTest, WithoutAdministratorRightsOnlyTheRightsMessage) {
    LayOutInstallation();
    // The folder passed is the right one, which leaves the missing rights as the only reason to
    // refuse.
    qputenv("BRINDLE_ADMIN", "0");
    EXPECT_EQ(RunUninstall({InstallFolder()}, m_hooks), 1);
    EXPECT_EQ(m_messages, QStringList{sUninstallTitle() + ": " + sUninstallNeedsAdministrator()});
    EXPECT_TRUE(m_started.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(InstallFolder() + QStringLiteral("/br")));
}
