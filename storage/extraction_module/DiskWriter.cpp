#include "DiskWriter.h"

#include "RarInterface.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <climits>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace extraction {

namespace {

int OpenFolderAt(int folder, const std::string& name) {
    return ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// A name for a temporary file that no other extraction in any process picks.
std::string TemporaryName() {
    static std::atomic<unsigned> counter{0};
    return ".unpacking-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// Creates a new temporary file in the folder; a name left over by an earlier
// process with the same id is passed by.
UniqueFd CreateTemporaryFile(int folder, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = TemporaryName();
        UniqueFd file(
            ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (file.valid() || errno != EEXIST)
            return file;
    }
    return UniqueFd();
}

// The target of a symbolic link; empty (a target no check lets pass) when it cannot be read.
std::string ReadLinkAt(int folder, const std::string& name) {
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(folder, name.c_str(), target.data(), target.size());
    if (length <= 0 || std::size_t(length) >= target.size())
        return {};
    target.resize(std::size_t(length));
    return target;
}

int WriteAll(int fd, const DataBlock& block) {
    auto* bytes = static_cast<const char*>(block.data);
    std::size_t done = 0;
    while (done < block.size) {
        const ssize_t written = ::pwrite(fd, bytes + done, block.size - done, block.offset + off_t(done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return SystemFailure(ERAR_EWRITE);
        }
        done += std::size_t(written);
    }
    return ERAR_SUCCESS;
}

} // namespace

int SystemFailure(int fallback) {
    switch (errno) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // larger than the file system (or this process) lets a file grow
        return ERAR_NO_SPACE;
    case EACCES:
    case EPERM:
    case EROFS:
        return ERAR_NO_PERMISSION;
    case ENAMETOOLONG:
        return ERAR_NAME_TOO_LONG;
    case ENOMEM:
        return ERAR_NO_MEMORY;
    default:
        return fallback;
    }
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.release();
    }
    return *this;
}

UniqueFd::~UniqueFd() {
    if (m_fd >= 0)
        ::close(m_fd);
}

int UniqueFd::release() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

int DiskWriter::open(const std::string& destination) {
    std::error_code error;
    std::filesystem::create_directories(destination.empty() ? "." : destination, error);
    if (error) {
        errno = error.value();
        return SystemFailure(ERAR_ECREATE);
    }
    m_root = UniqueFd(::open(destination.empty() ? "." : destination.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return m_root.valid() ? ERAR_SUCCESS : SystemFailure(ERAR_ECREATE);
}

int DiskWriter::openParent(const PathComponents& path, bool create, UniqueFd& parent) const {
    UniqueFd folder(::fcntl(m_root.get(), F_DUPFD_CLOEXEC, 0));
    if (!folder.valid())
        return ERAR_ECREATE;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        UniqueFd next(OpenFolderAt(folder.get(), path[i]));
        if (!next.valid() && errno == ENOENT && create) {
            if (::mkdirat(folder.get(), path[i].c_str(), 0755) != 0 && errno != EEXIST)
                return SystemFailure(ERAR_ECREATE);
            next = UniqueFd(OpenFolderAt(folder.get(), path[i]));
        }
        if (!next.valid())  // a file, a symbolic link, or no folder to link from
            return errno == ENOENT && !create ? ERAR_EREFERENCE : SystemFailure(ERAR_ECREATE);
        folder = std::move(next);
    }
    parent = std::move(folder);
    return ERAR_SUCCESS;
}

int DiskWriter::checkReplaceable(int folder, const std::string& name) const {
    struct stat existing;
    if (::fstatat(folder, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? ERAR_SUCCESS : ERAR_ECREATE;
    return S_ISDIR(existing.st_mode) ? ERAR_ECREATE : ERAR_SUCCESS;
}

int DiskWriter::makeFolder(const PathComponents& path) {
    if (path.empty())
        return ERAR_SUCCESS;  // the destination itself
    UniqueFd parent;
    if (const int result = openParent(path, true, parent))
        return result;
    if (::mkdirat(parent.get(), path.back().c_str(), 0755) == 0)
        return ERAR_SUCCESS;
    if (errno != EEXIST)
        return SystemFailure(ERAR_ECREATE);
    struct stat existing;
    if (::fstatat(parent.get(), path.back().c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(existing.st_mode))
        return ERAR_SUCCESS;
    return ERAR_ECREATE;
}

int DiskWriter::writeFile(const PathComponents& path, const BlockSource& source, mode_t mode,
                          const timespec* modified) {
    if (path.empty())
        return ERAR_BAD_DATA;
    UniqueFd parent;
    if (const int result = openParent(path, true, parent))
        return result;
    if (const int result = checkReplaceable(parent.get(), path.back()))
        return result;

    std::string temporary;
    UniqueFd file = CreateTemporaryFile(parent.get(), temporary);
    if (!file.valid())
        return SystemFailure(ERAR_ECREATE);
    const auto discard = [&](int result) {
        file = UniqueFd();
        ::unlinkat(parent.get(), temporary.c_str(), 0);
        return result;
    };

    for (;;) {
        DataBlock block;
        const int result = source(block);
        if (result == kEndOfData)
            break;
        if (result != ERAR_SUCCESS)
            return discard(result);
        if (const int written = WriteAll(file.get(), block))
            return discard(written);
    }
    if (::fchmod(file.get(), mode) != 0)
        return discard(SystemFailure(ERAR_EWRITE));
    if (modified) {
        const timespec times[2] = {{0, UTIME_OMIT}, *modified};
        ::futimens(file.get(), times);
    }
    if (::close(file.release()) != 0)
        return discard(SystemFailure(ERAR_EWRITE));
    if (::renameat(parent.get(), temporary.c_str(), parent.get(), path.back().c_str()) != 0)
        return discard(SystemFailure(ERAR_ECREATE));
    return ERAR_SUCCESS;
}

int DiskWriter::makeSymlink(const PathComponents& path, const std::string& target) {
    if (path.empty())
        return ERAR_BAD_DATA;
    UniqueFd parent;
    if (const int result = openParent(path, true, parent))
        return result;
    if (const int result = checkReplaceable(parent.get(), path.back()))
        return result;
    const std::string temporary = TemporaryName();
    if (::symlinkat(target.c_str(), parent.get(), temporary.c_str()) != 0)
        return SystemFailure(ERAR_ECREATE);
    if (::renameat(parent.get(), temporary.c_str(), parent.get(), path.back().c_str()) != 0) {
        ::unlinkat(parent.get(), temporary.c_str(), 0);
        return ERAR_ECREATE;
    }
    return ERAR_SUCCESS;
}

int DiskWriter::makeHardLink(const PathComponents& path, const PathComponents& existing) {
    if (path.empty() || existing.empty())
        return ERAR_BAD_DATA;
    UniqueFd sourceFolder;
    if (const int result = openParent(existing, false, sourceFolder))
        return result;
    UniqueFd parent;
    if (const int result = openParent(path, true, parent))
        return result;
    if (const int result = checkReplaceable(parent.get(), path.back()))
        return result;
    // Without AT_SYMLINK_FOLLOW a link to a symbolic link links the link itself:
    // a second name for it at another depth, where its relative target may mean
    // another place.
    struct stat source;
    if (::fstatat(sourceFolder.get(), existing.back().c_str(), &source, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? ERAR_EREFERENCE : SystemFailure(ERAR_ECREATE);
    if (S_ISLNK(source.st_mode) && !LinkTargetStaysInside(ReadLinkAt(sourceFolder.get(), existing.back()), path.size() - 1))
        return ERAR_BAD_DATA;
    const std::string temporary = TemporaryName();
    if (::linkat(sourceFolder.get(), existing.back().c_str(), parent.get(), temporary.c_str(), 0) != 0)
        return errno == ENOENT ? ERAR_EREFERENCE : SystemFailure(ERAR_ECREATE);
    const bool renamed = ::renameat(parent.get(), temporary.c_str(), parent.get(), path.back().c_str()) == 0;
    // Renaming onto another name of the same file leaves both names in place.
    ::unlinkat(parent.get(), temporary.c_str(), 0);
    return renamed ? ERAR_SUCCESS : ERAR_ECREATE;
}

} // namespace extraction
