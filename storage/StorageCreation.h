#pragma once
// The storage check at every start, and the dialogs it leads the user through
// until the main storage folder and its nine kind folders exist (filled from
// the seed archives beside the program, StorageSeeding.h).
//
// The start's next step (the continuation) is handed from dialog to dialog and
// runs exactly once, when the storage is complete; never when the user ends
// the program from a dialog. The dialogs are top-level windows, one at a time,
// each freeing itself when it hands on. The routines the dialogs share about
// the storage folder are in StorageFolderChoice.h.
//
// GUI thread only.

#include "InstallerBasePanel.h"
#include "StorageFolderChoice.h"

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
TStorageSelectFolderPanel* ShowStorageSelectFolder(const QString& startFolder, bool appendDefaultName,
                                                   TStartupStep next,
                                                   TPickerPurpose purpose = TPickerPurpose::Create);

// Makes and fills the missing kind folders of the main storage folder while
// the creation dialog shows (in restore wording: "Restoring Workshop"), tells
// the user in a message box about folders that could not be filled, then runs
// `next`.
void CreateStorage(bool restoreWording, TStartupStep next);

// The actions the dialogs hand on to: the folder picker and CreateStorage.
TStorageActions StorageActions();
