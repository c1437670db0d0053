/*
 * Measures, shapes and paints a framed hint from one process-wide set of nine pictures, a font and
 * a colour. The setters replace that state without repainting a hint already on screen. CalcRect,
 * SetShape and Paint read the same state, so a change between measuring and painting can make text
 * and frame disagree.
 */
#include "lib_HintDrawSimple.h"

#include "SkinPalette.h"
#include "VelControl.h"
#include "VelResourceStorage.h"
#include "lib_Draws.h"
#include "lib_RGN.h"

#include <QFontMetrics>
#include <QPainter>

#include <array>

namespace {

// These values index both kSuffixes and the picture array, so the order here and the order of the
// suffixes must change together.
enum Piece { LeftTop, Top, RightTop, Left, Centre, Right, LeftBottom, Bottom, RightBottom, PieceCount };

const char* const kSuffixes[PieceCount] = {"_LEFTTOP", "_TOP",        "_RIGHTTOP", "_LEFT",       "_CENTER",
                                           "_RIGHT",   "_LEFTBOTTOM", "_BOTTOM",   "_RIGHTBOTTOM"};

// The note behind a hint whose frame pictures are missing.
const QColor kPlainNote(240, 247, 255);

struct DrawerState {
    std::array<TPicture, PieceCount> pictures;
    QFont font = SkinFont(-14, true);
    QColor colour = SkinPalette::kNavy.QtColor();
};

// The state is built on first use, so its font and pictures are not constructed during static
// initialization.
DrawerState& State() {
    static DrawerState state;
    return state;
}

// Measuring and drawing share these flags; with different ones the text could wrap differently
// from the size calculated for it.
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

} // namespace

void LoadHintPictures(const QString& family) {
    for (int i = 0; i < PieceCount; ++i)
        State().pictures[size_t(i)] = GetResourcePicture(family + QLatin1String(kSuffixes[i]));
}

void SetHintFont(const QFont& font, const QColor& colour) {
    State().font = font;
    State().colour = colour;
}

QFont HintFont() {
    return State().font;
}

QColor HintTextColor() {
    return State().colour;
}

bool THintDrawerSimple::Accepts(const QString&) {
    return true;
}

void THintDrawerSimple::CalcRect(THintsWindow* window, int maxWidth, const QString& hint, const QVariant&,
                                 QRect& rect) {
    const QFontMetrics metrics = window ? QFontMetrics(State().font, window) : QFontMetrics(State().font);
    // The width is kept at 1 or more and the height of 0 does not limit the result. A text
    // measured as 100 x 17 gives a rectangle at (-4, -2) of 114 x 23.
    const QRect text =
        metrics.boundingRect(QRect(0, 0, std::max(1, maxWidth), 0), kTextFlags, HintDisplayText(hint));
    // The text's rectangle, 6 wider and 2 higher, grown by 4 on the left and
    // right and by 2 above and below.
    rect = QRect(-4, -2, text.width() + 14, text.height() + 6);
}

void THintDrawerSimple::SetShape(THintsWindow* window, const QRect& rect) {
    // Just the size of the rectangle matters here, since the region is relative to the window.
    const auto& p = State().pictures;
    SetCornerWindowRegion(window, rect.width(), rect.height(), p[LeftTop], p[RightTop], p[LeftBottom],
                          p[RightBottom], kKeyColor);
}

void THintDrawerSimple::Paint(THintsWindow* window, QPainter& canvas) {
    const auto& p = State().pictures;
    const int w = window->width(), h = window->height();
    bool complete = true;
    for (const TPicture& picture : p)
        complete = complete && !picture.IsEmpty();
    // DrawNinePartFrame draws nothing when one picture is empty, so the plain fill has to supply
    // the whole background in that case.
    if (!complete)
        canvas.fillRect(0, 0, w, h, kPlainNote);
    DrawNinePartFrame(canvas, w, h, p[LeftTop], p[Top], p[RightTop], p[Left], p[Centre], p[Right], p[LeftBottom],
                      p[Bottom], p[RightBottom]);
    QRect text = window->rect();
    // Moving the left and top edges leaves right and bottom in place: a 114 x 23 window leaves 108
    // x 21 for a text measured as 100 x 17.
    text.setLeft(text.left() + 6);
    text.setTop(text.top() + 2);
    canvas.setFont(State().font);
    canvas.setPen(State().colour);
    canvas.drawText(text, kTextFlags, HintDisplayText(window->Caption()));
}
