#include "RegistryHive.h"

#include "Environment.h"
#include "RegistryFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QThread>
#include <algorithm>

namespace {

struct StoredHive {
    enum class State { Missing, Good, Damaged, Unreadable };
    State state = State::Missing;
    RegistryKey root;
};

StoredHive load(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {StoredHive::State::Unreadable, {}};
    auto root = ParseRegistryFile(file.readAll());
    if (file.error() != QFileDevice::NoError)
        return {StoredHive::State::Unreadable, {}};
    if (!root) {
        qWarning("The registry hive %s is damaged; it reads as empty.", qUtf8Printable(path));
        return {StoredHive::State::Damaged, {}};
    }
    return {StoredHive::State::Good, std::move(*root)};
}

// Copies a damaged hive to a new name beside it before it is written over.
bool keepDamagedCopy(const QString& path) {
    const QString stem = path + QStringLiteral(".damaged-") + Env::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = stem;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = stem + QLatin1Char('-') + QString::number(n);
    return QFile::copy(path, target);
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

bool store(const QString& path, const RegistryKey& root) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = FormatRegistryFile(root);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

RegistryHive::RegistryHive(QString filePath, std::chrono::milliseconds lockTimeout)
    : m_filePath(std::move(filePath)), m_lockTimeout(lockTimeout) {}

RegistryHive::RegistryHive(RegistryRoot root)
    : RegistryHive(root == RegistryRoot::CurrentUser
                       ? Env::userRegistryFolder() + QStringLiteral("/user-registry.json")
                       : Env::machineRegistryFolder() + QStringLiteral("/machine-registry.json")) {}

RegistryKey RegistryHive::read() const {
    return load(m_filePath).root;
}

bool RegistryHive::update(const std::function<bool(RegistryKey& root)>& change) {
    if (!QDir().mkpath(QFileInfo(m_filePath).absolutePath()))
        return false;
    QLockFile lock(m_filePath + QStringLiteral(".lock"));
    if (!acquire(lock, m_lockTimeout))
        return false;
    StoredHive stored = load(m_filePath);
    if (stored.state == StoredHive::State::Unreadable)
        return false;
    if (!change(stored.root))
        return true;
    if (stored.state == StoredHive::State::Damaged && !keepDamagedCopy(m_filePath))
        return false;
    return store(m_filePath, stored.root);
}

bool RegistryHive::keyExists(QStringView keyPath) const {
    return read().find(RegistryPath(keyPath)) != nullptr;
}

std::optional<RegistryValue> RegistryHive::value(QStringView keyPath, QStringView name) const {
    const RegistryKey root = read();
    const RegistryKey* key = root.find(RegistryPath(keyPath));
    const RegistryValue* value = key ? key->value(name) : nullptr;
    return value ? std::optional(*value) : std::nullopt;
}

QStringList RegistryHive::valueNames(QStringView keyPath) const {
    const RegistryKey root = read();
    const RegistryKey* key = root.find(RegistryPath(keyPath));
    return key ? key->valueNames() : QStringList();
}

QStringList RegistryHive::subKeyNames(QStringView keyPath) const {
    const RegistryKey root = read();
    const RegistryKey* key = root.find(RegistryPath(keyPath));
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
    QStringList path = RegistryPath(keyPath);
    if (path.isEmpty())
        return false;
    const QString last = path.takeLast();
    bool deleted = false;
    const bool stored = update([&](RegistryKey& root) {
        RegistryKey* parent = root.find(path);
        deleted = parent && parent->deleteSubKey(last);
        return deleted;
    });
    return stored && deleted;
}
