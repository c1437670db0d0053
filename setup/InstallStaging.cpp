#include "InstallStaging.h"

#include "InvokingUser.h"
#include "SetupRemoval.h"
#include "foundation/files/lib_Files.h"
#include "platform/Errors.h"
#include "platform/RegistryFile.h"
#include "platform/RegistryHive.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Journal = TInstallStaging::Journal;

const QString kJournalPrefix = QStringLiteral(".brindle-journal-");
const QString kDonePrefix = QStringLiteral(".brindle-done-");
const QString kJournalFormat = QStringLiteral("Brindle installation journal");

enum class Entry { None, Folder, Other };

// What is at the path, links not followed.
Entry EntryAt(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return Entry::None;
    return S_ISDIR(info.st_mode) ? Entry::Folder : Entry::Other;
}

bool Rename(const QString& from, const QString& to) {
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

QString Below(const QString& folder, const QString& relative) {
    return relative.isEmpty() ? folder : folder + QLatin1Char('/') + relative;
}

// Where the swap of entry `index` keeps the entry it replaces, and where a
// copy from another file system waits, both beside the target.
QString AsideName(const QString& target, const Journal& journal, size_t index) {
    return FolderOfFile(target) + QStringLiteral("/.brindle-old-%1-%2").arg(journal.tag).arg(index);
}
QString CopyName(const QString& target, const Journal& journal, size_t index) {
    return FolderOfFile(target) + QStringLiteral("/.brindle-new-%1-%2").arg(journal.tag).arg(index);
}

// Makes the file or folder's data and entries last through a power cut.
bool Sync(const QString& path, bool folder) {
    const TDescriptor opened(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : O_NOFOLLOW)));
    return opened.IsValid() && ::fsync(opened.Get()) == 0;
}

// Every file and folder of a tree (links are not followed, and not synced).
bool SyncTree(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT;
    if (S_ISLNK(info.st_mode))
        return true;
    if (!S_ISDIR(info.st_mode))
        return Sync(path, false);
    bool synced = true;
    const QStringList names =
        QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        synced = SyncTree(path + QLatin1Char('/') + name) && synced;
    return Sync(path, true) && synced;
}

// The folders whose entries the swaps of a journal change, and the install
// folder's parent, synced so that the renames in them last.
bool SyncSwappedFolders(const QString& installFolder, const Journal& journal) {
    QSet<QString> folders{FolderOfFile(installFolder)};
    for (const TInstallStaging::Swap& swap : journal.swaps)
        folders << FolderOfFile(Below(installFolder, swap.relative));
    bool synced = true;
    for (const QString& folder : std::as_const(folders))
        synced = (EntryAt(folder) == Entry::None || Sync(folder, true)) && synced;
    return synced;
}

// Copies a file, a link or a folder tree to a new name; the system's error
// is left in errno when it fails.
bool CopyEntry(const QString& source, const QString& target) {
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    struct stat info {};
    if (::lstat(from.constData(), &info) != 0)
        return false;
    if (S_ISLNK(info.st_mode)) {
        QByteArray link(PATH_MAX, Qt::Uninitialized);
        const ssize_t size = ::readlink(from.constData(), link.data(), size_t(link.size()));
        return size >= 0 && ::symlink(link.left(size).constData(), to.constData()) == 0;
    }
    if (S_ISDIR(info.st_mode)) {
        if (::mkdir(to.constData(), info.st_mode & 07777) != 0)
            return false;
        errno = 0;
        if (CopyFolderTree(source, target))
            return true;
        if (errno == 0)
            errno = EIO;
        return false;
    }
    try {
        errno = 0;
        CopyFileForced(source, target);
        return true;
    } catch (const EStreamError&) {
        if (errno == 0)
            errno = EIO;
        return false;
    }
}

// The program's machine keys that stand in `from` put at their paths in `to`.
void CopyProgramKeys(const RegistryKey& from, RegistryKey& to) {
    for (const QString& path : {kProgramKey, kUninstallKey})
        if (const RegistryKey* key = from.find(RegistryPath(path)))
            to.createPath(RegistryPath(path)) = *key;
}

// The program's machine keys as they stand in the hive, at their paths.
RegistryKey ProgramKeysOf(const RegistryKey& root) {
    RegistryKey keys;
    CopyProgramKeys(root, keys);
    return keys;
}

// Writes the machine keys back as they were, in one write of the hive.
void RestoreMachineKeys(const RegistryKey& keys) {
    RegistryHive(RegistryRoot::LocalMachine).update([&](RegistryKey& root) {
        RemoveProgramKeys(root);
        CopyProgramKeys(keys, root);
        return true;
    });
}

QByteArray JournalText(const Journal& journal) {
    QJsonArray swaps;
    for (const TInstallStaging::Swap& swap : journal.swaps)
        swaps.append(QJsonObject{{QStringLiteral("path"), swap.relative}, {QStringLiteral("replaces"), swap.replaces}});
    const QJsonObject object{
        {QStringLiteral("format"), kJournalFormat},
        {QStringLiteral("version"), 1},
        {QStringLiteral("installFolder"), journal.installName},
        {QStringLiteral("tag"), journal.tag},
        {QStringLiteral("madeInstallFolder"), journal.madeInstallFolder},
        {QStringLiteral("swaps"), swaps},
        {QStringLiteral("machineKeys"), QString::fromUtf8(FormatRegistryFile(journal.machineKeys))},
    };
    return QJsonDocument(object).toJson();
}

// A name that stays in its folder.
bool IsPlainName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

bool IsPlainRelative(const QString& relative) {
    const QStringList parts = relative.split(QLatin1Char('/'));
    return std::all_of(parts.begin(), parts.end(), IsPlainName);
}

// The journal of the text; none when the text is not a whole journal (one
// cut short by a power cut was written before anything was moved).
std::optional<Journal> ParseJournal(const QByteArray& text) {
    const QJsonObject object = QJsonDocument::fromJson(text).object();
    if (object.value(QStringLiteral("format")).toString() != kJournalFormat ||
        object.value(QStringLiteral("version")).toInt() != 1)
        return std::nullopt;
    Journal journal;
    journal.installName = object.value(QStringLiteral("installFolder")).toString();
    journal.tag = object.value(QStringLiteral("tag")).toString();
    journal.madeInstallFolder = object.value(QStringLiteral("madeInstallFolder")).toBool();
    if (!IsPlainName(journal.installName) || !IsPlainName(journal.tag))
        return std::nullopt;
    for (const QJsonValue& value : object.value(QStringLiteral("swaps")).toArray()) {
        const QJsonObject swap = value.toObject();
        const QString relative = swap.value(QStringLiteral("path")).toString();
        if (!IsPlainRelative(relative))
            return std::nullopt;
        journal.swaps.push_back({relative, swap.value(QStringLiteral("replaces")).toBool()});
    }
    const std::optional<RegistryKey> keys =
        ParseRegistryFile(object.value(QStringLiteral("machineKeys")).toString().toUtf8());
    if (!keys)
        return std::nullopt;
    journal.machineKeys = ProgramKeysOf(*keys);
    return journal;
}

// Takes back the swaps of a journal, the last first, whichever of them were
// done: an entry set aside returns in place of what took its place, an entry
// added goes. Whether all of it was taken back; errno tells why not.
bool TakeBack(const QString& installFolder, const Journal& journal, const std::function<void()>& step) {
    bool whole = true;
    for (size_t index = journal.swaps.size(); index-- > 0;) {
        const TInstallStaging::Swap& swap = journal.swaps[index];
        const QString target = Below(installFolder, swap.relative);
        const QString copy = CopyName(target, journal, index);
        if (EntryAt(copy) != Entry::None) {
            whole = RemoveTree(copy) && whole;
            step();
        }
        const QString aside = AsideName(target, journal, index);
        if (swap.replaces && EntryAt(aside) == Entry::None)
            continue; // not set aside yet, or back already
        if (EntryAt(target) != Entry::None) {
            whole = RemoveTree(target) && whole;
            step();
        }
        if (swap.replaces) {
            whole = Rename(aside, target) && whole;
            step();
        }
    }
    return whole;
}

// Takes back the swaps of a journal, then the machine keys as they were and
// an install folder the run made; false (errno tells why) when a swap could
// not be taken back, and then nothing else is.
bool UndoJournal(const QString& installFolder, const Journal& journal, const std::function<void()>& step) {
    if (!TakeBack(installFolder, journal, step))
        return false;
    RestoreMachineKeys(journal.machineKeys);
    step();
    if (journal.madeInstallFolder)
        RemoveIfEmpty(installFolder);
    SyncSwappedFolders(installFolder, journal);
    return true;
}

// Removes what a completed run set aside.
void RemoveSetAside(const QString& installFolder, const Journal& journal, const std::function<void()>& step) {
    for (size_t index = 0; index < journal.swaps.size(); ++index) {
        const QString target = Below(installFolder, journal.swaps[index].relative);
        for (const QString& left : {AsideName(target, journal, index), CopyName(target, journal, index)}) {
            if (EntryAt(left) != Entry::None) {
                RemoveTree(left);
                step();
            }
        }
    }
}

} // namespace

int RecoverInterruptedRuns(const QString& parent) {
    int failure = 0;
    const QStringList names = QDir(parent).entryList(
        {kJournalPrefix + QLatin1Char('*'), kDonePrefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QString path = parent + QLatin1Char('/') + name;
        const TDescriptor file(::open(QFile::encodeName(path).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
        // A run that is alive holds its journal locked.
        if (!file.IsValid() || ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        QFile reader;
        QByteArray text;
        if (reader.open(file.Get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            text = reader.readAll();
        const std::optional<Journal> journal = ParseJournal(text);
        bool settled = true;
        if (journal) {
            const QString installFolder = parent + QLatin1Char('/') + journal->installName;
            const auto none = [] {};
            if (name.startsWith(kDonePrefix)) {
                RemoveSetAside(installFolder, *journal, none);
            } else if (!UndoJournal(installFolder, *journal, none)) {
                failure = errno ? errno : EIO;
                settled = false;
            }
        } else {
            qWarning("The installation journal %s is damaged; it is removed.", qUtf8Printable(path));
        }
        if (settled)
            QFile::remove(path);
    }
    return failure;
}

TInstallStaging::TInstallStaging(QString installFolder)
    : m_installFolder(RemoveTrailingBackslash(QDir::cleanPath(installFolder))) {
    const TWithOwnRights own;
    m_parent = RemoveTrailingBackslash(GetFolderOfPath(m_installFolder));
    m_madeParent = EntryAt(m_parent) == Entry::None;
    if (!ForceFolders(m_parent)) {
        Fail(errno);
        return;
    }
    // Nothing is cleared while a killed run's set-aside files may be the only
    // copy of an installation.
    if (const int error = RecoverInterruptedRuns(m_parent)) {
        Fail(error);
        return;
    }
    SweepStaleStagingFolders(m_parent);
    m_staged = std::make_unique<TStagingFolder>(m_parent);
    if (!m_staged->IsValid())
        Fail(errno);
    try {
        m_journal.machineKeys = ProgramKeysOf(RegistryHive(RegistryRoot::LocalMachine).read());
    } catch (...) {
        // An unreadable machine hive has no keys to keep.
    }
}

TInstallStaging::~TInstallStaging() {
    Undo();
    const TWithOwnRights own;
    m_staged.reset();
    if (m_madeParent)
        RemoveIfEmpty(m_parent);
}

QString TInstallStaging::Folder() const {
    return m_staged && m_staged->IsValid() ? m_staged->Path() : QString();
}

void TInstallStaging::Step() const {
    if (m_step)
        m_step();
}

bool TInstallStaging::Fail(int error) {
    m_failure = error ? error : EIO;
    return false;
}

bool TInstallStaging::Commit() {
    const TWithOwnRights own;
    if (m_failure)
        return false;
    if (Folder().isEmpty())
        return Fail(EIO);
    const Entry target = EntryAt(m_installFolder);
    if (target == Entry::Other)
        return Fail(ENOTDIR);
    m_journal.installName = GetFileName(m_installFolder);
    m_journal.tag = QString::number(QRandomGenerator::system()->generate64(), 36);
    m_journal.madeInstallFolder = target == Entry::None;
    m_journal.swaps.clear();
    Plan(QString());
    // What was unpacked lasts before the journal says it is to be moved in.
    if (!SyncTree(Folder()) || !WriteJournal())
        return Fail(errno);
    Step();
    if (m_journal.madeInstallFolder) {
        if (::mkdir(QFile::encodeName(m_installFolder).constData(), 0755) != 0) {
            const int error = errno;
            Undo();
            return Fail(error);
        }
        Step();
    }
    for (size_t index = 0; index < m_journal.swaps.size(); ++index) {
        if (!SwapIn(index)) {
            const int error = errno;
            Undo();
            return Fail(error);
        }
    }
    return true;
}

// Lists the swaps: a folder that is a folder on both sides is entered,
// anything else takes the place of what is there.
void TInstallStaging::Plan(const QString& relative) {
    const QDir staged(Below(Folder(), relative));
    const QStringList names = staged.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QString entry = relative.isEmpty() ? name : relative + QLatin1Char('/') + name;
        const Entry there = EntryAt(Below(m_installFolder, entry));
        if (EntryAt(Below(Folder(), entry)) == Entry::Folder && there == Entry::Folder)
            Plan(entry);
        else
            m_journal.swaps.push_back({entry, there != Entry::None});
    }
}

QString TInstallStaging::JournalPath(const QString& prefix) const {
    return m_parent + QLatin1Char('/') + prefix + m_journal.tag;
}

// Writes the journal beside the install folder, lasting, and holds it
// locked for as long as this run may still undo or complete its commit.
bool TInstallStaging::WriteJournal() {
    const QString path = JournalPath(kJournalPrefix);
    TDescriptor file(
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.IsValid())
        return false;
    const QByteArray text = JournalText(m_journal);
    bool written = ::flock(file.Get(), LOCK_EX | LOCK_NB) == 0;
    for (qsizetype done = 0; written && done < text.size();) {
        const ssize_t n = ::write(file.Get(), text.constData() + done, size_t(text.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        done += n > 0 ? n : 0;
    }
    if (!written || ::fsync(file.Get()) != 0 || !Sync(m_parent, true)) {
        const int error = errno;
        ::unlink(QFile::encodeName(path).constData());
        errno = error;
        return false;
    }
    m_journalFile = std::move(file);
    return true;
}

// One swap: what is there is set aside beside itself, then the staged entry
// is renamed in; from another file system it is copied beside its place first.
bool TInstallStaging::SwapIn(size_t index) {
    const Swap& swap = m_journal.swaps[index];
    const QString target = Below(m_installFolder, swap.relative);
    if (swap.replaces) {
        if (!Rename(target, AsideName(target, m_journal, index)))
            return false;
        Step();
    }
    const QString staged = Below(Folder(), swap.relative);
    if (!Rename(staged, target)) {
        if (errno != EXDEV)
            return false;
        const QString copy = CopyName(target, m_journal, index);
        if (!CopyEntry(staged, copy) || !SyncTree(copy))
            return false;
        Step();
        if (!Rename(copy, target))
            return false;
    }
    Step();
    return true;
}

bool TInstallStaging::Complete() {
    const TWithOwnRights own;
    if (!m_journalFile.IsValid())
        return true;
    Step();
    const QString journal = JournalPath(kJournalPrefix);
    const QString done = JournalPath(kDonePrefix);
    if (!SyncSwappedFolders(m_installFolder, m_journal) || !Rename(journal, done) || !Sync(m_parent, true))
        return Fail(errno);
    Step();
    RemoveSetAside(m_installFolder, m_journal, [this] { Step(); });
    QFile::remove(done);
    m_journalFile = TDescriptor();
    Step();
    return true;
}

void TInstallStaging::Undo() {
    if (!m_journalFile.IsValid())
        return;
    const TWithOwnRights own;
    // What cannot be taken back now stays in the journal for the next run.
    if (!UndoJournal(m_installFolder, m_journal, [this] { Step(); })) {
        m_journalFile = TDescriptor();
        return;
    }
    QFile::remove(JournalPath(kJournalPrefix));
    m_journalFile = TDescriptor();
    Step();
}
