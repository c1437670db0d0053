#include "StartupChain.h"

#include "StartPanel.h"
#include "foundation/controls/MessageWindows.h"
#include "platform/RegistryHive.h"
#include "resources/strings/StartupStrings.h"
#include "storage/StorageCreation.h"

namespace {

// The entries named in a message of damaged settings; the rest are counted
// out as "…".
constexpr qsizetype kNamedUnreadSettings = 8;

// A settings file that cannot be read is set aside, and the user told where,
// before the storage check treats the start as a first one; one read in part
// is kept as it was, and the user told what was left out.
void TellOfDamagedSettings() {
    const RegistryHive::SetAside setAside = RegistryHive(RegistryRoot::CurrentUser).setDamagedAside();
    if (setAside.keptAs.isEmpty())
        return;
    if (setAside.unread.isEmpty()) {
        ShowMessageWindow(sSettingsDamaged(setAside.keptAs));
        return;
    }
    QStringList named = setAside.unread.mid(0, kNamedUnreadSettings);
    if (setAside.unread.size() > kNamedUnreadSettings)
        named << QStringLiteral("…");
    ShowMessageWindow(sSettingsDamagedInPart(named.join(QLatin1Char('\n')), setAside.keptAs));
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
