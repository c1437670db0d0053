#pragma once
// The string list of the program's text files: a list of lines read and written
// whole. Key=value files (element, card, picture, inscription, page-layout and
// contact files) use it by key, plain line lists ("childs.lx", "format.lx",
// "inscription.txt") by position.
//
// Key lines are name + "=" + value: the name is the text before the first "=",
// the value everything after it, untrimmed. Keys are matched without regard to
// letter case and the first matching line wins; a missing key reads as the
// empty text. Setting a key to the empty text removes its line, so an empty
// value is never written.
//
// Files are written as UTF-8 with every line, the last one too, ending in CR LF,
// whole or not at all. Reading accepts CR LF, a lone LF and a lone CR as line
// ends, and reads a file that is not valid UTF-8 as Windows-1252.

#include <QString>
#include <QStringList>

class TStringList {
public:
    TStringList() = default;
    explicit TStringList(QStringList lines) : m_lines(std::move(lines)) {}

    // The lines.
    const QStringList& Lines() const { return m_lines; }
    int Count() const { return int(m_lines.size()); }
    const QString& operator[](int index) const { return m_lines.at(index); }
    void Add(const QString& line) { m_lines.append(line); }
    void Clear() { m_lines.clear(); }

    // The index of the first line whose name matches (without regard to letter
    // case), or -1. The empty name matches no line.
    int IndexOfName(const QString& name) const;
    // The value of the first line of that name; empty when there is none.
    QString Value(const QString& name) const;
    // Replaces the value of the first line of that name in place, or appends a
    // new line; the empty value removes that line instead.
    void SetValue(const QString& name, const QString& value);

    // The most bytes a file of lines is read to: the program's key=value and
    // list files are small.
    static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

    // Replaces the lines by those of the file. Raises EFOpenError when the file
    // cannot be read, is no regular file (a pipe or a device put in its place is
    // refused at once, never waited for) or holds more than kMaxFileBytes.
    void LoadFromFile(const QString& path);
    // The lines of the file, or an empty list when it is missing or cannot be read.
    static TStringList LoadOrEmpty(const QString& path);
    // Writes the lines to the file, or hands them to the save point open on
    // this thread (platform/SavePoint.h). Raises EFOpenError when the file
    // cannot be created and EStreamError when it cannot be written; the old
    // file is then left as it was.
    void SaveToFile(const QString& path) const;

    // The text split into lines at CR LF, LF or CR; a line end at the very end
    // adds no empty line.
    static QStringList SplitLines(const QString& text);

    friend bool operator==(const TStringList&, const TStringList&) = default;

private:
    QStringList m_lines;
};
