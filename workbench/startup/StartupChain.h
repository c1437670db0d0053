#pragma once
// The chain of start-up steps run once the start panel exists: the storage
// check (which may lead the user through its dialogs), a reserved update step,
// then the start panel is shown. Every step hands the next one on and calls it
// when its own work is done, possibly much later from a dialog's button.

#include "platform/RegistryHive.h"
#include "storage/InstallerBasePanel.h" // TStartupStep

// Sets a damaged settings file aside (RegistryHive::setDamagedAside) and says
// what was done, for the chain to tell the user. Run before anything writes
// the settings: the first write would keep the damaged file aside without a
// word to anyone.
RegistryHive::SetAside SetDamagedSettingsAside();

// What the user is told of damaged settings that were set aside; empty when
// none were.
QString DamagedSettingsText(const RegistryHive::SetAside& setAside);

// Starts the chain: the user is first told of damaged settings that were set
// aside.
void RunStartupChain(const RegistryHive::SetAside& damagedSettings = SetDamagedSettingsAside());
// The reserved step: calls `next` at once when given.
void StartupStorageUpdate(const TStartupStep& next);
// The last step: the application is restored and the start panel shown.
void ShowMainFormAfterStartup();
