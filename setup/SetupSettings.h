#pragma once
// What the installer takes from the build: the support site and mailbox, the
// makers' web address, the news-subscription mailbox, the version text of the
// uninstall entry and the licence agreement.

#include <QString>

QString SetupSupportSite();
QString SetupSupportMail();
QString SetupMakerSite();
QString SetupNewsMail();
QString SetupDisplayVersion();
QString SetupLicenseText();
