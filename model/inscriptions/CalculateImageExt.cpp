/*
 * Turns questions about an inscription's text into calls on two members: the character formats,
 * and the line layout built over them. Positions are a line and a column, where the column counts
 * the characters before the caret; the layout measures in fractions of a pixel, and results are
 * rounded only when handed out as points or rectangles. The caret and selection are not stored
 * here but read from and written to the inscription. Calls without a resolution of their own reuse
 * that of the last layout.
 */
#include "CalculateImageExt.h"

#include "platform/Numbers.h"

#include <algorithm>

std::unique_ptr<TCalculateImage> CreateCalculateImage(TInscriptionHost& inscription) {
    return std::make_unique<TCalculateImageExt>(inscription);
}

// The initialisation follows the declaration order in the class: m_formats has to stay declared
// before m_lines, which is given a reference to it.
TCalculateImageExt::TCalculateImageExt(TInscriptionHost& inscription)
    : m_inscription(inscription), m_formats(inscription), m_lines(inscription, m_formats) {}

void TCalculateImageExt::InvalidateLayout(bool grow) {
    m_lines.Invalidate();
    if (!grow)
        return;
    // Measuring lays the text out again in the present box, which is why the layout is invalidated
    // a second time after the box changes.
    const QSizeF need = TextExtentMm(m_lines.Resolution());
    const TBoxMm box = m_inscription.Box();
    double width = need.width();
    double height = need.height();
    if (width <= box.Width && height <= box.Height)
        return;
    // Without a parent size there is no limit. With a card 90 mm wide and the box at left 60, a
    // needed width of 50 is cut to 30.
    if (const std::optional<QSizeF> card = m_inscription.ParentSizeMm()) {
        if (box.Left + width > card->width())
            width = card->width() - box.Left;
        if (box.Top + height > card->height())
            height = card->height() - box.Top;
        // Checked again because the limit may have used up all the growth; the box is then left
        // alone and SetBox is not called.
        if (width <= box.Width && height <= box.Height)
            return;
    }
    // Each side grows by itself: a 40 x 5 box whose text needs 20 x 10 becomes 40 x 10. The
    // maximum also covers a box starting beyond the card's edge, where the limited width is
    // negative.
    m_inscription.SetBox({box.Left, box.Top, std::max(width, box.Width), std::max(height, box.Height)});
    // The layout just made was aligned in the old box.
    m_lines.Invalidate();
}

void TCalculateImageExt::Layout(int resolution) {
    m_lines.Layout(resolution);
}

QSizeF TCalculateImageExt::TextExtentMm(int resolution) {
    double width = 0;
    double height = 0;
    m_lines.TextExtentMm(resolution, width, height);
    return {width, height};
}

void TCalculateImageExt::DrawText(QPainter& canvas, int x, int y, int resolution, TDrawTarget target) {
    m_lines.Draw(canvas, x, y, resolution, target == TDrawTarget::Screen);
}

// The hit is taken as a whole before x and y are overwritten, since they are both the question and
// part of the answer.
void TCalculateImageExt::HitTest(int& x, int& y, int& line, int& column, int resolution) {
    const TTextHit hit = m_lines.HitTest(x, y, resolution);
    line = hit.Line;
    column = hit.Column;
    x = Round(hit.X);
    y = Round(hit.Y);
}

TPoint TCalculateImageExt::CaretPoint(int line, int column, int resolution) {
    const TLineInfo& info = m_lines.LineInfo(line, resolution);
    // Characters are numbered from 1 here, so column 3 measures characters 1 to 3. The line's
    // offset and the text width are added before rounding, so only one rounding error can arise.
    return {Round(info.X + m_lines.TextWidth(line, 1, resolution, column)), Round(info.Y)};
}

void TCalculateImageExt::PlaceCaretAt(int& x, int& y, int resolution) {
    const TTextHit hit = m_lines.HitTest(x, y, resolution);
    m_inscription.SetCaretLine(hit.Line);
    m_inscription.SetCaretColumn(hit.Column);
    x = Round(hit.X);
    // Unlike HitTest, y becomes the top of the character rather than of the line, so in a line of
    // mixed sizes the two can differ. The position is read back from the inscription after both
    // setters have run.
    y = Round(m_lines.CharTop(m_inscription.CaretLine(), m_inscription.CaretColumn(), resolution));
}

TPoint TCalculateImageExt::CaretPosition(int resolution) {
    const int line = m_inscription.CaretLine();
    const int column = m_inscription.CaretColumn();
    return {CaretPoint(line, column, resolution).X, Round(m_lines.CharTop(line, column, resolution))};
}

void TCalculateImageExt::SelectBetween(int x1, int y1, int x2, int y2, int resolution) {
    const TTextHit from = m_lines.HitTest(x1, y1, resolution);
    const TTextHit to = m_lines.HitTest(x2, y2, resolution);
    // The ends are passed on in the order given, not sorted.
    m_inscription.SetSelection(from.Line, from.Column, to.Line, to.Column);
}

void TCalculateImageExt::GetSelectionRects(int resolution, TSelectionItems& items) {
    items.clear();
    if (!m_inscription.HasSelection())
        return;
    const int lineCount = int(m_lines.Lines(resolution).size());
    // An empty layout has to leave here, because the clamps below need an upper bound of at least
    // 0.
    if (lineCount == 0)
        return;
    const TTextRange selection = m_inscription.Selection();
    const int first = std::clamp(selection.StartLine, 0, lineCount - 1);
    const int last = std::clamp(selection.EndLine, 0, lineCount - 1);
    if (last < first)
        return;

    // Edges are rounded, not widths, so the rectangles of neighbouring lines
    // meet exactly.
    const auto add = [&](const TLineInfo& info, double left, double width) {
        // A line at 10.4 with height 12.3 ends at Round(22.7), the same value a next line starting
        // at 22.7 gets as its top.
        items.push_back(TRect(Round(info.X + left), Round(info.Y), Round(info.X + left + width),
                              Round(info.Y + info.Height)));
    };
    const TLineInfo& start = m_lines.LineInfo(first, resolution);
    const int startColumn = selection.StartColumn;
    const double startLeft = m_lines.TextWidth(first, 1, resolution, startColumn);
    if (first == last) {
        // The start column counts the characters before the selection, so the first selected one
        // is startColumn + 1: columns 2 to 5 cover characters 3 to 5.
        add(start, startLeft, m_lines.TextWidth(first, startColumn + 1, resolution, selection.EndColumn));
        return;
    }
    add(start, startLeft, m_lines.TextWidth(first, startColumn + 1, resolution, int(start.Text.size())));
    for (int line = first + 1; line < last; ++line) {
        const TLineInfo& middle = m_lines.LineInfo(line, resolution);
        add(middle, 0, middle.Width);
    }
    add(m_lines.LineInfo(last, resolution), 0, m_lines.TextWidth(last, 1, resolution, selection.EndColumn));
}

void TCalculateImageExt::MoveCaretVertically(bool up) {
    const int resolution = m_lines.Resolution();
    const int line = m_inscription.CaretLine();
    const TLineInfo& info = m_lines.LineInfo(line, resolution);
    // The x is worked out from the current column on each move and not remembered, so after
    // passing a short line the next move starts from the caret's place there.
    const double x = info.X + m_lines.TextWidth(line, 1, resolution, m_inscription.CaretColumn());
    // Probes one pixel outside the line: with top 20 and height 12, up asks at 19 and down at 33.
    const double y = up ? info.Y - 1 : info.Y + info.Height + 1;
    const TTextHit hit = m_lines.HitTest(x, y, resolution);
    m_inscription.SetCaretLine(hit.Line);
    m_inscription.SetCaretColumn(hit.Column);
}

void TCalculateImageExt::MoveCaretUp() {
    MoveCaretVertically(true);
}

void TCalculateImageExt::MoveCaretDown() {
    MoveCaretVertically(false);
}

// The single lookup behind the caret getters, so colour, font name, size and styles are all taken
// from the same position.
const TCharFormat& TCalculateImageExt::CaretFormat() const {
    return m_formats.GetFormatAt(m_inscription.CaretLine(), m_inscription.CaretColumn());
}

TColor TCalculateImageExt::GetCaretColor() {
    return CaretFormat().Color;
}

// Reaches m_formats only; neither this nor the format operations below mark m_lines out of date
// here.
void TCalculateImageExt::SetColor(TColor color, const TTextRange& range) {
    m_formats.SetColor(color, range);
}

QString TCalculateImageExt::GetCaretFontName() {
    return CaretFormat().FontName;
}

void TCalculateImageExt::SetFontName(const QString& name, const TTextRange& range) {
    m_formats.SetFontName(name, range);
}

int TCalculateImageExt::GetCaretSize() {
    return CaretFormat().Size;
}

void TCalculateImageExt::SetSize(int points, const TTextRange& range) {
    m_formats.SetSize(points, range);
}

void TCalculateImageExt::ChangeSize(int step, const TTextRange& range) {
    m_formats.ChangeSize(step, range);
}

// A size of 12, when not below the minimum, gives -16 at resolution 96: 12 * 96 / 72, negated.
int TCalculateImageExt::GetCaretFontHeight(int resolution) {
    // The caret is as tall as the text is drawn, so a stored size below the
    // smallest counts as the smallest.
    return -MulDiv(std::max(CaretFormat().Size, kMinimumFontSize), resolution, 72);
}

int TCalculateImageExt::GetCaretStyles() {
    return CaretFormat().Styles;
}

void TCalculateImageExt::AddStyle(int style, const TTextRange& range) {
    m_formats.AddStyle(style, range);
}

void TCalculateImageExt::RemoveStyle(int style, const TTextRange& range) {
    m_formats.RemoveStyle(style, range);
}

void TCalculateImageExt::InsertCharFormat(int line, int column) {
    m_formats.InsertCharFormat(line, column);
}

void TCalculateImageExt::DeleteCharFormats(const TTextRange& range) {
    m_formats.DeleteCharFormats(range);
}

void TCalculateImageExt::LoadFormats(const QStringList& lines) {
    m_formats.LoadFormats(lines);
}

void TCalculateImageExt::SaveFormats(QStringList& lines) {
    m_formats.SaveFormats(lines);
}
