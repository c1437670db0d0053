#pragma once
// Whole-file reading and writing for the picture codecs.

#include <QByteArray>
#include <QString>

// The bytes of the file; raises EFOpenError when it cannot be opened and
// EStreamError when it cannot be read.
QByteArray ReadFileBytes(const QString& path);

// Writes the file whole or not at all (an existing file is replaced only when
// the new one is complete); raises EFOpenError or EStreamError on failure.
void WriteFileBytes(const QString& path, const QByteArray& bytes);
