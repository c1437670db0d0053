/*
 * Replaces a picture file in two steps, with TStagedFile carrying the state between them. A path
 * that passes IsNewPictureFile is copied in by StagePictureFile; CommitPictureFile or
 * DiscardPictureFile then ends the wait. Both empty the staged path, so discarding after a commit
 * does nothing.
 */
#include "PictureFiles.h"

#include "foundation/files/lib_Files.h"
#include "platform/Errors.h"

namespace {

// The name under which a new picture waits in the element's folder until the
// old one is gone.
const QString kStagedBaseName = QStringLiteral(".incoming");

} // namespace

QString PictureFilePath(const QString& folder, const QString& name) {
    return name.isEmpty() ? QString() : AddTrailingBackslash(folder) + name;
}

bool IsNewPictureFile(const QString& path, const QString& presentPath) {
    if (path.isEmpty() || !IsExistingPath(path) || IsExistingFolder(path))
        return false;
    // Only ASCII case is ignored: "A.png" matches "a.png", but "Ä.png" and "ä.png" differ.
    const auto fold = [](const QString& text) {
        QString folded = text;
        for (QChar& c : folded)
            if (c.unicode() < 128)
                c = c.toLower();
        return folded;
    };
    return fold(path) != fold(presentPath);
}

TStagedFile StagePictureFile(const QString& folder, const QString& path) {
    Check(!folder.isEmpty(), "a picture element with a folder takes picture files");
    TStagedFile staged;
    staged.base = GetBaseName(path);
    staged.extension = GetFileExtension(path);
    // Keeps the extension, which decides the reader, as the copy may have to stay under this name.
    const QString target = MakeUniquePath(folder, kStagedBaseName, staged.extension, QString());
    CopyFileForced(path, target); // whole or not at all; raises on failure
    staged.path = target;
    return staged;
}

QString CommitPictureFile(const QString& folder, const QString& presentPath, TStagedFile& staged) {
    if (!presentPath.isEmpty() && IsExistingFile(presentPath))
        DeleteFileForced(presentPath);
    // Chosen after the delete, so a new "a.png" replacing "a.png" keeps its name instead of
    // becoming "a 01.png".
    QString name = MakeUniqueName(folder, staged.base, staged.extension, QString());
    try {
        MoveFileForced(staged.path, AddTrailingBackslash(folder) + name);
    } catch (const EStreamError&) {
        name = GetFileName(staged.path); // the copy stays usable where it is
    }
    // After a failed move this is the file in use; left set, a later discard would delete it.
    staged.path.clear();
    return name;
}

void DiscardPictureFile(TStagedFile& staged) {
    if (!staged.path.isEmpty())
        DeleteFileForced(staged.path);
    staged.path.clear();
}
