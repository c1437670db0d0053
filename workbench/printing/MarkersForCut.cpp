#include "MarkersForCut.h"

#include "foundation/lib_MeasurementConvert.h"
#include "workbench/makeup/MakeUp.h"

#include <QPainter>
#include <QRect>

#include <utility>

namespace {

// The pixels a stroke of the pen's width covers from `from` towards from + delta
// on one axis, as a printer driver draws a line: the start pixel, the pixels
// towards the end and not the end pixel itself, the start widened by the pen
// so two strokes meet in a square corner. Returns the first pixel and the count.
std::pair<int, int> strokeSpan(int from, int delta) {
    constexpr int half = kCutMarkPenWidth / 2;
    if (delta >= 0)
        return {from - half, delta + half};
    return {from + delta + 1, -delta + half};
}

// The two strokes of DrawCutCorner.
void cutCorner(std::vector<QRect>& rects, int x, int dx, int y, int dy) {
    constexpr int half = kCutMarkPenWidth / 2;
    const auto [left, width] = strokeSpan(x, dx);
    const auto [top, height] = strokeSpan(y, dy);
    rects.emplace_back(left, y - half, width, kCutMarkPenWidth);
    rects.emplace_back(x - half, top, kCutMarkPenWidth, height);
}

} // namespace

void DrawCutCorner(QPainter& canvas, int x, int dx, int y, int dy) {
    std::vector<QRect> rects;
    cutCorner(rects, x, dx, y, dy);
    for (const QRect& rect : rects)
        canvas.fillRect(rect, Qt::black);
}

std::vector<QRect> CutMarkRects(const TMakeUp& makeUp, const TMakeUpPage& page, TPoint origin) {
    const int a = MmToPixels(kCutMarkLengthMm, makeUp.DpiX());
    const int b = MmToPixels(kCutMarkLengthMm, makeUp.DpiY());
    std::vector<QRect> rects;
    for (const TMakeUpCardSlot& slot : page.Slots()) {
        const int x = slot.X - origin.X;
        const int y = slot.Y - origin.Y;
        const int right = x + slot.PlacedWidth();
        const int bottom = y + slot.PlacedHeight();
        cutCorner(rects, x - kCutMarkOutset, a, y - kCutMarkOutset, b);
        cutCorner(rects, right, -a, y - kCutMarkOutset, b);
        cutCorner(rects, x - kCutMarkOutset, a, bottom, -b);
        cutCorner(rects, right, -a, bottom, -b);
    }
    return rects;
}

void DrawCutMarks(QPainter& canvas, const TMakeUp& makeUp, const TMakeUpPage& page, TPoint origin) {
    for (const QRect& rect : CutMarkRects(makeUp, page, origin))
        canvas.fillRect(rect, Qt::black);
}
