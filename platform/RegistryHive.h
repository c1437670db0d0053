#pragma once
// The program's registry: two hives, the current user's and the local
// machine's, each one file (RegistryFile.h) in the folder Env gives for it.
//
// Every operation looks at the file afresh, so two processes see each other's
// values; a file is parsed once for each version of it (told apart by its
// inode, size and times) and shared by every hive object of the process. A change is a read-modify-write done while the hive's lock file is
// held (QLockFile beside the hive), and the file is written whole or not at all
// (QSaveFile): two processes never lose each other's values, and a reader
// always sees a complete hive. A lock that cannot be had within a short time,
// or a hive that cannot be written, makes the change fail; nothing throws.
//
// A missing file is an empty hive. A damaged file reads as much as can be
// read (ParseRegistryFile): entries that cannot be read are left out, and a
// file that is no hive at all reads as an empty hive. The first change written
// over a damaged file keeps it beside the hive under the name
// "<hive file>.damaged-<date and time>", so nothing is lost silently, and
// writes what was read with the change.

#include "RegistryKey.h"

#include <QString>
#include <chrono>
#include <functional>
#include <optional>

enum class RegistryRoot { CurrentUser, LocalMachine };

class RegistryHive {
public:
    static constexpr std::chrono::milliseconds kDefaultLockTimeout{2000};

    explicit RegistryHive(QString filePath, std::chrono::milliseconds lockTimeout = kDefaultLockTimeout);
    // The hive of a root: "user-registry.json" in Env::userRegistryFolder() or
    // "machine-registry.json" in Env::machineRegistryFolder().
    explicit RegistryHive(RegistryRoot root);

    const QString& filePath() const { return m_filePath; }

    // The whole hive as it is stored now.
    RegistryKey read() const;

    // Read-modify-write under the hive's lock: change gets the stored hive and
    // returns whether it changed it; the hive is then written. False when the
    // lock cannot be had or the hive cannot be written (then nothing changed);
    // true when the change is stored or there was nothing to store.
    bool update(const std::function<bool(RegistryKey& root)>& change);

    // What setDamagedAside did: the path of the kept file (empty when the
    // hive was not damaged, or could not be set aside, when it stays as it
    // is), and the entries left out of a hive read in part (none when none of
    // it could be read).
    struct SetAside {
        QString keptAs;
        QStringList unread;
    };
    // Under the lock, a damaged hive file is kept under the name a first
    // change would have kept it under: one that is no hive at all is moved
    // there, and the hive is then empty; one read in part is copied there,
    // and what could be read is written back as the hive.
    SetAside setDamagedAside();

    // One-call reads of a key given by its path (RegistryKey.h).
    bool keyExists(QStringView keyPath) const;
    std::optional<RegistryValue> value(QStringView keyPath, QStringView name) const;
    QStringList valueNames(QStringView keyPath) const;
    QStringList subKeyNames(QStringView keyPath) const;

    // One-call changes; each false when it could not be stored.
    // Creates the key with every missing key above it.
    bool createKey(QStringView keyPath);
    // Stores the value, creating its key when missing.
    bool setValue(QStringView keyPath, const QString& name, const RegistryValue& value);
    // Removes a value; false as well when there was none.
    bool deleteValue(QStringView keyPath, QStringView name);
    // Removes a key with all its values and sub-keys; false as well when there
    // was none. The hive's own top key cannot be removed.
    bool deleteKey(QStringView keyPath);

private:
    QString m_filePath;
    std::chrono::milliseconds m_lockTimeout;
};
