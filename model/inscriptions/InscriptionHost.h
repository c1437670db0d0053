#pragma once
// What the character formats and the text calculator of an inscription see of
// the inscription itself: its lines, its default font, its alignments, its box
// on the card, its caret and its selection. The inscription element implements
// this; tests use a plain stand-in.

#include "platform/Color.h"

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <climits>
#include <optional>

// Style bits of a font and of a character format.
enum TFontStyleBits : int {
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
};

// Font pitch as stored with the default font.
enum TFontPitch : int {
    fpDefault = 0,
    fpVariable = 1,
    fpFixed = 2,
};

// The inscription's default font. Entry 0 of the character formats is taken
// from it; the whole-text format operations keep both in step.
struct TInscriptionFont {
    QString Name = QStringLiteral("Times New Roman");
    int Size = 14;          // points
    TColor Color = 0;
    int Styles = 0;         // TFontStyleBits
    int Charset = 0;        // kept for the files; text is Unicode throughout
    int Pitch = fpDefault;  // TFontPitch

    friend bool operator==(const TInscriptionFont&, const TInscriptionFont&) = default;
};

// A stretch of text from a start caret position to an end caret position
// (line, column; column 0 is before the first character of the line). An end
// line of INT_MAX stands for "the end of the text".
struct TTextRange {
    int StartLine = 0;
    int StartColumn = 0;
    int EndLine = 0;
    int EndColumn = 0;

    static constexpr int kEnd = INT_MAX;
    // The whole text; format operations given this range also change the
    // default format and the default font.
    static constexpr TTextRange WholeText() { return {0, 0, kEnd, kEnd}; }
    constexpr bool IsWholeText() const { return EndLine == kEnd; }

    friend constexpr bool operator==(const TTextRange&, const TTextRange&) = default;
};

// An element's bounds on its card, in millimetres.
struct TBoxMm {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;

    friend constexpr bool operator==(const TBoxMm&, const TBoxMm&) = default;
};

enum THorizontalAlignment : int { haLeft = 0, haCenter = 1, haRight = 2 };
enum TVerticalAlignment : int { vaTop = 0, vaCenter = 1, vaBottom = 2 };

class TInscriptionHost {
public:
    virtual ~TInscriptionHost() = default;

    // The text, one entry per line; the element keeps at least one line.
    virtual const QStringList& Lines() const = 0;

    // The default font. The format list changes it directly in whole-text
    // operations; the element announces the change itself afterwards.
    virtual const TInscriptionFont& Font() const = 0;
    virtual TInscriptionFont& Font() = 0;

    virtual int HAlign() const = 0;  // THorizontalAlignment
    virtual int VAlign() const = 0;  // TVerticalAlignment

    // The element's bounds, and the size of the card it lies on (none while it
    // has no parent).
    virtual TBoxMm Box() const = 0;
    virtual std::optional<QSizeF> ParentSizeMm() const = 0;
    // Sets the bounds through the element's own bounds setter.
    virtual void SetBox(const TBoxMm& box) = 0;

    virtual int CaretLine() const = 0;
    virtual int CaretColumn() const = 0;
    // Ignored unless 0 <= line < line count.
    virtual void SetCaretLine(int line) = 0;
    // Raised to 0 and lowered to the caret line's length.
    virtual void SetCaretColumn(int column) = 0;

    virtual bool HasSelection() const = 0;
    virtual TTextRange Selection() const = 0;
    // Stores the selection; it counts only when the end lies after the start.
    virtual void SetSelection(int startLine, int startColumn, int endLine, int endColumn) = 0;
};
