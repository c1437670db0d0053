/*
 * Adopts or creates the folder the storage goes into and records it only once it is known to
 * exist, so a refused path leaves the earlier setting as it was.
 */
#include "StorageFolderChoice.h"

#include "StorageSeeding.h"
#include "foundation/controls/MessageWindows.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "foundation/files/lib_WindowsFileSystem.h"
#include "foundation/lib_StrConvert.h"
#include "resources/strings/StorageStrings.h"

#include <QDir>

bool TakeStorageFolder(const QString& path, TStorageFolderSource source, bool& existed) {
    existed = IsExistingFolder(path);
    // A relative path is refused before ForceFolders, which would otherwise resolve it against the
    // current directory. The second look at the disk confirms that the folder is really there.
    if (!existed && !(QDir::isAbsolutePath(path) && ForceFolders(path) && IsExistingFolder(path))) {
        QString reason;
        if (const QString why = DescribeFolderError(FolderCreationError(path)); !why.isEmpty())
            reason = FormatText(sUnableToCreateFolderReason(), why);
        if (source == TStorageFolderSource::Restore)
            ShowStorageMessage(sErrorCreatingWorkshop(), FormatText(sUnableToCreateWorkshopFolder(), path) + reason);
        else
            ShowStorageMessage(sErrorCreatingStorage(), FormatText(sUnableToCreateStorageFolder(), path) + reason);
        return false;
    }
    SetMainStorageFolder(path);
    return true;
}

bool IsStorageFolder(const QString& folder) {
    // Empty text is no absolute path, so it answers false without a lookup.
    return QDir::isAbsolutePath(folder) &&
           IsExistingFolder(AddTrailingBackslash(folder) + ReadStorageFolderName(skWorks));
}

void ShowStorageMessage(const QString& title, const QString& text) {
    ShowMessageWindowAndWait(text, title);
}

QString DefaultStorageLocation() {
    const QString documents = GetDocumentsFolderPath();
    return documents.isEmpty() ? QDir::homePath() : documents;
}
