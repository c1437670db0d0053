/*
 * Lets a test set text, font, box, caret and selection directly and hands them to code that works
 * on a TInscriptionHost. The setters keep the caret within the text, count box changes and work
 * out whether a selection exists. Writing a field directly skips this, so the test must then keep
 * caretLine a valid index and hasSelection in step with selection.
 */
#pragma once
// A stand-in for an inscription element: plain fields behind the interface the
// character formats and the text calculator use.

#include "model/inscriptions/InscriptionFormat.h"
#include "model/inscriptions/InscriptionHost.h"

#include <algorithm>
#include <ostream>

struct FakeInscription : TInscriptionHost {
    // One empty line, so that caretLine 0 is a valid index from the start.
    QStringList lines{QString()};
    TInscriptionFont font;
    int hAlign = haLeft;
    int vAlign = vaTop;
    TBoxMm box{10, 10, 50, 20};
    std::optional<QSizeF> card;
    int caretLine = 0;
    int caretColumn = 0;
    bool hasSelection = false;
    TTextRange selection;
    int boxChanges = 0;

    const QStringList& Lines() const override { return lines; }
    const TInscriptionFont& Font() const override { return font; }
    TInscriptionFont& Font() override { return font; }
    int HAlign() const override { return hAlign; }
    int VAlign() const override { return vAlign; }
    TBoxMm Box() const override { return box; }
    std::optional<QSizeF> ParentSizeMm() const override { return card; }
    void SetBox(const TBoxMm& b) override {
        box = b;
        ++boxChanges;
    }
    int CaretLine() const override { return caretLine; }
    int CaretColumn() const override { return caretColumn; }
    // A line out of range is ignored. Set the line before the column, which is clamped to the
    // current line.
    void SetCaretLine(int line) override {
        if (line >= 0 && line < lines.size())
            caretLine = line;
    }
    void SetCaretColumn(int column) override {
        // The end of the line counts as a position: "abc" allows 0 to 3.
        caretColumn = std::clamp(column, 0, int(lines[caretLine].size()));
    }
    bool HasSelection() const override { return hasSelection; }
    TTextRange Selection() const override { return selection; }
    void SetSelection(int sl, int sc, int el, int ec) override {
        selection = {sl, sc, el, ec};
        // An empty or backward range is no selection: (1,4) to (2,0) counts, (1,4) to (1,4) does
        // not.
        hasSelection = el > sl || (el == sl && ec > sc);
    }
};

// GoogleTest calls this to show a format in a failed comparison.
inline void PrintTo(const TCharFormat& f, std::ostream* out) {
    *out << "{colour " << f.Color << ", \"" << f.FontName.toStdString() << "\", " << f.Size << " pt, styles "
         << f.Styles << "}";
}
