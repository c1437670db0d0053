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

#include "foundation/files/ProgramKey.h"

#include <QString>
#include <QStringList>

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

// The program files ("br", the extraction module, "uninstall") and the folders
// "Storage", "Updates" and "Info" of the install folder; then the install
// folder when it is empty, and the folder above it when that is empty.
void DeleteProgramFiles(const QString& installFolder);

// The program key, the maker key when it has no sub-keys left, and the
// uninstall entry.
void DeleteRegistryKeys();

// Files deleted when the program ends (after the event loop), in the order
// they were named.
void DeleteOnReboot(const QString& file);
// The name of the private temp folders the uninstaller runs its copy from
// begins with this.
inline const QString kUninstallTempPrefix = QStringLiteral("brindle-uninstall-");
// DeleteOnReboot of the running program's own file.
void DeleteSelfOnReboot();
// The files named so far; the program's end deletes them (RunPendingDeletes).
QStringList PendingDeletes();
// Deletes the files named by DeleteOnReboot and forgets them. A file in one of
// the uninstaller's private temp folders takes that folder along when it is
// then empty.
void RunPendingDeletes();
