/*
 * Turns a wanted name into a valid, free path, then makes the folder or renames the item there.
 */
#include "DocumentNaming.h"

#include "foundation/files/lib_Files.h"

#include <QDir>

QString CreateUniqueSubfolder(const QString& parentFolder, const QString& name, const QString& extension) {
    if (parentFolder.isEmpty())
        return {};
    const QString path =
        MakeUniquePath(RemoveTrailingBackslash(parentFolder), MakeValidFileName(name), extension, QString());
    ForceFolders(path);
    return path;
}

QString RenameToUniqueName(const QString& path, const QString& newName) {
    // The trailing separator goes first, because the parent folder, the extension and the
    // comparison with the target are all taken from this form.
    const QString current = RemoveTrailingBackslash(path);
    if (current.isEmpty())
        return {};
    const QString target = MakeUniquePath(RemoveTrailingBackslash(GetFolderOfPath(current)),
                                          MakeValidFileName(newName), GetFileExtension(current), current);
    if (target == current)
        return current;
    return QDir().rename(current, target) ? target : QString();
}
