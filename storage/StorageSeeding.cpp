#include "StorageSeeding.h"

#include "RarExtraction.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_StrConvert.h"
#include "resources/strings/StorageStrings.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSaveFile>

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
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QStringLiteral("This folder waits to be filled from \"%1\"; Brindle tries again at its next start.\r\n")
                   .arg(archive)
                   .toUtf8());
    return file.commit();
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

QString SeedArchivePath(int kind) {
    return GetShippedStorageFolder(kind) + QStringLiteral(".rar");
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
    return result == kUnrarNotLoaded ? TSeedOutcome::NoModule : TSeedOutcome::Damaged;
}

std::vector<TSeedFailure> SeedStorageFolders(const TKeepAlive& keepAlive) {
    std::vector<TSeedFailure> failures;
    for (int kind = 0; kind < StorageKindCount; ++kind) {
        const TSeedOutcome outcome = SeedStorageFolder(kind, keepAlive);
        if (outcome == TSeedOutcome::NoModule || outcome == TSeedOutcome::Damaged ||
            outcome == TSeedOutcome::NoFolder) {
            failures.push_back({kind, GetStorageFolder(kind), SeedArchivePath(kind), outcome});
        }
        if (keepAlive)
            keepAlive();
    }
    return failures;
}

QString DescribeSeedFailures(const std::vector<TSeedFailure>& failures) {
    QString lines;
    for (const TSeedFailure& failure : failures) {
        QString reason;
        switch (failure.outcome) {
        case TSeedOutcome::NoModule: reason = sSeedReasonNoModule(); break;
        case TSeedOutcome::Damaged: reason = FormatText(sSeedReasonDamaged(), failure.archive); break;
        default: reason = sSeedReasonNoFolder(); break;
        }
        lines += FormatText(sSeedFailureLine(), failure.folder, reason) + QStringLiteral("\r\n");
    }
    return FormatText(sSeedingFailed(), lines);
}
