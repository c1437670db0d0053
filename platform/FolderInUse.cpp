#include "FolderInUse.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int openFolder(const QString& folder) {
    return ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

int lock(int fd, int operation) {
    int result = 0;
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result;
}

} // namespace

TFolderInUse::~TFolderInUse() {
    Release();
}

bool TFolderInUse::Hold(const QString& folder) {
    Release();
    const int fd = openFolder(folder);
    if (fd < 0)
        return false;
    struct stat info {};
    // A sweep that took the folder before us removes it while it holds the
    // lock: once ours, a folder with no links left is gone.
    if (lock(fd, LOCK_EX) != 0 || ::fstat(fd, &info) != 0 || info.st_nlink == 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void TFolderInUse::Release() {
    if (m_fd >= 0)
        ::close(m_fd); // the lock goes with the last descriptor
    m_fd = -1;
}

bool RemoveUnlessInUse(const QString& folder, const std::function<void(const QString&)>& remove) {
    const int fd = openFolder(folder);
    if (fd < 0)
        return false;
    if (lock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    remove(folder);
    ::close(fd);
    return true;
}
