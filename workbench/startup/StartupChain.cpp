#include "StartupChain.h"

#include "StartPanel.h"
#include "foundation/controls/MessageWindows.h"
#include "platform/RegistryHive.h"
#include "resources/strings/StartupStrings.h"
#include "storage/StorageCreation.h"

namespace {

// A settings file that cannot be read is set aside, and the user told where,
// before the storage check treats the start as a first one.
void TellOfDamagedSettings() {
    const QString keptAs = RegistryHive(RegistryRoot::CurrentUser).setDamagedAside();
    if (!keptAs.isEmpty())
        ShowMessageWindow(sSettingsDamaged(keptAs));
}

} // namespace

void RunStartupChain() {
    TellOfDamagedSettings();
    StartupStorageCreation([] { StartupStorageUpdate([] { ShowMainFormAfterStartup(); }); });
}

void StartupStorageUpdate(const TStartupStep& next) {
    if (next)
        next();
}

void ShowMainFormAfterStartup() {
    if (TBrindleStartPanel* panel = StartPanel())
        panel->ShowCentred();
}
