#include "SetupProgram.h"

#include "InstallStaging.h"

#include "InvokingUser.h"
#include "SetupPages.h"
#include "SetupRemoval.h"
#include "SetupWizard.h"
#include "foundation/controls/MessageWindows.h"
#include "foundation/controls/SkinFamilies.h"
#include "foundation/controls/MessageWindow.h"
#include "foundation/files/StagingFolder.h"
#include "foundation/files/lib_Files.h"
#include "foundation/files/lib_WindowsOS.h"
#include "platform/Environment.h"
#include "platform/RegistryHive.h"
#include "resources/strings/SetupStrings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QProcess>
#include <QTextDocumentFragment>

#include <cstdio>
#include <cstdlib>

namespace {

void UseInvokingUsersFolders() {
    const std::optional<TInvokingUser> user = FindInvokingUser();
    if (!user)
        return;
    UseFoldersOfInvokingUser(*user);
    // sudo may pass the display on without the key to it, which stays the
    // user's own; the window is the user's, and is opened with the user's rights.
    const QString key = user->home + QStringLiteral("/.Xauthority");
    if (!qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("XAUTHORITY") && QFileInfo(key).isFile())
        qputenv("XAUTHORITY", QFile::encodeName(key));
}

QString NormalFolder(const QString& path) {
    return RemoveTrailingBackslash(QDir::cleanPath(path));
}

// The uninstaller's copy: the program file copied into a new private folder of
// the system's temp folder; empty when the copy failed (nothing is left then).
QString CopyToPrivateTempFolder(const QString& programFile) {
    const QString pattern =
        AddTrailingBackslash(Env::systemTempFolder()) + kUninstallTempPrefix + QStringLiteral("XXXXXX");
    QByteArray name = QFile::encodeName(pattern);
    if (!mkdtemp(name.data()))
        return {};
    const QString folder = QFile::decodeName(name);
    const QString copy = folder + QLatin1Char('/') + GetFileName(programFile);
    if (!QFile::copy(programFile, copy) ||
        !QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        RemoveTree(folder);
        return {};
    }
    return copy;
}

// Without a display (pkexec passes none on) the message goes to standard error.
void ShowMessageBox(const QString& text, const QString& title) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(MessageBoxText(text)));
        return;
    }
    ShowMessageWindowAndWait(MessageBoxText(text), title);
}

} // namespace

QString MessageBoxText(const QString& html) {
    return QTextDocumentFragment::fromHtml(html).toPlainText().replace(QChar::Nbsp, QLatin1Char(' '));
}

bool ChooseSetupDisplay() {
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    bool shown = true;
    if (platform.isEmpty() || platform.startsWith(QLatin1String("wayland"))) {
        shown = !qEnvironmentVariableIsEmpty("DISPLAY");
        qputenv("QT_QPA_PLATFORM", shown ? "xcb" : "offscreen");
    }
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    return shown;
}

QString SetupArchivePath(const QStringList& arguments, const QString& setupFolder) {
    if (!arguments.isEmpty() && !arguments.first().isEmpty())
        return QFileInfo(arguments.first()).absoluteFilePath();
    return AddTrailingBackslash(setupFolder) + QStringLiteral("Install.z");
}

std::vector<TFileInFolder> FilesToDeleteAfterSetup(bool completed, const TSetupPackage& package) {
    if (!completed)
        return {};
    return package.Files();
}

int RunSetup(int argc, char** argv) {
    // A wizard nobody can see would wait for ever.
    if (!ChooseSetupDisplay()) {
        std::fprintf(stderr, "%s\n", qPrintable(sSetupNoDisplay()));
        return 1;
    }
    UseInvokingUsersFolders();
    // The window, the user's settings and desktop: the user's rights, for the
    // whole run (threads started from here begin with them too).
    const TAsInvokingUser asUser;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brindle-setup"));
    QApplication::setApplicationDisplayName(sSetupTitle());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/skin/%1.png").arg(SkinFamilies::kProgramIcon)));

    const QString setupFolder = Env::programFolder();
    const QString archive = SetupArchivePath(QApplication::arguments().mid(1), setupFolder);
    int status = 0;
    {
        TSetupWizard wizard(archive, setupFolder);
        wizard.Start();
        status = app.exec();
        for (TFileInFolder& file : FilesToDeleteAfterSetup(wizard.Completed(), wizard.Package()))
            DeleteOnReboot(std::move(file));
    }
    RunPendingDeletes();
    return status;
}

int RunUninstall(const QStringList& arguments, const TUninstallHooks& hooks) {
    if (!IsAdministrator()) {
        hooks.message(sUninstallNeedsAdministrator(), sUninstallTitle());
        return 1;
    }
    if (arguments.size() == 1) {
        const QString named = NormalFolder(arguments.first());
        const std::optional<RegistryValue> recorded = [&named] {
            const TWithOwnRights own;
            // An installer killed half-way beside the folder is taken back
            // first (its set-aside files and the machine keys as they were),
            // and what it unpacked goes.
            const QString parent = RemoveTrailingBackslash(GetFolderOfPath(named));
            if (RecoverInterruptedRuns(parent) == 0)
                SweepStaleStagingFolders(parent);
            return RegistryHive(RegistryRoot::LocalMachine).value(kProgramKey, kInstallPathValue);
        }();
        const QString installFolder = recorded ? NormalFolder(recorded->text()) : QString();
        if (installFolder.isEmpty() || named != installFolder || QFileInfo(named).isSymLink()) {
            hooks.message(sUninstallForeignFolder().replace(QStringLiteral("%s"), arguments.first().toHtmlEscaped()),
                          sUninstallTitle());
            return 1;
        }
        RemoveShortcuts();
        DeleteProgramFiles(installFolder);
        DeleteRegistryKeys();
        DeleteOnReboot(hooks.programFile);
        hooks.message(sUninstallDone(), sUninstallTitle());
        return 0;
    }
    // The copy and its folder are root's alone until it runs.
    const TWithOwnRights own;
    const QString copy = CopyToPrivateTempFolder(hooks.programFile);
    if (copy.isEmpty())
        return 1;
    const QString folder = GetFolderOfPath(copy);
    if (!hooks.start(copy, {AddTrailingBackslash(Env::programFolder())}, folder)) {
        RemoveTree(RemoveTrailingBackslash(folder));
        return 1;
    }
    return 0;
}

int RunUninstallProgram(int argc, char** argv) {
    ChooseSetupDisplay();
    UseInvokingUsersFolders();
    const TAsInvokingUser asUser;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brindle-uninstall"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/skin/%1.png").arg(SkinFamilies::kProgramIcon)));
    RegisterMessageWindowClass<TMessageWindow>();
    TUninstallHooks hooks;
    hooks.message = ShowMessageBox;
    hooks.start = [](const QString& program, const QStringList& arguments, const QString& folder) {
        return QProcess::startDetached(program, arguments, folder);
    };
    hooks.programFile = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const int status = RunUninstall(QApplication::arguments().mid(1), hooks);
    RunPendingDeletes();
    return status;
}
