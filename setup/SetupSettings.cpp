/*
 * Supplies the installer's addresses and version text, compiled in from build definitions whose
 * absence stops the build, and the licence, read from the program's Qt resources on each call.
 */
#include "SetupSettings.h"

#include <QFile>

#if !defined(BRINDLE_SUPPORT_SITE) || !defined(BRINDLE_SUPPORT_MAIL) || !defined(BRINDLE_MAKER_SITE) ||                \
    !defined(BRINDLE_NEWS_MAIL) || !defined(BRINDLE_DISPLAY_VERSION)
#error "The installer's addresses and version text are set by the build"
#endif

QString SetupSupportSite() {
    return QStringLiteral(BRINDLE_SUPPORT_SITE);
}

QString SetupSupportMail() {
    return QStringLiteral(BRINDLE_SUPPORT_MAIL);
}

QString SetupMakerSite() {
    return QStringLiteral(BRINDLE_MAKER_SITE);
}

QString SetupNewsMail() {
    return QStringLiteral(BRINDLE_NEWS_MAIL);
}

QString SetupDisplayVersion() {
    return QStringLiteral(BRINDLE_DISPLAY_VERSION);
}

QString SetupLicenseText() {
    QFile file(QStringLiteral(":/setup/License.txt"));
    // A resource that cannot be opened gives an empty text and no other sign.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}
