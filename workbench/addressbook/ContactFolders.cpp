#include "ContactFolders.h"

#include "AddressSlip.h"

#include "foundation/files/StagingFolder.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"

#include <QDir>

namespace {

// How often a name that another process took meanwhile is passed by.
constexpr int kMaxNameRaces = 100;

} // namespace

QString CreateContactFolder(const QString& parentFolder) {
    const QString parent = RemoveTrailingBackslash(parentFolder);
    if (parent.isEmpty() || !ForceFolders(parent))
        return QString();
    for (int i = 0; i < kMaxNameRaces; ++i) {
        const QString path = MakeUniquePath(parent, QString(), kContactFolderExtension, QString());
        if (QDir().mkdir(path))
            return path;
    }
    return QString();
}

QString RecycleContactFolder(const QString& contactFolder) {
    const QString folder = RemoveTrailingBackslash(contactFolder);
    const QString bin = GetStorageFolder(skRecycleBin);
    if (!IsExistingFolder(folder) || !ForceFolders(bin))
        return QString();
    const QString base = GetBaseName(folder), extension = GetFileExtension(folder);
    const QString moved = MoveToUniquePath(folder, bin, base, extension);
    if (!moved.isEmpty())
        return moved;
    // Another device: a whole copy arrives first, the contact goes only then.
    TStagingFolder staging(bin);
    const QString copy = staging.Path() + QLatin1Char('/') + GetFileName(folder);
    if (!staging.IsValid() || !QDir().mkdir(copy) || !CopyFolderTree(folder, copy))
        return QString();
    const QString arrived = MoveToUniquePath(copy, bin, base, extension);
    if (!arrived.isEmpty())
        DeleteFolder(folder);
    return arrived;
}
