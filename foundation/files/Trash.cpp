#include "Trash.h"

#include "platform/Descriptor.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder opened by its descriptor, closed with the object: what is checked
// of it is what is written into, whatever happens to its name meanwhile.
using TFolderHandle = TDescriptor;

TTrashResult Result(TTrashResult::Outcome outcome, int error = 0, QByteArray trashFolder = {}) {
    TTrashResult result;
    result.outcome = outcome;
    result.error = error;
    result.trashFolder = std::move(trashFolder);
    return result;
}

// What the system's refusal of the record or of the move means.
TTrashResult ResultFor(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return Result(TTrashResult::NoRoom, error);
    case ENAMETOOLONG: return Result(TTrashResult::NameTooLong, error);
    default: return Result(TTrashResult::Failed, error);
    }
}

std::optional<dev_t> DeviceOf(const QByteArray& path, bool followLink) {
    struct stat st {};
    if ((followLink ? ::stat(path.constData(), &st) : ::lstat(path.constData(), &st)) != 0)
        return std::nullopt;
    return st.st_dev;
}

QByteArray ParentOf(const QByteArray& path) {
    const int slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

// A folder of the user's own on the device, in the folder `at` (AT_FDCWD for
// a full path), made with mode 0700 when it is missing. Refused when it is a
// link or no folder, another user's, open to others' writing, or elsewhere.
std::optional<TFolderHandle> OpenOwnFolder(int at, const QByteArray& name, dev_t device, const QByteArray& shown,
                                           TTrashResult& refusal) {
    if (::mkdirat(at, name.constData(), 0700) != 0 && errno != EEXIST) {
        refusal = errno == ENOSPC || errno == EDQUOT ? Result(TTrashResult::NoRoom, errno)
                                                     : Result(TTrashResult::NoTrash, errno, shown);
        return std::nullopt;
    }
    TFolderHandle folder(::openat(at, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!folder.IsValid() || ::fstat(folder.Get(), &st) != 0) {
        refusal = Result(TTrashResult::UnsafeTrash, errno, shown);
        return std::nullopt;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        refusal = Result(TTrashResult::UnsafeTrash, 0, shown);
        return std::nullopt;
    }
    if (st.st_dev != device) {
        refusal = Result(TTrashResult::NoTrash, EXDEV, shown);
        return std::nullopt;
    }
    return folder;
}

// The top of the file system the path lies on: the last folder up from it
// on the same device.
QByteArray TopOf(const QByteArray& path, dev_t device) {
    QByteArray top = ParentOf(path);
    while (top != "/") {
        const QByteArray up = ParentOf(top);
        if (DeviceOf(up, false) != device)
            break;
        top = up;
    }
    return top;
}

// The trash for an entry on the device: the home trash when the entry lies
// on the home's data folder's file system, else the user's trash at the top
// of the entry's.
QByteArray TrashPathFor(const QByteArray& path, dev_t device) {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty() && QDir().mkpath(data)) {
        const QByteArray dataFolder = QFile::encodeName(data);
        if (DeviceOf(dataFolder, true) == device)
            return dataFolder + "/Trash";
    }
    const QByteArray top = TopOf(path, device);
    return (top == "/" ? QByteArray() : top) + "/.Trash-" + QByteArray::number(::getuid());
}

} // namespace

TTrashResult MoveNativePathToTrash(const QByteArray& path) {
    const QByteArray base = path.mid(path.lastIndexOf('/') + 1);
    if (!path.startsWith('/') || base.isEmpty() || base == "." || base == "..")
        return Result(TTrashResult::Failed, EINVAL);
    const std::optional<dev_t> device = DeviceOf(path, false);
    if (!device)
        return Result(TTrashResult::Failed, errno);
    const QByteArray trashPath = TrashPathFor(path, *device);
    TTrashResult refusal;
    std::optional<TFolderHandle> trash, files, info;
    if (!(trash = OpenOwnFolder(AT_FDCWD, trashPath, *device, trashPath, refusal)) ||
        !(files = OpenOwnFolder(trash->Get(), "files", *device, trashPath + "/files", refusal)) ||
        !(info = OpenOwnFolder(trash->Get(), "info", *device, trashPath + "/info", refusal)))
        return refusal;

    // The record is made first, under a name no other item has; the entry
    // then takes that name among the trashed files.
    const QByteArray record = "[Trash Info]\nPath=" + path.toPercentEncoding("/") + "\nDeletionDate=" +
                              QDateTime::currentDateTime().toString(Qt::ISODate).left(19).toLatin1() + '\n';
    for (int attempt = 1; attempt < 10000; ++attempt) {
        const QByteArray name = attempt == 1 ? base : base + '.' + QByteArray::number(attempt);
        const QByteArray recordName = name + ".trashinfo";
        const int fd =
            ::openat(info->Get(), recordName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return ResultFor(errno);
        }
        const ssize_t written = ::write(fd, record.constData(), size_t(record.size()));
        // A short write of a regular file means that the disk is full.
        const int writeError = written < 0 ? errno : ENOSPC;
        const bool whole = written == record.size();
        const bool closed = ::close(fd) == 0;
        const int closeError = errno;
        if (!whole || !closed) {
            ::unlinkat(info->Get(), recordName.constData(), 0);
            return ResultFor(whole ? closeError : writeError);
        }
        struct stat st {};
        if (::fstatat(files->Get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            // A trashed file without its record.
            ::unlinkat(info->Get(), recordName.constData(), 0);
            continue;
        }
        if (::renameat(AT_FDCWD, path.constData(), files->Get(), name.constData()) == 0)
            return Result(TTrashResult::Moved);
        const int renameError = errno;
        ::unlinkat(info->Get(), recordName.constData(), 0);
        return ResultFor(renameError);
    }
    return Result(TTrashResult::Failed, EEXIST);
}
