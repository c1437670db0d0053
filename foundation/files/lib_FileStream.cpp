/*
 * Reads and writes text files of name=value lines. For reading, the whole file is decoded into
 * memory at creation, and the read methods share one position that only moves forward. For
 * writing, lines go to a QSaveFile until Commit puts it in place of the target; the destructor
 * commits if the caller has not, unless an exception is unwinding the stream. A set m_out means
 * that there is still something to commit or cancel.
 */
#include "lib_FileStream.h"

#include "foundation/lib_Strings.h"
#include "platform/codecs/FileBytes.h"
#include "platform/Errors.h"
#include "platform/SaveFile.h"
#include "resources/strings/FilesStrings.h"

#include <exception>

namespace {

bool isLineEnd(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

TLFileStream::TLFileStream(const QString& fileName, quint8 mode) : m_mode(mode), m_fileName(fileName) {
    if (m_mode == fmWrite) {
        m_out = std::make_unique<QSaveFile>(fileName);
        if (!m_out->open(QIODevice::WriteOnly))
            throw EFOpenError(sCannotCreateFile(fileName, m_out->errorString()));
        // Remembered so that the destructor can tell a new exception from one already in flight: a
        // stream opened and finished in cleanup code during unwinding sees 1 both times and still
        // commits.
        m_uncaughtAtOpen = std::uncaught_exceptions();
        return;
    }
    m_text = DecodeFileText(ReadFileBytes(fileName, kMaxReadBytes));
}

TLFileStream::~TLFileStream() {
    if (!m_out)
        return;
    if (std::uncaught_exceptions() > m_uncaughtAtOpen) {
        m_out->cancelWriting();
        return;
    }
    try {
        Commit();
    } catch (const EStreamError&) {
        // The old file stays as it was; a caller that must know calls Commit itself.
    }
}

void TLFileStream::WriteValue(const QString& name, const QString& value) {
    Check(m_mode == fmWrite && m_out, "TLFileStream.WriteValue on a stream not open for writing");
    // ReadValue splits at the first "=", so a value may hold more of them: name "a" with value
    // "b=c" is written as "a=b=c" and reads back whole.
    const QByteArray bytes = (name + QLatin1Char('=') + value + QLatin1String("\r\n")).toUtf8();
    if (m_out->write(bytes) != bytes.size()) {
        // Makes a later commit fail, the destructor's included, so a file with a line missing
        // cannot replace the old one.
        m_out->cancelWriting();
        throw EStreamError(sCannotWriteFile(m_fileName, m_out->errorString()));
    }
}

void TLFileStream::Commit() {
    Check(m_mode == fmWrite, "TLFileStream.Commit on a stream not open for writing");
    if (!m_out)
        return;
    // Taking m_out first makes this a single attempt: after success or failure a second Commit
    // returns at once and the destructor does nothing.
    const std::unique_ptr<QSaveFile> out = std::move(m_out);
    QString reason;
    if (!CommitSaveFile(*out, &reason))
        throw EStreamError(sCannotWriteFile(m_fileName, reason));
}

int TLFileStream::ReadLine(QString& line) {
    line.clear();
    const qsizetype end = m_text.size();
    if (m_position >= end)
        return 1;
    // Skipping line ends here drops blank lines and the LF left over from a CR LF pair. For "a" CR
    // LF, the first call gives "a", the second skips the LF and returns 0 with an empty line, and
    // the third returns 1.
    while (m_position < end && isLineEnd(m_text[m_position]))
        ++m_position;
    const qsizetype start = m_position;
    while (m_position < end && !isLineEnd(m_text[m_position]))
        ++m_position;
    line = m_text.mid(start, m_position - start);
    if (m_position < end)
        ++m_position; // the CR or LF that ended the line
    return 0;
}

int TLFileStream::ReadValue(QString& name, QString& value) {
    Check(m_mode == fmRead, "TLFileStream.ReadValue on a stream not open for reading");
    name.clear();
    value.clear();
    QString line;
    if (ReadLine(line) == 1)
        return 1;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n && isBlank(line[i]))
        ++i;
    const qsizetype nameStart = i;
    while (i < n && !isBlank(line[i]) && line[i] != QLatin1Char('='))
        ++i;
    const qsizetype nameEnd = i;
    while (i < n && isBlank(line[i]))
        ++i;
    // Refuses "=x" (no name), "abc" (no equals sign) and "a b=c" (a second word before it). An
    // empty line from ReadLine also ends here.
    if (nameEnd == nameStart || i >= n || line[i] != QLatin1Char('='))
        return 2;
    name = line.mid(nameStart, nameEnd - nameStart);
    value = line.mid(i + 1);
    return 0;
}

QString TLFileStream::ReadRest() {
    Check(m_mode == fmRead, "TLFileStream.ReadRest on a stream not open for reading");
    QString rest = m_text.mid(m_position);
    m_position = m_text.size();
    return rest;
}
