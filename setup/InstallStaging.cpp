#include "InstallStaging.h"

#include "InvokingUser.h"
#include "SetupRemoval.h"
#include "foundation/files/lib_Files.h"
#include "platform/RegistryHive.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <sys/stat.h>

namespace {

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

void RemoveIfEmpty(const QString& folder) {
    if (EntryAt(folder) == Entry::Folder)
        QDir().rmdir(folder);
}

} // namespace

TInstallStaging::TInstallStaging(QString installFolder)
    : m_installFolder(RemoveTrailingBackslash(QDir::cleanPath(installFolder))) {
    const TWithOwnRights own;
    const QString parent = RemoveTrailingBackslash(GetFolderOfPath(m_installFolder));
    m_madeParent = EntryAt(parent) == Entry::None;
    if (!ForceFolders(parent))
        return;
    SweepStaleStagingFolders(parent);
    m_staged = std::make_unique<TStagingFolder>(parent);
    m_aside = std::make_unique<TStagingFolder>(parent);
}

TInstallStaging::~TInstallStaging() {
    const TWithOwnRights own;
    m_staged.reset();
    m_aside.reset();
    if (m_madeInstallFolder && m_moves.empty())
        RemoveIfEmpty(m_installFolder);
    if (m_madeParent)
        RemoveIfEmpty(GetFolderOfPath(m_installFolder));
}

QString TInstallStaging::Folder() const {
    if (!m_staged || !m_staged->IsValid() || !m_aside || !m_aside->IsValid())
        return {};
    return m_staged->Path();
}

bool TInstallStaging::Commit() {
    const TWithOwnRights own;
    if (Folder().isEmpty())
        return false;
    const Entry target = EntryAt(m_installFolder);
    if (target == Entry::Other)
        return false;
    m_madeInstallFolder = target == Entry::None;
    if (!ForceFolders(m_installFolder) || !MoveIn(QString())) {
        Undo();
        return false;
    }
    return true;
}

// Moves the entries of a staged folder in: a folder that is a folder on both
// sides is entered, anything else takes the place of what is there.
bool TInstallStaging::MoveIn(const QString& relative) {
    const QDir staged(Below(m_staged->Path(), relative));
    const QStringList names = staged.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QString entry = relative.isEmpty() ? name : relative + QLatin1Char('/') + name;
        const bool bothFolders = EntryAt(Below(m_staged->Path(), entry)) == Entry::Folder &&
                                 EntryAt(Below(m_installFolder, entry)) == Entry::Folder;
        if (!(bothFolders ? MoveIn(entry) : Place(entry)))
            return false;
    }
    return true;
}

bool TInstallStaging::Place(const QString& relative) {
    const QString target = Below(m_installFolder, relative);
    const QString aside = Below(m_aside->Path(), relative);
    const bool replaced = EntryAt(target) != Entry::None;
    if (replaced && !(ForceFolders(GetFolderOfPath(aside)) && Rename(target, aside)))
        return false;
    if (!Rename(Below(m_staged->Path(), relative), target)) {
        if (replaced)
            Rename(aside, target);
        return false;
    }
    m_moves.push_back({relative, replaced});
    return true;
}

void TInstallStaging::Undo() {
    const TWithOwnRights own;
    for (auto move = m_moves.rbegin(); move != m_moves.rend(); ++move) {
        const QString target = Below(m_installFolder, move->relative);
        RemoveTree(target);
        if (move->replaced)
            Rename(Below(m_aside->Path(), move->relative), target);
    }
    m_moves.clear();
    if (m_madeInstallFolder)
        RemoveIfEmpty(m_installFolder);
}

TMachineKeysSnapshot::TMachineKeysSnapshot() {
    const TWithOwnRights own;
    try {
        const RegistryKey root = RegistryHive(RegistryRoot::LocalMachine).read();
        if (const RegistryKey* program = root.find(RegistryPath(kProgramKey)))
            m_program = *program;
        if (const RegistryKey* uninstall = root.find(RegistryPath(kUninstallKey)))
            m_uninstall = *uninstall;
    } catch (...) {
        // An unreadable machine hive has no keys to keep.
    }
}

void TMachineKeysSnapshot::Restore() const {
    const TWithOwnRights own;
    DeleteRegistryKeys();
    if (!m_program && !m_uninstall)
        return;
    try {
        RegistryHive(RegistryRoot::LocalMachine).update([this](RegistryKey& root) {
            if (m_program)
                root.createPath(RegistryPath(kProgramKey)) = *m_program;
            if (m_uninstall)
                root.createPath(RegistryPath(kUninstallKey)) = *m_uninstall;
            return true;
        });
    } catch (...) {
        // Silent, as every removal step is.
    }
}
