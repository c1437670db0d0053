#include "Trash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<dev_t> DeviceOf(const QByteArray& path) {
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return std::nullopt;
    return st.st_dev;
}

QByteArray ParentOf(const QByteArray& path) {
    const int slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

// A folder of the user's own, made if missing; false when it cannot be or
// is something else (a link, another user's).
bool OwnFolder(const QByteArray& folder) {
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    return ::lstat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

// The top of the file system the path lies on: the last folder up from it
// on the same device.
QByteArray TopOf(const QByteArray& path, dev_t device) {
    QByteArray top = ParentOf(path);
    while (top != "/") {
        const QByteArray up = ParentOf(top);
        if (DeviceOf(up) != device)
            break;
        top = up;
    }
    return top;
}

// The trash for an entry on the device: the home trash when it lies on the
// same file system, else the user's trash at the top of the entry's.
std::optional<QByteArray> TrashFor(const QByteArray& path, dev_t device) {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty() && QDir().mkpath(data)) {
        const QByteArray home = QFile::encodeName(data) + "/Trash";
        if (OwnFolder(home) && DeviceOf(home) == device)
            return home;
    }
    const QByteArray top = TopOf(path, device);
    const QByteArray trash = (top == "/" ? QByteArray() : top) + "/.Trash-" + QByteArray::number(::getuid());
    if (!OwnFolder(trash) || DeviceOf(trash) != device)
        return std::nullopt;
    return trash;
}

} // namespace

bool MoveNativePathToTrash(const QByteArray& path) {
    const QByteArray base = path.mid(path.lastIndexOf('/') + 1);
    if (!path.startsWith('/') || base.isEmpty() || base == "." || base == "..")
        return false;
    const std::optional<dev_t> device = DeviceOf(path);
    if (!device)
        return false;
    const std::optional<QByteArray> trash = TrashFor(path, *device);
    if (!trash || !OwnFolder(*trash + "/files") || !OwnFolder(*trash + "/info"))
        return false;

    // The record is made first, under a name no other item has; the entry
    // then takes that name among the trashed files.
    const QByteArray record = "[Trash Info]\nPath=" + path.toPercentEncoding("/") + "\nDeletionDate=" +
                              QDateTime::currentDateTime().toString(Qt::ISODate).left(19).toLatin1() + '\n';
    for (int attempt = 1; attempt < 10000; ++attempt) {
        const QByteArray name = attempt == 1 ? base : base + '.' + QByteArray::number(attempt);
        const QByteArray info = *trash + "/info/" + name + ".trashinfo";
        const QByteArray target = *trash + "/files/" + name;
        const int fd = ::open(info.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        const bool written = ::write(fd, record.constData(), size_t(record.size())) == record.size();
        if (::close(fd) != 0 || !written) {
            ::unlink(info.constData());
            return false;
        }
        struct stat st {};
        if (::lstat(target.constData(), &st) == 0) { // a trashed file without its record
            ::unlink(info.constData());
            continue;
        }
        if (::rename(path.constData(), target.constData()) == 0)
            return true;
        ::unlink(info.constData());
        return false;
    }
    return false;
}
