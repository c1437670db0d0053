#include "RegistryHive.h"

#include "Environment.h"
#include "RegistryFile.h"
#include "SaveFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>
#include <QThread>
#include <algorithm>
#include <memory>
#include <vector>

#include <sys/stat.h>

namespace {

struct StoredHive {
    // Partial: read, with the entries named in unread left out.
    enum class State { Missing, Good, Partial, Damaged, Unreadable };
    State state = State::Missing;
    RegistryKey root;
    QStringList unread;
};

// What tells one version of a file from another: a file replaced whole (as
// every writer of a hive does) gets a new inode, one changed in place a new
// modification or change time.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileStamp of(const struct stat& info) {
        return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
    }
    bool operator==(const FileStamp& other) const {
        const auto same = [](const timespec& a, const timespec& b) {
            return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
        };
        return device == other.device && inode == other.inode && size == other.size &&
               same(modified, other.modified) && same(changed, other.changed);
    }
};

std::optional<FileStamp> stampOfPath(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileStamp::of(info);
}

// The hives read last, each with the stamp of the file it was parsed from, so
// that a hive is parsed once for each version of its file, whichever process
// wrote it. Shared by every RegistryHive of the process.
class HiveCache {
public:
    std::shared_ptr<const StoredHive> find(const QString& path, const FileStamp& stamp) {
        const QMutexLocker guard(&m_mutex);
        for (const Entry& entry : m_entries)
            if (entry.path == path && entry.stamp == stamp)
                return entry.hive;
        return nullptr;
    }
    void keep(const QString& path, const FileStamp& stamp, std::shared_ptr<const StoredHive> hive) {
        const QMutexLocker guard(&m_mutex);
        std::erase_if(m_entries, [&](const Entry& entry) { return entry.path == path; });
        if (m_entries.size() >= kMostEntries)
            m_entries.erase(m_entries.begin());
        m_entries.push_back({path, stamp, std::move(hive)});
    }

private:
    static constexpr size_t kMostEntries = 4;
    struct Entry {
        QString path;
        FileStamp stamp;
        std::shared_ptr<const StoredHive> hive;
    };
    QMutex m_mutex;
    std::vector<Entry> m_entries;
};

HiveCache& hiveCache() {
    static HiveCache cache;
    return cache;
}

std::shared_ptr<const StoredHive> load(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return std::make_shared<const StoredHive>();
    if (!file.open(QIODevice::ReadOnly))
        return std::make_shared<const StoredHive>(StoredHive{StoredHive::State::Unreadable, {}, {}});
    // The stamp of the file as opened is the stamp of what is read from it.
    struct stat info {};
    std::optional<FileStamp> stamp;
    if (::fstat(file.handle(), &info) == 0)
        stamp = FileStamp::of(info);
    if (stamp) {
        if (auto cached = hiveCache().find(path, *stamp))
            return cached;
    }
    QStringList unread;
    auto root = ParseRegistryFile(file.readAll(), &unread);
    if (file.error() != QFileDevice::NoError)
        return std::make_shared<const StoredHive>(StoredHive{StoredHive::State::Unreadable, {}, {}});
    std::shared_ptr<const StoredHive> hive;
    if (!root) {
        qWarning("The registry hive %s is damaged; it reads as empty.", qUtf8Printable(path));
        hive = std::make_shared<const StoredHive>(StoredHive{StoredHive::State::Damaged, {}, {}});
    } else if (!unread.isEmpty()) {
        qWarning("The registry hive %s is damaged in part; %lld entries are left out, the first %s.",
                 qUtf8Printable(path), qlonglong(unread.size()), qUtf8Printable(unread.front()));
        hive = std::make_shared<const StoredHive>(
            StoredHive{StoredHive::State::Partial, std::move(*root), std::move(unread)});
    } else {
        hive = std::make_shared<const StoredHive>(StoredHive{StoredHive::State::Good, std::move(*root), {}});
    }
    if (stamp)
        hiveCache().keep(path, *stamp, hive);
    return hive;
}

// A free name beside the hive for a damaged copy of it.
QString damagedCopyName(const QString& path) {
    const QString stem = path + QStringLiteral(".damaged-") + Env::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = stem;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = stem + QLatin1Char('-') + QString::number(n);
    return target;
}

// Copies a damaged hive to a new name beside it before it is written over.
bool keepDamagedCopy(const QString& path) {
    return QFile::copy(path, damagedCopyName(path));
}

// Takes the lock, trying again in short steps until the time is up. A lock left
// by a process that has ended is taken over by QLockFile.
bool acquire(QLockFile& lock, std::chrono::milliseconds timeout) {
    const QDeadlineTimer deadline(timeout);
    int pause = 2;
    for (;;) {
        if (lock.tryLock(0))
            return true;
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(ulong(std::clamp<qint64>(deadline.remainingTime(), 1, pause)));
        pause = std::min(pause * 2, 50);
    }
}

// Writes the hive; called under its lock, so the file written is the one the
// cache then holds.
bool store(const QString& path, RegistryKey root) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = FormatRegistryFile(root);
    if (!WriteAndCommit(file, bytes))
        return false;
    if (const auto stamp = stampOfPath(path))
        hiveCache().keep(path, *stamp,
                         std::make_shared<const StoredHive>(StoredHive{StoredHive::State::Good, std::move(root), {}}));
    return true;
}

} // namespace

RegistryHive::RegistryHive(QString filePath, std::chrono::milliseconds lockTimeout)
    : m_filePath(std::move(filePath)), m_lockTimeout(lockTimeout) {}

RegistryHive::RegistryHive(RegistryRoot root)
    : RegistryHive(root == RegistryRoot::CurrentUser
                       ? Env::userRegistryFolder() + QStringLiteral("/user-registry.json")
                       : Env::machineRegistryFolder() + QStringLiteral("/machine-registry.json")) {}

RegistryKey RegistryHive::read() const {
    return load(m_filePath)->root;
}

bool RegistryHive::update(const std::function<bool(RegistryKey& root)>& change) {
    if (!QDir().mkpath(QFileInfo(m_filePath).absolutePath()))
        return false;
    QLockFile lock(m_filePath + QStringLiteral(".lock"));
    if (!acquire(lock, m_lockTimeout))
        return false;
    const std::shared_ptr<const StoredHive> stored = load(m_filePath);
    if (stored->state == StoredHive::State::Unreadable)
        return false;
    RegistryKey root = stored->root;
    if (!change(root))
        return true;
    // What could not be read is kept in a copy before the file is written
    // over with what could.
    const bool damaged = stored->state == StoredHive::State::Damaged || stored->state == StoredHive::State::Partial;
    if (damaged && !keepDamagedCopy(m_filePath))
        return false;
    return store(m_filePath, std::move(root));
}

RegistryHive::SetAside RegistryHive::setDamagedAside() {
    const auto isDamaged = [this] {
        const StoredHive::State state = load(m_filePath)->state;
        return state == StoredHive::State::Damaged || state == StoredHive::State::Partial;
    };
    if (!isDamaged())
        return {};
    QLockFile lock(m_filePath + QStringLiteral(".lock"));
    if (!acquire(lock, m_lockTimeout) || !isDamaged())
        return {};
    const std::shared_ptr<const StoredHive> stored = load(m_filePath);
    const QString target = damagedCopyName(m_filePath);
    if (stored->state == StoredHive::State::Damaged)
        return QFile::rename(m_filePath, target) ? SetAside{target, {}} : SetAside{};
    // Read in part: the file as it was is kept, and what could be read stays.
    if (!QFile::copy(m_filePath, target))
        return {};
    if (!store(m_filePath, stored->root)) {
        QFile::remove(target);
        return {};
    }
    return {target, stored->unread};
}

bool RegistryHive::keyExists(QStringView keyPath) const {
    return load(m_filePath)->root.find(RegistryPath(keyPath)) != nullptr;
}

std::optional<RegistryValue> RegistryHive::value(QStringView keyPath, QStringView name) const {
    const auto stored = load(m_filePath);
    const RegistryKey* key = stored->root.find(RegistryPath(keyPath));
    const RegistryValue* value = key ? key->value(name) : nullptr;
    return value ? std::optional(*value) : std::nullopt;
}

QStringList RegistryHive::valueNames(QStringView keyPath) const {
    const auto stored = load(m_filePath);
    const RegistryKey* key = stored->root.find(RegistryPath(keyPath));
    return key ? key->valueNames() : QStringList();
}

QStringList RegistryHive::subKeyNames(QStringView keyPath) const {
    const auto stored = load(m_filePath);
    const RegistryKey* key = stored->root.find(RegistryPath(keyPath));
    return key ? key->subKeyNames() : QStringList();
}

bool RegistryHive::createKey(QStringView keyPath) {
    const QStringList path = RegistryPath(keyPath);
    return update([&](RegistryKey& root) {
        if (root.find(path))
            return false;
        root.createPath(path);
        return true;
    });
}

bool RegistryHive::setValue(QStringView keyPath, const QString& name, const RegistryValue& value) {
    const QStringList path = RegistryPath(keyPath);
    return update([&](RegistryKey& root) {
        RegistryKey& key = root.createPath(path);
        const RegistryValue* old = key.value(name);
        if (old && *old == value)
            return false;
        key.setValue(name, value);
        return true;
    });
}

bool RegistryHive::deleteValue(QStringView keyPath, QStringView name) {
    const QStringList path = RegistryPath(keyPath);
    bool deleted = false;
    const bool stored = update([&](RegistryKey& root) {
        RegistryKey* key = root.find(path);
        deleted = key && key->deleteValue(name);
        return deleted;
    });
    return stored && deleted;
}

bool RegistryHive::deleteKey(QStringView keyPath) {
    const QStringList path = RegistryPath(keyPath);
    bool deleted = false;
    const bool stored = update([&](RegistryKey& root) {
        deleted = root.deletePath(path);
        return deleted;
    });
    return stored && deleted;
}
