#include "StartupChain.h"

#include "StartPanel.h"
#include "foundation/controls/MessageWindows.h"
#include "resources/strings/StartupStrings.h"
#include "storage/StorageCreation.h"

namespace {

// The entries named in a message of damaged settings; the rest are counted
// out as "…".
constexpr qsizetype kNamedUnreadSettings = 8;

} // namespace

QString DamagedSettingsText(const RegistryHive::SetAside& setAside) {
    if (setAside.keptAs.isEmpty())
        return QString();
    if (setAside.unread.isEmpty())
        return sSettingsDamaged(setAside.keptAs);
    QStringList named = setAside.unread.mid(0, kNamedUnreadSettings);
    if (setAside.unread.size() > kNamedUnreadSettings)
        named << QStringLiteral("…");
    return sSettingsDamagedInPart(named.join(QLatin1Char('\n')), setAside.keptAs);
}

RegistryHive::SetAside SetDamagedSettingsAside() {
    return RegistryHive(RegistryRoot::CurrentUser).setDamagedAside();
}

void RunStartupChain(const RegistryHive::SetAside& damagedSettings) {
    // A settings file that cannot be read was set aside, and the user is told
    // where, before the storage check treats the start as a first one; one
    // read in part was kept as it was, and the user is told what was left out.
    if (const QString text = DamagedSettingsText(damagedSettings); !text.isEmpty())
        ShowMessageWindow(text);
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
