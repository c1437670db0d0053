#pragma once
// Writes the entries of an archive below one destination folder, and nowhere
// else: every folder on the way is opened without following symbolic links, so
// a link (from the archive or already on disk) cannot lead a write outside.

#include "EntryPath.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <sys/types.h>

namespace extraction {

// An open file descriptor, closed with its owner.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : m_fd(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    ~UniqueFd();
    int get() const { return m_fd; }
    int release();
    bool valid() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// One block of a file's data: its bytes and where they belong in the file.
struct DataBlock {
    const void* data = nullptr;
    std::size_t size = 0;
    int64_t offset = 0;
};

// The code for a system call that failed with errno: the failures a user can
// act on (a full disk, a folder that may not be written to, a name too long)
// have their own codes; anything else is `fallback`.
int SystemFailure(int fallback);

// Delivers a file's data block by block: 0 with a block, kEndOfData when the
// data is complete, or an ERAR_ code that ends the file.
constexpr int kEndOfData = -1;
using BlockSource = std::function<int(DataBlock&)>;

class DiskWriter {
public:
    // Creates the destination folder (and its parents) when missing. Results are ERAR_ codes.
    int open(const std::string& destination);

    int makeFolder(const PathComponents& path);
    // Writes a file from its blocks into a temporary file beside its place, which
    // takes the file's name only when the data is complete. The file is exactly
    // as long as the data delivered.
    int writeFile(const PathComponents& path, const BlockSource& source, mode_t mode, const timespec* modified);
    // The caller has checked that the target stays inside the destination.
    int makeSymlink(const PathComponents& path, const std::string& target);
    // Refused with ERAR_BAD_DATA when `existing` is a symbolic link whose target
    // would lead out of the destination from the new place.
    int makeHardLink(const PathComponents& path, const PathComponents& existing);

private:
    // Opens the folder that holds the last component of path, creating missing
    // folders when asked.
    int openParent(const PathComponents& path, bool create, UniqueFd& parent) const;
    // Makes way for a new entry named `name` in `folder`: a file or link there is
    // replaced later; a folder there cannot be.
    int checkReplaceable(int folder, const std::string& name) const;

    UniqueFd m_root;
};

} // namespace extraction
