#pragma once
// A file stream of name=value lines, fixed at creation to reading or to writing.
//
// Writing goes to a temporary file beside the target that replaces the target
// only when the stream is finished, so the file is written whole or not at all
// and never keeps old bytes after the new content. A stream destroyed while an
// exception unwinds, or after a failed write, leaves the old file as it was.

#include "StringList.h"

#include <QSaveFile>
#include <QString>

#include <memory>

class TLFileStream {
public:
    static constexpr quint8 fmRead = 0;
    static constexpr quint8 fmWrite = 1;

    // The most bytes a stream reads: name=value files are small.
    static constexpr qint64 kMaxReadBytes = TStringList::kMaxFileBytes;

    // Mode fmWrite prepares the file for writing anew; fmRead reads it (a
    // regular file of at most kMaxReadBytes). Raises EFOpenError when that is
    // not possible, and EStreamError for a larger file.
    TLFileStream(const QString& fileName, quint8 mode);
    ~TLFileStream();

    TLFileStream(const TLFileStream&) = delete;
    TLFileStream& operator=(const TLFileStream&) = delete;

    quint8 Mode() const { return m_mode; }

    // Appends name + "=" + value + CR LF. Only in write mode; raises EStreamError
    // when the bytes cannot be written.
    void WriteValue(const QString& name, const QString& value);

    // Write mode: puts the written content in place of the file. Raises
    // EStreamError when that fails (the old file is then left as it was).
    // Called by the destructor when the caller did not.
    void Commit();

    // 1 when the stream is at its end (line empty). Otherwise 0: line ends at the
    // current position are skipped, then the characters up to the next CR or LF
    // (which is consumed) or to the end are the line, which may be empty.
    int ReadLine(QString& line);

    // Only in read mode. 1 at the end of the stream; 0 for a line of the form
    // [blanks] name [blanks] "=" value, with the value untrimmed; 2 for any other
    // line (both outputs then empty).
    int ReadValue(QString& name, QString& value);

    // Only in read mode: everything after the current position (the line end
    // that closed the last line read is already behind it); the stream is then
    // at its end.
    QString ReadRest();

private:
    quint8 m_mode;
    QString m_fileName;
    // Write mode.
    std::unique_ptr<QSaveFile> m_out;
    int m_uncaughtAtOpen = 0;
    // Read mode: the whole text, and the position in it.
    QString m_text;
    qsizetype m_position = 0;
};
