#pragma once
// The command-line import: when the program is started with files (dropped
// onto its icon, or opened with it from the desktop), it brings each into the
// user's storage and ends without a window.
//
//  - pictures (".jpg", ".gif", ".bmp", ".tga", ".fdib", ".png") and stored items
//    (folders ".card", ".adr", ".picture", ".inscription", ".makeup") are
//    copied into the storage's New folder, under a free name;
//  - archives (".rar") are unpacked into a new folder of the New folder named
//    after the archive;
//  - page-marks files (".pmk" of format "1.0") are installed in the sub-folder
//    of the page-marks folder that their "Place" names, replacing a file of the
//    same name there; when the program's own page-marks folder cannot be
//    written, in the user's page-marks folder (UserPageMarksFolder);
//  - anything else, and names of nothing, are skipped without a word.
// What cannot be brought in is reported in a message box, and the import goes
// on with the next file; nothing half-copied or half-unpacked stays behind.
// Pictures, items and archives need the storage: while there is none (the
// program has never been started) the user is told once to start it first.
//
// GUI thread only (the message boxes).

#include <QString>
#include <QStringList>

// Imports the program's command-line parameters (QCoreApplication::arguments
// without the program itself), in their order.
void ProcessParameters();
// Imports the files and folders, in their order.
void ProcessParameters(const QStringList& parameters);

// Imports one file or folder.
void ImportCommandLineFile(const QString& path);

// A picture file or a stored-item folder, by the lower-cased extension (the
// picture tests look at the extension alone, the folder tests need a folder).
bool IsStorageItemPath(const QString& path);
// A file (not a folder) whose lower-cased extension is ".rar".
bool IsRarArchiveFile(const QString& path);

// Unpacks an archive into a new folder of the New folder.
void ImportRarArchive(const QString& path);
// Installs a page-marks file.
void InstallPageMarksFile(const QString& path);

// The address of the makers' support site (a build setting).
QString SupportSiteAddress();
