#include "StagingFolder.h"

#include "lib_Files.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kPrefix = QStringLiteral(".brindle-staging-");

// Whether a process of this id runs (one of another user's counts too).
bool IsProcessAlive(qint64 pid) {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// The process id in a staging folder's name, or none when the name is no staging folder's.
std::optional<qint64> OwnerOf(const QString& name) {
    if (!name.startsWith(kPrefix))
        return std::nullopt;
    bool ok = false;
    const qint64 pid = name.mid(kPrefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
    return ok ? std::optional<qint64>(pid) : std::nullopt;
}

} // namespace

TStagingFolder::TStagingFolder(const QString& parent) {
    const QString prefix = AddTrailingBackslash(parent) + kPrefix + QString::number(::getpid()) + QLatin1Char('-');
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = prefix + QString::number(QRandomGenerator::system()->generate64(), 36);
        if (::mkdir(QFile::encodeName(candidate).constData(), 0700) == 0) {
            // Taken by a sweep before it was locked: gone, and another is made.
            if (!m_inUse.Hold(candidate))
                continue;
            m_path = candidate;
            return;
        }
        if (errno != EEXIST)
            return;
    }
}

TStagingFolder::~TStagingFolder() {
    if (IsValid())
        RemoveTree(m_path);
    m_inUse.Release();
}

void SweepStaleStagingFolders(const QString& folder) {
    if (folder.isEmpty())
        return;
    const QStringList names =
        QDir(folder).entryList({kPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : names) {
        const std::optional<qint64> owner = OwnerOf(name);
        if (owner && !IsProcessAlive(*owner))
            RemoveUnlessInUse(AddTrailingBackslash(folder) + name, [](const QString& path) { RemoveTree(path); });
    }
}
