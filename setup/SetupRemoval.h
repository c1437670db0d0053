#pragma once
// Removing Brindle again: its menu and desktop entries, its program files and
// its machine-wide registry keys. The uninstaller runs these routines, and the
// installer runs them to roll back a failed or broken-off installation.
//
// Every routine is silent: a file in use, a missing folder or key, or an access
// error leaves that item in place and the routine goes on with the next one.
// Nothing of the user's own is touched: the per-user settings, the storage and
// any file the user put into the install folder stay (a folder holding such a
// file stays too). Folders are removed without ever following a symbolic link.
// The routines take the program's own rights for the install folder, the menu
// and the machine keys, and the invoking user's for the user's desktop.

#include "platform/Descriptor.h"
#include "foundation/files/ProgramKey.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class RegistryKey;

// Where the program is installed, below the Program Files folder.
inline const QString kInstallSubFolder = QStringLiteral("Quillon/Brindle");
// The machine-wide keys: the program's (kProgramKey), the maker's
// (kMakerKey) and the uninstall entry.
inline const QString kUninstallKey =
    QStringLiteral("\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Brindle");
// The machine-wide value that records the install folder.
inline const QString kInstallPathValue = QStringLiteral("BrindlePath");

// The files of the program: the card program, the extraction module and the
// uninstaller.
inline const QString kProgramFileName = QStringLiteral("br");
inline const QString kUninstallFileName = QStringLiteral("uninstall");
QString ModuleFileName();

// The install folder: Program Files + "/Quillon/Brindle".
QString DefaultInstallFolder();

// The applications menu the entries go into (all users', or the user's own on
// the old system family); empty when unknown.
QString ProgramsMenuFolder();
// The folder of the program's menu entries: ProgramsMenuFolder + "/Quillon/Brindle".
QString ProgramMenuEntriesFolder();
// The desktop entry file of a shortcut name, in the menu folder or on the desktop.
QString MenuEntryPath(const QString& shortcutName);
QString DesktopEntryPath(const QString& shortcutName);

// The folder of polkit's actions: BRINDLE_POLKIT_ACTIONS_DIR, else polkit's own.
QString PolkitActionsFolder();
// The action that lets pkexec start the uninstaller of the install folder
// with the display of the session it was started from; its file in
// PolkitActionsFolder.
QString UninstallActionPath();
QString UninstallActionText(const QString& installFolder);

// The menu folder "Quillon/Brindle" with everything in it, "Quillon" when it is
// then empty, the uninstaller's polkit action and the program's entry on the
// desktop.
void RemoveShortcuts();
// Only the entries named (those an installation made new), then the menu
// folders "Quillon/Brindle" and "Quillon" when they are empty.
void RemoveNewShortcuts(const QStringList& entries);

// The folder of a file, without a trailing "/" unless it is the root.
QString FolderOfFile(const QString& path);
// Removes an empty folder; a link or a folder with anything in it stays.
void RemoveIfEmpty(const QString& folder);

// The program files ("br", the extraction module, "uninstall") and the folders
// "Storage", "Updates" and "Info" of the install folder; then the install
// folder when it is empty, and the folder above it when that is empty.
void DeleteProgramFiles(const QString& installFolder);

// The program key, the maker key when it has no sub-keys left, and the
// uninstall entry, in one write of the machine's hive.
void DeleteRegistryKeys();
// The same in a hive held in memory; whether anything was removed.
bool RemoveProgramKeys(RegistryKey& root);

// A folder opened now, with the program's own rights (links on the way are
// followed now, and never later); none when it cannot be opened.
std::shared_ptr<const TDescriptor> OpenFolder(const QString& folder);

// A file named in a folder as that folder was when this was made: the folder
// is held open, so that renaming it, or putting a link to another folder in
// its place, later leads nothing done through this to another file.
class TFileInFolder {
public:
    // Opens the file's folder now (OpenFolder).
    explicit TFileInFolder(const QString& path);
    // The file of that name in a folder opened already.
    TFileInFolder(std::shared_ptr<const TDescriptor> folder, const QString& folderPath, const QString& name);

    // The path as it was named.
    const QString& Path() const { return m_path; }
    // Opens the file for reading with these flags (O_NOFOLLOW refuses a
    // link); -1 when it cannot be opened.
    int Open(int flags) const;
    // Removes the name, a file's or a link's, never a folder; silent.
    void Remove() const;

private:
    std::shared_ptr<const TDescriptor> m_folder;
    QByteArray m_name;
    QString m_path;
};

// Files deleted when the program ends (after the event loop), in the order
// they were named; a file named by its path is reached through its folder
// as that folder is now.
void DeleteOnReboot(const QString& file);
void DeleteOnReboot(TFileInFolder file);
// The name of the private temp folders the uninstaller runs its copy from
// begins with this.
inline const QString kUninstallTempPrefix = QStringLiteral("brindle-uninstall-");
// DeleteOnReboot of the running program's own file.
void DeleteSelfOnReboot();
// The paths of the files named so far; the program's end deletes them
// (RunPendingDeletes).
QStringList PendingDeletes();
// Deletes the files named by DeleteOnReboot and forgets them. A file in one of
// the uninstaller's private temp folders takes that folder along when it is
// then empty.
void RunPendingDeletes();
