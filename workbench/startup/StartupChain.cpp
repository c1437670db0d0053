#include "StartupChain.h"

#include "StartPanel.h"
#include "storage/StorageCreation.h"

void RunStartupChain() {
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
