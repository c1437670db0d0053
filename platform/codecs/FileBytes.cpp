#include "FileBytes.h"

#include "platform/Errors.h"
#include "platform/SaveFile.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor when it goes.
class TDescriptor {
public:
    explicit TDescriptor(int fd) : m_fd(fd) {}
    ~TDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

QString SystemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A file the program carries in itself.
QByteArray ReadResourceBytes(const QString& path, int64_t maxBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    if (file.size() > maxBytes)
        throw EStreamError(
            QStringLiteral("Cannot read file \"%1\". It holds more than %2 bytes.").arg(path).arg(maxBytes));
    return file.readAll();
}

} // namespace

QByteArray ReadFileBytes(const QString& path, int64_t maxBytes) {
    if (path.startsWith(QLatin1Char(':')))
        return ReadResourceBytes(path, maxBytes);
    // Not blocking on open: a pipe put where a file was is refused, not waited for.
    const TDescriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0)
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, SystemError(errno)));
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, SystemError(errno)));
    if (!S_ISREG(info.st_mode))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". It is no regular file.").arg(path));
    const auto tooLarge = [&] {
        return EStreamError(
            QStringLiteral("Cannot read file \"%1\". It holds more than %2 bytes.").arg(path).arg(maxBytes));
    };
    if (info.st_size > maxBytes)
        throw tooLarge();
    // The size is read as it was when opened; a file that grows meanwhile is
    // read up to the cap and refused beyond it.
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (done >= maxBytes) {
                char probe;
                const ssize_t more = ::read(file.Get(), &probe, 1);
                if (more > 0)
                    throw tooLarge();
                if (more < 0 && errno == EINTR)
                    continue;
                break;
            }
            bytes.resize(qsizetype(std::min<int64_t>(maxBytes, std::max<int64_t>(done * 2, done + 65536))));
        }
        const ssize_t n = ::read(file.Get(), bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw EStreamError(QStringLiteral("Cannot read file \"%1\". %2").arg(path, SystemError(errno)));
        if (n == 0)
            break;
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

void WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EFOpenError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
    QString reason;
    if (!WriteAndCommit(file, bytes, &reason))
        throw EStreamError(QStringLiteral("Cannot write file \"%1\". %2").arg(path, reason));
}
