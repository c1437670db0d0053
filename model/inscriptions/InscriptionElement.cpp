/*
 * Edits the text of an inscription, moves its caret and selection, and loads, saves and restores
 * it. The lines, caret, selection and base font are kept here, while the calculator keeps the
 * character formats and the layout and works back on the element through its host methods. An edit
 * that removes or inserts characters changes their formats first, then the lines; the caret is set
 * along with them, and TextChanged comes last to mark the element, drop the old layout and notify.
 * The private editing helpers do not notify, so one edit built from several of them is announced
 * once. m_lines must hold at least one line, because the caret code indexes it without asking.
 */
#include "InscriptionElement.h"

#include "InscriptionClipboard.h"
#include "InscriptionFormat.h"
#include "InscriptionState.h"
#include "foundation/files/StringList.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_StrConvert.h"
#include "platform/Environment.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Keys of the font and alignment lines, shared by writing and reading. Renaming one makes existing
// files fall back to the default for that setting.
const QString kFontCharset = QStringLiteral("font-charset");
const QString kFontColor = QStringLiteral("font-color");
const QString kFontName = QStringLiteral("font-name");
const QString kFontPitch = QStringLiteral("font-pitch");
const QString kFontSize = QStringLiteral("font-size");
const QString kFontHeight = QStringLiteral("font-height");
const QString kFontBold = QStringLiteral("font-bold");
const QString kFontItalic = QStringLiteral("font-italic");
const QString kFontUnderline = QStringLiteral("font-underline");
const QString kHAlign = QStringLiteral("h-align");
const QString kVAlign = QStringLiteral("v-align");

// The font size read when the file gives none.
constexpr int kReadDefaultSize = 12;

// The length in units of the character after the column: 2 for a surrogate pair.
int LengthAfter(const QString& line, int column) {
    return IsInsideSurrogatePair(line, column + 1) ? 2 : 1;
}

// The length in units of the character before the column.
int LengthBefore(const QString& line, int column) {
    // The column before this one lies inside a pair exactly when the last two units form it. With
    // "a" and a pair in units 1 and 2, column 3 asks about column 2 and gets 2.
    return IsInsideSurrogatePair(line, column - 1) ? 2 : 1;
}

// A font size in points from a font height in pixels at the screen's
// resolution; a negative height counts the character height alone, a positive
// one the cell. A height of 0 (the font's own default) gives the read default.
int SizeFromHeight(int height) {
    // The clamp comes before abs because the absolute value of the smallest int does not fit an
    // int.
    const int pixels = std::min(std::abs(std::clamp(height, -1000000, 1000000)), 1000000);
    if (pixels == 0)
        return kReadDefaultSize;
    // At 96 pixels per inch a height of -16 gives 16 x 72 / 96 = 12 points; very small heights are
    // raised to 1 point.
    return std::max(1, MulDiv(pixels, 72, Env::screenPixelsPerInch()));
}

int ValidAlignment(int align) {
    return (align >= 0 && align <= 2) ? align : 0;
}

QString FileIn(const QString& folder, const QString& name) {
    return folder + QLatin1Char('/') + name;
}

void WriteLines(const QStringList& lines, const QString& path) {
    // A file marked read-only could not be overwritten, so the mark is taken off first.
    if (IsExistingFile(path))
        ClearFileReadOnly(path);
    TStringList(lines).SaveToFile(path);
}

} // namespace

// The range tests come before the characters are read, so any column may be asked about.
// LengthAfter and LengthBefore rely on this when they pass column + 1 or column - 1 unchecked.
bool IsInsideSurrogatePair(const QString& line, int column) {
    return column > 0 && column < line.size() && line[column - 1].isHighSurrogate() && line[column].isLowSurrogate();
}

// ---- Life ---------------------------------------------------------------------------

TInscriptionElement::TInscriptionElement() {
    // The member initialisers have run by now, so the calculator is handed an element that already
    // has one empty line and a font.
    m_calculator = CreateCalculateImage(*this);
    m_calculator->InvalidateLayout(false);
}

// Sent from this body because m_lines and m_calculator are destroyed right after it, before the
// base destructor runs.
TInscriptionElement::~TInscriptionElement() {
    // Whoever hears of the end may still look at the text and its calculator.
    SendDeletingNotification();
}

QString TInscriptionElement::ClassName() const {
    return kInscriptionClassName;
}

QString TInscriptionElement::GetFolderExtension() const {
    return QStringLiteral(".inscription");
}

// ---- Bounds -------------------------------------------------------------------------

TBoxMm TInscriptionElement::Box() const {
    return {Left(), Top(), Width(), Height()};
}

std::optional<QSizeF> TInscriptionElement::ParentSizeMm() const {
    if (const TElement* card = Parent())
        return QSizeF(card->Width(), card->Height());
    return std::nullopt;
}

void TInscriptionElement::SetBox(const TBoxMm& box) {
    SetBounds(box.Left, box.Top, box.Width, box.Height);
}

// The setters call this after the inherited change, with the size from before it. A pure move
// leaves both sizes equal and needs no new layout; text aligned left and top keeps its place
// relative to the box's corner when only the size changes.
void TInscriptionElement::BoundsChanged(double oldWidth, double oldHeight) {
    const bool widthMatters = Width() != oldWidth && m_hAlign != haLeft;
    const bool heightMatters = Height() != oldHeight && m_vAlign != vaTop;
    if (widthMatters || heightMatters)
        TextChanged(true);
}

void TInscriptionElement::SetWidth(double mm) {
    // Both sizes are read before the inherited call replaces them.
    const double width = Width();
    const double height = Height();
    TElement::SetWidth(mm);
    BoundsChanged(width, height);
}

void TInscriptionElement::SetHeight(double mm) {
    const double width = Width();
    const double height = Height();
    TElement::SetHeight(mm);
    BoundsChanged(width, height);
}

void TInscriptionElement::SetBounds(double left, double top, double width, double height) {
    const double oldWidth = Width();
    const double oldHeight = Height();
    TElement::SetBounds(left, top, width, height);
    BoundsChanged(oldWidth, oldHeight);
}

// ---- Notifications --------------------------------------------------------------------

void TInscriptionElement::SendTextRefresh() {
    Registry().NotifyAll(std::make_unique<NTextRefresh>());
}

void TInscriptionElement::SendCaretMoved() {
    Registry().NotifyAll(std::make_unique<NChangeCaretPos>());
}

// The layout is invalidated before the notice goes out, because a listener may ask the calculator
// for positions while it handles the notice.
void TInscriptionElement::TextChanged(bool grow) {
    MarkChanged();
    m_calculator->InvalidateLayout(grow);
    SendTextRefresh();
}

// ---- Caret and selection ----------------------------------------------------------------

void TInscriptionElement::ClampCaret() {
    // The line must be valid before it is used as an index below, and the list must not be empty.
    ClampTextPosition(m_lines, m_caretLine, m_caretColumn);
    if (IsInsideSurrogatePair(m_lines[m_caretLine], m_caretColumn))
        --m_caretColumn;
}

void TInscriptionElement::SetCaretLine(int line) {
    if (line < 0 || line >= m_lines.size())
        return;
    // The column is cut to the new line at once and the old one is not remembered: column 10
    // becomes 4 on a line of 4 units. No notice is sent here; the caret moves do that themselves.
    m_caretLine = line;
    ClampCaret();
}

void TInscriptionElement::SetCaretColumn(int column) {
    m_caretColumn = column;
    ClampCaret();
}

void TInscriptionElement::SetSelection(int startLine, int startColumn, int endLine, int endColumn) {
    ClampTextPosition(m_lines, startLine, startColumn);
    ClampTextPosition(m_lines, endLine, endColumn);
    if (IsInsideSurrogatePair(m_lines[startLine], startColumn))
        --startColumn;
    if (IsInsideSurrogatePair(m_lines[endLine], endColumn))
        ++endColumn;
    m_selection = {startLine, startColumn, endLine, endColumn};
    // Compared after the columns were moved off surrogate pairs, so an empty range in the middle
    // of a pair selects the whole pair: with a pair in units 0 and 1, (0,1) to (0,1) becomes (0,0)
    // to (0,2).
    m_hasSelection = endLine > startLine || (endLine == startLine && endColumn > startColumn);
}

// Only the flag is dropped. The stored range stays, and GetSelectedText, which does not look at
// the flag, still reads it.
void TInscriptionElement::ClearSelection() {
    m_hasSelection = false;
}

// Works on a copy and leaves m_selection as it is. It does not look at m_hasSelection; the callers
// test that flag themselves.
bool TInscriptionElement::ClampedSelection(TTextRange& range) const {
    range = m_selection;
    ClampTextPosition(m_lines, range.StartLine, range.StartColumn);
    ClampTextPosition(m_lines, range.EndLine, range.EndColumn);
    if (IsInsideSurrogatePair(m_lines[range.StartLine], range.StartColumn))
        --range.StartColumn;
    if (IsInsideSurrogatePair(m_lines[range.EndLine], range.EndColumn))
        ++range.EndColumn;
    return range.EndLine > range.StartLine || (range.EndLine == range.StartLine && range.EndColumn > range.StartColumn);
}

void TInscriptionElement::CaretLeft() {
    if (m_caretColumn > 0) {
        // The caret is never inside a pair, so stepping by the length of the character before it
        // lands on a boundary again.
        m_caretColumn -= LengthBefore(m_lines[m_caretLine], m_caretColumn);
    } else if (m_caretLine > 0) {
        --m_caretLine;
        m_caretColumn = int(m_lines[m_caretLine].size());
    }
    SendCaretMoved();
}

void TInscriptionElement::CaretRight() {
    const QString& line = m_lines[m_caretLine];
    if (m_caretColumn < line.size()) {
        m_caretColumn += LengthAfter(line, m_caretColumn);
    } else if (m_caretLine < m_lines.size() - 1) {
        ++m_caretLine;
        m_caretColumn = 0;
    }
    SendCaretMoved();
}

void TInscriptionElement::CaretHome() {
    if (m_caretColumn == 0)
        return;
    m_caretColumn = 0;
    SendCaretMoved();
}

void TInscriptionElement::CaretEnd() {
    const int end = int(m_lines[m_caretLine].size());
    if (m_caretColumn == end)
        return;
    m_caretColumn = end;
    SendCaretMoved();
}

void TInscriptionElement::CaretUp() {
    // The calculator moves the caret through the host setters, which send no notice, so comparing
    // the line before and after tells whether one is due.
    const int line = m_caretLine;
    m_calculator->MoveCaretUp();
    if (m_caretLine != line)
        SendCaretMoved();
}

void TInscriptionElement::CaretDown() {
    const int line = m_caretLine;
    m_calculator->MoveCaretDown();
    if (m_caretLine != line)
        SendCaretMoved();
}

// ---- Formats ----------------------------------------------------------------------------

TTextRange TInscriptionElement::FormatRange() const {
    TTextRange range;
    // A flagged selection that clamps to nothing counts as none, and the change then applies to
    // the whole text.
    if (m_hasSelection && ClampedSelection(range))
        return range;
    return TTextRange::WholeText();
}

void TInscriptionElement::SetFontName(const QString& name) {
    m_calculator->SetFontName(name, FormatRange());
    TextChanged(true);
}

void TInscriptionElement::SetFontColor(TColor color) {
    m_calculator->SetColor(color, FormatRange());
    TextChanged(false);
}

void TInscriptionElement::SetFontSize(int points) {
    m_calculator->SetSize(points, FormatRange());
    TextChanged(true);
}

void TInscriptionElement::ChangeFontSize(int step) {
    m_calculator->ChangeSize(step, FormatRange());
    // Smaller text needs no more room than before, so only a step upwards lets the element grow.
    TextChanged(step > 0);
}

// The calculator's style calls take an index, 0 for bold, 1 for italic and 2 for underline,
// whereas the styles read back from it are a mask of fsBold, fsItalic and fsUnderline. The two
// must not be mixed.
void TInscriptionElement::SetBold(bool on) {
    if (on)
        m_calculator->AddStyle(0, FormatRange());
    else
        m_calculator->RemoveStyle(0, FormatRange());
    TextChanged(false);
}

void TInscriptionElement::SetItalic(bool on) {
    if (on)
        m_calculator->AddStyle(1, FormatRange());
    else
        m_calculator->RemoveStyle(1, FormatRange());
    TextChanged(false);
}

void TInscriptionElement::SetUnderline(bool on) {
    if (on)
        m_calculator->AddStyle(2, FormatRange());
    else
        m_calculator->RemoveStyle(2, FormatRange());
    TextChanged(false);
}

QString TInscriptionElement::GetCaretFontName() {
    return m_calculator->GetCaretFontName();
}

TColor TInscriptionElement::GetCaretColor() {
    return m_calculator->GetCaretColor();
}

int TInscriptionElement::GetCaretFontSize() {
    return m_calculator->GetCaretSize();
}

bool TInscriptionElement::IsCaretBold() {
    return (m_calculator->GetCaretStyles() & fsBold) != 0;
}

bool TInscriptionElement::IsCaretItalic() {
    return (m_calculator->GetCaretStyles() & fsItalic) != 0;
}

bool TInscriptionElement::IsCaretUnderline() {
    return (m_calculator->GetCaretStyles() & fsUnderline) != 0;
}

void TInscriptionElement::SetHAlign(int align) {
    // Corrected before it is compared: 7 becomes 0 and is then ignored if the alignment is 0
    // already.
    align = ValidAlignment(align);
    if (align == m_hAlign)
        return;
    m_hAlign = align;
    TextChanged(false);
}

void TInscriptionElement::SetVAlign(int align) {
    align = ValidAlignment(align);
    if (align == m_vAlign)
        return;
    m_vAlign = align;
    TextChanged(false);
}

// ---- Editing ----------------------------------------------------------------------------

bool TInscriptionElement::RemoveSelectedText() {
    if (!m_hasSelection)
        return false;
    // The flag falls even when the range turns out empty, and later calls within the same edit
    // then find nothing to remove.
    m_hasSelection = false;
    TTextRange range;
    if (!ClampedSelection(range))
        return false;
    // Formats first: they are found through the text as it still is.
    m_calculator->DeleteCharFormats(range);
    QString& start = m_lines[range.StartLine];
    if (range.StartLine == range.EndLine) {
        start.remove(range.StartColumn, range.EndColumn - range.StartColumn);
    } else {
        // The rest of the end line is read before that line is removed. With "abc", "def", "ghi"
        // and a selection from (0,1) to (2,2), the first line becomes "a" + "i" and the 2 lines
        // after it go, leaving "ai".
        start = start.left(range.StartColumn) + m_lines[range.EndLine].mid(range.EndColumn);
        m_lines.remove(range.StartLine + 1, range.EndLine - range.StartLine);
    }
    // The caret may have stood anywhere, even on a line that is now gone, so it is set to the
    // start of the range, which is a valid position.
    m_caretLine = range.StartLine;
    m_caretColumn = range.StartColumn;
    return true;
}

// Formats are counted in UTF-16 units like the columns, so a surrogate pair gets two, one for each
// half. The caret moves only after the text is in; until then every format is inserted at the same
// position.
void TInscriptionElement::InsertAtCaret(const QString& characters) {
    // Every new character takes the format at the caret: the one of the
    // character before it, which for all but the first is a copy just made.
    for (qsizetype i = 0; i < characters.size(); ++i)
        m_calculator->InsertCharFormat(m_caretLine, m_caretColumn);
    m_lines[m_caretLine].insert(m_caretColumn, characters);
    m_caretColumn += int(characters.size());
}

// Formats go first because they are found through the text as it still is. The caret is left to
// the caller: Backspace moves it beforehand, DeleteChar keeps it.
void TInscriptionElement::RemoveFromLine(int line, int column, int count) {
    m_calculator->DeleteCharFormats({line, column, line, column + count});
    m_lines[line].remove(column, count);
}

// Needs a line after the given one, which both callers make sure of. No character is added or
// removed, so the formats are not touched; the same holds for SplitLineAtCaret.
void TInscriptionElement::JoinWithNext(int line) {
    m_lines[line] += m_lines[line + 1];
    m_lines.removeAt(line + 1);
}

void TInscriptionElement::InsertChar(char32_t character) {
    // Refused before the selection is removed, so an ignored character deletes nothing. What
    // passes is a valid code point, and one above 0xFFFF becomes two units in the line.
    if (character == U'\r' || character == U'\n' || (character >= 0xD800 && character <= 0xDFFF) ||
        character > 0x10FFFF)
        return;
    RemoveSelectedText();
    InsertAtCaret(QString::fromUcs4(&character, 1));
    TextChanged(true);
}

void TInscriptionElement::SplitLineAtCaret() {
    // The text after the caret moves down a line, so a selection would now
    // name other characters.
    m_hasSelection = false;
    QString& line = m_lines[m_caretLine];
    // The rest is copied before the line is cut. The reference must not be used after the
    // insertion below, which may move the strings of the list.
    const QString rest = line.mid(m_caretColumn);
    line.truncate(m_caretColumn);
    m_lines.insert(m_caretLine + 1, rest);
    ++m_caretLine;
    m_caretColumn = 0;
}

void TInscriptionElement::NewLine() {
    SplitLineAtCaret();
    TextChanged(true);
}

void TInscriptionElement::Backspace() {
    if (RemoveSelectedText()) {
        TextChanged(true);
        return;
    }
    if (m_caretColumn == 0) {
        if (m_caretLine == 0)
            return;
        // The old length of the upper line is where the two meet, and it can only be read before
        // they are joined: "de" joined to "abc" puts the caret at column 3.
        const int joint = int(m_lines[m_caretLine - 1].size());
        JoinWithNext(m_caretLine - 1);
        --m_caretLine;
        m_caretColumn = joint;
    } else {
        // A pair counts 2 and goes as a whole. Moving the caret back first gives both the column
        // to remove from and the caret's final place.
        const int count = LengthBefore(m_lines[m_caretLine], m_caretColumn);
        m_caretColumn -= count;
        RemoveFromLine(m_caretLine, m_caretColumn, count);
    }
    TextChanged(true);
}

void TInscriptionElement::DeleteChar() {
    if (RemoveSelectedText()) {
        TextChanged(true);
        return;
    }
    // What follows the caret moves up to it, so the caret stays put in both cases. At the very end
    // of the text there is nothing to delete and no notice is sent.
    const QString& line = m_lines[m_caretLine];
    if (m_caretColumn < line.size())
        RemoveFromLine(m_caretLine, m_caretColumn, LengthAfter(line, m_caretColumn));
    else if (m_caretLine < m_lines.size() - 1)
        JoinWithNext(m_caretLine);
    else
        return;
    TextChanged(true);
}

void TInscriptionElement::DeleteSelection() {
    if (RemoveSelectedText())
        TextChanged(true);
}

void TInscriptionElement::TypeText(const QString& text) {
    // The whole text is one edit: laying the text out again after every
    // character or line would make a long paste take quadratic time.
    bool changed = false;
    // Characters are gathered up to the next line feed and inserted together: "ab", CR, LF, "cd"
    // inserts "ab", splits the line and inserts "cd".
    QString run;
    const auto flush = [&] {
        if (run.isEmpty())
            return;
        // Only the first run can find a selection, since removing it or splitting the line clears
        // the flag.
        RemoveSelectedText();
        InsertAtCaret(run);
        run.clear();
        changed = true;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r')
            continue;
        if (c == u'\n') {
            // The gathered characters belong to the line above the break, so they go in before the
            // split. If the text starts with a line feed, the split clears the selection and
            // nothing of it is replaced.
            flush();
            SplitLineAtCaret();
            changed = true;
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // Both halves enter the run together, so an insertion never separates them. A half
            // without its partner matches neither this branch nor the next and is dropped.
            run += c;
            run += text[++i];
        } else if (!c.isSurrogate()) {
            run += c;
        }
    }
    // Text after the last line feed is still waiting in the run.
    flush();
    if (changed)
        TextChanged(true);
}

bool TInscriptionElement::PasteText() {
    QString text;
    if (!ReadClipboardText(text))
        return false;
    // The result tells whether the clipboard held text, not whether anything changed: carriage
    // returns alone give true and no edit.
    TypeText(text);
    return true;
}

void TInscriptionElement::CopySelection() {
    CopySelectedText(*this);
}

bool TInscriptionElement::CopyToClipboard() {
    if (m_hasSelection)
        CopySelectedText(*this);
    return TElement::CopyToClipboard();
}

// ---- Files --------------------------------------------------------------------------------

QStringList TInscriptionElement::FontFileLines() const {
    TStringList file;
    file.SetValue(kFontCharset, IntToText(m_font.Charset));
    file.SetValue(kFontColor, IntToText(m_font.Color));
    file.SetValue(kFontName, m_font.Name);
    file.SetValue(kFontPitch, IntToText(m_font.Pitch));
    file.SetValue(kFontSize, IntToText(m_font.Size));
    // A style that is off writes no key, and reading takes a missing key as off, because only the
    // value "1" turns a style on.
    if (m_font.Styles & fsBold)
        file.SetValue(kFontBold, QStringLiteral("1"));
    if (m_font.Styles & fsItalic)
        file.SetValue(kFontItalic, QStringLiteral("1"));
    if (m_font.Styles & fsUnderline)
        file.SetValue(kFontUnderline, QStringLiteral("1"));
    file.SetValue(kHAlign, IntToText(m_hAlign));
    file.SetValue(kVAlign, IntToText(m_vAlign));
    return file.Lines();
}

void TInscriptionElement::ApplyFontFileLines(const QStringList& lines) {
    const TStringList file(lines);
    // Starts from a fresh font and not from the present one, so a missing key gives a default and
    // not the value held before.
    TInscriptionFont font;
    font.Charset = std::clamp(TextToInt(file.Value(kFontCharset), 0), 0, 255);
    font.Color = TextToInt(file.Value(kFontColor), 0);
    font.Name = file.Value(kFontName);
    const int pitch = TextToInt(file.Value(kFontPitch), fpDefault);
    font.Pitch = (pitch >= fpDefault && pitch <= fpFixed) ? pitch : fpDefault;
    const QString size = file.Value(kFontSize);
    const QString height = file.Value(kFontHeight);
    // The size in points wins over the height in pixels, which is read but not written by
    // FontFileLines. A size that is present but no number still counts as given.
    if (!size.isEmpty())
        font.Size = TextToInt(size, kReadDefaultSize);
    else if (!height.isEmpty())
        font.Size = SizeFromHeight(TextToInt(height, 0));
    else
        font.Size = kReadDefaultSize;
    font.Styles = 0;
    if (file.Value(kFontBold) == QLatin1String("1"))
        font.Styles |= fsBold;
    if (file.Value(kFontItalic) == QLatin1String("1"))
        font.Styles |= fsItalic;
    if (file.Value(kFontUnderline) == QLatin1String("1"))
        font.Styles |= fsUnderline;
    // The font is put in place before the alignments because their setters send NTextRefresh when
    // a value differs, and listeners should then find the new font.
    m_font = font;
    SetHAlign(TextToInt(file.Value(kHAlign), haLeft));
    SetVAlign(TextToInt(file.Value(kVAlign), vaTop));
}

QStringList TInscriptionElement::FormatFileLines() const {
    QStringList lines;
    m_calculator->SaveFormats(lines);
    return lines;
}

void TInscriptionElement::SaveData() {
    WriteLines(m_lines, FileIn(Folder(), kInscriptionTextFileName));
    WriteLines(FormatFileLines(), FileIn(Folder(), kInscriptionFormatFileName));
    WriteLines(FontFileLines(), FileIn(Folder(), kInscriptionFileName));
}

void TInscriptionElement::LoadData() {
    // The font comes before the formats, since the default format follows it when they are loaded.
    ApplyFontFileLines(TStringList::LoadOrEmpty(FileIn(Folder(), kInscriptionFileName)).Lines());
    m_lines = TStringList::LoadOrEmpty(FileIn(Folder(), kInscriptionTextFileName)).Lines();
    // An empty list would leave the caret without a line to stand on.
    if (m_lines.isEmpty())
        m_lines.append(QString());
    m_hasSelection = false;
    // The caret still has its position from the earlier text, which may lie outside the new one.
    ClampCaret();
    m_calculator->LoadFormats(TStringList::LoadOrEmpty(FileIn(Folder(), kInscriptionFormatFileName)).Lines());
    // Called directly because TextChanged would also mark the element as changed and send a
    // refresh.
    m_calculator->InvalidateLayout(true);
}

// ---- Undo -----------------------------------------------------------------------------------

std::unique_ptr<TZDataState> TInscriptionElement::CreateUndoState() {
    return std::make_unique<TZInscriptionState>(this);
}

void TInscriptionElement::RestoreState(const QStringList& fontLines, const QStringList& text,
                                       const QStringList& formats, int caretLine, int caretColumn,
                                       const TBoxMm& bounds) {
    ApplyFontFileLines(fontLines);
    m_lines = text;
    if (m_lines.isEmpty())
        m_lines.append(QString());
    // As in LoadData, the font and the lines are in place before the formats are loaded.
    m_calculator->LoadFormats(formats);
    m_hasSelection = false;
    // SetCaretLine ignores a line outside the text, so the old caret is made valid first to serve
    // as the fallback.
    ClampCaret();
    // The line goes before the column, because the column is cut to the length of the line the
    // caret is on: a recorded column 7 would be lost on an old line of 3 units.
    SetCaretLine(caretLine);
    SetCaretColumn(caretColumn);
    MarkChanged();
    // No growing here, as the recorded bounds are put back by the next call.
    m_calculator->InvalidateLayout(false);
    SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    // SetBounds sends a refresh only when a size changed that the alignment depends on, so this
    // one covers the other cases. Listeners may hear more than one for a single restore.
    SendTextRefresh();
}
