/*
 * Measures an inscription's lines, places them in its box, and answers questions about positions
 * or draws from the result. Layout builds the list of lines and keeps it until it is marked dirty
 * or another resolution is asked for; the queries and Draw call it first. Measuring and drawing
 * both walk through the text with a running format entry that starts at 1, so they must advance it
 * alike. Plain lines are placed character by character from summed advances, while lines that need
 * shaping go through ShapeLine both when measured and when drawn.
 */
#include "InscriptionLines.h"

#include "foundation/lib_MeasurementConvert.h"
#include "platform/Environment.h"
#include "platform/Errors.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// The largest em, in pixels, a font is asked for when drawing.
constexpr int kLargestFontPixels = 16384;

// Draw uses this to pass over the half already drawn together with the one before it. A low
// surrogate without its partner is not passed over.
bool IsSecondHalfOfPair(const QString& text, int index) {
    return index > 0 && text[index].isLowSurrogate() && text[index - 1].isHighSurrogate();
}

// How many characters from index form one visible character: 2 for a
// surrogate pair, else 1.
int CharLength(const QString& text, int index) {
    return (text[index].isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate()) ? 2 : 1;
}

// Whether a line holds text that must be shaped as a whole: letters that join
// (Arabic, Syriac, the Indic scripts...) or run right to left. Latin, Cyrillic,
// Greek and CJK text are placed character by character.
bool NeedsShaping(const QString& text) {
    for (int i = 0; i < text.size(); ++i) {
        // A surrogate pair is joined into its code point first, since direction and script belong
        // to the whole character and not to its halves.
        const char32_t code = text[i].isHighSurrogate() && i + 1 < text.size()
                                  ? QChar::surrogateToUcs4(text[i], text[i + 1])
                                  : char32_t(text[i].unicode());
        // Direction catches Hebrew, which is missing from the script list below, and the marks
        // that start right-to-left text. One such character is enough to have the whole line
        // shaped, Latin parts included.
        switch (QChar::direction(code)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI: return true;
        default: break;
        }
        switch (QChar::script(code)) {
        case QChar::Script_Arabic:
        case QChar::Script_Syriac:
        case QChar::Script_Thaana:
        case QChar::Script_Nko:
        case QChar::Script_Mongolian:
        case QChar::Script_Devanagari:
        case QChar::Script_Bengali:
        case QChar::Script_Gurmukhi:
        case QChar::Script_Gujarati:
        case QChar::Script_Oriya:
        case QChar::Script_Tamil:
        case QChar::Script_Telugu:
        case QChar::Script_Kannada:
        case QChar::Script_Malayalam:
        case QChar::Script_Sinhala:
        case QChar::Script_Thai:
        case QChar::Script_Lao:
        case QChar::Script_Tibetan:
        case QChar::Script_Myanmar:
        case QChar::Script_Khmer: return true;
        default: break;
        }
    }
    return false;
}

// The em of the largest run of a shaped line, in pixels of its layout: the
// layout is made at this size and scaled to the resolution, so that glyphs
// stand where unhinted outlines put them at any size.
constexpr double kShapedLayoutPixels = 512;

// A line laid out as a whole, in pixels × scale: its fonts and colours per run.
struct TShapedLine {
    QTextLayout layout;
    double scale = 1; // layout pixels per resolution pixel
};

} // namespace

TInscriptionLines::TInscriptionLines(TInscriptionHost& inscription, TInscriptionFormat& formats)
    : m_inscription(inscription), m_formats(formats), m_resolution(Env::screenPixelsPerInch()) {}

// Two pixels at 96 per inch, growing with the resolution: 6.25 at 300. Right alignment keeps this
// gap free and TextExtentMm adds it to the width, so a box of the measured size has room for both.
double TInscriptionLines::RightInset(int resolution) {
    return 2.0 * resolution / 96.0;
}

QSize TInscriptionLines::BoxPixels(int resolution) const {
    const TBoxMm box = m_inscription.Box();
    return QSize(MmToPixels(box.Width, resolution), MmToPixels(box.Height, resolution));
}

// The clamp lets a text with more characters than formats use the last entry instead of failing
// the range check in Entry.
const TCharFormat& TInscriptionLines::FormatOfChar(int entry) const {
    return m_formats.Entry(std::clamp(entry, 0, m_formats.Count() - 1));
}

const TLineInfo& TInscriptionLines::LineAt(int line) const {
    // Stands in when there are no lines. Its single offset keeps the rule of one offset more than
    // there are characters, and being static it outlives the returned reference.
    static const TLineInfo kNoLine{0, 0, 0, 0, 0, 0, QString(), {0.0}};
    if (m_lines.empty())
        return kNoLine;
    return m_lines[size_t(std::clamp(line, 0, int(m_lines.size()) - 1))];
}

void TInscriptionLines::MeasureLine(TLineInfo& info, int firstEntry, int resolution) {
    const QString& text = info.Text;
    const int length = int(text.size());
    const int pitch = m_inscription.Font().Pitch;
    // Offsets[k] is the left edge of character k and Offsets[k + 1] its right edge, both counted
    // from the start of the line, so n characters need n + 1 values.
    info.Offsets.assign(size_t(length) + 1, 0.0);

    double ascent = 0;
    double descent = 0;
    const TCharFormat* last = nullptr;
    TFormatFonts::Face* face = nullptr;
    double pixels = 0;
    for (int k = 0; k < length; ++k) {
        const TCharFormat& format = FormatOfChar(firstEntry + k);
        // The face is looked up again only where the format changes. Ascent, descent and advances
        // are multiplied by the pixel size, so one face serves every size of its font.
        if (!last || !(format == *last)) {
            last = &format;
            face = &m_fonts.FaceFor(format, pitch);
            pixels = FontPixelSize(format.Size, resolution);
            ascent = std::max(ascent, face->Ascent * pixels);
            descent = std::max(descent, face->Descent * pixels);
        }
        info.Offsets[size_t(k) + 1] = info.Offsets[size_t(k)] + TFormatFonts::Advance(*face, text, k) * pixels;
    }
    // An empty line has no character to take its height from. The format at its start is that of
    // the last character before it, so an empty line below 20-point text is as tall as that text;
    // at the start of the text the first character's format is used.
    if (length == 0) {
        const TCharFormat& format = m_formats.GetFormatAt(info.LineIndex, 0);
        const TFormatFonts::Face& empty = m_fonts.FaceFor(format, pitch);
        const double emptyPixels = FontPixelSize(format.Size, resolution);
        ascent = empty.Ascent * emptyPixels;
        descent = empty.Descent * emptyPixels;
    }
    info.Width = info.Offsets.back();
    // Runs after the plain measurement because it writes into the offsets sized above, and because
    // the plain widths stay in force if shaping yields no line. The height comes from the font
    // faces in either case.
    if (NeedsShaping(text))
        MeasureShapedLine(info, firstEntry, resolution);
    // The tallest ascent over the deepest descent, so that no character of a
    // line with mixed fonts reaches above the line's top.
    info.Height = ascent + descent;
    info.Baseline = ascent;
}

namespace {

std::unique_ptr<TShapedLine> ShapeLine(const QString& text, int length,
                                       const std::function<const TCharFormat&(int)>& formatOf, int pitch,
                                       int resolution) {
    auto shaped = std::make_unique<TShapedLine>();
    // Starting at 1 keeps the division below from dividing by zero or by a tiny size.
    double largest = 1;
    for (int k = 0; k < length; ++k)
        largest = std::max(largest, FontPixelSize(formatOf(k).Size, resolution));
    // If the largest run is 32 pixels, the scale is 16: that run is laid out at 512 pixels and a
    // 16-pixel run beside it at 256.
    shaped->scale = kShapedLayoutPixels / largest;
    QList<QTextLayout::FormatRange> ranges;
    for (int k = 0; k < length;) {
        const TCharFormat& format = formatOf(k);
        // Neighbouring characters of equal format form one range, so letters that join are not
        // separated without need.
        int end = k + 1;
        while (end < length && formatOf(end) == format)
            ++end;
        const double pixels = FontPixelSize(format.Size, resolution) * shaped->scale;
        QTextCharFormat run;
        run.setFont(FormatFont(format, pitch, int(std::clamp(pixels + 0.5, 1.0, double(kLargestFontPixels)))));
        run.setForeground(ToQColor(format.Color));
        ranges.append({k, end - k, run});
        k = end;
    }
    shaped->layout.setText(text);
    if (!ranges.isEmpty())
        shaped->layout.setFont(ranges.first().format.font());
    shaped->layout.setFormats(ranges);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LayoutDirectionAuto);
    shaped->layout.setTextOption(option);
    shaped->layout.beginLayout();
    QTextLine line = shaped->layout.createLine();
    if (line.isValid())
        line.setPosition(QPointF(0, 0));
    shaped->layout.endLayout();
    return shaped;
}

} // namespace

// Replaces the width and the offsets of a line by those of its shaped form. Shaped is set only
// when a layout line exists, so Draw falls back to placing single characters otherwise.
void TInscriptionLines::MeasureShapedLine(TLineInfo& info, int firstEntry, int resolution) {
    const int length = int(info.Text.size());
    const auto shaped = ShapeLine(
        info.Text, length, [&](int k) -> const TCharFormat& { return FormatOfChar(firstEntry + k); },
        m_inscription.Font().Pitch, resolution);
    if (shaped->layout.lineCount() < 1)
        return;
    const QTextLine line = shaped->layout.lineAt(0);
    info.Shaped = true;
    info.Width = line.naturalTextWidth() / shaped->scale;
    // The caret's distance from where the reading starts, growing through
    // the line whichever way it runs.
    const double start = line.cursorToX(0);
    double before = 0;
    for (int k = 0; k <= length; ++k) {
        // Where directions mix, the caret can jump back. Distances of 0, 10, 30 and 20 are stored
        // as 0, 10, 30 and 30, so no character gets a negative width in TextWidth or HitTest.
        const double at = std::min(info.Width, std::abs(line.cursorToX(k) - start) / shaped->scale);
        before = std::max(before, at);
        info.Offsets[size_t(k)] = before;
    }
    // Makes the last offset equal the width, as it is in plain lines.
    info.Offsets.back() = info.Width;
}

// Draws with the start of the baseline at the given point. The line is shaped again from the same
// text, formats, pitch and resolution as in MeasureShapedLine; if these differed, the drawing
// would no longer match the stored width.
void TInscriptionLines::DrawShapedLine(QPainter& canvas, const TLineInfo& info, int firstEntry, int resolution,
                                       QPointF at) {
    const int length = int(info.Text.size());
    const auto shaped = ShapeLine(
        info.Text, length, [&](int k) -> const TCharFormat& { return FormatOfChar(firstEntry + k); },
        m_inscription.Font().Pitch, resolution);
    if (shaped->layout.lineCount() < 1)
        return;
    const QTextLine line = shaped->layout.lineAt(0);
    const QTransform base = canvas.transform();
    QTransform run = base;
    // The shift comes before the scaling, so that it counts in resolution pixels and is not shrunk
    // with the layout.
    run.translate(at.x(), at.y());
    run.scale(1 / shaped->scale, 1 / shaped->scale);
    canvas.setTransform(run);
    // The line's own left edge: a right-to-left line laid out in no width
    // may start left of 0.
    shaped->layout.draw(&canvas, QPointF(-line.naturalTextRect().left(), -line.ascent()));
    canvas.setTransform(base);
}

void TInscriptionLines::Layout(int resolution) {
    Check(resolution > 0, "text is laid out at a positive resolution");
    // Text, formats, box and alignment are not compared here: at an unchanged resolution a change
    // in them shows only once m_dirty is set. Switching between two resolutions measures
    // everything again each time.
    if (!m_dirty && resolution == m_resolution)
        return;
    m_dirty = false;
    m_resolution = resolution;
    m_lines.clear();

    const QStringList& lines = m_inscription.Lines();
    const QSize box = BoxPixels(resolution);
    const int hAlign = m_inscription.HAlign();
    m_lines.reserve(size_t(lines.size()));
    // Entry 0 is the default format, so the first character has entry 1. The count runs on across
    // lines without a step for the line break.
    int entry = 1;
    double y = 0;
    for (int i = 0; i < lines.size(); ++i) {
        TLineInfo& info = m_lines.emplace_back();
        info.LineIndex = i;
        info.Text = lines[i];
        MeasureLine(info, entry, resolution);
        entry += int(info.Text.size());

        // In a box 200 pixels wide at 96 per inch, a line of 150 starts at 25 when centred and at
        // 200 - 150 - 2 = 48 when right-aligned. A line of 199 would start at -1 and is moved to
        // 0. Lines as wide as the box or wider are not aligned.
        if (info.Width < box.width()) {
            if (hAlign == haCenter)
                info.X = (box.width() - info.Width) / 2;
            else if (hAlign == haRight)
                info.X = std::max(0.0, box.width() - info.Width - RightInset(resolution));
        }
        info.Y = y;
        y += info.Height;
    }

    const int vAlign = m_inscription.VAlign();
    // Here y is the height of all lines together. With 60 in a box of 100, all lines move down by
    // 20 when centred and by 40 at the bottom; text taller than the box stays at the top.
    if (y < box.height() && (vAlign == vaCenter || vAlign == vaBottom)) {
        const double shift = vAlign == vaCenter ? (box.height() - y) / 2 : box.height() - y;
        for (TLineInfo& info : m_lines)
            info.Y += shift;
    }
}

// The reference shows the current layout; a later call that lays out again refills the same list.
const std::vector<TLineInfo>& TInscriptionLines::Lines(int resolution) {
    Layout(resolution);
    return m_lines;
}

const TLineInfo& TInscriptionLines::LineInfo(int line, int resolution) {
    Layout(resolution);
    return LineAt(line);
}

// Characters are numbered from 1, and both first and last are included. With offsets 0, 10, 18 and
// 30, characters 2 to 3 measure 30 - 10 = 20. Numbers outside the line are moved to its ends, and
// an empty stretch gives 0.
double TInscriptionLines::TextWidth(int line, int first, int resolution, int last) {
    Layout(resolution);
    if (last <= 0)
        return 0;
    const TLineInfo& info = LineAt(line);
    first = std::max(first, 1);
    last = std::min(last, int(info.Text.size()));
    if (last < first)
        return 0;
    return info.Offsets[size_t(last)] - info.Offsets[size_t(first) - 1];
}

double TInscriptionLines::CharTop(int line, int column, int resolution) {
    Layout(resolution);
    const TLineInfo& info = LineAt(line);
    const TCharFormat& format = m_formats.GetFormatAt(line, column);
    const TFormatFonts::Face& face = m_fonts.FaceFor(format, m_inscription.Font().Pitch);
    // All characters of a line share its baseline, so a smaller one starts lower. With the line at
    // 40, its baseline 20 below and an ascent of 8, the top is at 52. The format is that of the
    // character before the column.
    return info.Y + info.Baseline - face.Ascent * FontPixelSize(format.Size, resolution);
}

TTextHit TInscriptionLines::HitTest(double x, double y, int resolution) {
    Layout(resolution);
    TTextHit hit;
    if (m_lines.empty())
        return hit;
    // Chosen in advance for points below the text; a point above it falls to the first line in the
    // loop.
    hit.Line = int(m_lines.size()) - 1;
    for (const TLineInfo& info : m_lines)
        if (info.Y + info.Height > y) {
            hit.Line = info.LineIndex;
            break;
        }
    const TLineInfo& info = m_lines[size_t(hit.Line)];
    hit.Y = info.Y;
    const int length = int(info.Text.size());
    // Steps over whole surrogate pairs, so the caret cannot land between the halves.
    for (int j = 0; j < length; j += CharLength(info.Text, j)) {
        const double left = info.X + info.Offsets[size_t(j)];
        const double width = info.Offsets[size_t(j + CharLength(info.Text, j))] - info.Offsets[size_t(j)];
        // The middle of a character decides: for one from 10 to 20, x = 14 puts the caret before
        // it, while x = 15 moves on to the next character.
        if (left + width / 2 > x) {
            hit.Column = j;
            hit.X = left;
            return hit;
        }
    }
    hit.Column = length;
    hit.X = info.X + info.Width;
    return hit;
}

void TInscriptionLines::TextExtentMm(int resolution, double& widthMm, double& heightMm) {
    Layout(resolution);
    // One pixel at least, so that a text without characters still gets a width.
    double widest = 1;
    for (const TLineInfo& info : m_lines)
        widest = std::max(widest, info.Width);
    widthMm = PixelsToMm(widest + RightInset(resolution), resolution);
    heightMm = PixelsToMm(m_lines.empty() ? 1.0 : m_lines.back().Y + m_lines.back().Height, resolution);
}

void TInscriptionLines::Draw(QPainter& canvas, int x, int y, int resolution, bool emptyFrame) {
    Layout(resolution);
    canvas.save();
    canvas.setBrush(Qt::NoBrush);
    const QTransform base = canvas.transform();
    const int pitch = m_inscription.Font().Pitch;
    bool anyVisible = false;
    int entry = 1;
    for (const TLineInfo& info : m_lines) {
        const QString& text = info.Text;
        const int length = int(text.size());
        if (info.Shaped) {
            for (QChar c : text)
                if (!c.isSpace())
                    anyVisible = true;
            DrawShapedLine(canvas, info, entry, resolution, QPointF(x + info.X, y + info.Y + info.Baseline));
            // Must be advanced before the loop continues, or the following lines would be drawn
            // with the formats of this one.
            entry += length;
            continue;
        }
        for (int k = 0; k < length;) {
            // One run of equal formats is drawn with one font.
            const TCharFormat& format = FormatOfChar(entry + k);
            int end = k + 1;
            while (end < length && FormatOfChar(entry + end) == format)
                ++end;

            // The font engine works in whole pixels; the exact size is reached
            // by scaling, so the glyphs match the advances they were placed by.
            // Giant sizes (a damaged file) are reached by scaling as well.
            const double pixels = FontPixelSize(format.Size, resolution);
            // Rounds to the nearest whole size: 10.4 pixels give a font of 10 and a scale of 1.04.
            // A size of 20000 is held at 16384 and enlarged by about 1.22.
            const int wholePixels = int(std::clamp(pixels + 0.5, 1.0, double(kLargestFontPixels)));
            const double scale = pixels / wholePixels;
            canvas.setFont(FormatFont(format, pitch, wholePixels));
            canvas.setPen(ToQColor(format.Color));
            // Starts from the base again for each run, so that scales do not multiply from one run
            // to the next.
            QTransform run = base;
            run.translate(x + info.X, y + info.Y + info.Baseline);
            run.scale(scale, scale);
            canvas.setTransform(run);
            for (int j = k; j < end; ++j) {
                if (IsSecondHalfOfPair(text, j))
                    continue;
                const QChar c = text[j];
                if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
                    anyVisible = true;
                // The canvas is scaled, so the offset is divided by the scale first: with 1.04, an
                // offset of 52 is drawn at 50 and lands at 52. A surrogate pair is drawn whole in
                // the format of its first half.
                canvas.drawText(QPointF(info.Offsets[size_t(j)] / scale, 0), text.mid(j, CharLength(text, j)));
            }
            k = end;
        }
        entry += length;
    }
    // The frame below is given in the caller's coordinates and must not inherit the last run's
    // shift and scale.
    canvas.setTransform(base);

    if (!anyVisible && emptyFrame) {
        // An inscription without visible text stays visible as a dashed frame
        // of its size, so that it can still be found and hit with the mouse.
        const QSize box = BoxPixels(resolution);
        if (box.width() > 0 && box.height() > 0) {
            // The last pixel inside the box: with x = 0 and a width of 50 the frame runs from 0 to
            // 49.
            const int right = x + box.width() - 1;
            const int bottom = y + box.height() - 1;
            QPen pen(Qt::black, 1, Qt::DashLine);
            canvas.setRenderHint(QPainter::Antialiasing, false);
            canvas.setPen(pen);
            const QPoint corners[] = {{x, y}, {right, y}, {right, bottom}, {x, bottom}, {x, y}};
            canvas.drawPolyline(corners, 5);
        }
    }
    canvas.restore();
}
