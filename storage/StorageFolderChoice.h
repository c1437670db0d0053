#pragma once
// What the storage dialogs share about the folder the storage goes into: the
// routines that check and take a folder, the message window of their failures,
// and the actions a dialog hands on to. The dialogs are given those actions
// (TStorageActions) by StorageCreation, which makes them, so that no dialog
// needs the unit that shows it.
//
// GUI thread only.

#include "InstallerBasePanel.h"

#include <QString>

#include <functional>

// What the folder picker is for: making a new storage, or locating a moved one.
enum class TPickerPurpose { Create, Locate };

// Where the storage folder came from, for the message when it cannot be made.
enum class TStorageFolderSource { FirstCreation, Restore, Picker };

// "Pick a folder": opens the folder picker on the start folder (with the
// default storage name appended when asked), for the purpose, handing `next` on.
using TPickStorageFolder =
    std::function<void(const QString& startFolder, bool appendDefaultName, TStartupStep next, TPickerPurpose purpose)>;
// "Make the storage": makes and fills the missing kind folders of the main
// storage folder (in restore wording when asked), then runs `next`.
using TMakeStorage = std::function<void(bool restoreWording, TStartupStep next)>;

// The actions a storage dialog hands on to.
struct TStorageActions {
    TPickStorageFolder pickFolder;
    TMakeStorage makeStorage;
};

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
