#include "EntryStamp.h"

#include <QFile>
#include <QHash>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

int64_t Nanoseconds(const timespec& time) {
    return int64_t(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// Spreads the bits of a value over the whole word, so that sums of mixed
// values tell different sets apart.
uint64_t Mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15u;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9u;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebu;
    return x ^ (x >> 31);
}

// The sub-folders of a folder by name and times, in any order.
uint64_t SubFolders(const QByteArray& folder) {
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return 0;
    uint64_t sum = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        // Files are told by their type alone, without a look at each.
        if (entry->d_type != DT_DIR && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), name, &st, 0) != 0 || !S_ISDIR(st.st_mode))
            continue;
        sum += Mix(qHashBits(name, qstrlen(name)) ^ Mix(uint64_t(Nanoseconds(st.st_mtim))) ^
                   (Mix(uint64_t(Nanoseconds(st.st_ctim))) << 1));
    }
    ::closedir(dir);
    return sum;
}

} // namespace

std::optional<TEntryStamp> EntryStampOf(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (native.isEmpty() || ::stat(native.constData(), &st) != 0)
        return std::nullopt;
    TEntryStamp stamp;
    stamp.size = int64_t(st.st_size);
    stamp.modified = Nanoseconds(st.st_mtim);
    stamp.changed = Nanoseconds(st.st_ctim);
    if (S_ISDIR(st.st_mode))
        stamp.inside = SubFolders(native);
    return stamp;
}
