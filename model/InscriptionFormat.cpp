/*
 * Keeps one format per character of the host's text, with an extra entry 0 in front that starts
 * from the host's font. CharIndex turns a line and column into the entry of the character left of
 * that position, and reading, range changes, insertion and deletion all build on it. The list is
 * never empty, and line breaks have no entry of their own. Text edits need a matching insertion,
 * deletion or FitToText, or formats drift off their characters.
 */
#include "InscriptionFormat.h"

#include "Errors.h"

#include <algorithm>

TCharFormat TCharFormat::FromFont(const TInscriptionFont& font) {
    return {font.Color, font.Name, font.Size, font.Styles};
}

TInscriptionFormat::TInscriptionFormat(TInscriptionHost& inscription) : m_inscription(inscription) {
    // FitToText fills the list with copies of its last entry, so one entry must exist first.
    m_formats.push_back(TCharFormat::FromFont(m_inscription.Font()));
    FitToText();
}

const TCharFormat& TInscriptionFormat::Entry(int index) const {
    Check(index >= 0 && index < Count(), "a format entry index lies inside the list");
    return m_formats[size_t(index)];
}

int TInscriptionFormat::TotalTextLength() const {
    int total = 0;
    for (const QString& line : m_inscription.Lines())
        total += int(line.size());
    return total;
}

int TInscriptionFormat::CharIndex(int line, int column) const {
    const int last = Count() - 1;
    if (line == TTextRange::kEnd)
        return last;
    const QStringList& lines = m_inscription.Lines();
    if (lines.isEmpty())
        return 0;
    line = std::clamp(line, 0, int(lines.size()) - 1);
    column = std::clamp(column, 0, int(lines[line].size()));
    int index = column;
    for (int i = 0; i < line; ++i)
        index += int(lines[i].size());
    return std::min(index, last);
}

const TCharFormat& TInscriptionFormat::GetFormatAt(int line, int column) const {
    int index = CharIndex(line, column);
    // Nothing stands left of the text's start, so the first character's format is used.
    if (index == 0 && Count() > 1)
        index = 1;
    return m_formats[size_t(index)];
}

template <typename Change>
void TInscriptionFormat::ForRange(const TTextRange& range, Change change) {
    const int first = CharIndex(range.StartLine, range.StartColumn) + 1;
    const int last = CharIndex(range.EndLine, range.EndColumn);
    for (int i = first; i <= last; ++i)
        change(m_formats[size_t(i)]);
    if (range.IsWholeText())
        change(m_formats.front());
}

void TInscriptionFormat::SetColor(TColor color, const TTextRange& range) {
    ForRange(range, [&](TCharFormat& f) { f.Color = color; });
    if (range.IsWholeText())
        m_inscription.Font().Color = color;
}

void TInscriptionFormat::SetFontName(const QString& name, const TTextRange& range) {
    ForRange(range, [&](TCharFormat& f) { f.FontName = name; });
    if (range.IsWholeText())
        m_inscription.Font().Name = name;
}

void TInscriptionFormat::SetSize(int points, const TTextRange& range) {
    ForRange(range, [&](TCharFormat& f) { f.Size = points; });
    if (range.IsWholeText())
        m_inscription.Font().Size = points;
}

void TInscriptionFormat::ChangeSize(int step, const TTextRange& range) {
    ForRange(range, [&](TCharFormat& f) { f.Size += step; });
    if (range.IsWholeText())
        m_inscription.Font().Size = m_formats.front().Size;
}

namespace {

int StyleBit(int style) {
    Check(style >= 0 && style <= 2, "a style is bold, italic or underline");
    return 1 << style;
}

} // namespace

void TInscriptionFormat::AddStyle(int style, const TTextRange& range) {
    const int bit = StyleBit(style);
    ForRange(range, [&](TCharFormat& f) { f.Styles |= bit; });
    if (range.IsWholeText())
        m_inscription.Font().Styles = m_formats.front().Styles;
}

void TInscriptionFormat::RemoveStyle(int style, const TTextRange& range) {
    const int bit = StyleBit(style);
    ForRange(range, [&](TCharFormat& f) { f.Styles &= ~bit; });
    if (range.IsWholeText())
        m_inscription.Font().Styles = m_formats.front().Styles;
}

void TInscriptionFormat::InsertCharFormat(int line, int column) {
    int index = CharIndex(line, column);
    if (index == 0 && Count() > 1)
        index = 1;
    const TCharFormat copy = m_formats[size_t(index)];
    m_formats.insert(m_formats.begin() + index + 1, copy);
}

void TInscriptionFormat::DeleteCharFormats(const TTextRange& range) {
    // Starting at 1 or later keeps entry 0. The range is measured in the host's current lines, so
    // this must run before the text loses those characters.
    const int first = CharIndex(range.StartLine, range.StartColumn) + 1;
    const int last = CharIndex(range.EndLine, range.EndColumn);
    if (last >= first)
        m_formats.erase(m_formats.begin() + first, m_formats.begin() + last + 1);
}

void TInscriptionFormat::FitToText() {
    // The extra 1 is entry 0. Surplus entries are cut from the end.
    const size_t wanted = size_t(TotalTextLength()) + 1;
    if (m_formats.size() > wanted)
        m_formats.resize(wanted);
    else
        m_formats.resize(wanted, m_formats.back());
}
