#pragma once
// Putting a file written through QSaveFile in place, only when it is whole.
//
// QSaveFile keeps small writes in a buffer, and its commit goes on when
// writing that buffer out fails (a full disk): the old file is then replaced
// by an empty or cut one, and the commit says it succeeded. Every writer of
// the program's files commits through here instead.

#include <QSaveFile>
#include <QString>

// Writes out what the file still buffers, then puts it in place. When any of
// it cannot be written, the new file is dropped, the old one stays as it was,
// and the reason (the system's, such as "No space left on device") is given.
bool CommitSaveFile(QSaveFile& file, QString* reason = nullptr);

// Writes the bytes to the file (open for writing), all of them, then commits
// as CommitSaveFile does; a write cut short is a failure with its reason.
bool WriteAndCommit(QSaveFile& file, const QByteArray& bytes, QString* reason = nullptr);
