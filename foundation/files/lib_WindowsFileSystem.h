#pragma once
// Where the system's special folders are, environment values, and the icon the
// desktop shows for a file.
//
// Special folders are the XDG folders of Env::specialFolder; "Program Files" is
// /opt, and the "drive" of the system is the root of the one file tree, "/".
// Every routine here returns empty text when it cannot answer, unless it says
// otherwise; none throws.

#include "lib_Files.h"

#include <QPixmap>
#include <QString>

// Numbers of the special folders that GetSpecialFolderPath knows.
namespace SpecialFolderId {
constexpr int Desktop = 0;           // the desktop (the same folder as DesktopDirectory)
constexpr int Programs = 2;          // the user's applications menu
constexpr int Documents = 5;         // the user's documents
constexpr int DesktopDirectory = 16; // the desktop folder
constexpr int CommonPrograms = 23;   // the applications menu of all users
constexpr int AppData = 26;          // the user's application data
constexpr int Windows = 36;          // the system folder (Env::SpecialFolder::Windows)
constexpr int ProgramFiles = 38;     // where programs are installed
} // namespace SpecialFolderId

// The path of a special folder by its number (SpecialFolderId), without a
// trailing "/"; empty for a number it does not know. The applications menus are
// "applications" in the user's data folder ($XDG_DATA_HOME) and in the first
// folder of $XDG_DATA_DIRS (/usr/local/share when unset).
QString GetSpecialFolderPath(int folderId);
QString GetDesktopFolderPath();   // GetSpecialFolderPath(SpecialFolderId::DesktopDirectory)
QString GetDocumentsFolderPath(); // GetSpecialFolderPath(SpecialFolderId::Documents)
QString GetWindowsFolder();       // GetSpecialFolderPath(SpecialFolderId::Windows)

// The value of an environment variable; empty when it is unset.
QString GetEnvironmentValue(const QString& name);

// The root of the file system the system lives on: "/".
QString GetSystemDrive();

// Where programs are installed: the text value "ProgramFilesDir" of the current
// user's key "\Software\Microsoft\Windows\CurrentVersion" (the key is created
// when missing) when it holds an absolute path, else the Program Files special
// folder (/opt).
QString GetProgramFilesFolder();

// The same routines as AddTrailingBackslash and RemoveTrailingBackslash.
inline constexpr auto& AppendPathDelimiter = AddTrailingBackslash;
inline constexpr auto& RemovePathDelimiter = RemoveTrailingBackslash;

// The icon the desktop shows for a file or folder, as an index into the
// process-wide list of system icons: 32 x 32 pixels when large, else 16 x 16;
// open asks for a folder's open picture where the icon has one. Paths with the
// same icon share one index, so a grid of a thousand pictures keeps one copy of
// it. GUI thread only.
int GetSystemIconIndex(const QString& path, bool large, bool open);
// The picture of an index from GetSystemIconIndex; a null pixmap for any other.
QPixmap GetSystemIcon(int index);
