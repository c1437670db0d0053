#include "FileBytes.h"

#include "platform/Descriptor.h"
#include "platform/Errors.h"
#include "platform/SaveFile.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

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

namespace {

// Opens the regular file for reading; its size as it was when opened goes to size.
TDescriptor OpenRegularFile(const QString& path, int64_t& size) {
    // Not blocking on open: a pipe put where a file was is refused, not waited for.
    TDescriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0)
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, SystemErrorText(errno)));
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, SystemErrorText(errno)));
    if (!S_ISREG(info.st_mode))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". It is no regular file.").arg(path));
    size = info.st_size;
    return file;
}

// Reads up to count bytes; the bytes read, 0 at the end of the file. A failed
// read raises EStreamError: it is no end of the file.
qsizetype ReadSome(const detail::TReadSome& read, const QString& path, char* into, qsizetype count) {
    for (;;) {
        const ssize_t n = read(into, size_t(count));
        if (n >= 0)
            return qsizetype(n);
        if (errno != EINTR)
            throw EStreamError(QStringLiteral("Cannot read file \"%1\". %2").arg(path, SystemErrorText(errno)));
    }
}

// Reads into the bytes from `done` on until they are full or the file ends;
// how many of them it then holds.
qsizetype ReadInto(const detail::TReadSome& read, const QString& path, QByteArray& bytes, qsizetype done) {
    while (done < bytes.size()) {
        const qsizetype n = ReadSome(read, path, bytes.data() + done, bytes.size() - done);
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

detail::TReadSome ReaderOf(const TDescriptor& file) {
    return [fd = file.Get()](char* into, size_t count) { return ::read(fd, into, count); };
}

} // namespace

QByteArray ReadFileBytes(const QString& path, int64_t maxBytes) {
    if (path.startsWith(QLatin1Char(':')))
        return ReadResourceBytes(path, maxBytes);
    int64_t size = 0;
    const TDescriptor file = OpenRegularFile(path, size);
    return detail::ReadOpenedFile(path, size, maxBytes, ReaderOf(file));
}

QByteArray detail::ReadOpenedFile(const QString& path, int64_t size, int64_t maxBytes, const TReadSome& read) {
    const auto tooLarge = [&] {
        return EStreamError(
            QStringLiteral("Cannot read file \"%1\". It holds more than %2 bytes.").arg(path).arg(maxBytes));
    };
    if (size > maxBytes)
        throw tooLarge();
    // A regular file the system gives no size (one of /proc, the files of
    // a process's memory among them) is taken as empty, not read to the cap.
    if (size <= 0)
        return {};
    // The size is read as it was when opened; a file that grows meanwhile is
    // read up to the cap and refused beyond it.
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    qsizetype done = 0;
    for (;;) {
        done = ReadInto(read, path, bytes, done);
        if (done < bytes.size())
            break;
        if (done >= maxBytes) {
            char probe;
            if (ReadSome(read, path, &probe, 1) > 0)
                throw tooLarge();
            break;
        }
        bytes.resize(qsizetype(std::min<int64_t>(maxBytes, std::max<int64_t>(done * 2, done + 65536))));
    }
    bytes.truncate(done);
    return bytes;
}

QByteArray ReadFileHead(const QString& path, int64_t count) {
    if (path.startsWith(QLatin1Char(':')))
        return ReadResourceBytes(path, kMaxPictureFileBytes).left(qsizetype(count));
    int64_t size = 0;
    const TDescriptor file = OpenRegularFile(path, size);
    QByteArray bytes(qsizetype(std::clamp<int64_t>(size, 0, count)), Qt::Uninitialized);
    bytes.truncate(ReadInto(ReaderOf(file), path, bytes, 0));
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
