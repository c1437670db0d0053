#pragma once
// The line layout of an inscription at one resolution: every text line becomes
// one laid-out line (lines never wrap), its characters measured one by one in
// their own formats, the line aligned in the element's box. The layout is kept
// until the text changes or another resolution is asked for.
//
// Coordinates are pixels at the resolution, relative to the element's top-left
// corner, y downwards. They are kept as real numbers: characters are placed at
// their exact unhinted advances, so the layout at one resolution is the layout
// at any other scaled, and rounding happens only where whole pixels are asked
// for.

#include "FormatFonts.h"
#include "InscriptionFormat.h"
#include "InscriptionHost.h"

#include <QString>
#include <vector>

class QPainter;

struct TLineInfo {
    double X = 0;         // left of the line
    double Y = 0;         // top of the line
    double Width = 0;
    double Height = 0;
    double Baseline = 0;  // from the line's top to its baseline
    int LineIndex = 0;
    QString Text;
    // Offsets[k]: the width of the line's first k characters (Offsets[0] is 0,
    // the last one is the line's width).
    std::vector<double> Offsets;
    // Text in a script that joins its letters or runs right to left is shaped
    // as a whole and drawn in its reading order; the offsets then measure the
    // shaped text from the line's start. Other text is placed character by
    // character.
    bool Shaped = false;
};

// The position under a point: the line, the column (0 .. length of the line)
// and the caret's x and the line's top there.
struct TTextHit {
    int Line = 0;
    int Column = 0;
    double X = 0;
    double Y = 0;
};

class TInscriptionLines {
public:
    TInscriptionLines(TInscriptionHost& inscription, TInscriptionFormat& formats);

    TInscriptionLines(const TInscriptionLines&) = delete;
    TInscriptionLines& operator=(const TInscriptionLines&) = delete;

    // Marks the layout out of date; the next request lays the text out again.
    void Invalidate() { m_dirty = true; }
    bool IsDirty() const { return m_dirty; }
    // The resolution of the last layout (the screen's before the first one).
    int Resolution() const { return m_resolution; }

    // Lays the text out at the resolution unless the layout is current there.
    void Layout(int resolution);
    // The lines of the layout at the resolution.
    const std::vector<TLineInfo>& Lines(int resolution);
    // One line of the layout at the resolution, the index clamped to the
    // existing lines (an empty line at the top without any).
    const TLineInfo& LineInfo(int line, int resolution);

    // The width of the characters first .. last of a line (counted from 1):
    // 0 when last <= 0; first is raised to 1 and last lowered to the line's
    // length.
    double TextWidth(int line, int first, int resolution, int last);
    // The top of the character before a position: characters of different
    // sizes share the line's baseline.
    double CharTop(int line, int column, int resolution);
    // The position under a point. A point over the left half of a character
    // gives the position before it, over the right half the one after it.
    TTextHit HitTest(double x, double y, int resolution);

    // The widest line's width plus the right-alignment inset, and the bottom of
    // the last line, both in millimetres.
    void TextExtentMm(int resolution, double& widthMm, double& heightMm);

    // Draws the text with the element's top-left corner at (x, y); a text
    // without any visible character draws a dashed black frame of the
    // element's size instead, when emptyFrame is set. The painter's state is
    // left as it was.
    void Draw(QPainter& canvas, int x, int y, int resolution, bool emptyFrame = true);

    // The element's box in whole pixels at a resolution.
    QSize BoxPixels(int resolution) const;
    // The gap a right-aligned line keeps from the box's right edge (2 pixels
    // at 96 dpi, the same length at every other resolution).
    static double RightInset(int resolution);

private:
    const TCharFormat& FormatOfChar(int entry) const;
    const TLineInfo& LineAt(int line) const;
    void MeasureLine(TLineInfo& info, int firstEntry, int resolution);
    // The shaped layout of a line, in pixels × Scale() of the layout; see TShapedLine.
    void MeasureShapedLine(TLineInfo& info, int firstEntry, int resolution);
    void DrawShapedLine(QPainter& canvas, const TLineInfo& info, int firstEntry, int resolution, QPointF at);

    TInscriptionHost& m_inscription;
    TInscriptionFormat& m_formats;
    TFormatFonts m_fonts;
    std::vector<TLineInfo> m_lines;
    bool m_dirty = true;
    int m_resolution;
};
