#pragma once
// Moving a file or folder to the user's trash by its name on disk, bytes as
// they are: a name that is not UTF-8 (written by another system) cannot pass
// through a QString and back. The trash is the desktop's common one: the
// home trash for what lies on the home's file system, else the trash at the
// top of the other file system, each with the record a file manager reads
// to put the item back.
//
// A trash folder is used only when it is a real folder (no link) of the
// user's own that no one else may write to, its "files" and "info" folders
// too; one that is missing is made so. Anything else is refused, never
// written into: whoever could write there could take what is thrown away.

#include <QByteArray>

struct TTrashResult {
    enum Outcome {
        Moved,
        // The trash folder is a link, another user's or open to others' writing.
        UnsafeTrash,
        // No trash folder can be made where the entry lies.
        NoTrash,
        // The entry's name with the record's extension is too long a name.
        NameTooLong,
        // The file system has no room for the record.
        NoRoom,
        // The system refused (error holds its errno).
        Failed,
    };
    Outcome outcome = Failed;
    // The trash folder refused (UnsafeTrash, NoTrash).
    QByteArray trashFolder;
    int error = 0;

    explicit operator bool() const { return outcome == Moved; }
};

// Moves the entry at the absolute path (a link itself, not what it leads
// to) into the trash; with nothing moved or left behind when it cannot be.
TTrashResult MoveNativePathToTrash(const QByteArray& path);
