/*
 * Finds and deletes what an installation puts on the machine: program files, menu and desktop
 * entries, the polkit action and the registry keys. The path functions name each place once, so
 * every removal routine looks in the same spot. Rights are taken in scopes, the program's own for
 * system places and the invoking user's for the desktop, each ending with its block. Files that
 * can go only at the end of the run are queued by DeleteOnReboot in one list for the whole
 * process, and stay on disk until RunPendingDeletes works through it.
 */
#include "SetupRemoval.h"

#include "InvokingUser.h"
#include "foundation/files/lib_Files.h"
#include "foundation/files/lib_WindowsFileSystem.h"
#include "foundation/files/lib_WindowsOS.h"
#include "platform/Environment.h"
#include "platform/RegistryHive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#ifndef BRINDLE_UNRAR_MODULE_NAME
#error "BRINDLE_UNRAR_MODULE_NAME is set by the build"
#endif

namespace {

// A local static, so the list exists from the first call on, whichever function makes it.
std::vector<TFileInFolder>& Pending() {
    static std::vector<TFileInFolder> files;
    return files;
}

// Removes the name, a file's or a link's, and nothing else: the file itself,
// which may have other names, keeps its mode.
void RemoveName(const QString& path) {
    const QFileInfo info(path);
    // isDir follows links, so the link test comes first: a link to a folder is unlinked as a name.
    // A missing path reaches unlink too, which just fails.
    if (info.isSymLink() || !info.isDir())
        ::unlink(QFile::encodeName(path).constData());
}

// Removes a folder with its content, never following a link; a link in its
// place is removed as a link.
void RemoveFolderTree(const QString& folder) {
    const QFileInfo info(folder);
    if (info.isSymLink()) {
        QFile::remove(folder);
        return;
    }
    if (info.isDir())
        RemoveTree(folder);
}

} // namespace

// The folder of a file, without a trailing "/" unless it is the root.
QString FolderOfFile(const QString& path) {
    const QString folder = GetFolderOfPath(path);
    return folder.size() > 1 ? RemoveTrailingBackslash(folder) : folder;
}

// Removes an empty folder; a link or a folder with anything in it stays.
void RemoveIfEmpty(const QString& folder) {
    const QFileInfo info(folder);
    if (info.isSymLink() || !info.isDir())
        return;
    // The emptiness test is rmdir's own: it refuses a folder that still has entries, so nothing
    // has to be listed first.
    QDir().rmdir(folder);
}

QString ModuleFileName() {
    return QStringLiteral(BRINDLE_UNRAR_MODULE_NAME);
}

QString DefaultInstallFolder() {
    return AddTrailingBackslash(GetProgramFilesFolder()) + kInstallSubFolder;
}

QString ProgramsMenuFolder() {
    return GetSpecialFolderPath(IsWin9x() ? SpecialFolderId::Programs : SpecialFolderId::CommonPrograms);
}

QString ProgramMenuEntriesFolder() {
    // An unknown menu stays an empty path, which callers test for; joining the sub-folder to it
    // would name a wrong place.
    const QString menu = ProgramsMenuFolder();
    return menu.isEmpty() ? QString() : AddTrailingBackslash(menu) + kInstallSubFolder;
}

QString MenuEntryPath(const QString& shortcutName) {
    const QString folder = ProgramMenuEntriesFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + shortcutName + QStringLiteral(".desktop");
}

QString DesktopEntryPath(const QString& shortcutName) {
    const QString desktop = GetDesktopFolderPath();
    return desktop.isEmpty() ? QString() : desktop + QLatin1Char('/') + shortcutName + QStringLiteral(".desktop");
}

QString PolkitActionsFolder() {
    const QString folder = qEnvironmentVariable("BRINDLE_POLKIT_ACTIONS_DIR");
    // The trailing "/" goes because UninstallActionPath adds its own.
    return folder.isEmpty() ? QStringLiteral("/usr/share/polkit-1/actions") : RemoveTrailingBackslash(folder);
}

QString UninstallActionPath() {
    return PolkitActionsFolder() + QStringLiteral("/com.quillon.brindle.uninstall.policy");
}

QString UninstallActionText(const QString& installFolder) {
    // Escaped because the path lands inside XML, where an ampersand or angle bracket in a folder
    // name would break the policy file.
    const QString program =
        (RemoveTrailingBackslash(QDir::cleanPath(installFolder)) + QLatin1Char('/') + kUninstallFileName)
            .toHtmlEscaped();
    // pkexec picks this action by the exec.path annotation, so that must be the uninstaller's full
    // path. allow_gui makes it pass DISPLAY and XAUTHORITY on, without which the uninstaller could
    // show no window.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE policyconfig PUBLIC \"-//freedesktop//DTD PolicyKit Policy Configuration 1.0//EN\"\n"
               "  \"http://www.freedesktop.org/standards/PolicyKit/1/policyconfig.dtd\">\n"
               "<policyconfig>\n"
               "  <vendor>Quillon Corp., Ferrowen Corp.</vendor>\n"
               "  <action id=\"com.quillon.brindle.uninstall\">\n"
               "    <description>Remove Brindle</description>\n"
               "    <message>Removing Brindle from this computer needs administrator rights</message>\n"
               "    <defaults>\n"
               "      <allow_any>auth_admin</allow_any>\n"
               "      <allow_inactive>auth_admin</allow_inactive>\n"
               "      <allow_active>auth_admin</allow_active>\n"
               "    </defaults>\n"
               "    <annotate key=\"org.freedesktop.policykit.exec.path\">%1</annotate>\n"
               "    <annotate key=\"org.freedesktop.policykit.exec.allow_gui\">true</annotate>\n"
               "  </action>\n"
               "</policyconfig>\n")
        .arg(program);
}

void RemoveShortcuts() {
    if (const QString menu = ProgramsMenuFolder(); !menu.isEmpty()) {
        const TWithOwnRights own;
        RemoveFolderTree(ProgramMenuEntriesFolder());
        // Comes after the inner folder's removal, since "Quillon" can be empty only then; another
        // product's entries keep it.
        RemoveIfEmpty(AddTrailingBackslash(menu) + QStringLiteral("Quillon"));
    }
    {
        const TWithOwnRights own;
        RemoveName(UninstallActionPath());
    }
    // The desktop belongs to the user, so from here on the routine works with that user's rights.
    const TAsInvokingUser asUser;
    if (const QString entry = DesktopEntryPath(QStringLiteral("Brindle"));
        !entry.isEmpty() && QFileInfo(entry).isFile())
        RemoveName(entry);
}

void RemoveNewShortcuts(const QStringList& entries) {
    const QString menu = ProgramsMenuFolder();
    const QString menuEntries = ProgramMenuEntriesFolder();
    const QString desktopEntry = DesktopEntryPath(QStringLiteral("Brindle"));
    for (const QString& entry : entries) {
        // The desktop entry is told from the menu entries by its exact path, and that decides
        // whose rights remove it.
        if (entry == desktopEntry) {
            const TAsInvokingUser asUser;
            RemoveName(entry);
        } else {
            const TWithOwnRights own;
            RemoveName(entry);
        }
    }
    if (!menu.isEmpty()) {
        const TWithOwnRights own;
        RemoveIfEmpty(menuEntries);
        RemoveIfEmpty(AddTrailingBackslash(menu) + QStringLiteral("Quillon"));
    }
}

void DeleteProgramFiles(const QString& installFolder) {
    const TWithOwnRights own;
    const QString folder = RemoveTrailingBackslash(QDir::cleanPath(installFolder));
    // Nothing is deleted through a link. An empty folder must stop here too, or the names below
    // would be joined to the root, as "/br".
    if (folder.isEmpty() || QFileInfo(folder).isSymLink() || !QFileInfo(folder).isDir())
        return;
    for (const QString& name : {kProgramFileName, ModuleFileName(), kUninstallFileName}) {
        const QString file = folder + QLatin1Char('/') + name;
        const QFileInfo info(file);
        // isFile follows links and is false for a link whose target is gone, so links are asked
        // for separately. A folder with one of these names stays.
        if (info.isSymLink() || info.isFile())
            RemoveName(file);
    }
    // These three go with all they hold, while the install folder itself goes only when nothing
    // else is left in it.
    for (const char* name : {"Storage", "Updates", "Info"})
        RemoveFolderTree(folder + QLatin1Char('/') + QLatin1String(name));
    // Inner folder first: if it stays, the one above is not empty and stays as well.
    RemoveIfEmpty(folder);
    RemoveIfEmpty(GetFolderOfPath(folder));
}

void DeleteRegistryKeys() {
    const TWithOwnRights own;
    RegistryHive(RegistryRoot::LocalMachine).update([](RegistryKey& root) { return RemoveProgramKeys(root); });
}

bool RemoveProgramKeys(RegistryKey& root) {
    bool removed = root.deletePath(RegistryPath(kProgramKey));
    // Looked at after the program key is gone. Only sub-keys count, so values directly under the
    // maker key do not keep it.
    if (const RegistryKey* maker = root.find(RegistryPath(kMakerKey)); maker && maker->subKeyCount() == 0)
        removed = root.deletePath(RegistryPath(kMakerKey)) || removed;
    // The deletion stands left of the "or" so that it runs in any case; with removed first, a true
    // value would skip it and leave the uninstall entry behind.
    return root.deletePath(RegistryPath(kUninstallKey)) || removed;
}

std::shared_ptr<const TDescriptor> OpenFolder(const QString& folder) {
    const TWithOwnRights own;
    // O_DIRECTORY makes the open fail on anything but a folder, and O_CLOEXEC keeps the descriptor
    // out of programs started later.
    auto opened = std::make_shared<const TDescriptor>(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return opened->IsValid() ? opened : nullptr;
}

// "/opt/a/b.z" is split into the opened folder "/opt/a" and the name "b.z".
TFileInFolder::TFileInFolder(const QString& path)
    : TFileInFolder(OpenFolder(FolderOfFile(path)), FolderOfFile(path), GetFileName(path)) {}

// The folder and its path are not compared here. Open and Remove work through the descriptor and
// the name; the path serves only Path().
TFileInFolder::TFileInFolder(std::shared_ptr<const TDescriptor> folder, const QString& folderPath, const QString& name)
    : m_folder(std::move(folder)), m_name(QFile::encodeName(name)), m_path(AddTrailingBackslash(folderPath) + name) {}

int TFileInFolder::Open(int flags) const {
    if (!m_folder || m_name.isEmpty())
        return -1;
    const TWithOwnRights own;
    // Only the name is looked up, from the held folder. The caller owns the descriptor returned
    // and must close it.
    return ::openat(m_folder->Get(), m_name.constData(), flags | O_CLOEXEC);
}

// Takes no rights itself, unlike Open; RunPendingDeletes holds them around its calls.
void TFileInFolder::Remove() const {
    if (!m_folder || m_name.isEmpty())
        return;
    struct stat info {};
    // Without following links, a link to a folder counts as a link and is removed by name.
    if (::fstatat(m_folder->Get(), m_name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(info.st_mode))
        ::unlinkat(m_folder->Get(), m_name.constData(), 0);
}

void DeleteOnReboot(const QString& file) {
    // canonicalFilePath gives an empty path for a file that does not exist; such a request is
    // dropped here.
    if (!file.isEmpty())
        DeleteOnReboot(TFileInFolder(file));
}

void DeleteOnReboot(TFileInFolder file) {
    std::vector<TFileInFolder>& pending = Pending();
    // Of two requests with the same path the first stays, with the folder it opened; the later one
    // is dropped.
    if (std::none_of(pending.begin(), pending.end(),
                     [&](const TFileInFolder& named) { return named.Path() == file.Path(); }))
        pending.push_back(std::move(file));
}

void DeleteSelfOnReboot() {
    // Resolves the link to the running program's real path; Linux lets that file be unlinked while
    // it runs.
    DeleteOnReboot(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
}

QStringList PendingDeletes() {
    QStringList paths;
    for (const TFileInFolder& file : Pending())
        paths << file.Path();
    return paths;
}

void RunPendingDeletes() {
    const TWithOwnRights own;
    const QString temp = AddTrailingBackslash(QDir::cleanPath(Env::systemTempFolder()));
    // The list is emptied before the work starts, so a second call finds nothing to do.
    const std::vector<TFileInFolder> files = std::exchange(Pending(), {});
    for (const TFileInFolder& file : files) {
        file.Remove();
        // The uninstaller's private folders are its own, in a folder only their owners may rename in.
        const QString folder = RemoveTrailingBackslash(GetFolderOfPath(file.Path()));
        // With "/tmp" as temp folder, "/tmp/brindle-uninstall-Ab12Cd/uninstall" passes: its folder
        // lies directly in "/tmp/" and has the prefix. Both sides of the comparison end in "/".
        // Folders of other queued files stay.
        if (GetFolderOfPath(folder) == temp && GetFileName(folder).startsWith(kUninstallTempPrefix))
            RemoveIfEmpty(folder);
    }
}
