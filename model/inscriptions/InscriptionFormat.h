#pragma once
// Character formats of an inscription: every character of the text has its own
// colour, font name, size in points and styles. The list runs parallel to the
// text: entry 0 is the default format (the inscription's font), entry k the
// format of the k-th character counting the characters of all lines one after
// the other (line breaks have no entry). A consistent list has exactly
// (number of characters + 1) entries.
//
// Positions are caret positions (line, column). Every position given to the
// list is clamped into the text first (the line into the existing lines, the
// column into its line), so a stale or wrong position never reaches outside
// the text and never lets the list fall out of step with it.
//
// On disk ("format.lx") the list is kept as runs of equal formats, one line
// per run, each the character ">" followed by five quoted name=value items.

#include "InscriptionHost.h"

#include <QString>
#include <QStringList>
#include <vector>

// The smallest font size, in points, that text is measured and drawn with. A
// stored size below it (zero or negative after repeated shrinking) stays as it
// is in the formats but is drawn at this size.
constexpr int kMinimumFontSize = 1;

// Moves a caret position into the text: the line into the existing lines, the
// column into that line (0 .. its length). Character formats clamp every
// position they are given this way; an edit of the text that clamps its
// positions the same way stays in step with them.
void ClampTextPosition(const QStringList& lines, int& line, int& column);

struct TCharFormat {
    TColor Color = 0;
    QString FontName;
    int Size = 0;    // points
    int Styles = 0;  // TFontStyleBits

    // Equal colour, size and styles, and the same font name character for
    // character (letter case counts).
    friend bool operator==(const TCharFormat&, const TCharFormat&) = default;

    static TCharFormat FromFont(const TInscriptionFont& font);
};

class TInscriptionFormat {
public:
    // The list starts as the default format for every character of the text.
    explicit TInscriptionFormat(TInscriptionHost& inscription);

    TInscriptionFormat(const TInscriptionFormat&) = delete;
    TInscriptionFormat& operator=(const TInscriptionFormat&) = delete;

    int Count() const { return int(m_formats.size()); }
    const TCharFormat& Entry(int index) const;

    // The entry of the character just before the position; the end line
    // INT_MAX gives the last entry.
    int CharIndex(int line, int column) const;
    int TotalTextLength() const;

    // The format at a position: that of the character before it; at the start
    // of the text that of the first character; the default without characters.
    const TCharFormat& GetFormatAt(int line, int column) const;
    TColor GetColorAt(int line, int column) const { return GetFormatAt(line, column).Color; }
    QString GetFontNameAt(int line, int column) const { return GetFormatAt(line, column).FontName; }
    int GetSizeAt(int line, int column) const { return GetFormatAt(line, column).Size; }
    int GetStylesAt(int line, int column) const { return GetFormatAt(line, column).Styles; }

    // Range operations on the characters between the range's start and end.
    // With the whole-text range (end line INT_MAX) they change the default
    // format and the inscription's font as well.
    void SetColor(TColor color, const TTextRange& range);
    void SetFontName(const QString& name, const TTextRange& range);
    void SetSize(int points, const TTextRange& range);
    void ChangeSize(int step, const TTextRange& range);
    // style: 0 bold, 1 italic, 2 underline.
    void AddStyle(int style, const TTextRange& range);
    void RemoveStyle(int style, const TTextRange& range);

    // Before a character is inserted at the position (text still unchanged):
    // inserts a copy of the format at the position for it.
    void InsertCharFormat(int line, int column);
    // Before the characters of the range are removed from the text: removes
    // their formats.
    void DeleteCharFormats(const TTextRange& range);

    // Replaces the list by the runs of "format.lx" lines: entry 0 from the
    // inscription's font, then each run's format as often as its length says.
    // Missing or unreadable items take their defaults (length 1, colour 0, no
    // name, size 0); lines not starting with ">" are skipped. The list is then
    // fitted to the text: surplus formats are dropped, missing ones repeat the
    // last format.
    void LoadFormats(const QStringList& lines);
    // The runs of equal formats as "format.lx" lines, replacing the lines
    // given; none for a text without characters.
    void SaveFormats(QStringList& lines) const;

private:
    // The entries CharIndex(start) + 1 .. CharIndex(end).
    template <typename Change>
    void ForRange(const TTextRange& range, Change change);
    void FitToText();

    TInscriptionHost& m_inscription;
    std::vector<TCharFormat> m_formats;
};
