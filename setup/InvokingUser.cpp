#include "InvokingUser.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <pwd.h>
#include <unistd.h>

namespace {

std::optional<TInvokingUser>& Invoking() {
    static std::optional<TInvokingUser> user;
    return user;
}

std::optional<uid_t> UidFromEnvironment() {
    for (const char* name : {"PKEXEC_UID", "SUDO_UID"}) {
        bool ok = false;
        const uint value = qEnvironmentVariable(name).toUInt(&ok);
        if (ok && value != 0)
            return uid_t(value);
    }
    return std::nullopt;
}

void PlaceUnlessSet(const char* variable, const QString& path) {
    if (qEnvironmentVariableIsEmpty(variable))
        qputenv(variable, QFile::encodeName(path));
}

} // namespace

std::optional<TInvokingUser> FindInvokingUser() {
    if (geteuid() != 0)
        return std::nullopt;
    const std::optional<uid_t> uid = UidFromEnvironment();
    if (!uid)
        return std::nullopt;
    const passwd* entry = getpwuid(*uid);
    if (!entry || !entry->pw_dir)
        return std::nullopt;
    return TInvokingUser{entry->pw_uid, entry->pw_gid, QFile::decodeName(entry->pw_dir)};
}

QString DesktopFolderOf(const TInvokingUser& user) {
    QFile dirs(user.home + QStringLiteral("/.config/user-dirs.dirs"));
    if (dirs.open(QIODevice::ReadOnly)) {
        static const QRegularExpression line(QStringLiteral("^XDG_DESKTOP_DIR=\"([^\"]*)\"\\s*$"),
                                             QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(dirs.readAll()));
        if (match.hasMatch()) {
            QString folder = match.captured(1);
            folder.replace(QStringLiteral("$HOME"), user.home);
            if (folder.startsWith(QLatin1Char('/')) && !folder.contains(QStringLiteral("..")))
                return folder;
        }
    }
    return user.home + QStringLiteral("/Desktop");
}

void UseFoldersOfInvokingUser(const TInvokingUser& user) {
    Invoking() = user;
    PlaceUnlessSet("BRINDLE_USER_REGISTRY", user.home + QStringLiteral("/.config/Quillon"));
    PlaceUnlessSet("BRINDLE_DESKTOP_DIR", DesktopFolderOf(user));
}

void GiveToInvokingUser(const QString& path) {
    const std::optional<TInvokingUser>& user = Invoking();
    if (!user || path.isEmpty() || QFileInfo(path).isSymLink())
        return;
    // A file that cannot be given stays root's; the program still reads it.
    [[maybe_unused]] const int result = lchown(QFile::encodeName(path).constData(), user->uid, user->gid);
}
