#pragma once
// Paths, files, folders and the program's private temp folder.
//
// All routines take and return full paths as text with "/" as separator. Folder
// paths are kept without a trailing "/" unless a routine says otherwise. None of
// them shows a message: only CopyFileForced and MoveFileForced raise (an
// EStreamError); the rest do what they can and report false where they return a
// Boolean.
//
// Safety rules kept by every routine here:
//  - nothing is deleted before its copy or move has fully arrived;
//  - a folder is never copied or moved onto or into itself;
//  - recursive deletion, clearing and copying never follow a symbolic link: a
//    link inside a tree is removed, moved or copied as the link it is;
//  - the empty path names no file or folder, so no routine ever acts on the
//    current folder by accident.

#include <QString>
#include <QStringList>

#include <functional>

// Path pieces.
QString AddTrailingBackslash(const QString& path);    // one "/" appended when missing; empty stays empty
QString RemoveTrailingBackslash(const QString& path); // one trailing "/" removed
QString GetFileName(const QString& path);             // the last component
QString GetFolderOfPath(const QString& path);         // up to and including the last "/"
QString GetFileExtension(const QString& path);        // ".ext" of the file name, empty when none
QString GetBaseName(const QString& path);             // the file name without its extension

// A name read from a file and joined to a folder must be one plain path
// component: not empty, not "." or "..", and without "/", "\" or NUL.
bool IsPlainFileName(const QString& name);

// Existence tests, links followed. A file is a regular file: a pipe, a socket
// or a device is neither a file nor a folder (IsExistingPath still sees it).
bool IsExistingFile(const QString& path);
bool IsExistingFolder(const QString& path);
bool IsExistingPath(const QString& path);
// True when the folder holds no entry, and also when it cannot be listed.
bool IsFolderEmpty(const QString& folder);

// The names in a folder as a listing shows them, read from the folder's
// directory entries: only links and entries of unknown type are looked at
// further, so a folder of thousands of files lists without a look at each.
// Names beginning with "." and names that are not valid UTF-8 (which no text
// path names) are left out. Folders are folders and links to folders; files
// are the rest: regular files, links to them, broken links, pipes, sockets
// and devices. In no order; both empty when the folder cannot be read.
struct TFolderNames {
    QStringList files;
    QStringList folders;
};
TFolderNames NamesOfFilesIn(const QString& folder);

// Extension tests, by the ASCII-lower-cased extension.
bool IsGifOrBmpFile(const QString& path); // ".gif" or ".bmp"
bool IsJpegFile(const QString& path);     // ".jpg" (".jpeg" is not one)
bool IsTgaFile(const QString& path);
bool IsPngFile(const QString& path);
bool IsFdibFile(const QString& path);

// The longest file name the file systems take, in UTF-8 bytes.
constexpr int kMaxFileNameBytes = 255;

// A file name made from what the user typed: surrounding blanks trimmed, each of
// / \ : * ? " < > | replaced by "-", cut before the first line break, control
// characters removed, at most 249 characters and 249 UTF-8 bytes (room for a
// " NN" counter), and never "." or "..".
QString MakeValidFileName(const QString& text);

// A path in the folder for base + extension that no file or folder occupies:
// first folder/base + extension (only when the base is not empty), then with a
// counter of at least two digits, " 01", " 02" ... before the extension (or
// "01", "02" ... alone for an empty base). A candidate equal to the allowed path
// is taken even though it exists, so an item keeps its own name. The base is cut
// where needed so that every candidate name fits kMaxFileNameBytes.
QString MakeUniquePath(const QString& folder, const QString& base, const QString& extension,
                       const QString& allowedPath);
// Moves a file or folder into the folder (on the same file system) under the
// first free name of MakeUniquePath's order, taking the name in one step: a
// name that another process takes meanwhile is passed by, never replaced, so
// two runs that bring in files of one name at once keep both. Returns the new
// path; empty when the move failed (the source is then where it was).
QString MoveToUniquePath(const QString& source, const QString& folder, const QString& base, const QString& extension);
// As MakeUniquePath with the allowed path folder/allowedName, returning the name alone.
QString MakeUniqueName(const QString& folder, const QString& base, const QString& extension,
                       const QString& allowedName);

// Deleting and clearing; failures are ignored.
void DeleteFileForced(const QString& path); // a read-only file too; a link is removed, not its target
// Deletes every file and sub-folder of the folder, except sub-folders whose name
// begins with ".".
void ClearFolder(const QString& folder);
// ClearFolder, then removes the folder itself. A link to a folder is removed as a link.
void DeleteFolder(const QString& folder);
// Removes a folder the program made itself (a staging folder, a partial copy)
// with everything in it, dot-named sub-folders too, without following links;
// true when it is gone.
bool RemoveTree(const QString& folder);
// Makes the file or folder writable by its owner; true on success.
bool ClearFileReadOnly(const QString& path);
// Makes the folder and everything below it writable (not entering sub-folders
// whose name begins with "."); false at the first entry that cannot be changed.
bool ClearFolderReadOnly(const QString& folder);

// Creating, copying and moving.
bool ForceFolders(const QString& folder); // the folder with all missing parents
// Copies a file over the target, which is replaced whole or not at all; nothing
// when the source is no file. The copy keeps the source's permissions and is
// writable. Raises EStreamError "Cannot copy file <source>" on failure.
void CopyFileForced(const QString& source, const QString& target);
// Copies every file and sub-folder of the source into the existing target folder
// (files of the same name are replaced), calling afterEachFile after each file.
// Refused (false, nothing copied) when the target does not exist or is the source
// or lies inside it; false also when any entry could not be copied (the others
// are copied all the same). Names are copied as they are, also those that are
// not valid UTF-8; pipes, sockets and devices are never read (they count as
// entries that could not be copied).
bool CopyFolderTree(const QString& source, const QString& target,
                    const std::function<void()>& afterEachFile = {});
// As CopyFolderTree, with symbolic links left out: a tree brought in from
// elsewhere keeps nothing that points out of it.
bool CopyFolderTreeWithoutLinks(const QString& source, const QString& target);
// Moves a file to the target path, replacing a file there; nothing when the
// source is no file. Raises EStreamError Cannot move "<source>" to "<target>"
// when it fails or when the target is the source itself; the source is then
// where it was.
void MoveFileForced(const QString& source, const QString& target);
// Moves a folder to the target path, replacing a folder there. Between devices
// the tree is copied and the source deleted only once the copy is complete.
// False, with nothing changed, when the source is no folder, the target is the
// source or lies inside it, a file occupies the target, or the move fails.
bool MoveFolder(const QString& source, const QString& target);
// Moves every file and sub-folder of the source into the existing target folder.
// The target may lie inside the source: the sub-folder that is or holds the
// target stays. Refused (false) when the target is the source or is no folder;
// false also when a sub-folder could not be moved. A file that cannot be moved
// raises as MoveFileForced does.
bool MoveFolderContents(const QString& source, const QString& target);

// The program's private temp folder (mode 0700, named BRTMP-<pid>-<random>
// inside the system's temp folder), with a trailing "/". Made on first use; raises
// EFOpenError when it cannot be made.
QString GetTempFolder();
// Makes sure the temp folder exists; run when the program starts. False when it
// cannot be made.
bool CreateTempFolder();
// Run when a program starts: removes, with all they hold, the temp folders in
// the system's temp folder of this user's runs that have ended (their process
// id names no running process). Those of running programs, other users' and
// anything not named as a temp folder stay.
void RemoveTempFoldersOfEndedRuns();
// Run when the program ends, on the temp folder: deletes every file, recurses
// into sub-folders whose name does not begin with ".", then removes the folder
// (which fails silently while anything is left in it).
void DeleteTempTree(const QString& folder);
