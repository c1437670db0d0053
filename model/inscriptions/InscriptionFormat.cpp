/*
 * Keeps a list of character formats in step with an inscription's text and converts it to and from
 * text lines. CharIndex turns a caret position into a list index, and reading, range changes,
 * insertion and deletion go through it, so they share one way of clamping. Changes that reach the
 * end of the text are also written to the inscription's font, which entry 0 mirrors. Insertion and
 * deletion touch the list alone and count on the text being still unedited when they run.
 */
#include "InscriptionFormat.h"

#include "foundation/files/StringList.h"
#include "foundation/lib_StrConvert.h"
#include "platform/Errors.h"

#include <algorithm>

TCharFormat TCharFormat::FromFont(const TInscriptionFont& font) {
    return {font.Color, font.Name, font.Size, font.Styles};
}

TInscriptionFormat::TInscriptionFormat(TInscriptionHost& inscription) : m_inscription(inscription) {
    m_formats.push_back(TCharFormat::FromFont(m_inscription.Font()));
    FitToText();
}

// The reference points into the vector, so it must not be kept across a call that inserts, deletes
// or loads formats.
const TCharFormat& TInscriptionFormat::Entry(int index) const {
    Check(index >= 0 && index < Count(), "a format entry index lies inside the list");
    return m_formats[size_t(index)];
}

// Counts UTF-16 units, so a character stored as a surrogate pair counts twice and owns two format
// entries.
int TInscriptionFormat::TotalTextLength() const {
    int total = 0;
    for (const QString& line : m_inscription.Lines())
        total += int(line.size());
    return total;
}

void ClampTextPosition(const QStringList& lines, int& line, int& column) {
    // Without this case the upper bound for the line would be -1, below the lower bound, which
    // std::clamp does not allow.
    if (lines.isEmpty()) {
        line = 0;
        column = 0;
        return;
    }
    // The line comes first because the column's limit is the length of the line finally chosen.
    line = std::clamp(line, 0, int(lines.size()) - 1);
    column = std::clamp(column, 0, int(lines[line].size()));
}

int TInscriptionFormat::CharIndex(int line, int column) const {
    const int last = Count() - 1;
    if (line == TTextRange::kEnd)
        return last;
    const QStringList& lines = m_inscription.Lines();
    ClampTextPosition(lines, line, column);
    // With the lines "abc" and "de", position (1, 1) gives 1 + 3 = 4, the entry of "d". Position
    // (1, 0) gives 3, so a caret at the start of a line belongs to the last character of the line
    // before.
    int index = column;
    for (int i = 0; i < line; ++i)
        index += int(lines[i].size());
    // Keeps the index inside the list even if the text has already grown beyond it.
    return std::min(index, last);
}

const TCharFormat& TInscriptionFormat::GetFormatAt(int line, int column) const {
    int index = CharIndex(line, column);
    if (index == 0 && Count() > 1)
        index = 1;
    return m_formats[size_t(index)];
}

template <typename Change>
void TInscriptionFormat::ForRange(const TTextRange& range, Change change) {
    // The entry at the start position belongs to the character before the range, hence the + 1.
    // With "abc" and "de", the range (0, 1) to (1, 1) covers entries 2 to 4: "b", "c" and "d". An
    // empty or reversed range gives first > last and changes no character.
    const int first = CharIndex(range.StartLine, range.StartColumn) + 1;
    const int last = CharIndex(range.EndLine, range.EndColumn);
    for (int i = first; i <= last; ++i)
        change(m_formats[size_t(i)]);
    // The loop starts at entry 1 or later, so the default entry has to be changed here. Only the
    // end line decides this: a range that starts inside the text but ends at kEnd changes the
    // default too.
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
    // Sizes have no lower limit here, so steps cancel out exactly: 14 becomes -6 after a step of
    // -20 and 14 again after +20.
    ForRange(range, [&](TCharFormat& f) { f.Size += step; });
    if (range.IsWholeText())
        m_inscription.Font().Size = m_formats.front().Size;
}

namespace {

int StyleBit(int style) {
    Check(style >= 0 && style <= 2, "a style is bold, italic or underline");
    // Gives 1, 2 and 4 for the styles 0, 1 and 2, matching fsBold, fsItalic and fsUnderline.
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
    // The copy goes behind the entry it was taken from. At the start of a text entry 1 is copied
    // to entry 2; as both are equal, it does not matter which of them the new character takes. In
    // an empty text the default entry is copied to entry 1.
    m_formats.insert(m_formats.begin() + index + 1, copy);
}

void TInscriptionFormat::DeleteCharFormats(const TTextRange& range) {
    // Starts at 1 at the earliest, so the default entry survives even when the whole text is
    // deleted.
    const int first = CharIndex(range.StartLine, range.StartColumn) + 1;
    const int last = CharIndex(range.EndLine, range.EndColumn);
    if (last >= first)
        m_formats.erase(m_formats.begin() + first, m_formats.begin() + last + 1);
}

void TInscriptionFormat::FitToText() {
    // Needs at least one entry in the list, because growing repeats the last one; the callers put
    // the default entry in first.
    const size_t wanted = size_t(TotalTextLength()) + 1;
    if (m_formats.size() > wanted)
        m_formats.resize(wanted);
    else
        m_formats.resize(wanted, m_formats.back());
}

namespace {

const QString kLength = QStringLiteral("length");
const QString kFontName = QStringLiteral("font-name");
const QString kFontSize = QStringLiteral("font-size");
const QString kFontColor = QStringLiteral("font-color");
const QString kFontStyles = QStringLiteral("font-styles");

bool IsBlank(QChar c) {
    return c.unicode() <= u' ';
}

// Splits comma text into its items: items are separated by commas; an item in
// double quotes may hold commas, blanks and doubled quotes (each standing for
// one quote); an item without quotes ends at a comma or a blank. Blanks
// around items are dropped; a comma at the very end adds an empty item.
QStringList SplitCommaText(const QString& text) {
    QStringList items;
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < n && IsBlank(text[i]))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text[i] == u'"') {
            // A doubled quote adds one quote and steps over both; a single one ends the item. If
            // the closing quote is missing, the item runs to the end of the text.
            for (++i; i < n; ++i) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        item += u'"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i];
            }
        } else {
            const qsizetype start = i;
            while (i < n && !IsBlank(text[i]) && text[i] != u',')
                ++i;
            item = text.mid(start, i - start);
        }
        items.append(item);
        skipBlanks();
        // The comma is optional between items: a b,c gives three items, and so does a,,c, whose
        // middle one is empty.
        if (i < n && text[i] == u',') {
            if (i + 1 == n)
                items.append(QString());
            ++i;
            skipBlanks();
        }
    }
    return items;
}

// A text made ready to stand between the quotes of an item: its own quotes doubled.
QString DoubleQuotes(QString text) {
    return text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
}

int StylesFromLetters(const QString& letters) {
    int styles = 0;
    for (QChar c : letters) {
        if (c == u'B')
            styles |= fsBold;
        else if (c == u'I')
            styles |= fsItalic;
        else if (c == u'U')
            styles |= fsUnderline;
    }
    return styles;
}

QString StyleLetters(int styles) {
    QString letters;
    if (styles & fsBold)
        letters += u'B';
    if (styles & fsItalic)
        letters += u'I';
    if (styles & fsUnderline)
        letters += u'U';
    return letters;
}

// Only the font name can contain quotes, so it alone needs doubling; the other values are numbers
// or style letters.
QString RunLine(const TCharFormat& format, int length) {
    return FormatText(QStringLiteral(">\"length=%d\",\"font-name=%s\",\"font-size=%d\",\"font-color=%d\","
                                     "\"font-styles=%s\""),
                      length, DoubleQuotes(format.FontName), format.Size, format.Color, StyleLetters(format.Styles));
}

} // namespace

void TInscriptionFormat::LoadFormats(const QStringList& lines) {
    m_formats.clear();
    m_formats.push_back(TCharFormat::FromFont(m_inscription.Font()));
    const qsizetype wanted = qsizetype(TotalTextLength()) + 1;
    for (const QString& line : lines) {
        if (!line.startsWith(QLatin1Char('>')))
            continue;
        const TStringList items(SplitCommaText(line.mid(1)));
        const TCharFormat format{TextToInt(items.Value(kFontColor), 0), items.Value(kFontName),
                                 TextToInt(items.Value(kFontSize), 0),
                                 StylesFromLetters(items.Value(kFontStyles))};
        // Formats past the end of the text would be cut off again below, so a
        // damaged length never makes more of them than the text can use.
        const qsizetype length = TextToInt(items.Value(kLength), 1);
        // With five characters wanted is 6. A first run of length 3 is taken whole, bringing the
        // list to 4 entries; a second run of length 1000 is then cut to 2. A zero or negative
        // length adds nothing.
        const qsizetype copies = std::clamp<qsizetype>(length, 0, std::max<qsizetype>(wanted - Count(), 0));
        m_formats.insert(m_formats.end(), size_t(copies), format);
    }
    m_formats.front() = TCharFormat::FromFont(m_inscription.Font());
    FitToText();
}

void TInscriptionFormat::SaveFormats(QStringList& lines) const {
    lines.clear();
    if (Count() < 2)
        return;
    // Entry 0 is not written, as loading takes it from the font. Entries 1 to 5 holding A A B B B
    // give two lines, with lengths 2 and 3.
    size_t runStart = 1;
    for (size_t i = 2; i < m_formats.size(); ++i)
        if (!(m_formats[i] == m_formats[runStart])) {
            lines.append(RunLine(m_formats[runStart], int(i - runStart)));
            runStart = i;
        }
    // A run is written only when a different entry follows it, so the last one is still open after
    // the loop.
    lines.append(RunLine(m_formats[runStart], int(m_formats.size() - runStart)));
}
