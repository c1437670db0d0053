#include "SavePoint.h"

#include "Errors.h"
#include "Processes.h"
#include "resources/strings/FilesStrings.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QRunnable>
#include <QSet>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <map>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <utility>

namespace {

thread_local SavePoint* t_current = nullptr;
// The outermost save points open in the process, on any thread.
std::atomic<int> g_open{0};

SavePoint::Fault& fault() {
    static SavePoint::Fault function;
    return function;
}

bool faultAt(SavePoint::Step step, int index) {
    return fault() && fault()(step, index);
}

QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

// What a save point learns of a target before it writes the new file: whether
// the target exists (and its permissions and file system), whether it already
// holds the bytes, and the old file itself, kept open when asked.
struct TargetState {
    bool exists = false;
    mode_t mode = 0;
    dev_t device = 0;
    bool same = false;
    int held = -1;
};

// True when the open file holds exactly these bytes (its size already equal).
bool holdsBytes(int fd, const QByteArray& bytes) {
    QByteArray held(bytes.size(), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < held.size()) {
        const ssize_t n = ::read(fd, held.data() + done, size_t(held.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return held == bytes;
}

// Files beyond a few megabytes are not compared: they are written anew.
constexpr qsizetype kLargestCompared = 4 << 20;

TargetState inspect(const QByteArray& target, const QByteArray& bytes, bool mayHold) {
    TargetState state;
    struct stat info {};
    // Not blocking: the target may be a named pipe.
    const int fd = ::open(target.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        if (fd >= 0)
            ::close(fd);
        // An unreadable target still passes on its permissions.
        if (::stat(target.constData(), &info) == 0)
            state = {true, info.st_mode, info.st_dev, false, -1};
        return state;
    }
    state = {true, info.st_mode, info.st_dev, false, -1};
    const bool regular = S_ISREG(info.st_mode);
    if (regular && info.st_size == bytes.size() && bytes.size() <= kLargestCompared)
        state.same = holdsBytes(fd, bytes);
    // Only a file whose last link the rename drops is worth holding.
    if (!state.same && mayHold && regular && info.st_nlink == 1)
        state.held = fd;
    else
        ::close(fd);
    return state;
}

// A temporary file is named "." + the target's name + "." + the writing
// process's id + "." + a random part + ".tmp", so that one a killed run left
// can be told from one a running save point is writing. Only names made so,
// in full, are ever swept: a user's own ".notes.txt.1.tmp" is no save point's.
const QString kTemporarySuffix = QStringLiteral(".tmp");

// The random part: a 32-bit number in base 36.
bool isRandomPart(QStringView part) {
    if (part.isEmpty() || part.size() > 7)
        return false;
    for (const QChar c : part)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z')))
            return false;
    return true;
}

// Whether the name is a save point's temporary file, and the id of the
// process that wrote it.
bool temporaryFileOwner(const QString& name, pid_t& owner) {
    if (!name.startsWith(QLatin1Char('.')) || !name.endsWith(kTemporarySuffix))
        return false;
    const QStringView inner = QStringView(name).mid(1, name.size() - 1 - kTemporarySuffix.size());
    const qsizetype randomDot = inner.lastIndexOf(QLatin1Char('.'));
    if (randomDot <= 0 || !isRandomPart(inner.mid(randomDot + 1)))
        return false;
    const QStringView rest = inner.left(randomDot);
    const qsizetype pidDot = rest.lastIndexOf(QLatin1Char('.'));
    if (pidDot <= 0)
        return false;
    const QStringView digits = rest.mid(pidDot + 1);
    if (digits.isEmpty() || digits.size() > 10 || digits.front() == u'0' ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    const qlonglong pid = digits.toLongLong();
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    owner = pid_t(pid);
    return true;
}

// A save point writes its files and puts them in place within moments. A
// temporary file untouched for this long is no running save point's, whatever
// its process id says: a process of another process-id namespace (a
// sandboxed start sharing the folder) may carry the id of one that ended here.
constexpr time_t kStaleAfterSeconds = 15 * 60;

bool untouchedFor(const struct stat& info, time_t seconds) {
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - info.st_mtim.tv_sec >= seconds;
}

// A new file beside the target, taken exclusively, with the target's
// permissions when it exists (else the usual ones under the umask); the file
// system it lies on is filled in for a new target.
int createBeside(const QString& target, TargetState& state, QString& temporary, int& error) {
    const QString prefix = folderOf(target) + QStringLiteral("/.") + QFileInfo(target).fileName() + QLatin1Char('.') +
                           QString::number(::getpid()) + QLatin1Char('.');
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = prefix + QString::number(QRandomGenerator::global()->generate(), 36) + kTemporarySuffix;
        const int fd = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            struct stat info {};
            if (state.exists)
                ::fchmod(fd, state.mode & 07777);
            else if (::fstat(fd, &info) == 0)
                state.device = info.st_dev;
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

// How many replaced files the save points may hold open together: a share of
// the files the process may open.
int heldFileBudget() {
    static const int budget = [] {
        rlimit limit{};
        if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
            return 0;
        if (limit.rlim_cur == RLIM_INFINITY)
            return 4096;
        return int(std::min<rlim_t>(limit.rlim_cur / 4, 4096));
    }();
    return budget;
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

std::atomic<int> g_heldFiles{0};
// Passed by a batch's maker once the task holding it is made, and by the task
// before it reads the batch: the hand-over through the pool's own locks is
// then ordered for ThreadSanitizer too, which cannot see into Qt.
std::mutex g_handOver;

// Closes the replaced files on the worker threads, in a few batches side by
// side, while the caller goes on: the last close of a file without a link
// frees its blocks, which on a disk that discards freed blocks waits for the
// device, and nothing the save point promises depends on it.
void letGo(std::vector<int> files) {
    constexpr size_t kBatch = 64;
    for (size_t first = 0; first < files.size(); first += kBatch) {
        std::vector<int> batch(files.begin() + qsizetype(first),
                               files.begin() + qsizetype(std::min(files.size(), first + kBatch)));
        QRunnable* task = QRunnable::create([batch = std::move(batch)] {
            { const std::lock_guard handOver(g_handOver); }
            for (const int fd : batch)
                ::close(fd);
            g_heldFiles -= int(batch.size());
        });
        { const std::lock_guard handOver(g_handOver); }
        QThreadPool::globalInstance()->start(task);
    }
}

} // namespace

SavePoint::SavePoint() : m_outer(t_current) {
    if (!m_outer) {
        t_current = this;
        ++g_open;
    }
}

SavePoint::~SavePoint() {
    if (m_outer)
        return;
    discard();
    t_current = nullptr;
    --g_open;
}

void SavePoint::removeStaleFiles(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return;
    std::vector<std::pair<QByteArray, pid_t>> found;
    while (const dirent* entry = ::readdir(dir)) {
        pid_t owner = 0;
        if (temporaryFileOwner(QFile::decodeName(entry->d_name), owner))
            found.emplace_back(path + '/' + entry->d_name, owner);
    }
    ::closedir(dir);
    // Asked only now that the folder is listed: a file listed while no save
    // point of this process is open belongs to none of them. One with this
    // process's id that none is writing was left by an earlier run that had
    // the same id.
    const bool ownOpen = g_open.load() > 0;
    for (const auto& [file, owner] : found) {
        const bool ownerless = owner == ::getpid() ? !ownOpen : !ProcessRuns(owner);
        struct stat info {};
        if (ownerless && ::lstat(file.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
            untouchedFor(info, kStaleAfterSeconds))
            ::unlink(file.constData());
    }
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
    TargetState target = inspect(QFile::encodeName(path), bytes, g_heldFiles.load() < heldFileBudget());
    // A file that already holds these bytes is left as it is: nothing to
    // write, sync or rename.
    if (target.same) {
        dropEarlier(path);
        return;
    }
    QString temporary;
    int error = 0;
    const int fd = createBeside(path, target, temporary, error);
    if (fd < 0) {
        if (target.held >= 0)
            ::close(target.held); // the old file stays: closing it costs nothing
        throw EFOpenError(sCannotCreateFile(path, SystemErrorText(error)));
    }
    const bool written = writeAll(fd, bytes, error);
    if (::close(fd) != 0 && written)
        error = errno;
    if (!written || error != 0) {
        ::unlink(QFile::encodeName(temporary).constData());
        if (target.held >= 0)
            ::close(target.held);
        throw EStreamError(sCannotWriteFile(path, SystemErrorText(error)));
    }
    remove(path);  // an earlier version of the file in this save point goes
    m_entries.back() = {path, temporary, false, target.device, target.held};
    if (target.held >= 0)
        ++g_heldFiles;
}

void SavePoint::remove(const QString& path) {
    if (m_outer) {
        m_outer->remove(path);
        return;
    }
    dropEarlier(path);
    m_index.insert(path, qsizetype(m_entries.size()));
    m_entries.push_back({path, QString(), true, 0, -1});
}

// An earlier entry of the file is dropped: only the last one counts.
void SavePoint::dropEarlier(const QString& path) {
    const auto earlier = m_index.constFind(path);
    if (earlier == m_index.cend())
        return;
    Entry& entry = m_entries[size_t(*earlier)];
    if (!entry.temporary.isEmpty())
        ::unlink(QFile::encodeName(entry.temporary).constData());
    if (entry.held >= 0) {
        ::close(entry.held);
        --g_heldFiles;
    }
    entry = {QString(), QString(), false, 0, -1};
    m_index.erase(earlier);
}

void SavePoint::discard() {
    for (const Entry& entry : m_entries) {
        if (!entry.temporary.isEmpty())
            ::unlink(QFile::encodeName(entry.temporary).constData());
    }
    releaseHeld();
    m_entries.clear();
    m_index.clear();
}

// The replaced files held open go (see letGo).
void SavePoint::releaseHeld() {
    std::vector<int> held;
    for (Entry& entry : m_entries) {
        if (entry.held >= 0)
            held.push_back(std::exchange(entry.held, -1));
    }
    letGo(std::move(held));
}

// Every new file's data durable before any rename.
void SavePoint::syncFiles() {
    std::vector<Place> files;
    for (const Entry& entry : m_entries) {
        if (!entry.temporary.isEmpty())
            files.push_back({entry.temporary, entry.device});
    }
    makeDurable(files, 0, 0);
}

// The renames and removals durable: each folder they touched.
void SavePoint::syncFolders() {
    std::vector<Place> folders;
    QSet<QString> seen;
    for (const Entry& entry : m_entries) {
        const QString folder = entry.target.isEmpty() ? QString() : folderOf(entry.target);
        if (!folder.isEmpty() && !seen.contains(folder)) {
            seen.insert(folder);
            dev_t device = entry.device;
            struct stat info {};
            if (device == 0 && ::stat(QFile::encodeName(folder).constData(), &info) == 0)
                device = info.st_dev; // a folder first met by a removal
            folders.push_back({folder, device});
        }
    }
    makeDurable(folders, O_DIRECTORY, 1);
}

// A few paths are synced one by one; beyond that one sync of each file system
// they lie on costs less, as each path's own sync flushes the disk's cache
// again. (A path whose file system is not known is synced alone.)
void SavePoint::makeDurable(const std::vector<Place>& places, int openFlags, int faultIndex) {
    constexpr size_t kSyncedOneByOne = 8;
    QString failed;
    int error = 0;
    const auto syncOne = [&](const QString& path, bool wholeSystem) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | openFlags);
        if (fd < 0)
            error = errno;
        else if ((wholeSystem ? ::syncfs(fd) : ::fsync(fd)) != 0)
            error = errno;
        if (fd >= 0)
            ::close(fd);
        if (error != 0)
            failed = path;
        return error == 0;
    };
    if (places.size() <= kSyncedOneByOne) {
        for (const Place& place : places) {
            if (!syncOne(place.path, false))
                break;
        }
    } else {
        std::map<dev_t, QString> systems;
        std::vector<QString> alone;
        for (const Place& place : places) {
            if (place.device != 0)
                systems.emplace(place.device, place.path);
            else
                alone.push_back(place.path);
        }
        for (const auto& system : systems) {
            if (!syncOne(system.second, true))
                break;
        }
        for (const QString& path : alone) {
            if (error != 0 || !syncOne(path, false))
                break;
        }
    }
    if (error == 0 && !places.empty() && faultAt(Step::Sync, faultIndex)) {
        error = EIO;
        failed = places.back().path;
    }
    if (error != 0)
        throw EStreamError(sCannotWriteFile(failed, SystemErrorText(error)));
}

void SavePoint::commit() {
    if (m_outer || m_entries.empty())
        return;
    try {
        syncFiles();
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
                throw EStreamError(sCannotWriteFile(entry.target, SystemErrorText(error)));
            entry.temporary.clear();
        }
        for (const Entry& entry : m_entries) {
            if (entry.removal)
                ::unlink(QFile::encodeName(entry.target).constData());
        }
        syncFolders();
    } catch (...) {
        discard();
        throw;
    }
    // The replaced files go only now, their freeing kept out of the syncs.
    releaseHeld();
    m_entries.clear();
    m_index.clear();
}
