#pragma once
// The chain of start-up steps run once the start panel exists: the storage
// check (which may lead the user through its dialogs), a reserved update step,
// then the start panel is shown. Every step hands the next one on and calls it
// when its own work is done, possibly much later from a dialog's button.

#include "storage/InstallerBasePanel.h" // TStartupStep

// Starts the chain.
void RunStartupChain();
// The reserved step: calls `next` at once when given.
void StartupStorageUpdate(const TStartupStep& next);
// The last step: the application is restored and the start panel shown.
void ShowMainFormAfterStartup();
