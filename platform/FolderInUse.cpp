#include "FolderInUse.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

TDescriptor openFolder(const QString& folder) {
    return TDescriptor(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

int lock(int fd, int operation) {
    int result = 0;
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result;
}

} // namespace

bool TFolderInUse::Hold(const QString& folder) {
    Release();
    TDescriptor opened = openFolder(folder);
    struct stat info {};
    // A sweep that took the folder before us removes it while it holds the
    // lock: once ours, a folder with no links left is gone.
    if (!opened.IsValid() || lock(opened.Get(), LOCK_EX) != 0 || ::fstat(opened.Get(), &info) != 0 ||
        info.st_nlink == 0)
        return false;
    m_folder = std::move(opened);
    return true;
}

bool RemoveUnlessInUse(const QString& folder, const std::function<void(const QString&)>& remove) {
    const TDescriptor opened = openFolder(folder);
    if (!opened.IsValid() || lock(opened.Get(), LOCK_EX | LOCK_NB) != 0)
        return false;
    remove(folder);
    return true;
}
