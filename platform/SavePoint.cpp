#include "SavePoint.h"

#include "Errors.h"
#include "resources/strings/FilesStrings.h"

#include <QFileInfo>
#include <QRandomGenerator>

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
    // An earlier entry of the file is dropped: only the last one counts.
    const auto earlier = m_index.constFind(path);
    if (earlier != m_index.cend()) {
        Entry& entry = m_entries[size_t(*earlier)];
        if (!entry.temporary.isEmpty())
            ::unlink(QFile::encodeName(entry.temporary).constData());
        entry = {QString(), QString(), false};
    }
    m_index.insert(path, qsizetype(m_entries.size()));
    m_entries.push_back({path, QString(), true});
}

void SavePoint::discard() {
    for (const Entry& entry : m_entries) {
        if (!entry.temporary.isEmpty())
            ::unlink(QFile::encodeName(entry.temporary).constData());
    }
    m_entries.clear();
    m_index.clear();
}

// One sync of every file system the entries lie on.
void SavePoint::sync(int index) {
    std::map<dev_t, QString> systems;
    for (const Entry& entry : m_entries) {
        if (entry.target.isEmpty())
            continue;
        const QString folder = folderOf(entry.target);
        struct stat info {};
        if (::stat(QFile::encodeName(folder).constData(), &info) == 0)
            systems.emplace(info.st_dev, folder);
    }
    for (const auto& [device, folder] : systems) {
        int error = 0;
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            error = errno;
        else if (::syncfs(fd) != 0)
            error = errno;
        if (fd >= 0)
            ::close(fd);
        if (error == 0 && faultAt(Step::Sync, index))
            error = EIO;
        if (error != 0)
            throw EStreamError(sCannotWriteFile(folder, reasonOf(error)));
    }
}

void SavePoint::commit() {
    if (m_outer || m_entries.empty())
        return;
    try {
        sync(0);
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
        sync(1);
    } catch (...) {
        discard();
        throw;
    }
    m_entries.clear();
    m_index.clear();
}
