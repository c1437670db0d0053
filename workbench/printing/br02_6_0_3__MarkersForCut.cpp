#include "br02_6_0_3__MarkersForCut.h"

#include "foundation/lib_MeasurementConvert.h"
#include "workbench/makeup/br02_0_08__MakeUp.h"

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

} // namespace

void DrawCutCorner(QPainter& canvas, int x, int dx, int y, int dy) {
    constexpr int half = kCutMarkPenWidth / 2;
    const auto [left, width] = strokeSpan(x, dx);
    const auto [top, height] = strokeSpan(y, dy);
    canvas.fillRect(QRect(left, y - half, width, kCutMarkPenWidth), Qt::black);
    canvas.fillRect(QRect(x - half, top, kCutMarkPenWidth, height), Qt::black);
}

void DrawCutMarks(QPainter& canvas, const TMakeUp& makeUp, const TMakeUpPage& page, TPoint origin) {
    const int a = MmToPixels(kCutMarkLengthMm, makeUp.DpiX());
    const int b = MmToPixels(kCutMarkLengthMm, makeUp.DpiY());
    for (const TMakeUpCardSlot& slot : page.Slots()) {
        const int x = slot.X - origin.X;
        const int y = slot.Y - origin.Y;
        const int right = x + slot.PlacedWidth();
        const int bottom = y + slot.PlacedHeight();
        DrawCutCorner(canvas, x - kCutMarkOutset, a, y - kCutMarkOutset, b);
        DrawCutCorner(canvas, right, -a, y - kCutMarkOutset, b);
        DrawCutCorner(canvas, x - kCutMarkOutset, a, bottom, -b);
        DrawCutCorner(canvas, right, -a, bottom, -b);
    }
}
