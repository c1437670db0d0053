#include "SavePoint.h"

#include "Errors.h"
#include "resources/strings/FilesStrings.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

thread_local SavePoint* t_current = nullptr;

SavePoint::Fault& fault() {
    static SavePoint::Fault function;
    return function;
}

bool faultAt(SavePoint::Step step, int index) {
    return fault() && fault()(step, index);
}

QString reasonOf(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

// A new file beside the target, taken exclusively, with the target's
// permissions when it exists (else the usual ones under the umask).
int createBeside(const QString& target, QString& temporary, int& error) {
    struct stat old {};
    const bool exists = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    const QString prefix = folderOf(target) + QStringLiteral("/.") + QFileInfo(target).fileName() + QLatin1Char('.');
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = prefix + QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp");
        const int fd = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (exists)
                ::fchmod(fd, old.st_mode & 07777);
            return fd;
        }
        if (errno != EEXIST) {
            error = errno;
            return -1;
        }
    }
    error = EEXIST;
    return -1;
}

bool writeAll(int fd, const QByteArray& bytes, int& error) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

// True when the file at the path already holds exactly these bytes (files
// beyond a few megabytes are not compared).
bool holdsAlready(const QString& path, const QByteArray& bytes) {
    constexpr qsizetype kLargestCompared = 4 << 20;
    if (bytes.size() > kLargestCompared)
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == bytes.size();
    QByteArray held(same ? bytes.size() : 0, Qt::Uninitialized);
    qsizetype done = 0;
    while (same && done < held.size()) {
        const ssize_t n = ::read(fd, held.data() + done, size_t(held.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            same = false;
        else
            done += n;
    }
    ::close(fd);
    return same && held == bytes;
}

} // namespace

SavePoint::SavePoint() : m_outer(t_current) {
    if (!m_outer)
        t_current = this;
}

SavePoint::~SavePoint() {
    if (m_outer)
        return;
    discard();
    t_current = nullptr;
}

SavePoint* SavePoint::current() {
    return t_current;
}

void SavePoint::setFaultForTests(Fault function) {
    fault() = std::move(function);
}

void SavePoint::write(const QString& path, const QByteArray& bytes) {
    if (m_outer) {
        m_outer->write(path, bytes);
        return;
    }
    // A file that already holds these bytes is left as it is: nothing to
    // write, sync or rename.
    if (holdsAlready(path, bytes)) {
        dropEarlier(path);
        return;
    }
    QString temporary;
    int error = 0;
    const int fd = createBeside(path, temporary, error);
    if (fd < 0)
        throw EFOpenError(sCannotCreateFile(path, reasonOf(error)));
    const bool written = writeAll(fd, bytes, error);
    if (::close(fd) != 0 && written)
        error = errno;
    if (!written || error != 0) {
        ::unlink(QFile::encodeName(temporary).constData());
        throw EStreamError(sCannotWriteFile(path, reasonOf(error)));
    }
    remove(path);  // an earlier version of the file in this save point goes
    m_entries.back() = {path, temporary, false};
}

void SavePoint::remove(const QString& path) {
    if (m_outer) {
        m_outer->remove(path);
        return;
    }
    dropEarlier(path);
    m_index.insert(path, qsizetype(m_entries.size()));
    m_entries.push_back({path, QString(), true});
}

// An earlier entry of the file is dropped: only the last one counts.
void SavePoint::dropEarlier(const QString& path) {
    const auto earlier = m_index.constFind(path);
    if (earlier == m_index.cend())
        return;
    Entry& entry = m_entries[size_t(*earlier)];
    if (!entry.temporary.isEmpty())
        ::unlink(QFile::encodeName(entry.temporary).constData());
    entry = {QString(), QString(), false};
    m_index.erase(earlier);
}

void SavePoint::discard() {
    for (const Entry& entry : m_entries) {
        if (!entry.temporary.isEmpty())
            ::unlink(QFile::encodeName(entry.temporary).constData());
    }
    m_entries.clear();
    m_index.clear();
}

// Every new file's data durable before any rename.
void SavePoint::syncFiles() {
    QStringList files;
    for (const Entry& entry : m_entries) {
        if (!entry.temporary.isEmpty())
            files.append(entry.temporary);
    }
    makeDurable(files, 0, 0);
}

// The renames and removals durable: each folder they touched.
void SavePoint::syncFolders() {
    QStringList folders;
    QSet<QString> seen;
    for (const Entry& entry : m_entries) {
        const QString folder = entry.target.isEmpty() ? QString() : folderOf(entry.target);
        if (!folder.isEmpty() && !seen.contains(folder)) {
            seen.insert(folder);
            folders.append(folder);
        }
    }
    makeDurable(folders, O_DIRECTORY, 1);
}

// A few paths are synced one by one; beyond that one sync of each file system
// they lie on costs less, as each path's own sync flushes the disk's cache
// again.
void SavePoint::makeDurable(const QStringList& paths, int openFlags, int faultIndex) {
    constexpr qsizetype kSyncedOneByOne = 8;
    QString failed;
    int error = 0;
    const auto syncOne = [&](const QString& path, bool wholeSystem) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | openFlags);
        if (fd < 0)
            error = errno;
        else if ((wholeSystem ? ::syncfs(fd) : ::fsync(fd)) != 0)
            error = errno;
        if (fd >= 0)
            ::close(fd);
        if (error != 0)
            failed = path;
        return error == 0;
    };
    if (paths.size() <= kSyncedOneByOne) {
        for (const QString& path : paths) {
            if (!syncOne(path, false))
                break;
        }
    } else {
        std::map<dev_t, QString> systems;
        for (const QString& path : paths) {
            struct stat info {};
            if (::stat(QFile::encodeName(path).constData(), &info) == 0)
                systems.emplace(info.st_dev, path);
        }
        for (const auto& system : systems) {
            if (!syncOne(system.second, true))
                break;
        }
    }
    if (error == 0 && !paths.isEmpty() && faultAt(Step::Sync, faultIndex)) {
        error = EIO;
        failed = paths.back();
    }
    if (error != 0)
        throw EStreamError(sCannotWriteFile(failed, reasonOf(error)));
}

void SavePoint::commit() {
    if (m_outer || m_entries.empty())
        return;
    try {
        syncFiles();
        int renames = 0;
        for (Entry& entry : m_entries) {
            if (entry.removal || entry.target.isEmpty())
                continue;
            const QByteArray from = QFile::encodeName(entry.temporary);
            const QByteArray to = QFile::encodeName(entry.target);
            int error = 0;
            if (faultAt(Step::Rename, renames++))
                error = EIO;
            else if (::rename(from.constData(), to.constData()) != 0)
                error = errno;
            if (error != 0)
                throw EStreamError(sCannotWriteFile(entry.target, reasonOf(error)));
            entry.temporary.clear();
        }
        for (const Entry& entry : m_entries) {
            if (entry.removal)
                ::unlink(QFile::encodeName(entry.target).constData());
        }
        syncFolders();
    } catch (...) {
        discard();
        throw;
    }
    m_entries.clear();
    m_index.clear();
}
