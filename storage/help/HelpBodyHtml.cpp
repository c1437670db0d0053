/*
 * Rewrites a body's HTML in one forward pass. ReadMarkup and ReadTextUnit take the input from
 * m_pos on, and StartTag, EndTag and WriteText append what is kept to m_out. Place decides whether
 * an element may be written where it begins, closing what it ends first, and a stack of open
 * elements supplies the end tags. The word-break counter also serves plain text, and TableNesting
 * measures the tables of a document already read.
 */
#include "HelpBodyHtml.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

// The elements a body keeps, and their names.
// clang-format off
enum class TTag : uint8_t {
    // The order must match kTagNames, because NameOf and TagNamed convert between the two by
    // index. Count stays last: it sizes the arrays.
    A, Address, B, Big, Blockquote, Body, Br, Center, Cite, Code, Dfn, Div, Em, Font, H1, H2, H3, H4, H5, H6, Hr,
    Html, I, Img, Kbd, Li, Nobr, Ol, P, Pre, S, Samp, Small, Span, Strong, Sub, Sup, Table, Td, Th, Tr, Tt, U, Ul,
    Var, Count
};
constexpr std::array<const char*, size_t(TTag::Count)> kTagNames = {
    "a", "address", "b", "big", "blockquote", "body", "br", "center", "cite", "code", "dfn", "div", "em", "font",
    "h1", "h2", "h3", "h4", "h5", "h6", "hr", "html", "i", "img", "kbd", "li", "nobr", "ol", "p", "pre", "s",
    "samp", "small", "span", "strong", "sub", "sup", "table", "td", "th", "tr", "tt", "u", "ul", "var"};
// clang-format on

// Elements whose content is no text of the page: skipped to their end tag.
constexpr std::array<const char*, 3> kSkippedWhole = {"script", "style", "title"};

QLatin1StringView NameOf(TTag tag) {
    return QLatin1StringView(kTagNames[size_t(tag)]);
}

// Compares exactly, so the name must come in lower case, as ReadName gives it.
std::optional<TTag> TagNamed(const QString& name) {
    for (size_t i = 0; i < kTagNames.size(); ++i)
        if (name == QLatin1StringView(kTagNames[i]))
            return TTag(i);
    return std::nullopt;
}

// These have no content and no end tag, so StartTag writes them without putting them on the stack.
bool IsVoid(TTag tag) {
    return tag == TTag::Br || tag == TTag::Hr || tag == TTag::Img;
}

bool IsAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool IsNameChar(QChar c) {
    return IsAsciiLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

bool IsAttributeName(const QString& name) {
    if (name.isEmpty() || !IsAsciiLetter(name[0]))
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return IsNameChar(c) || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char(':');
    });
}

// The ampersand is left alone because the value is still encoded as in the source: "a&amp;b" would
// otherwise become "a&amp;amp;b". The double quote must go, since ReadAttributes puts each value
// between double quotes, even one that stood in single quotes.
QString EscapedValue(QString value) {
    value.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    value.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    value.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return value;
}

constexpr QChar kZeroWidthSpace(0x200B);
constexpr qsizetype kMaxEntityLength = 32;

// Counts the characters of a word since its last break.
class TWordBreaks {
public:
    // True when a break goes before this unit of text: a character, a
    // surrogate pair or an entity.
    bool BreakBefore(QStringView unit) {
        // A space or a break already in the text ends the word, so counting starts again.
        if (unit.size() == 1 && (unit[0].isSpace() || unit[0] == kZeroWidthSpace)) {
            m_length = 0;
            return false;
        }
        // The first 200 units raise the count to 200; the 201st gets a break before it and sets
        // the count to 1, being the first of the next stretch.
        const bool breaks = m_length >= kMaxBodyWordLength;
        m_length = breaks ? 1 : m_length + 1;
        return breaks;
    }

private:
    int m_length = 0;
};

// Reads a body and writes it out again as the header says. Every element
// opened stays on a stack until it ends; those dropped stay there too, not
// written, so that their end tags end them and nothing else.
class TBodyWriter {
public:
    // Holds the input by reference, so the string must outlive the writer. The extra eighth leaves
    // room for added end tags and entities.
    explicit TBodyWriter(const QString& html) : m_in(html) { m_out.reserve(html.size() + html.size() / 8); }

    // Good for one call, as the output is moved out. Each reader must advance m_pos by at least
    // one character, or this loop would not end.
    QString Write() {
        while (m_pos < m_in.size()) {
            if (m_in[m_pos] == QLatin1Char('<'))
                ReadMarkup();
            else
                ReadTextUnit();
        }
        // Elements still open at the end of the input get their end tags here.
        CloseFrom(0);
        return std::move(m_out);
    }

private:
    struct TEntry {
        TTag tag;
        // False for a dropped element: it holds its place on the stack, but Pop writes no end tag
        // for it.
        bool written;
        int items = 0; // of a list
    };

    // ---- Reading --------------------------------------------------------------------

    bool At(qsizetype i, char c) const { return i < m_in.size() && m_in[i] == QLatin1Char(c); }

    // Without the character the rest of the input is skipped, so a tag that is not closed takes
    // everything after it.
    void SkipPast(QChar c) {
        const qsizetype end = m_in.indexOf(c, m_pos);
        m_pos = end < 0 ? m_in.size() : end + 1;
    }

    void SkipSpaces() {
        while (m_pos < m_in.size() && m_in[m_pos].isSpace())
            ++m_pos;
    }

    QString ReadName() {
        const qsizetype start = m_pos;
        while (m_pos < m_in.size() && IsNameChar(m_in[m_pos]))
            ++m_pos;
        return m_in.mid(start, m_pos - start).toLower();
    }

    // One character of text, a surrogate pair or an entity.
    void ReadTextUnit() {
        qsizetype end = m_pos + 1;
        if (m_in[m_pos] == QLatin1Char('&')) {
            // Takes at most 32 characters after the ampersand; what follows in a longer run is
            // read as ordinary text. "&amp;" is one unit of five characters, so no break can fall
            // inside it, while the ampersand in "a & b" is a unit by itself.
            while (end < m_in.size() && end - m_pos <= kMaxEntityLength &&
                   (IsNameChar(m_in[end]) || m_in[end] == QLatin1Char('#')))
                ++end;
            if (end > m_pos + 1 && At(end, ';'))
                ++end;
        } else if (m_in[m_pos].isHighSurrogate() && end < m_in.size() && m_in[end].isLowSurrogate()) {
            ++end;
        }
        WriteText(QStringView(m_in).mid(m_pos, end - m_pos));
        m_pos = end;
    }

    // Comments, declarations and processing instructions are skipped. A "<" followed by none of
    // the characters tested here, as in "a < b", is text, and WriteText turns it into an entity.
    void ReadMarkup() {
        if (At(m_pos + 1, '!')) {
            if (QStringView(m_in).mid(m_pos, 4) == QLatin1StringView("<!--")) {
                const qsizetype end = m_in.indexOf(QLatin1StringView("-->"), m_pos + 4);
                m_pos = end < 0 ? m_in.size() : end + 3;
            } else {
                SkipPast(QLatin1Char('>'));
            }
        } else if (At(m_pos + 1, '?')) {
            SkipPast(QLatin1Char('>'));
        } else if (At(m_pos + 1, '/')) {
            m_pos += 2;
            const QString name = ReadName();
            SkipPast(QLatin1Char('>'));
            if (const std::optional<TTag> tag = TagNamed(name))
                EndTag(*tag);
        } else if (m_pos + 1 < m_in.size() && IsAsciiLetter(m_in[m_pos + 1])) {
            ++m_pos;
            ReadStartTag();
        } else {
            WriteText(QStringView(m_in).mid(m_pos, 1));
            ++m_pos;
        }
    }

    void ReadStartTag() {
        const QString name = ReadName();
        bool selfClosed = false;
        // Read before the name is looked up, so that m_pos gets past the tag's end for unknown
        // elements too.
        const QString attributes = ReadAttributes(selfClosed);
        if (std::any_of(kSkippedWhole.begin(), kSkippedWhole.end(),
                        [&](const char* skipped) { return name == QLatin1StringView(skipped); })) {
            // Looks for the end tag in the raw input, because a "<" within a script or a style
            // sheet starts no element. Without an end tag the rest of the body goes.
            const qsizetype end = m_in.indexOf(QLatin1String("</") + name, m_pos, Qt::CaseInsensitive);
            m_pos = end < 0 ? m_in.size() : end;
            SkipPast(QLatin1Char('>'));
            return;
        }
        if (const std::optional<TTag> tag = TagNamed(name))
            StartTag(*tag, attributes, selfClosed);
    }

    // The attributes up to the tag's end, written anew: name="value".
    QString ReadAttributes(bool& selfClosed) {
        QString written;
        while (m_pos < m_in.size()) {
            const QChar c = m_in[m_pos];
            if (c == QLatin1Char('>')) {
                ++m_pos;
                break;
            }
            if (c.isSpace() || c == QLatin1Char('/')) {
                // A slash counts when ">" follows at once: "<b/>" is self-closed, "<b / >" is not.
                selfClosed = c == QLatin1Char('/') && At(m_pos + 1, '>');
                ++m_pos;
                continue;
            }
            // The name comes out empty when the character is "=", which is then taken below with
            // its value, so the loop still advances. IsAttributeName drops such an attribute.
            const qsizetype start = m_pos;
            while (m_pos < m_in.size() && !m_in[m_pos].isSpace() && m_in[m_pos] != QLatin1Char('=') &&
                   m_in[m_pos] != QLatin1Char('>') && m_in[m_pos] != QLatin1Char('/'))
                ++m_pos;
            const QString name = m_in.mid(start, m_pos - start).toLower();
            SkipSpaces();
            QString value;
            if (At(m_pos, '=')) {
                ++m_pos;
                SkipSpaces();
                if (At(m_pos, '"') || At(m_pos, '\'')) {
                    const QChar quote = m_in[m_pos++];
                    qsizetype end = m_in.indexOf(quote, m_pos);
                    // A quote that is not closed takes the rest of the input as its value; the
                    // std::min below keeps m_pos from passing the end.
                    if (end < 0)
                        end = m_in.size();
                    value = m_in.mid(m_pos, end - m_pos);
                    m_pos = std::min(end + 1, m_in.size());
                } else {
                    const qsizetype from = m_pos;
                    while (m_pos < m_in.size() && !m_in[m_pos].isSpace() && m_in[m_pos] != QLatin1Char('>'))
                        ++m_pos;
                    value = m_in.mid(from, m_pos - from);
                }
            }
            // An attribute without a value is written with an empty one: nowrap becomes nowrap="".
            if (IsAttributeName(name))
                written += QLatin1Char(' ') + name + QLatin1String("=\"") + EscapedValue(value) + QLatin1Char('"');
        }
        return written;
    }

    // ---- Writing --------------------------------------------------------------------

    void WriteText(QStringView unit) {
        // Returns before the counter is asked, so text that is dropped does not lengthen a word.
        if (InTableOutsideCells())
            return;
        if (m_breaks.BreakBefore(unit))
            m_out += QLatin1String("&#8203;");
        if (unit == u"<")
            m_out += QLatin1String("&lt;");
        else if (unit == u">")
            m_out += QLatin1String("&gt;");
        else
            m_out += unit;
    }

    void StartTag(TTag tag, const QString& attributes, bool selfClosed) {
        if (IsVoid(tag)) {
            if (!InTableOutsideCells())
                m_out += QLatin1Char('<') + NameOf(tag) + attributes + QLatin1Char('>');
            return;
        }
        if (!Place(tag)) {
            // A refused element still goes on the stack, so that its end tag finds it and does not
            // close an outer element of the same name. A self-closed one has no end tag to wait
            // for.
            if (!selfClosed)
                Drop(tag);
            return;
        }
        Open(tag, attributes);
        if (selfClosed)
            CloseFrom(m_open.size() - 1);
    }

    // Closes the nearest open element of that name and all that was opened inside it: in
    // "<b><i>x</b>" the i ends first, then the b. An end tag with nothing to match is ignored.
    void EndTag(TTag tag) {
        if (const std::optional<size_t> at = Nearest(tag))
            CloseFrom(*at);
    }

    // Closes what the element ends where it begins; false when it is not
    // written there.
    bool Place(TTag tag) {
        switch (tag) {
        case TTag::Html: return m_open.empty();
        case TTag::Body:
            return m_open.empty() || (m_open.size() == 1 && m_open[0].tag == TTag::Html && m_open[0].written);
        case TTag::Tr: {
            const std::optional<size_t> table = Nearest(TTag::Table);
            if (!table || !m_open[*table].written)
                return false;
            // Ends the previous row and its cell when their end tags are left out, as in
            // "<tr><td>a<tr>".
            CloseAbove(*table);
            return true;
        }
        case TTag::Td:
        case TTag::Th: {
            const std::optional<size_t> table = Nearest(TTag::Table);
            if (!table || !m_open[*table].written)
                return false;
            const std::optional<size_t> row = Nearest(TTag::Tr);
            // A row below the table on the stack belongs to an outer table and must not take this
            // cell.
            if (row && *row > *table) {
                CloseAbove(*row);
            } else {
                CloseAbove(*table);
                // A cell directly in a table gets the row it lacks, as cells are written only in
                // rows.
                Open(TTag::Tr, {});
            }
            return true; // the table kept room for its rows and cells
        }
        case TTag::Li: {
            // An empty optional compares less than any index, so std::max gives the innermost of
            // these, or none when none is open.
            const std::optional<size_t> list = std::max(Nearest(TTag::Ul), Nearest(TTag::Ol));
            const std::optional<size_t> cell = std::max({Nearest(TTag::Table), Nearest(TTag::Td), Nearest(TTag::Th)});
            // A list outside the current table or cell does not count, or its item would close
            // that cell. With the list full this returns before CloseAbove, so an item still open
            // stays open and takes the text.
            if (!list || (cell && *cell > *list) || !m_open[*list].written || m_open[*list].items >= kMaxBodyListItems)
                return false;
            CloseAbove(*list);
            // Tested after the previous item is closed, since closing it may have freed the level
            // this one needs.
            if (m_written >= kMaxBodyNesting)
                return false;
            ++m_open[*list].items;
            return true;
        }
        case TTag::Table:
            // Reserves three levels, for the table, a row and a cell, because rows and cells are
            // not tested against the limit. With 29 elements written the table fits, its cells
            // reaching 32; with 30 it is refused.
            return !InTableOutsideCells() && m_tables < kMaxBodyTableNesting && m_written + 3 <= kMaxBodyNesting;
        default:
            if (InTableOutsideCells())
                return false;
            // A paragraph ends one that is still open directly around it, so paragraphs without
            // end tags do not nest.
            if (tag == TTag::P && !m_open.empty() && m_open.back().tag == TTag::P && m_open.back().written)
                CloseFrom(m_open.size() - 1);
            return m_written < kMaxBodyNesting;
        }
    }

    void Open(TTag tag, const QString& attributes) {
        m_out += QLatin1Char('<') + NameOf(tag) + attributes + QLatin1Char('>');
        Push(tag, true);
        ++m_written;
        m_tables += tag == TTag::Table;
    }

    void Drop(TTag tag) { Push(tag, false); }

    // Push and Pop keep m_open, m_where and m_writtenAt in step. The index is taken before m_open
    // grows, so it is that of the new entry.
    void Push(TTag tag, bool written) {
        m_where[size_t(tag)].push_back(m_open.size());
        if (written)
            m_writtenAt.push_back(m_open.size());
        m_open.push_back({tag, written});
    }

    void Pop() {
        const TEntry entry = m_open.back();
        if (entry.written) {
            m_out += QLatin1String("</") + NameOf(entry.tag) + QLatin1Char('>');
            --m_written;
            m_tables -= entry.tag == TTag::Table;
            m_writtenAt.pop_back();
        }
        // The last index under this tag is the entry being removed, since elements leave in the
        // reverse order they came.
        m_where[size_t(entry.tag)].pop_back();
        m_open.pop_back();
    }

    void CloseAbove(size_t index) {
        while (m_open.size() > index + 1)
            Pop();
    }

    void CloseFrom(size_t index) {
        while (m_open.size() > index)
            Pop();
    }

    // Reads the innermost position straight from the tag's own list. Dropped elements do not count
    // towards kMaxBodyNesting, so the stack can grow far deeper than that, and searching it for
    // every tag would take time with its depth.
    std::optional<size_t> Nearest(TTag tag) const {
        const std::vector<size_t>& where = m_where[size_t(tag)];
        return where.empty() ? std::nullopt : std::optional<size_t>(where.back());
    }

    // The innermost element written is a table or a row: what is not a row or
    // a cell has no place there.
    bool InTableOutsideCells() const {
        // Works from the written elements, so a dropped element between a table and its text does
        // not hide the table.
        if (m_writtenAt.empty())
            return false;
        const TTag tag = m_open[m_writtenAt.back()].tag;
        return tag == TTag::Table || tag == TTag::Tr;
    }

    const QString& m_in;
    qsizetype m_pos = 0;
    QString m_out;
    std::vector<TEntry> m_open;
    std::array<std::vector<size_t>, size_t(TTag::Count)> m_where; // where each tag is open
    std::vector<size_t> m_writtenAt;                              // where the written elements are
    int m_written = 0;
    int m_tables = 0;
    TWordBreaks m_breaks;
};

} // namespace

QString SafeBodyHtml(const QString& html) {
    return TBodyWriter(html).Write();
}

// Puts in the character itself where the HTML writer puts an entity, because this text is not
// parsed as HTML.
QString WithWordBreaks(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / kMaxBodyWordLength);
    TWordBreaks breaks;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is kept together: a break between its halves would destroy the
        // character.
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView unit = QStringView(text).mid(i, length);
        if (breaks.BreakBefore(unit))
            out += kZeroWidthSpace;
        out += unit;
        i += length;
    }
    return out;
}

// Walks the frames with a list of its own instead of recursion, so deep nesting cannot exhaust the
// call stack. A frame that is no table passes its parent's depth on; a table in a cell of another
// gives 2.
int TableNesting(const QTextDocument& document) {
    int deepest = 0;
    std::vector<std::pair<const QTextFrame*, int>> frames{{document.rootFrame(), 0}};
    while (!frames.empty()) {
        const auto [frame, depth] = frames.back();
        frames.pop_back();
        for (const QTextFrame* child : frame->childFrames()) {
            const int nesting = depth + (qobject_cast<const QTextTable*>(child) ? 1 : 0);
            deepest = std::max(deepest, nesting);
            frames.emplace_back(child, nesting);
        }
    }
    return deepest;
}
