// The installer clicked through offscreen in a sandbox: the pages in order,
// both styles, the files, machine values, uninstall entry and menu and
// desktop entries it leaves, and every way it can fail, which leaves nothing
// installed.

#include "SetupSandbox.h"
#include "platform/RegistryHive.h"
#include "resources/strings/SetupStrings.h"
#include "setup/InvokingUser.h"
#include "setup/SetupPages.h"
#include "setup/SetupProgram.h"
#include "setup/SetupSettings.h"
#include "setup/SetupWizard.h"
#include "tests/support/ChildTest.h"
#include "tests/support/ScopedVariable.h"

#include <QMap>
#include <QProcess>
#include <QTest>
#include <QXmlStreamReader>

#include "foundation/controls/VelElHTMLLabel.h"

#include <cstring>
#include <memory>
#include <optional>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Value(const QString& key, const QString& name) {
    const std::optional<RegistryValue> value = RegistryHive(RegistryRoot::LocalMachine).value(key, name);
    return value ? value->text() : QStringLiteral("<none>");
}

// Set to "1" by RunInChildWithItsOwnMounts and read by InChild, so both sides must use this one
// name.
constexpr const char* kPrivateMounts = "BRINDLE_TEST_PRIVATE_MOUNTS";

// A file system of its own (tmpfs) on a folder, while this lives.
class TMountedFolder {
public:
    // The folder is made first because mount needs an existing target. A mount that fails is no
    // error here: Mounted() reports it, and the tests then skip.
    TMountedFolder(const QString& folder, unsigned long flags = 0) : m_folder(QFile::encodeName(folder)) {
        QDir().mkpath(folder);
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", flags, "size=64m") == 0;
    }
    // MNT_DETACH takes the mount out of the tree even while a file in it is still open. A folder
    // that was not mounted is left alone. With nested mounts, the inner object must be declared
    // last so that it is unmounted first.
    ~TMountedFolder() {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    bool Mounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

} // namespace

class SetupWizardTest : public SetupSandbox {
protected:
    // The end action only sets m_ended, so a test can see that the installer would end without the
    // test program ending. It holds a pointer to the fixture, which outlives the wizard because
    // the tests keep the wizard in a local variable.
    std::unique_ptr<TSetupWizard> StartWizard() {
        auto wizard = std::make_unique<TSetupWizard>(ArchivePath(), PackageFolder());
        wizard->SetEndAction([this] { m_ended = true; });
        wizard->Start();
        return wizard;
    }
    // Without a page the name is empty, which matches none of the expected names.
    static QString PageName(const TSetupWizard& wizard) {
        return wizard.Page() ? wizard.Page()->objectName() : QString();
    }
    // Needs a current page. A page without a "message_text" label gives an empty string, so a
    // comparison with an error text fails instead of crashing.
    static QString ErrorText(const TSetupWizard& wizard) {
        auto* text = wizard.Page()->findChild<TVelElHTMLLabel*>(QStringLiteral("message_text"));
        return text ? text->Caption() : QString();
    }
    // Welcome, licence, style (the button of that style pressed), then Next.
    void ClickToInstall(TSetupWizard& wizard, const char* styleButton) {
        // The page name is checked before each click, so a failure tells which step went wrong. A
        // failed ASSERT leaves only this helper; the calling test goes on, which is why tests
        // check the final page or Completed() themselves.
        ASSERT_EQ(PageName(wizard), QStringLiteral("hello_page"));
        wizard.Host()->ClickNext();
        ASSERT_EQ(PageName(wizard), QStringLiteral("license_page"));
        wizard.Host()->ClickNext();
        ASSERT_EQ(PageName(wizard), QStringLiteral("style_page"));
        auto* button = wizard.Page()->findChild<TStyleButton*>(QString::fromLatin1(styleButton));
        ASSERT_TRUE(button);
        // The style must be chosen before the next click, since that click starts the installation
        // with it.
        button->OnClick();
        wizard.Host()->ClickNext();
        // From here the installation runs in its own thread, and callers either wait for it or
        // cancel it.
        ASSERT_EQ(PageName(wizard), QStringLiteral("install_page"));
    }
    // A null Thread() means the work is over. The extra round of events lets anything still
    // queued, such as a page change, be handled before the caller reads the page.
    void WaitForInstallation(TSetupWizard& wizard) {
        ASSERT_TRUE(WaitFor([&] { return !wizard.Thread(); }));
        QCoreApplication::processEvents();
    }
    // Uses EXPECT throughout, so one run lists everything left behind. Checking /opt/Quillon as
    // well as the install folder also covers staging folders, which lie directly in it.
    void ExpectNothingInstalled() {
        EXPECT_FALSE(QFileInfo::exists(InstallFolder()));
        EXPECT_FALSE(QFileInfo::exists(Root() + QStringLiteral("/opt/Quillon")));
        EXPECT_TRUE(Tree(Menu()).isEmpty()) << Tree(Menu()).join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(Tree(Desktop()).isEmpty());
        EXPECT_TRUE(Tree(PolkitActions()).isEmpty());
        EXPECT_FALSE(RegistryHive(RegistryRoot::LocalMachine).keyExists(kProgramKey));
        EXPECT_FALSE(RegistryHive(RegistryRoot::LocalMachine).keyExists(kMakerKey));
        EXPECT_FALSE(RegistryHive(RegistryRoot::LocalMachine).keyExists(kUninstallKey));
    }

    // Says that the end action ran, not that the installation succeeded: a cancelled run sets it
    // while Completed() stays false.
    bool m_ended = false;
};

// The button is the object name to find on the style page, the style is the text expected in the
// registry, and the templates are the bytes expected in Storage/Templates.rar. For example,
// "mm_button" must lead to "mm" and "european templates".
struct StyleCase {
    const char* button;
    const char* style;
    const char* templates;
};

class SetupStyleTest : public SetupWizardTest, public testing::WithParamInterface<StyleCase> {};

// Runs a whole installation for each style and checks its results from the files to the closing of
// the last page.
TEST_P(SetupStyleTest, InstallsTheProgramWithTheTemplatesOfTheStyle) {
    WriteArchive();
    auto wizard = StartWizard();
    ClickToInstall(*wizard, GetParam().button);
    WaitForInstallation(*wizard);
    ASSERT_EQ(PageName(*wizard), QStringLiteral("finish_page"));
    EXPECT_TRUE(wizard->Completed());

    const QString folder = InstallFolder();
    // The whole tree is compared, so a file too many fails as well as a missing one, for example a
    // regional template file that kept its own name.
    EXPECT_EQ(Tree(folder),
              (QStringList{"Info", "Info/brindle.png", "Storage", "Storage/Backgrounds.rar", "Storage/Help.site",
                           "Storage/Help.site/pages", "Storage/Help.site/pages/page.txt", "Storage/Templates.rar", "br",
                           ModuleFileName(), "uninstall"}));
    // Both styles install the templates under the same name, so only the content tells which of
    // them was taken.
    QFile templates(folder + QStringLiteral("/Storage/Templates.rar"));
    ASSERT_TRUE(templates.open(QIODevice::ReadOnly));
    EXPECT_EQ(templates.readAll(), QByteArray(GetParam().templates));

    // The style ends up in two places, the machine's "Country" value and the measure unit, and
    // both must agree with the button pressed.
    EXPECT_EQ(Value(kProgramKey, QStringLiteral("Country")), QString::fromLatin1(GetParam().style));
    EXPECT_EQ(Value(kProgramKey, kInstallPathValue), folder);
    EXPECT_EQ(GetMeasureUnit(), QString::fromLatin1(GetParam().style));
    EXPECT_EQ(Value(kUninstallKey, QStringLiteral("DisplayIcon")), folder + QStringLiteral("/br"));
    EXPECT_EQ(Value(kUninstallKey, QStringLiteral("DisplayName")), QStringLiteral("Quillon Brindle"));
    EXPECT_EQ(Value(kUninstallKey, QStringLiteral("DisplayVersion")), SetupDisplayVersion());
    EXPECT_EQ(Value(kUninstallKey, QStringLiteral("Publisher")), QStringLiteral("Quillon Corp., Ferrowen Corp."));
    EXPECT_EQ(Value(kUninstallKey, QStringLiteral("UninstallString")), folder + QStringLiteral("/uninstall"));
    EXPECT_EQ(Value(kUninstallKey, QStringLiteral("URLInfoAbout")), SetupMakerSite());

    EXPECT_EQ(Tree(Menu()), (QStringList{"Quillon", "Quillon/Brindle", "Quillon/Brindle/Brindle.desktop",
                                         "Quillon/Brindle/Uninstall Brindle.desktop"}));
    EXPECT_EQ(Tree(Desktop()), QStringList{"Brindle.desktop"});
    QFile entry(Desktop() + QStringLiteral("/Brindle.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    // The newline after the closing quote is part of the check: the command is the quoted program
    // path with no arguments.
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"") + folder + QStringLiteral("/br\"\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Comment=Brindle - Constructor of Business Cards\n")));
    // Several desktops start an entry lying on the desktop only when it is executable.
    EXPECT_TRUE(entry.permissions() & QFile::ExeOwner);

    // The last page shows no Next arrow; its close button ends the program.
    EXPECT_FALSE(wizard->Host()->findChild<QWidget*>(QStringLiteral("forward_button"))->isVisible());
    // Reaching the finish page alone must not end the installer; the end comes with the click on
    // close.
    EXPECT_FALSE(m_ended);
    wizard->Host()->ClickClose();
    EXPECT_TRUE(m_ended);
}

// The last argument names each case after its style, so the test names end in "/mm" and "/in"
// rather than in a number.
INSTANTIATE_TEST_SUITE_P(Styles, SetupStyleTest,
                         testing::Values(StyleCase{"mm_button", "mm", "european templates"},
                                         StyleCase{"in_button", "in", "american templates"}),
                         [](const testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.style); });

// The programs found on the search path: these, as empty scripts, and nothing else.
class ProgramsOnPath {
public:
    // PATH is replaced by the one temporary folder, so programs the machine really has are not
    // found. An empty list therefore stands for a machine with none of them.
    explicit ProgramsOnPath(const QStringList& names) : m_path("PATH", QFile::encodeName(m_folder.path())) {
        for (const QString& name : names) {
            QFile program(m_folder.file(name));
            EXPECT_TRUE(program.open(QIODevice::WriteOnly));
            program.write("#!/bin/sh\n");
            program.close();
            // The execute right is needed because a search along PATH passes over files that
            // cannot be run.
            program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

private:
    // Must stay declared before m_path: members are initialised in the order of declaration, and
    // the new PATH is built from this folder's path. On destruction m_path goes first, while the
    // folder still exists.
    TestFolder m_folder;
    ScopedVariable m_path;
};

// The Exec= line and the Terminal= value of a desktop entry file.
std::pair<QString, QString> ExecAndTerminal(const QString& file) {
    QFile entry(file);
    // An unreadable file gives two empty strings, which no expected command or "true"/"false"
    // value equals.
    if (!entry.open(QIODevice::ReadOnly))
        return {};
    std::pair<QString, QString> result;
    for (const QString& line : QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'))) {
        // The prefix "Exec=" has 5 characters and "Terminal=" has 9, hence mid(5) and mid(9). If a
        // key came twice, the later line would win.
        if (line.startsWith(QLatin1String("Exec=")))
            result.first = line.mid(5);
        if (line.startsWith(QLatin1String("Terminal=")))
            result.second = line.mid(9);
    }
    return result;
}

// The menu's "Uninstall Brindle" asks for administrator rights with what the
// machine has: pkexec's window (Debian ships pkexec apart from polkit), else
// sudo in a terminal, else su in a terminal.
struct UninstallCommandCase {
    // Used for the test's name as well, so it may hold only letters, digits and underscores.
    const char* name;
    QStringList programs; // on the search path
    QString exec;         // with %1 for the install folder
    QString terminal;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const UninstallCommandCase& c, std::ostream* out) {
    *out << c.name;
}

class UninstallEntryTest : public SetupWizardTest, public testing::WithParamInterface<UninstallCommandCase> {};

TEST_P(UninstallEntryTest, AsksForTheRightsWithWhatTheMachineHas) {
    // Must exist before the installation, because the command is chosen from PATH when the entry
    // is written, not when it is clicked.
    const ProgramsOnPath path(GetParam().programs);
    WriteArchive();
    auto wizard = StartWizard();
    ClickToInstall(*wizard, "in_button");
    WaitForInstallation(*wizard);
    ASSERT_TRUE(wizard->Completed());
    const auto [exec, terminal] =
        ExecAndTerminal(Menu() + QStringLiteral("/Quillon/Brindle/Uninstall Brindle.desktop"));
    // The %1 in the expected command becomes the install folder. In the su case the inner single
    // quotes matter: su -c hands its argument to a shell, and the quotes keep the path one word
    // there.
    EXPECT_EQ(exec, GetParam().exec.arg(InstallFolder()));
    EXPECT_EQ(terminal, GetParam().terminal);
    // The program's own entry runs it without a terminal.
    EXPECT_EQ(ExecAndTerminal(Menu() + QStringLiteral("/Quillon/Brindle/Brindle.desktop")).second,
              QStringLiteral("false"));
}

// The first case has all three programs and must still take pkexec, which fixes the order of
// preference. The last has none of them and expects su anyway. Terminal is "false" only with
// pkexec, as sudo and su ask for the password in a terminal.
INSTANTIATE_TEST_SUITE_P(
    Machines, UninstallEntryTest,
    testing::Values(UninstallCommandCase{"pkexec", {"pkexec", "sudo", "su"}, "\"pkexec\" \"%1/uninstall\"", "false"},
                    UninstallCommandCase{"sudo_without_pkexec", {"sudo", "su"}, "\"sudo\" \"%1/uninstall\"", "true"},
                    UninstallCommandCase{"neither", {}, "\"su\" \"-c\" \"'%1/uninstall'\"", "true"}),
    [](const testing::TestParamInfo<UninstallCommandCase>& info) { return std::string(info.param.name); });

// Where pkexec is, the polkit action installed beside the entry names the
// uninstaller and lets pkexec pass the display on, so that its messages are
// seen.
TEST_F(SetupWizardTest, UninstallEntryRunsThroughPkexecWithTheDisplay) {
    const ProgramsOnPath path({QStringLiteral("pkexec")});
    WriteArchive();
    auto wizard = StartWizard();
    ClickToInstall(*wizard, "in_button");
    WaitForInstallation(*wizard);
    ASSERT_TRUE(wizard->Completed());
    QFile entry(Menu() + QStringLiteral("/Quillon/Brindle/Uninstall Brindle.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    QStringList command;
    for (const QString& line : QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Exec=")))
            command = line.mid(5).split(QLatin1Char(' '));
    // Splitting at spaces gives two parts only while the install path itself holds no space: the
    // quoted pkexec and the quoted uninstaller.
    ASSERT_EQ(command.size(), 2) << command.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(command[0], QStringLiteral("\"pkexec\""));
    // Takes off the two quotes: "/a/uninstall" with its quotes is 14 characters, and mid(1, 12)
    // leaves the path.
    const QString program = command[1].mid(1, command[1].size() - 2);
    EXPECT_EQ(program, InstallFolder() + QStringLiteral("/uninstall"));
    EXPECT_TRUE(QFileInfo(program).isFile());

    QFile action(UninstallActionPath());
    // The action file has to lie directly in the polkit folder, not in a folder below it.
    ASSERT_EQ(QFileInfo(action).absolutePath(), PolkitActions());
    ASSERT_TRUE(action.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&action);
    QMap<QString, QString> annotations;
    while (!xml.atEnd()) {
        // Only the "annotate" elements are gathered, by their "key" attribute. readElementText
        // moves the reader on to the element's end, so the loop continues behind it.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("annotate")) {
            const QString key = xml.attributes().value(QLatin1String("key")).toString();
            annotations[key] = xml.readElementText();
        }
    }
    // The loop also stops at malformed XML, so without this check a broken file could pass for one
    // that merely lacks annotations.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // pkexec picks the action by comparing this path with the program it is asked to run. With
    // another path it would use its general action, without the display setting checked next.
    EXPECT_EQ(annotations.value(QStringLiteral("org.freedesktop.policykit.exec.path")), program);
    EXPECT_EQ(annotations.value(QStringLiteral("org.freedesktop.policykit.exec.allow_gui")), QStringLiteral("true"));
}

TEST_F(SetupWizardTest, StoredStylePreselectsItsButton) {
    WriteArchive();
    // Stored before the start, as an earlier installation would have left it; no style button is
    // clicked in this test.
    RegistryHive(RegistryRoot::LocalMachine)
        .setValue(kProgramKey, QStringLiteral("Country"), RegistryValue::fromText(QStringLiteral("mm")));
    auto wizard = StartWizard();
    // Two clicks lead from the welcome page over the licence to the style page.
    wizard->Host()->ClickNext();
    wizard->Host()->ClickNext();
    // Both buttons are checked, because exactly one of the pair may be down.
    EXPECT_TRUE(wizard->Page()->findChild<TStyleButton*>(QStringLiteral("mm_button"))->Down());
    EXPECT_FALSE(wizard->Page()->findChild<TStyleButton*>(QStringLiteral("in_button"))->Down());
    EXPECT_EQ(GetMeasureUnit(), QStringLiteral("mm"));
}

TEST_F(SetupWizardTest, WithoutAdministratorRightsOnlyTheRightsPageShows) {
    WriteArchive();
    // Has to be set before the wizard starts, since the rights are judged at the start, before the
    // welcome page.
    qputenv("BRINDLE_ADMIN", "0");
    auto wizard = StartWizard();
    EXPECT_EQ(PageName(*wizard), QStringLiteral("error_page"));
    EXPECT_EQ(ErrorText(*wizard), sSetupNeedsAdministrator());
    // Next must lead nowhere from the error page; otherwise a user without the rights could still
    // reach the installation.
    wizard->Host()->ClickNext();
    EXPECT_EQ(PageName(*wizard), QStringLiteral("error_page"));
    wizard->Host()->ClickClose();
    EXPECT_TRUE(m_ended);
    EXPECT_FALSE(wizard->Completed());
    ExpectNothingInstalled();
    // The package stays, so the user can start the installer again with the needed rights.
    EXPECT_TRUE(QFileInfo::exists(ArchivePath()));
}

// An installed program that would not find a library it needs is no
// installation: the error page names the library, and nothing stays.
struct LackingProgramCase {
    const char* name;
    const char* entry;       // the archive's file that needs the absent library
    // Only changes the environment of the installer, not the expected result. A program started
    // later from the menu does not inherit the installer's LD_LIBRARY_PATH, so a library found
    // only through it still counts as missing.
    bool libraryPathNamesIt; // the installer's own library path leads to the library
};

void PrintTo(const LackingProgramCase& c, std::ostream* out) {
    *out << c.name;
}

class SetupLackingLibraryTest : public SetupWizardTest, public testing::WithParamInterface<LackingProgramCase> {};

TEST_P(SetupLackingLibraryTest, NamesTheLibraryNeverTheSuccessAndInstallsNothing) {
    // Empty in the cases without a library path. In the other case it lives to the end of the
    // test, so the variable stays set through the whole installation.
    std::optional<ScopedVariable> path;
    if (GetParam().libraryPathNamesIt)
        path.emplace("LD_LIBRARY_PATH", QByteArray(BRINDLE_TEST_ABSENT_LIBRARY_DIR));
    QFile stub(QStringLiteral(BRINDLE_TEST_NEEDS_ABSENT_PROGRAM));
    ASSERT_TRUE(stub.open(QIODevice::ReadOnly));
    std::vector<TestEntry> entries = ProgramEntries();
    for (TestEntry& entry : entries) {
        // readAll leaves the file at its end, so the stub's bytes can be handed out once; the
        // case's name is expected to match a single entry.
        if (entry.name == QLatin1String(GetParam().entry))
            entry.data = stub.readAll();
    }
    WriteArchive(entries);
    auto wizard = StartWizard();
    ClickToInstall(*wizard, "mm_button");
    WaitForInstallation(*wizard);
    ASSERT_EQ(PageName(*wizard), QStringLiteral("error_page"));
    // The whole text is compared, so the page may name this one library and no other.
    EXPECT_EQ(ErrorText(*wizard), MissingLibrariesText({QStringLiteral(BRINDLE_TEST_ABSENT_LIBRARY)}));
    EXPECT_FALSE(wizard->Completed());
    ExpectNothingInstalled();
    wizard->Host()->ClickClose();
    EXPECT_TRUE(m_ended);
}

// The stub takes the place of the card program and of the uninstaller in turn, which shows that
// both are checked. The third case repeats the first with the library path set.
INSTANTIATE_TEST_SUITE_P(Programs, SetupLackingLibraryTest,
                         testing::Values(LackingProgramCase{"card_program", "br", false},
                                         LackingProgramCase{"uninstaller", "uninstall", false},
                                         LackingProgramCase{"with_a_library_path_to_it", "br", true}),
                         [](const testing::TestParamInfo<LackingProgramCase>& info) {
                             return std::string(info.param.name);
                         });

// The extraction module beside the installer is there, but a library it needs
// is not: the error page names that library. Run in a child process, where no
// module was bound before.
TEST_F(SetupWizardTest, ModuleThatLacksALibraryNamesThatLibrary) {
    // The first pass only starts this same test again with the variable set and judges the
    // outcome. The second pass finds the variable and does the real work below.
    if (!qEnvironmentVariableIsSet("BRINDLE_TEST_UNBOUND_MODULE")) {
        const TestFolder noModule;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("BRINDLE_TEST_UNBOUND_MODULE"), QStringLiteral("1"));
        // Points the child's program folder at an empty folder, so that no module is found and
        // bound from there. The folder must live until the child has ended.
        environment.insert(QStringLiteral("BRINDLE_PROGRAM_DIR"), noModule.path());
        const ChildTestRun run = RerunThisTest(environment);
        EXPECT_TRUE(run.endedNormally() && run.exitCode == 0) << run.output.toStdString();
        return;
    }
    // The premise of the test: with a module already bound in this process, the broken one beside
    // the installer would not be loaded at all.
    ASSERT_FALSE(UnrarLoaded());
    const QString module = PackageFolder() + QLatin1Char('/') + ModuleFileName();
    // QFile::copy does not overwrite, so the module has to be removed before the broken one takes
    // its name.
    QFile::remove(module);
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRINDLE_TEST_NEEDS_ABSENT_MODULE), module));
    WriteArchive();
    auto wizard = StartWizard();
    // The error comes at the start already, before any page is clicked.
    ASSERT_EQ(PageName(*wizard), QStringLiteral("error_page"));
    const QString text = ErrorText(*wizard);
    EXPECT_EQ(UnrarLoadError().missingFile, QStringLiteral(BRINDLE_TEST_ABSENT_LIBRARY));
    EXPECT_TRUE(text.contains(QStringLiteral("(" BRINDLE_TEST_ABSENT_LIBRARY ")"))) << text.toStdString();
    // The module's own name must not appear, because the module is present and naming it would
    // send the user after the wrong file.
    EXPECT_FALSE(text.contains(ModuleFileName())) << text.toStdString();
}

TEST(SetupLibraryErrors, NameEachLibraryWithItsPackageAndHowToInstallThem) {
    const QString text = MissingLibrariesText(
        {QStringLiteral("libQt6PrintSupport.so.6"), QStringLiteral("libcups.so.2"), QStringLiteral("libstub.so.1")});
    // The third library has no known package: it is listed by its name alone and left out of the
    // apt-get command, which names just the two known packages.
    for (const char* part : {"libQt6PrintSupport.so.6 (Debian package libqt6printsupport6)",
                             "libcups.so.2 (Debian package libcups2)", "&nbsp;&nbsp;libstub.so.1<p>",
                             "sudo apt-get install libqt6printsupport6 libcups2</b>", "Brindle was not installed:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    // With no known package at all, there is no command to offer.
    EXPECT_FALSE(MissingLibrariesText({QStringLiteral("libstub.so.1")}).contains(QStringLiteral("apt-get")));

    // The module's own: a library of the system's is installed, the module is the support's.
    const QString system = ModuleErrorText({QStringLiteral("libarchive.so.13"), QStringLiteral("loader's words")});
    EXPECT_TRUE(system.contains(QStringLiteral("library (libarchive.so.13)"))) << system.toStdString();
    EXPECT_TRUE(system.contains(QStringLiteral("sudo apt-get install libarchive13"))) << system.toStdString();
    // The user can install a system library without help, so the support address is left out.
    EXPECT_FALSE(system.contains(SetupSupportMail()));
    // Three cases that no package solves: the module itself, no name given, and a library without
    // a known package. Each of them points to the support.
    for (const QString& missing : {ModuleFileName(), QString(), QStringLiteral("libunknown.so.1")}) {
        const QString text = ModuleErrorText({missing, QStringLiteral("loader's words")});
        // When the loader named no file, the text falls back to the module's name, so the brackets
        // are not empty.
        const QString named = missing.isEmpty() ? ModuleFileName() : missing;
        EXPECT_TRUE(text.contains(QLatin1Char('(') + named + QLatin1Char(')'))) << text.toStdString();
        EXPECT_TRUE(text.contains(SetupSupportMail())) << text.toStdString();
    }
}

TEST_F(SetupWizardTest, MissingArchiveShowsItsErrorPage) {
    // No archive is written here on purpose. The wizard finds that out at the start and shows the
    // error page without any click.
    auto wizard = StartWizard();
    EXPECT_EQ(ErrorText(*wizard), sSetupArchiveMissing());
    auto* heading = wizard->Page()->findChild<TVelElHTMLLabel*>(QStringLiteral("ElHTMLLabel1"));
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->Caption(), QStringLiteral("During installation an error occurred"));
}

TEST_F(SetupWizardTest, ArchiveThatFailsTheScanShowsCodeOneAndLeavesNothing) {
    QFile damaged(ArchivePath());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    static const char kDamaged[] = "Rar!\x1a\x07\x00 this is no archive at all";
    // The length is passed explicitly because the text holds a zero byte, where a plain C string
    // would end after 6 bytes. The minus 1 leaves out the terminating zero.
    damaged.write(QByteArray(kDamaged, sizeof kDamaged - 1));
    damaged.close();
    auto wizard = StartWizard();
    // The start only needs the archive to be there; its content is looked at after the install
    // page has opened, so the pages before it appear as usual.
    ClickToInstall(*wizard, "in_button");
    WaitForInstallation(*wizard);
    ASSERT_EQ(PageName(*wizard), QStringLiteral("error_page"));
    const QString text = ErrorText(*wizard);
    // Only the step, 1 for the scan, is checked. The number after the dash is left open.
    EXPECT_TRUE(text.contains(QStringLiteral("error code: 1-"))) << text.toStdString();
    EXPECT_FALSE(wizard->Completed());
    ExpectNothingInstalled();
}

TEST_F(SetupWizardTest, ArchiveThatFailsTheExtractionShowsCodeTwoAndLeavesNothing) {
    std::vector<TestEntry> entries = ProgramEntries();
    // The name climbs one level above the folder being unpacked into. The scan lets the archive
    // through, so the failure belongs to step 2, the extraction.
    entries.emplace_back(QStringLiteral("../outside.txt"), QByteArray("climbs out"));
    WriteArchive(entries);
    auto wizard = StartWizard();
    ClickToInstall(*wizard, "in_button");
    WaitForInstallation(*wizard);
    ASSERT_EQ(PageName(*wizard), QStringLiteral("error_page"));
    const QString text = ErrorText(*wizard);
    EXPECT_TRUE(text.contains(QStringLiteral("error code: 2-"))) << text.toStdString();
    ExpectNothingInstalled();
    // Unpacking happens in a staging folder directly below /opt/Quillon, so this is where
    // "../outside.txt" would land.
    EXPECT_FALSE(QFileInfo::exists(Root() + QStringLiteral("/opt/Quillon/outside.txt")));
}

TEST_F(SetupWizardTest, MissingRegionalTemplatesFailTheInstallation) {
    std::vector<TestEntry> entries = ProgramEntries();
    // Removes only the American templates, which the "in" style needs. The archive itself stays
    // sound, so the scan and the extraction succeed and a later step fails, whose text carries no
    // code.
    std::erase_if(entries, [](const TestEntry& e) { return e.name.endsWith(QStringLiteral("Templates US.rar")); });
    WriteArchive(entries);
    auto wizard = StartWizard();
    ClickToInstall(*wizard, "in_button");
    WaitForInstallation(*wizard);
    ASSERT_EQ(PageName(*wizard), QStringLiteral("error_page"));
    EXPECT_EQ(ErrorText(*wizard), sSetupInstallFailed());
    ExpectNothingInstalled();
}

TEST_F(SetupWizardTest, FailedCopyOfTheModuleFailsTheInstallation) {
    WriteArchive();
    // The module is bound already, and its file is missing beside the installer.
    QFile::remove(PackageFolder() + QLatin1Char('/') + ModuleFileName());
    auto wizard = StartWizard();
    ClickToInstall(*wizard, "mm_button");
    WaitForInstallation(*wizard);
    // A failed copy counts as a later step, like missing templates, and gives the same text
    // without a code.
    EXPECT_EQ(ErrorText(*wizard), sSetupInstallFailed());
    ExpectNothingInstalled();
}

TEST_F(SetupWizardTest, CancelDuringExtractionEndsSilentlyAndLeavesNothing) {
    std::vector<TestEntry> entries = ProgramEntries();
    // 24 entries of 2 MiB make 48 MiB, stored uncompressed, so that the click on close comes while
    // unpacking still runs.
    for (int i = 0; i < 24; ++i)
        entries.emplace_back(QStringLiteral("Storage/Big/%1.bin").arg(i), NoiseBytes(2 << 20, uint32_t(i)));
    WriteZip(ArchivePath(), entries, ArchivePassword(), ZipCompression::Store);
    auto wizard = StartWizard();
    ClickToInstall(*wizard, "in_button");
    // Bytes already done prove that the cancel hits a running extraction. A thread that has
    // finished does not satisfy this wait, unlike a wait for the end.
    ASSERT_TRUE(WaitFor([&] { return wizard->Thread() && wizard->Thread()->BytesDone() > 0; }));
    wizard->Host()->ClickClose();
    // The thread clears away what it unpacked, so the disk may be looked at only after it is gone.
    WaitForInstallation(*wizard);
    EXPECT_TRUE(m_ended);
    EXPECT_FALSE(wizard->Completed());
    // The page has not changed: a cancel the user asked for shows no error page.
    EXPECT_EQ(PageName(*wizard), QStringLiteral("install_page"));
    ExpectNothingInstalled();
}

TEST_F(SetupWizardTest, HalfUnpackedRunOfAKilledSetupIsCleared) {
    // What a setup killed while it unpacked leaves: its staging folder.
    QProcess ended;
    // Runs a program that ends at once, to get the process number of a process that is surely
    // over. The waits take -1, which means no time limit.
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForStarted(-1));
    // Must be read before the process is waited for, since QProcess gives 0 once it no longer
    // runs.
    const qint64 pid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished(-1));
    // The folder's name carries the process number of the setup that made it. As that process has
    // ended, the folder belongs to no running setup and may be cleared.
    const QString stale = Root() + QStringLiteral("/opt/Quillon/.brindle-staging-%1-half").arg(pid);
    ASSERT_TRUE(QDir().mkpath(stale + QStringLiteral("/Storage")));
    QFile half(stale + QStringLiteral("/br"));
    ASSERT_TRUE(half.open(QIODevice::WriteOnly));
    half.write("half");
    half.close();
    WriteArchive();
    auto wizard = StartWizard();
    ClickToInstall(*wizard, "in_button");
    WaitForInstallation(*wizard);
    ASSERT_TRUE(wizard->Completed());
    // The filter keeps names containing ".brindle", so this covers the old staging folder and the
    // one of this run.
    EXPECT_EQ(Tree(Root() + QStringLiteral("/opt/Quillon")).filter(QStringLiteral(".brindle")), QStringList{});
    QFile program(InstallFolder() + QStringLiteral("/br"));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    // The half-written "br" holds "half"; the installed program must come from the archive
    // instead.
    EXPECT_EQ(program.readAll(), QByteArray("card program"));
}

TEST_F(SetupWizardTest, WizardClosedByEscapeInstallsNothing) {
    WriteArchive();
    auto wizard = StartWizard();
    wizard->Host()->ClickNext();
    // Pressed on the licence page, before any installation thread exists, Escape has the effect of
    // the close button.
    QTest::keyClick(wizard->Host(), Qt::Key_Escape);
    EXPECT_TRUE(m_ended);
    EXPECT_FALSE(wizard->Completed());
    ExpectNothingInstalled();
}

// Mount points need a test run of their own, in a mount namespace of its own:
// the test runs again in that child, which the variable kPrivateMounts marks.
class SetupOnMountPointsTest : public SetupWizardTest {
protected:
    // An empty variable counts as not set, so only the child started below takes the second path.
    static bool InChild() { return !qEnvironmentVariableIsEmpty(kPrivateMounts); }
    void RunInChildWithItsOwnMounts() {
        // GTEST_SKIP leaves this helper only. The tests call it in a return statement, so they end
        // with it.
        if (geteuid() != 0)
            GTEST_SKIP() << "mounting a file system needs root";
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kPrivateMounts), QStringLiteral("1"));
        // unshare gives the child its own mount namespace, and private propagation keeps mounts
        // made there from showing up outside. The filter makes the child run only the calling
        // test.
        const ChildTestRun run =
            RunChildProgram(QStringLiteral("unshare"),
                            {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                             QCoreApplication::applicationFilePath(), ThisTestFilter()},
                            environment);
        // A test program whose tests were skipped still exits with 0, so the output has to be
        // searched for the skip. The parent then skips too, rather than reporting a pass for
        // something that was not tested.
        if (!run.endedNormally() || run.output.contains(QStringLiteral("[  SKIPPED ]")))
            GTEST_SKIP() << "this machine gives the test no file system of its own: " << run.output.toStdString();
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    }
};

TEST_F(SetupOnMountPointsTest, InstallsIntoAndOverMountPoints) {
    if (!InChild())
        return RunInChildWithItsOwnMounts();
    // The outer mount comes first: made later, it would hide the Storage mount below it. The
    // objects are destroyed in reverse order, inner mount first.
    const TMountedFolder install(InstallFolder());
    const TMountedFolder storage(InstallFolder() + QStringLiteral("/Storage"));
    if (!install.Mounted() || !storage.Mounted())
        GTEST_SKIP() << "mount: " << std::strerror(errno);
    WriteArchive();
    // A first installation, then one over it.
    for (const char* style : {"mm_button", "in_button"}) {
        // Each round has its own wizard, destroyed before the next begins, as with two separate
        // runs of the installer.
        auto wizard = StartWizard();
        ClickToInstall(*wizard, style);
        WaitForInstallation(*wizard);
        ASSERT_EQ(PageName(*wizard), QStringLiteral("finish_page")) << ErrorText(*wizard).toStdString();
    }
    EXPECT_EQ(Tree(InstallFolder()),
              (QStringList{"Info", "Info/brindle.png", "Storage", "Storage/Backgrounds.rar", "Storage/Help.site",
                           "Storage/Help.site/pages", "Storage/Help.site/pages/page.txt", "Storage/Templates.rar", "br",
                           ModuleFileName(), "uninstall"}));
    QFile templates(InstallFolder() + QStringLiteral("/Storage/Templates.rar"));
    ASSERT_TRUE(templates.open(QIODevice::ReadOnly));
    // The first round installed the European templates, so this shows that the second round
    // replaced the file inside the mounted Storage folder.
    EXPECT_EQ(templates.readAll(), QByteArray("american templates"));
    EXPECT_EQ(Value(kProgramKey, QStringLiteral("Country")), QStringLiteral("in"));
}

TEST_F(SetupOnMountPointsTest, ReadOnlyInstallFolderIsNamedAsTheCause) {
    if (!InChild())
        return RunInChildWithItsOwnMounts();
    // Mounted read-only, the folder exists but refuses every write with EROFS, even to root.
    const TMountedFolder install(InstallFolder(), MS_RDONLY);
    if (!install.Mounted())
        GTEST_SKIP() << "mount: " << std::strerror(errno);
    WriteArchive();
    auto wizard = StartWizard();
    ClickToInstall(*wizard, "in_button");
    WaitForInstallation(*wizard);
    ASSERT_EQ(PageName(*wizard), QStringLiteral("error_page"));
    // The expected text is built from the system's own words for EROFS, so it holds in any
    // language the machine uses.
    EXPECT_EQ(ErrorText(*wizard), sSetupPlacingFailed(QString::fromLocal8Bit(std::strerror(EROFS))));
    EXPECT_FALSE(RegistryHive(RegistryRoot::LocalMachine).keyExists(kProgramKey));
    // ExpectNothingInstalled does not fit here: the install folder exists as the mount point, so
    // it is checked for being empty instead.
    EXPECT_TRUE(Tree(InstallFolder()).isEmpty());
}

// The arguments are the amount done, the total and the full width. A total of 0 gives 0 instead of
// a division by zero, 50 of 100 gives 216, 300 of 100 is held at the full width, and -3 is raised
// to 0.
TEST(InstallProgressBar, NeverRunsPastItsTrack) {
    const int full = TStep7_InstallPanel::kBarWidth;
    EXPECT_EQ(TStep7_InstallPanel::BarWidth(0, 0, full), 0);
    EXPECT_EQ(TStep7_InstallPanel::BarWidth(5, 0, full), 0);
    EXPECT_EQ(TStep7_InstallPanel::BarWidth(50, 100, full), 216);
    EXPECT_EQ(TStep7_InstallPanel::BarWidth(100, 100, full), full);
    EXPECT_EQ(TStep7_InstallPanel::BarWidth(300, 100, full), full);
    EXPECT_EQ(TStep7_InstallPanel::BarWidth(-3, 100, full), 0);
}

// The result decides first, and the code only refines it. Code 30 shows this: in a scan it gives
// the general unpack text, in an extraction the text about the full disk.
TEST(InstallErrors, EachFailureHasItsText) {
    const struct {
        TInstallResult result;
        int code;
        QString text;
    } cases[] = {
        {TInstallResult::ArchiveMissing, 0, sSetupArchiveGone()},
        {TInstallResult::ScanFailed, 13, UnpackErrorText(1, 13)},
        {TInstallResult::ScanFailed, 30, UnpackErrorText(1, 30)},
        {TInstallResult::ExtractionFailed, 12, UnpackErrorText(2, 12)},
        {TInstallResult::ExtractionFailed, 30, sSetupDiskFull()}, // the disk is full
        {TInstallResult::LaterStepFailed, 0, sSetupInstallFailed()},
    };
    // The result and the code are printed on failure, because all rows share this one line.
    for (const auto& c : cases)
        EXPECT_EQ(InstallErrorText(c.result, c.code), c.text) << int(c.result) << "-" << c.code;
}

TEST(InstallErrors, UnpackErrorNamesStepCodeAndMailbox) {
    const QString text = UnpackErrorText(2, 12);
    // Step and code are joined by a dash, so UnpackErrorText(2, 12) must read "2-12", directly
    // followed by the address of the support.
    EXPECT_TRUE(text.contains(QStringLiteral("error code: 2-12 to the Brindle support ") + SetupSupportMail() +
                              QLatin1Char('.')))
        << text.toStdString();
}

TEST(SetupCleanUp, OnlyACompletedInstallationDeletesTheSetupPackage) {
    const TSetupPackage package(QStringLiteral("/d/mine.z"), QStringLiteral("/p"));
    // After a cancel or an error the package is still needed for another try, so the list is
    // empty.
    EXPECT_TRUE(FilesToDeleteAfterSetup(false, package).empty());
    QStringList deleted;
    for (const TFileInFolder& file : FilesToDeleteAfterSetup(true, package))
        deleted << file.Path();
    // The installer's own file is found by the name of the running program, which here is the test
    // program, looked for in the package folder.
    const QString setupFile = QStringLiteral("/p/") + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // In the setup package, "setup" is the launcher that started the installer.
    EXPECT_EQ(deleted, (QStringList{setupFile, "/d/mine.z", "/p/" + ModuleFileName(), "/p/setup"}));
}

TEST(SetupCleanUp, ArchiveIsTheArgumentOrInstallZBesideSetup) {
    // Without an argument the archive is expected beside the setup program; a given path is taken
    // as it stands, without regard to the package folder.
    EXPECT_EQ(SetupArchivePath({}, QStringLiteral("/p")), QStringLiteral("/p/Install.z"));
    EXPECT_EQ(SetupArchivePath({QStringLiteral("/d/other.z")}, QStringLiteral("/p")), QStringLiteral("/d/other.z"));
}

// Run as root for another user, the installer reaches that user's settings
// and desktop with the user's own rights only.
class SetupForAnotherUserTest : public SetupWizardTest {
protected:
    // Bare numbers are enough for lchown and for TInvokingUser, whose home is passed along with
    // them.
    static constexpr uid_t kUser = 4242;
    static constexpr gid_t kGroup = 4242;

    void SetUp() override {
        // The sandbox comes first, because the folders below are made inside its root.
        SetupWizardTest::SetUp();
        if (geteuid() != 0)
            GTEST_SKIP() << "only a run as root acts for another user";
        // The user may pass through the scratch root but write only in their home.
        ASSERT_EQ(::chmod(QFile::encodeName(Root()).constData(), 0755), 0);
        QDir().mkpath(Home() + QStringLiteral("/.config/Quillon"));
        QDir().mkpath(Home() + QStringLiteral("/Desktop"));
        // A file only root may read or write. Links lead to it in later tests, and any change to
        // it shows that the installer used root's rights on a path the user controls.
        m_secret = Root() + QStringLiteral("/secret");
        QFile secret(m_secret);
        ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
        secret.write("root's own");
        secret.close();
        ASSERT_EQ(::chmod(QFile::encodeName(m_secret).constData(), 0600), 0);
        // With these two variables unset, the settings and the desktop are looked for in the home
        // given to UseFoldersOfInvokingUser, which is what these tests are about.
        qunsetenv("BRINDLE_USER_REGISTRY");
        qunsetenv("BRINDLE_DESKTOP_DIR");
    }
    void TearDown() override {
        // The invoking user is kept for the whole process, so it has to be forgotten here, or the
        // next test would still use this home.
        ForgetInvokingUser();
        SetupWizardTest::TearDown();
    }
    QString Home() const { return Root() + QStringLiteral("/home/user"); }
    void GiveHomeToUser() {
        // Hidden is needed to reach .config. Call this after everything in the home has been made,
        // since entries added later would stay root's.
        QDirIterator it(Home(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        QStringList paths{Home()};
        while (it.hasNext())
            paths << it.next();
        // lchown changes a link itself and not its target. With chown, the links to the secret
        // file would hand root's file over to the user.
        for (const QString& path : paths)
            ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), kUser, kGroup), 0);
    }
    // As the installer runs: the wizard with the user's rights, which its
    // privileged work sets aside (the sandbox's program, menu and machine
    // folders are root's).
    void InstallForUser() {
        WriteArchive();
        // Has to come before the change of rights: TAsInvokingUser takes no argument and relies on
        // the user set here.
        UseFoldersOfInvokingUser(TInvokingUser{kUser, kGroup, Home()});
        // Holds until the end of the function. The wizard is declared after it and so is destroyed
        // while the user's rights still apply.
        const TAsInvokingUser asUser;
        auto wizard = StartWizard();
        ClickToInstall(*wizard, "mm_button");
        WaitForInstallation(*wizard);
        EXPECT_EQ(PageName(*wizard), QStringLiteral("finish_page"));
    }
    void ExpectSecretUntouched() {
        struct stat info {};
        // lstat looks at the entry itself, so a link put in the file's place would not pass for
        // it.
        ASSERT_EQ(::lstat(QFile::encodeName(m_secret).constData(), &info), 0);
        EXPECT_EQ(info.st_uid, 0u);
        // The mask drops the file type bits and leaves the permissions, which must still be 0600.
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        QFile secret(m_secret);
        ASSERT_TRUE(secret.open(QIODevice::ReadOnly));
        EXPECT_EQ(secret.readAll(), QByteArray("root's own"));
    }

    QString m_secret;
};

TEST_F(SetupForAnotherUserTest, LinksInTheUsersHomeToRootsFilesAreNotWrittenThrough) {
    // The two places in the home that the installer writes to, the settings file and the desktop
    // entry, are both links to the secret file.
    for (const QString& link :
         {QStringLiteral("/.config/Quillon/user-registry.json"), QStringLiteral("/Desktop/Brindle.desktop")})
        ASSERT_TRUE(QFile::link(m_secret, Home() + link));
    GiveHomeToUser();
    InstallForUser();
    ExpectSecretUntouched();
    // The link is neither followed nor replaced. InstallForUser has already checked that the
    // installation still reaches the finish page.
    EXPECT_TRUE(QFileInfo(Home() + QStringLiteral("/Desktop/Brindle.desktop")).isSymLink());
}

TEST_F(SetupForAnotherUserTest, WhatIsMadeInTheHomeBelongsToTheUser) {
    // Without the folder the installer has to make it as well, so its owner can be checked along
    // with the owner of the files.
    QDir(Home() + QStringLiteral("/Desktop")).removeRecursively();
    GiveHomeToUser();
    InstallForUser();
    for (const QString& made : {QStringLiteral("/Desktop"), QStringLiteral("/Desktop/Brindle.desktop"),
                                QStringLiteral("/.config/Quillon/user-registry.json")}) {
        const QFileInfo info(Home() + made);
        EXPECT_TRUE(info.exists()) << made.toStdString();
        EXPECT_EQ(info.ownerId(), kUser) << made.toStdString();
    }
    // The counterpart: root's own file beside the home has not changed hands.
    EXPECT_EQ(QFileInfo(Root() + QStringLiteral("/secret")).ownerId(), 0u);
}

TEST_F(SetupForAnotherUserTest, DesktopFolderOutsideTheHomeIsRefused) {
    const QString autostart = Root() + QStringLiteral("/etc/xdg/autostart");
    QDir().mkpath(autostart);
    QFile dirs(Home() + QStringLiteral("/.config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    // The user's own settings name a system folder as the desktop, one in which an entry would be
    // started at login.
    dirs.write("XDG_DESKTOP_DIR=\"" + QFile::encodeName(autostart) + "\"\n");
    dirs.close();
    GiveHomeToUser();
    InstallForUser();
    EXPECT_TRUE(Tree(autostart).isEmpty()) << Tree(autostart).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(QFileInfo(autostart).ownerId(), 0u);
    // Instead of the refused folder, the Desktop folder in the home is used, and the entry there
    // is the user's.
    EXPECT_EQ(QFileInfo(Home() + QStringLiteral("/Desktop/Brindle.desktop")).ownerId(), kUser);
}

// The package folder is the user's: what the user puts in place of its files
// while the pages are shown, or of the folder itself while the finish page is
// shown, is neither read nor deleted with root's rights.
TEST_F(SetupForAnotherUserTest, PackageFilesSwappedMeanwhileAreNeitherReadNorDeleted) {
    WriteArchive();
    std::vector<TestEntry> rootsEntries = ProgramEntries();
    // The two archives differ in this entry, so the installed program tells which of them was
    // read. The mode 0600 set below leaves this one readable to root only.
    rootsEntries[0].data = "root's own program";
    const QString rootsArchive = WriteZip(Root() + QStringLiteral("/roots.z"), rootsEntries, ArchivePassword());
    ASSERT_EQ(::chmod(QFile::encodeName(rootsArchive).constData(), 0600), 0);
    const QString module = PackageFolder() + QLatin1Char('/') + ModuleFileName();
    QFile moduleFile(module);
    ASSERT_TRUE(moduleFile.open(QIODevice::ReadOnly));
    // Kept from before the swap, as the name will lead to another file by the time of the
    // comparison.
    const QByteArray moduleBytes = moduleFile.readAll();
    moduleFile.close();
    for (const QString& path : {PackageFolder(), ArchivePath(), module})
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kUser, kGroup), 0);
    GiveHomeToUser();
    UseFoldersOfInvokingUser(TInvokingUser{kUser, kGroup, Home()});
    // Held by pointer so that the rights can be given back in the middle of the test, while the
    // wizard is still in use.
    auto asUser = std::make_unique<TAsInvokingUser>();
    auto wizard = StartWizard();
    // The welcome page is up, so the wizard has started and the swap below comes after it has
    // taken hold of its files.
    ASSERT_EQ(PageName(*wizard), QStringLiteral("hello_page"));
    // The user does this with their own rights.
    for (const auto& [name, target] : {std::pair{module, m_secret}, std::pair{ArchivePath(), rootsArchive}}) {
        ASSERT_TRUE(QFile::remove(name));
        ASSERT_TRUE(QFile::link(target, name));
    }
    ClickToInstall(*wizard, "mm_button");
    WaitForInstallation(*wizard);
    ASSERT_EQ(PageName(*wizard), QStringLiteral("finish_page"));
    // From here the test works with its own rights again, which it needs to read root's secret
    // file and to move the package folder.
    asUser.reset();
    QFile installedModule(InstallFolder() + QLatin1Char('/') + ModuleFileName());
    ASSERT_TRUE(installedModule.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE, so that a failure prints the short message instead of the whole
    // module.
    EXPECT_TRUE(installedModule.readAll() == moduleBytes) << "the module as it was at the start";
    QFile program(InstallFolder() + QStringLiteral("/br"));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    EXPECT_EQ(program.readAll(), QByteArray("card program")) << "the archive as it was at the start";
    ExpectSecretUntouched();

    // Another folder put in the package folder's place keeps files of the
    // package's names.
    const QString elsewhere = Root() + QStringLiteral("/elsewhere");
    const QString setupName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // The same names as in the package, so that deleting by path would hit these files once the
    // link is in place.
    const QStringList names{QStringLiteral("Install.z"), ModuleFileName(), setupName};
    for (const QString& name : names) {
        QFile file(elsewhere + QLatin1Char('/') + name);
        ASSERT_TRUE(QDir().mkpath(elsewhere));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("root's file");
    }
    const QString moved = Root() + QStringLiteral("/package moved");
    ASSERT_TRUE(QDir().rename(PackageFolder(), moved));
    // The package's old path now leads to the other folder, while the real package lies under a
    // new name.
    ASSERT_TRUE(QFile::link(elsewhere, PackageFolder()));
    // The list comes from the package the wizard took at its start. DeleteOnReboot takes each file
    // over, hence the move, and nothing is deleted before RunPendingDeletes.
    for (TFileInFolder& file : FilesToDeleteAfterSetup(true, wizard->Package()))
        DeleteOnReboot(std::move(file));
    RunPendingDeletes();
    // Tree lists names in sorted order, so the expected list is sorted as well.
    QStringList kept = names;
    kept.sort();
    EXPECT_EQ(Tree(elsewhere), kept) << Tree(elsewhere).join(QLatin1Char(' ')).toStdString();
    // Deleting follows the folder itself and not its path: the moved folder is emptied although it
    // has another name now.
    EXPECT_EQ(Tree(moved), QStringList{})
        << "the package's own files (links now) go: " << Tree(moved).join(QLatin1Char(' ')).toStdString();
}

// After "sudo -i" the package may lie in root's home, which the invoking user
// cannot read: it is checked and read with the program's own rights.
TEST_F(SetupForAnotherUserTest, PackageTheUserCannotReadIsInstalled) {
    // With mode 0700 on a folder owned by root, the user cannot even enter it. InstallForUser then
    // has to reach the finish page all the same.
    ASSERT_EQ(::chmod(QFile::encodeName(PackageFolder()).constData(), 0700), 0);
    InstallForUser();
}

// Over an earlier installation: an installation that does not finish leaves
// that installation as it was, with its keys and entries and what users added.
class SetupOverInstallationTest : public SetupWizardTest {
protected:
    void SetUp() override {
        // Builds the earlier installation with the "mm" style; the tests then install with "in",
        // so a style taken over too early would show in the comparison.
        SetupWizardTest::SetUp();
        WriteArchive();
        auto first = StartWizard();
        ClickToInstall(*first, "mm_button");
        WaitForInstallation(*first);
        ASSERT_TRUE(first->Completed());
        // Lies inside the install folder but in no archive, which makes it the file an
        // installation over the old one must not lose.
        QFile added(InstallFolder() + QStringLiteral("/Storage/PageMarks/Own sheet.txt"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(added).absolutePath()));
        ASSERT_TRUE(added.open(QIODevice::WriteOnly));
        added.write("a sheet a user added");
        added.close();
        // Taken last, so that the snapshot includes the added file.
        m_before = State();
    }
    // Every file with its bytes, the machine keys, the menu and the desktop.
    QStringList State() const {
        QStringList state;
        for (const QString& name : Tree(Root())) {
            QFile file(Root() + QLatin1Char('/') + name);
            // The bytes are written as hex, so any content fits on one line and a difference can
            // be read. A folder cannot be opened and is listed by its name alone.
            state << name + QLatin1Char('=') +
                         (file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().toHex()) : QString());
        }
        const RegistryKey machine = RegistryHive(RegistryRoot::LocalMachine).read();
        for (const QString& key : {kProgramKey, kUninstallKey}) {
            const RegistryKey* found = machine.find(RegistryPath(key));
            // A missing key gives a line with nothing after the colon, so a key that vanished
            // differs from one that kept its values.
            state << key + QLatin1Char(':') + (found ? found->valueNames().join(QLatin1Char(',')) : QString());
            for (const QString& name : found ? found->valueNames() : QStringList())
                state << name + QLatin1Char('=') + found->value(name)->text();
        }
        // The package, the hives' files (the keys are above) and the user's
        // measure unit, which the style page sets, are not the installation.
        state.removeIf([](const QString& line) {
            return line.startsWith(QLatin1String("package")) || line.startsWith(QLatin1String("machine")) ||
                   line.startsWith(QLatin1String("user"));
        });
        return state;
    }
    // The second archive: larger, so that it can be broken off while it unpacks.
    void WriteLargerArchive(const QString& extra) {
        std::vector<TestEntry> entries = ProgramEntries();
        for (TestEntry& entry : entries)
            entry.data += " of the second installation";
        for (int i = 0; i < 24; ++i)
            entries.emplace_back(QStringLiteral("Storage/Big/%1.bin").arg(i), NoiseBytes(2 << 20, uint32_t(i)));
        if (!extra.isEmpty())
            entries.emplace_back(extra, QByteArray("x"));
        WriteZip(ArchivePath(), entries, ArchivePassword(), ZipCompression::Store);
    }

    // What State() gave after the first installation; the tests of unfinished runs compare with
    // it.
    QStringList m_before;
};

TEST_F(SetupOverInstallationTest, CancelLeavesTheEarlierInstallationAsItWas) {
    WriteLargerArchive({});
    auto wizard = StartWizard();
    ClickToInstall(*wizard, "in_button");
    // Some bytes must have been unpacked before the cancel, otherwise the test would show nothing
    // about clearing up.
    ASSERT_TRUE(WaitFor([&] { return wizard->Thread() && wizard->Thread()->BytesDone() > 0; }));
    wizard->Host()->ClickClose();
    WaitForInstallation(*wizard);
    EXPECT_TRUE(m_ended);
    // The lists are compared in full, so a leftover staging folder or a lost file fails just like
    // changed content.
    EXPECT_EQ(State(), m_before);
}

TEST_F(SetupOverInstallationTest, FailedExtractionLeavesTheEarlierInstallationAsItWas) {
    // The same climbing name as in the test without an earlier installation; here the old files
    // have to survive the failure.
    WriteLargerArchive(QStringLiteral("../outside.txt"));
    auto wizard = StartWizard();
    ClickToInstall(*wizard, "in_button");
    WaitForInstallation(*wizard);
    EXPECT_EQ(PageName(*wizard), QStringLiteral("error_page"));
    EXPECT_EQ(State(), m_before);
}

TEST_F(SetupOverInstallationTest, CompletedInstallationReplacesOnlyWhatItUnpacks) {
    WriteLargerArchive({});
    auto wizard = StartWizard();
    ClickToInstall(*wizard, "in_button");
    WaitForInstallation(*wizard);
    ASSERT_TRUE(wizard->Completed());
    QFile program(InstallFolder() + QStringLiteral("/br"));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    // The original text plus the suffix from WriteLargerArchive, so the old program was replaced.
    EXPECT_EQ(program.readAll(), QByteArray("card program of the second installation"));
    QFile added(InstallFolder() + QStringLiteral("/Storage/PageMarks/Own sheet.txt"));
    // That the file opens is enough: the archive holds no such name, so it can only be the one
    // added in SetUp.
    EXPECT_TRUE(added.open(QIODevice::ReadOnly));
    EXPECT_EQ(Value(kProgramKey, QStringLiteral("Country")), QStringLiteral("in"));
    const QStringList leftOver = Tree(Root() + QStringLiteral("/opt/Quillon"));
    // All names are joined into one text, so a staging folder is found at any depth below
    // /opt/Quillon.
    EXPECT_FALSE(leftOver.join(QLatin1Char(' ')).contains(QStringLiteral(".brindle-staging")))
        << leftOver.join(QLatin1Char(' ')).toStdString();
}
