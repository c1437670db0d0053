/*
 * Keeps a text file as a list of lines and finds key lines by scanning them in order. Value and
 * SetValue both go through IndexOfName, so they agree on which line a key means. Loading decodes
 * the bytes and splits them; saving joins the lines again and hands the bytes either to the
 * current save point or to a QSaveFile.
 */
#include "StringList.h"

#include "foundation/lib_Strings.h"
#include "platform/codecs/FileBytes.h"
#include "platform/Errors.h"
#include "platform/SaveFile.h"
#include "platform/SavePoint.h"
#include "resources/strings/FilesStrings.h"

#include <QFile>
#include <QSaveFile>

namespace {

// The name of a key line, or a null text when the line has no "=".
QStringView nameOf(const QString& line) {
    // The result is a view into the line, so it must not outlive it. In "a=b=c" the name is "a".
    const qsizetype at = line.indexOf(QLatin1Char('='));
    return at < 0 ? QStringView() : QStringView(line).left(at);
}

} // namespace

int TStringList::IndexOfName(const QString& name) const {
    // Without this check a line such as "=x", whose name is empty, would match.
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < m_lines.size(); ++i) {
        const QStringView lineName = nameOf(m_lines[i]);
        if (!lineName.isNull() && lineName.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TStringList::Value(const QString& name) const {
    const int index = IndexOfName(name);
    if (index < 0)
        return {};
    const QString& line = m_lines[index];
    return line.mid(line.indexOf(QLatin1Char('=')) + 1);
}

void TStringList::SetValue(const QString& name, const QString& value) {
    const int index = IndexOfName(name);
    if (value.isEmpty()) {
        if (index >= 0)
            m_lines.removeAt(index);
        return;
    }
    const QString line = name + QLatin1Char('=') + value;
    // The whole line is replaced, name included: setting "hue" to 5 turns "Hue=3" into "hue=5" at
    // the same index.
    if (index >= 0)
        m_lines[index] = line;
    else
        m_lines.append(line);
}

QStringList TStringList::SplitLines(const QString& text) {
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        // Skips the LF of a CR LF pair, which would otherwise add an empty line. "a\r\nb\r" gives
        // "a" and "b": after the last CR start equals n, so nothing more is added.
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

void TStringList::LoadFromFile(const QString& path) {
    QByteArray bytes;
    try {
        bytes = ReadFileBytes(path, kMaxFileBytes);
    } catch (const EFOpenError&) {
        // Passed on unchanged, while other stream errors become an EFOpenError with the same
        // message, so callers handle one type.
        throw;
    } catch (const EStreamError& error) {
        throw EFOpenError(error.Message());
    }
    // Assigned only after the read succeeded, so a failed load leaves the old lines in place.
    m_lines = SplitLines(DecodeFileText(bytes));
}

TStringList TStringList::LoadOrEmpty(const QString& path) {
    TStringList list;
    try {
        list.LoadFromFile(path);
    } catch (const EStreamError&) {
        list.Clear();
    }
    return list;
}

void TStringList::SaveToFile(const QString& path) const {
    QByteArray bytes;
    for (const QString& line : m_lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    if (SavePoint* savePoint = SavePoint::current()) {
        savePoint->write(path, bytes);
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EFOpenError(sCannotCreateFile(path, file.errorString()));
    QString reason;
    if (!WriteAndCommit(file, bytes, &reason))
        throw EStreamError(sCannotWriteFile(path, reason));
}
