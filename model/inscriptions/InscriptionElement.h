#pragma once
// The inscription element: formatted, multi-line text on a card (a name, a
// title, an address). Its text is a list of lines, every character has its own
// format (kept by the calculator's character formats), and the calculator lays
// the text out, draws it and answers the geometric questions of editing.
//
// The element's folder (".inscription") holds three files:
//  "inscription.lx"   the default font and the alignments, as key=value lines;
//  "inscription.txt"  the lines of the text;
//  "format.lx"        the character formats, as runs of equal formats.
//
// Editing happens in memory and is announced on the element's registry with
// NTextRefresh (text or formats changed: lay out again and repaint) or
// NChangeCaretPos (only the caret moved). The files are written at save points.
//
// Positions are caret positions (line, column), column 0 being before the
// line's first character. Characters are UTF-16 units, but the caret and the
// selection never stop between the two halves of a surrogate pair, and every
// edit inserts or removes such a pair whole. The selection is kept valid for the
// text: an edit that would leave it pointing at other characters clears it.

#include "CalculateImage.h"
#include "InscriptionHost.h"
#include "foundation/Z_Notification.h"
#include "model/elements/DataState.h"
#include "model/elements/Element.h"

#include <QString>
#include <QStringList>
#include <memory>

// The text or a format of an inscription changed: views lay it out again and repaint.
class NTextRefresh : public Notification {};
// Only the caret of an inscription moved.
class NChangeCaretPos : public Notification {};

inline const QString kInscriptionClassName = QStringLiteral("TInscriptionElement");
inline const QString kInscriptionFileName = QStringLiteral("inscription.lx");
inline const QString kInscriptionTextFileName = QStringLiteral("inscription.txt");
inline const QString kInscriptionFormatFileName = QStringLiteral("format.lx");

class TInscriptionElement : public TElement, public TInscriptionHost {
public:
    // One empty line, "Times New Roman" 14 points black, caret at the start, no
    // selection, both alignments 0; the calculator is made with the element.
    TInscriptionElement();
    ~TInscriptionElement() override;

    QString ClassName() const override;

    // ---- Element operations ----
    // The inherited change; when the width changed with a horizontal alignment
    // other than left, or the height with a vertical alignment other than top,
    // the text is laid out again (growing the element to fit) and NTextRefresh sent.
    void SetWidth(double mm) override;
    void SetHeight(double mm) override;
    void SetBounds(double left, double top, double width, double height) override;
    // Reads the three files; missing or unreadable files give their defaults
    // (no text is one empty line, no formats the default format everywhere).
    void LoadData() override;
    // Writes "inscription.txt", "format.lx" and "inscription.lx", in this order.
    void SaveData() override;
    // The inscription's in-memory undo state; the inscription must lie on a card.
    std::unique_ptr<TZDataState> CreateUndoState() override;
    QString GetFolderExtension() const override;
    // With a selection its text goes to the clipboard first; then the element
    // copy replaces it, so only the element remains (unless that copy fails).
    bool CopyToClipboard() override;

    // ---- What the calculator sees ----
    const QStringList& Lines() const override { return m_lines; }
    const TInscriptionFont& Font() const override { return m_font; }
    TInscriptionFont& Font() override { return m_font; }
    int HAlign() const override { return m_hAlign; }
    int VAlign() const override { return m_vAlign; }
    TBoxMm Box() const override;
    std::optional<QSizeF> ParentSizeMm() const override;
    void SetBox(const TBoxMm& box) override;
    int CaretLine() const override { return m_caretLine; }
    int CaretColumn() const override { return m_caretColumn; }
    // Ignored unless 0 <= line < line count; the column is then kept inside the new line.
    void SetCaretLine(int line) override;
    // Raised to 0, lowered to the caret line's length, and moved off the middle
    // of a surrogate pair to its start.
    void SetCaretColumn(int column) override;
    bool HasSelection() const override { return m_hasSelection; }
    TTextRange Selection() const override { return m_selection; }
    // Stores the selection, its positions moved into the text (never inside a
    // surrogate pair: the start moves back, the end forward). It counts only
    // when the end lies after the start; a backwards one is stored but counts as none.
    void SetSelection(int startLine, int startColumn, int endLine, int endColumn) override;
    void ClearSelection();

    TCalculateImage& Calculator() { return *m_calculator; }

    // ---- Formats ----
    // Each acts on the selection, or without one on the whole text, the default
    // format and the font; then NTextRefresh. Name and size (and a size step
    // upwards) grow the element to fit its text; colour and styles do not.
    void SetFontName(const QString& name);
    void SetFontColor(TColor color);
    void SetFontSize(int points);
    void ChangeFontSize(int step);
    void SetBold(bool on);
    void SetItalic(bool on);
    void SetUnderline(bool on);
    // The format at the caret (that of the character before it).
    QString GetCaretFontName();
    TColor GetCaretColor();
    int GetCaretFontSize();
    bool IsCaretBold();
    bool IsCaretItalic();
    bool IsCaretUnderline();

    // An unchanged value is ignored; one outside 0..2 counts as 0. Otherwise the
    // text is laid out again (without growing) and NTextRefresh sent.
    void SetHAlign(int align);
    void SetVAlign(int align);

    // ---- Caret moves, each followed by NChangeCaretPos ----
    // Left and right step over whole characters and across line ends, and
    // always notify; Home, End, Up and Down notify only when the caret moved
    // (Up and Down: when its line changed). None touches the selection.
    void CaretLeft();
    void CaretRight();
    void CaretHome();
    void CaretEnd();
    void CaretUp();
    void CaretDown();

    // ---- Editing; each edit that changes the text grows the element to fit
    // and sends NTextRefresh ----
    // Replaces the selection, if any, by the character at the caret, which
    // takes the format at the caret. Line breaks and lone surrogate halves are
    // not characters and are ignored.
    void InsertChar(char32_t character);
    // Splits the caret line at the caret; the caret goes to the start of the
    // new line. A selection is not deleted, but cleared.
    void NewLine();
    // Deletes the selection, or the character before the caret; at the start
    // of a line joins it to the line above.
    void Backspace();
    // Deletes the selection, or the character after the caret; at the end of a
    // line joins the next line to it.
    void DeleteChar();
    // Deletes the selected characters and their formats; the caret goes to
    // where the selection started. Nothing without a selection.
    void DeleteSelection();
    // Types the text at the caret: carriage returns are skipped, line feeds
    // split the line (as NewLine), everything else is inserted as typed, the
    // first character replacing a selection. The whole text is one edit: the
    // element grows once, to fit the result, and one NTextRefresh follows.
    void TypeText(const QString& text);
    // Types the clipboard's plain text; false, with nothing changed, when the
    // clipboard holds none.
    bool PasteText();
    // Puts the selected text on the clipboard as plain text.
    void CopySelection();

    // ---- Files and undo ----
    // The "inscription.lx" lines of the present font and alignments.
    QStringList FontFileLines() const;
    // The "format.lx" lines of the present formats.
    QStringList FormatFileLines() const;
    // Puts a recorded state back: font and alignments, text, formats, caret
    // and bounds; the selection is cleared. Sends NTextRefresh.
    void RestoreState(const QStringList& fontLines, const QStringList& text, const QStringList& formats,
                      int caretLine, int caretColumn, const TBoxMm& bounds);

private:
    // Applies "inscription.lx" lines (alignments through their setters); the
    // default format follows the font when the formats are loaded next.
    void ApplyFontFileLines(const QStringList& lines);
    // Mark changed, lay out again (growing or not), NTextRefresh.
    void TextChanged(bool grow);
    void SendTextRefresh();
    void SendCaretMoved();
    // The selection clamped into the text; false when it selects nothing.
    bool ClampedSelection(TTextRange& range) const;
    // The range the format operations act on: the selection, or the whole text.
    TTextRange FormatRange() const;
    // Removes the selected characters and formats, caret to the start, no
    // notification; false when nothing was selected.
    bool RemoveSelectedText();
    // Inserts characters (no line breaks) at the caret with the format at the
    // caret, no notification.
    void InsertAtCaret(const QString& characters);
    // Removes count characters of the caret line from column on, with their formats.
    void RemoveFromLine(int line, int column, int count);
    // Splits the caret line at the caret and clears the selection, no notification.
    void SplitLineAtCaret();
    // Appends line + 1 to line.
    void JoinWithNext(int line);
    // Keeps the caret inside the text and off the middle of a surrogate pair.
    void ClampCaret();
    // After a bounds change: re-lay out the aligned text when the box matters to it.
    void BoundsChanged(double oldWidth, double oldHeight);

    QStringList m_lines{QString()};
    TInscriptionFont m_font;
    std::unique_ptr<TCalculateImage> m_calculator;
    int m_caretLine = 0;
    int m_caretColumn = 0;
    int m_hAlign = haLeft;
    int m_vAlign = vaTop;
    bool m_hasSelection = false;
    TTextRange m_selection;
};

// True when the column lies between the two halves of a surrogate pair of the
// line, where no caret or selection may stop.
bool IsInsideSurrogatePair(const QString& line, int column);
