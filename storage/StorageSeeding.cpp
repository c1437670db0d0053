#include "StorageSeeding.h"

#include "RarExtraction.h"
#include "extraction_module/RarInterface.h"
#include "foundation/br_Measures.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_StrConvert.h"
#include "resources/strings/StorageStrings.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The extraction module's "no more files" answer, which ends a complete archive too.
constexpr int kEndOfArchive = 10;
// Windows are repainted at most this often while an archive is unpacked.
constexpr qint64 kKeepAliveMs = 40;

QString MarkerOf(const QString& folder) {
    return AddTrailingBackslash(folder) + kSeedPendingMarker;
}

bool WriteMarker(const QString& folder, const QString& archive) {
    QSaveFile file(MarkerOf(folder));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(
            QStringLiteral("This folder waits to be filled from \"%1\"; Brindle tries again at its next start.\r\n")
                .arg(archive)
                .toUtf8());
        if (file.commit())
            return true;
    }
    // A full disk still takes an empty file, and the marker's name is what counts.
    QFile empty(MarkerOf(folder));
    return empty.open(QIODevice::WriteOnly);
}

// The hidden folder beside the kind's folder that an archive is unpacked into.
QString StagingFolderOf(const QString& folder) {
    return GetFolderOfPath(folder) + QLatin1Char('.') + GetFileName(folder) + QStringLiteral(".seeding");
}

// Moves the unpacked seed into the kind's folder. A missing folder is the
// staging folder renamed; into a folder that exists (one waiting for its
// seed) every entry moves whose name is still free there, so that nothing the
// user put there is replaced.
bool PlaceSeed(const QString& staging, const QString& folder) {
    if (!IsExistingFolder(staging))
        return ForceFolders(folder); // an archive without entries
    if (!IsExistingFolder(folder))
        return QDir().rename(staging, folder) || MoveFolder(staging, folder);
    bool placed = true;
    QDirIterator it(staging, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString entry = it.next();
        const QString target = AddTrailingBackslash(folder) + it.fileName();
        if (QFileInfo(target).exists() || QFileInfo(target).isSymLink())
            continue;
        placed = QDir().rename(entry, target) && placed;
    }
    QDir(staging).removeRecursively();
    return placed;
}

} // namespace

QString RegionalTemplatesName(const QString& unit) {
    return GetFileName(GetShippedStorageFolder(skTemplates)) +
           (unit == QLatin1String("mm") ? QStringLiteral(" EU") : QStringLiteral(" US"));
}

QString SeedArchivePath(int kind) {
    const QString archive = GetShippedStorageFolder(kind) + QStringLiteral(".rar");
    if (kind != skTemplates || IsExistingFile(archive))
        return archive;
    return GetShippedStorageRoot() + QLatin1Char('/') + RegionalTemplatesName(GetMeasureUnit()) +
           QStringLiteral(".rar");
}

bool IsStorageFolderComplete(int kind) {
    const QString folder = GetStorageFolder(kind);
    return IsExistingFolder(folder) && !QFileInfo::exists(MarkerOf(folder));
}

int FirstIncompleteStorageKind() {
    for (int kind = 0; kind < StorageKindCount; ++kind) {
        if (!IsStorageFolderComplete(kind))
            return kind;
    }
    return -1;
}

TSeedOutcome SeedStorageFolder(int kind, const TKeepAlive& keepAlive) {
    const QString folder = GetStorageFolder(kind);
    const bool existed = IsExistingFolder(folder);
    if (existed && !QFileInfo::exists(MarkerOf(folder)))
        return TSeedOutcome::Present;

    const QString archive = SeedArchivePath(kind);
    if (!IsExistingFile(archive)) {
        // Nothing to fill it with: the folder stays empty.
        if (!existed && !ForceFolders(folder))
            return TSeedOutcome::NoFolder;
        DeleteFileForced(MarkerOf(folder));
        return TSeedOutcome::CreatedEmpty;
    }

    const QString staging = StagingFolderOf(folder);
    if (!ForceFolders(GetFolderOfPath(folder)))
        return TSeedOutcome::NoFolder;
    // A staging folder left by a start that stopped half-way goes first.
    QDir(staging).removeRecursively();

    QElapsedTimer sinceKeepAlive;
    sinceKeepAlive.start();
    TExtractCallback progress;
    if (keepAlive) {
        progress = [&](const QString&, int32_t) {
            if (sinceKeepAlive.elapsed() >= kKeepAliveMs) {
                keepAlive();
                sinceKeepAlive.restart();
            }
            return true;
        };
    }
    const int result = ExtractArchive(archive, staging, ArchivePassword(), progress);
    const bool unpacked = result == 0 || result == kEndOfArchive;
    if (unpacked && PlaceSeed(staging, folder)) {
        DeleteFileForced(MarkerOf(folder));
        return TSeedOutcome::Seeded;
    }

    QDir(staging).removeRecursively();
    if (!IsExistingFolder(folder) && !ForceFolders(folder))
        return TSeedOutcome::NoFolder;
    WriteMarker(folder, archive);
    if (unpacked)
        return TSeedOutcome::NoFolder; // unpacked, but could not be moved into place
    switch (result) {
    case kUnrarNotLoaded: return TSeedOutcome::NoModule;
    case ERAR_NO_SPACE: return TSeedOutcome::NoSpace;
    case ERAR_NO_PERMISSION: return TSeedOutcome::NoPermission;
    default: return TSeedOutcome::Damaged;
    }
}

std::vector<TSeedFailure> SeedStorageFolders(const TKeepAlive& keepAlive) {
    std::vector<TSeedFailure> failures;
    for (int kind = 0; kind < StorageKindCount; ++kind) {
        const TSeedOutcome outcome = SeedStorageFolder(kind, keepAlive);
        if (outcome != TSeedOutcome::Present && outcome != TSeedOutcome::Seeded &&
            outcome != TSeedOutcome::CreatedEmpty) {
            const QString folder = GetStorageFolder(kind);
            const int error = outcome == TSeedOutcome::NoFolder ? FolderCreationError(folder) : 0;
            failures.push_back({kind, folder, SeedArchivePath(kind), outcome, error});
        }
        if (keepAlive)
            keepAlive();
    }
    return failures;
}

QString DescribeSeedFailures(const std::vector<TSeedFailure>& failures) {
    QString lines;
    // A reinstallation mends a missing module or a damaged archive, not a
    // full or read-only disk: the advice follows what went wrong.
    bool programFault = false;
    for (const TSeedFailure& failure : failures) {
        QString reason;
        switch (failure.outcome) {
        case TSeedOutcome::NoModule:
            reason = sSeedReasonNoModule();
            programFault = true;
            break;
        case TSeedOutcome::Damaged:
            reason = FormatText(sSeedReasonDamaged(), failure.archive);
            programFault = true;
            break;
        case TSeedOutcome::NoSpace: reason = sFolderErrorNoSpace(); break;
        case TSeedOutcome::NoPermission: reason = sFolderErrorNoPermission(); break;
        default:
            reason = sSeedReasonNoFolder();
            if (const QString why = DescribeFolderError(failure.error); !why.isEmpty())
                reason += QStringLiteral(": ") + why;
            break;
        }
        lines += FormatText(sSeedFailureLine(), failure.folder, reason) + QStringLiteral("\r\n");
    }
    return FormatText(sSeedingFailed(), lines) + (programFault ? sSeedingAdviceReinstall() : sSeedingAdviceDisk());
}

int FolderCreationError(const QString& folder) {
    // The deepest part of the path that exists, and the first folder below it.
    QString existing = QDir::cleanPath(folder);
    QString missing;
    while (!existing.isEmpty() && !QFileInfo::exists(existing) && !QFileInfo(existing).isSymLink()) {
        missing = existing;
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            break;
        existing = parent;
    }
    if (missing.isEmpty())
        return QFileInfo(existing).isDir() ? 0 : ENOTDIR;
    if (!QFileInfo(existing).isDir())
        return ENOTDIR;
    const QByteArray path = QFile::encodeName(missing);
    if (::mkdir(path.constData(), 0700) == 0) {
        ::rmdir(path.constData()); // it can be made now: nothing to tell
        return 0;
    }
    return errno;
}

QString DescribeFolderError(int error) {
    switch (error) {
    case EROFS: return sFolderErrorReadOnly();
    case ENOSPC:
    case EDQUOT: return sFolderErrorNoSpace();
    case EACCES:
    case EPERM: return sFolderErrorNoPermission();
    case ENOTDIR:
    case EEXIST: return sFolderErrorFileInTheWay();
    default: return {};
    }
}
