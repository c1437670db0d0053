#include "InvokingUser.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/syscall.h>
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

// The thread's own supplementary groups. glibc's setgroups() changes those of
// every thread; the system call changes the calling thread's alone.
bool SetThreadGroups(const gid_t* groups, size_t count) {
    return ::syscall(SYS_setgroups, count, groups) == 0;
}

void PlaceUnlessSet(const char* variable, const QString& path) {
    if (qEnvironmentVariableIsEmpty(variable))
        qputenv(variable, QFile::encodeName(path));
}

// Qt makes a runtime folder when none is given (sudo and pkexec give none),
// named after the effective user; made while the user's rights are held, it
// would be the user's, and root's later programs would go without one. It is
// made now, with the program's own rights, and given.
void PlaceOwnRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const TWithOwnRights own;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!folder.isEmpty())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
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
            const QString home = QDir::cleanPath(user.home);
            if (folder.startsWith(QLatin1Char('/')) && !folder.contains(QStringLiteral(".."))) {
                folder = QDir::cleanPath(folder);
                if (folder == home || folder.startsWith(home + QLatin1Char('/')))
                    return folder;
            }
        }
    }
    return user.home + QStringLiteral("/Desktop");
}

void UseFoldersOfInvokingUser(const TInvokingUser& user) {
    PlaceOwnRuntimeFolder();
    Invoking() = user;
    PlaceUnlessSet("BRINDLE_USER_REGISTRY", user.home + QStringLiteral("/.config/Quillon"));
    const TAsInvokingUser asUser;
    PlaceUnlessSet("BRINDLE_DESKTOP_DIR", DesktopFolderOf(user));
}

void ForgetInvokingUser() {
    Invoking().reset();
}

TFileRights::TFileRights() : m_uid(uid_t(::setfsuid(uid_t(-1)))), m_gid(gid_t(::setfsgid(gid_t(-1)))) {}

TFileRights::~TFileRights() {
    if (!m_changed)
        return;
    if (m_groups)
        SetThreadGroups(m_groups->data(), m_groups->size());
    ::setfsgid(m_gid);
    ::setfsuid(m_uid);
}

void TFileRights::Become(uid_t uid, gid_t gid, const std::basic_string<gid_t>* groups) {
    m_changed = true;
    if (groups) {
        const int count = ::getgroups(0, nullptr);
        std::basic_string<gid_t> current(size_t(std::max(count, 0)), 0);
        if (count >= 0 && ::getgroups(count, current.data()) == count &&
            SetThreadGroups(groups->data(), groups->size()))
            m_groups = std::move(current);
    }
    ::setfsgid(gid);
    ::setfsuid(uid);
}

TAsInvokingUser::TAsInvokingUser() {
    if (const std::optional<TInvokingUser>& user = Invoking()) {
        const std::basic_string<gid_t> own(1, user->gid);
        Become(user->uid, user->gid, &own);
    }
}

TWithOwnRights::TWithOwnRights() {
    // The supplementary groups matter nothing to root, whose rights are back
    // with its file-system user.
    if (uid_t(::setfsuid(uid_t(-1))) != ::geteuid() || gid_t(::setfsgid(gid_t(-1))) != ::getegid())
        Become(::geteuid(), ::getegid(), nullptr);
}
