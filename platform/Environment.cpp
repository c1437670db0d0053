/*
 * Answers questions about the program's surroundings from a BRINDLE_ variable first, and from Qt
 * or the system when that is empty or does not parse. Folders go through orDefault, while numbers
 * and the clock are parsed and fall back silently. Nothing is cached here, so a changed variable
 * counts from the next call.
 */
#include "Environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <unistd.h>

namespace Env {

namespace {

QString fromEnvironment(const char* name) {
    return qEnvironmentVariable(name);
}

// An empty variable counts as unset. A set one is only tidied ("/tmp/x/../y/" gives "/tmp/y"): it
// may be relative or name no existing folder.
QString orDefault(const char* name, const QString& fallback) {
    const QString value = fromEnvironment(name);
    return value.isEmpty() ? fallback : QDir::cleanPath(value);
}

QString runningProgramFolder() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without an application object the link to the running binary is resolved and its last part
    // cut off: "/opt/a/b" gives "/opt/a".
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

} // namespace

QString programFolder() {
    return orDefault("BRINDLE_PROGRAM_DIR", runningProgramFolder());
}

QString systemTempFolder() {
    return orDefault("BRINDLE_TEMP_DIR", QDir::tempPath());
}

QString userRegistryFolder() {
    return orDefault("BRINDLE_USER_REGISTRY",
                     QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/Quillon"));
}

QString machineRegistryFolder() {
    return orDefault("BRINDLE_MACHINE_REGISTRY", QStringLiteral("/etc/opt/Quillon"));
}

QString specialFolder(SpecialFolder kind) {
    switch (kind) {
    case SpecialFolder::Desktop:
        return orDefault("BRINDLE_DESKTOP_DIR", QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    case SpecialFolder::Documents:
        return orDefault("BRINDLE_DOCUMENTS_DIR",
                         QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    case SpecialFolder::ProgramFiles:
        return orDefault("BRINDLE_PROGRAM_FILES_DIR", QStringLiteral("/opt"));
    case SpecialFolder::AppData:
        return orDefault("BRINDLE_APPDATA_DIR",
                         QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    case SpecialFolder::Windows:
        // Follows the machine registry folder, so BRINDLE_MACHINE_REGISTRY moves this one too
        // unless its own variable is set.
        return orDefault("BRINDLE_WINDOWS_DIR", machineRegistryFolder());
    }
    return {};
}

QDateTime now() {
    const QString fixed = fromEnvironment("BRINDLE_CLOCK");
    if (!fixed.isEmpty()) {
        // A time without an offset is read as local time; text that does not parse leaves the real
        // clock in charge.
        const QDateTime t = QDateTime::fromString(fixed, Qt::ISODate);
        if (t.isValid())
            return t;
    }
    return QDateTime::currentDateTime();
}

int screenPixelsPerInch() {
    bool ok = false;
    const int fixed = fromEnvironment("BRINDLE_SCREEN_PPI").toInt(&ok);
    // "abc", "0" and "-5" all fall through to the screen's own value.
    if (ok && fixed > 0)
        return fixed;
    // The cast gives null without an application object or with a console one, so no screen is
    // asked for then.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return qRound(screen->logicalDotsPerInch());
    return 96;
}

namespace {

// A side of the primary screen, or the value the variable fixes.
int screenSide(const char* variable, int (QRect::*side)() const) {
    bool ok = false;
    const int fixed = fromEnvironment(variable).toInt(&ok);
    if (ok && fixed > 0)
        return fixed;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return (screen->geometry().*side)();
    return 0;
}

} // namespace

int screenWidth() {
    return screenSide("BRINDLE_SCREEN_WIDTH", &QRect::width);
}

int screenHeight() {
    return screenSide("BRINDLE_SCREEN_HEIGHT", &QRect::height);
}

bool isAdministrator() {
    const QString fixed = fromEnvironment("BRINDLE_ADMIN");
    // Any set value but "1" means no, "true" included, even for root.
    if (!fixed.isEmpty())
        return fixed == QLatin1String("1");
    return geteuid() == 0;
}

} // namespace Env
