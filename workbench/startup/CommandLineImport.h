#pragma once
// The command-line import: when the program is started with files (dropped
// onto its icon, or opened with it from the desktop), it brings each into the
// user's storage and ends without a window.
//
//  - pictures (".jpg", ".gif", ".bmp", ".tga", ".fdib", ".png", by the name
//    alone, a folder so named too) and stored items (folders ".card", ".adr",
//    ".picture", ".inscription", ".makeup") are copied into the storage's New
//    folder, under a free name, leaving out the symbolic links of a folder; a
//    card folder must hold a card;
//  - archives (".rar", and ".zip", ".7z" and ".tar", which the extraction
//    module reads as well) are unpacked into a new folder of the New folder
//    named after the archive;
//  - page-marks files (".pmk" of format "1.0") are installed in the sub-folder
//    of the page-marks folder that their "Place" names, replacing a file of the
//    same name there; when the program's own page-marks folder cannot be
//    written, in the user's page-marks folder (UserPageMarksFolder);
//  - only regular files and folders are read: pipes, devices and sockets never.
// Every file that is not brought in is named, with the reason, in the lines
// the import returns (the program writes them on standard error); where
// copying or unpacking failed, or a file that is there was turned down (a
// name that is not UTF-8, a pipe or device, a card folder without a card),
// the user is also told in a message box, and the import goes on with the
// next file. What names nothing, or is of a kind the import does not take,
// is skipped without a message.
//
// Copies and archives are put together in a hidden staging folder of the New
// folder (TStagingFolder) and renamed to their free name only when complete,
// the name taken in one step, so that two imports at once never pick the
// same one and nothing half-done ever stands under a final name. Pictures,
// items and archives need the storage: while there is none (the program has
// never been started) the user is told once to start it first.
//
// GUI thread only (the message boxes).

#include <QString>
#include <QStringList>

// Imports the program's command-line parameters (QCoreApplication::arguments
// without the program itself), in their order. Returns one line for every file
// that was not imported, naming it and the reason; empty when all were.
QStringList ProcessParameters();
// Imports the files and folders, in their order; returns as above.
QStringList ProcessParameters(const QStringList& parameters);

// Imports one file or folder; false when it was not imported.
bool ImportCommandLineFile(const QString& path);

// A picture file or a stored-item folder, by the lower-cased extension (the
// picture tests look at the extension alone, the folder tests need a folder).
bool IsStorageItemPath(const QString& path);
// A regular file whose lower-cased extension is that of an archive the
// extraction module reads: ".rar", ".zip", ".7z" or ".tar".
bool IsRarArchiveFile(const QString& path);

// Unpacks an archive into a new folder of the New folder; false when it did not arrive.
bool ImportRarArchive(const QString& path);
// Installs a page-marks file; false when it could not be installed.
bool InstallPageMarksFile(const QString& path);

// Removes what imports of runs that are no longer alive left half-done in the
// New folder; run at every start.
void SweepStaleImports();

// The address of the makers' support site (a build setting).
QString SupportSiteAddress();
