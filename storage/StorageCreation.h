#pragma once
// The storage check at every start, and the dialogs it leads the user through
// until the main storage folder and its nine kind folders exist (filled from
// the seed archives beside the program, StorageSeeding.h).
//
// The start's next step (the continuation) is handed from dialog to dialog and
// runs exactly once, when the storage is complete; never when the user ends
// the program from a dialog. The dialogs are top-level windows, one at a time,
// each freeing itself when it hands on.
//
// GUI thread only.

#include "InstallerBasePanel.h"

#include <QString>

class TStorageFirstCreationPanel;
class TStorageRestorePanel;
class TStorageSelectFolderPanel;

// The check: no main storage folder recorded: the first-creation dialog; the
// recorded folder has gone: the restore dialog; a kind folder missing (or
// still waiting for its seed): CreateStorage in restore wording; else `next`
// runs at once.
void StartupStorageCreation(TStartupStep next);

// Each makes its dialog, attaches its handlers, shows it and returns at once
// (with the dialog, which the user's choice frees).
TStorageFirstCreationPanel* ShowStorageFirstCreation(TStartupStep next);
TStorageRestorePanel* ShowStorageRestore(TStartupStep next);
// The picker locates a moved storage (restore) or makes a new one.
enum class TPickerPurpose { Create, Locate };
TStorageSelectFolderPanel* ShowStorageSelectFolder(const QString& startFolder, bool appendDefaultName,
                                                   TStartupStep next,
                                                   TPickerPurpose purpose = TPickerPurpose::Create);

// Makes and fills the missing kind folders of the main storage folder while
// the creation dialog shows (in restore wording: "Restoring Workshop"), tells
// the user in a message box about folders that could not be filled, then runs
// `next`.
void CreateStorage(bool restoreWording, TStartupStep next);

// Where the storage folder came from, for the message when it cannot be made.
enum class TStorageFolderSource { FirstCreation, Restore, Picker };

// Makes a folder the main storage folder: adopts it when it exists, else
// creates it with its missing parents, and records it. When it cannot be
// created the user is told in a message box, and the result is false. `existed`
// tells whether the folder was there already.
bool TakeStorageFolder(const QString& path, TStorageFolderSource source, bool& existed);

// Whether a folder is a storage: it holds the works folder of the storage's
// layout, where the user's projects are.
bool IsStorageFolder(const QString& folder);

// The storage dialogs' failures, in the message window; returns once it is closed.
void ShowStorageMessage(const QString& title, const QString& text);

// The folder the storage is made in by default: the user's documents folder
// (the home folder when there is none).
QString DefaultStorageLocation();
