#include "lib_Draws.h"

#include <QPainter>

#include <algorithm>

namespace {

// Whole tiles from (x, y) onwards, enough to cover `span` pixels (the last
// one may overrun).
void TileAcross(QPainter& p, const TPicture& tile, int x, int y, int span) {
    if (tile.Width() <= 0 || span < 0)
        return;
    const int count = span / tile.Width() + 1;
    for (int i = 0; i < count; ++i)
        p.drawImage(x + i * tile.Width(), y, tile.Image());
}

void TileDown(QPainter& p, const TPicture& tile, int x, int y, int span) {
    if (tile.Height() <= 0 || span < 0)
        return;
    const int count = span / tile.Height() + 1;
    for (int i = 0; i < count; ++i)
        p.drawImage(x, y + i * tile.Height(), tile.Image());
}

} // namespace

void DrawNinePartFrame(QPainter& p, int w, int h, const TPicture& lt, const TPicture& t, const TPicture& rt,
                       const TPicture& l, const TPicture& c, const TPicture& r, const TPicture& lb,
                       const TPicture& b, const TPicture& rb) {
    for (const TPicture* picture : {&lt, &t, &rt, &l, &c, &r, &lb, &b, &rb})
        if (picture->IsEmpty())
            return;

    // Centre: from the narrowest left-hand part to the narrowest right-hand
    // part and from the lowest top part to the highest bottom part, so that
    // no gap is left next to an edge that is thinner than its corners.
    const int left = std::min({lt.Width(), l.Width(), lb.Width()});
    const int right = w - std::min({rt.Width(), r.Width(), rb.Width()});
    const int top = std::min({lt.Height(), t.Height(), rt.Height()});
    const int bottom = h - std::min({lb.Height(), b.Height(), rb.Height()});
    if (c.Width() > 0 && c.Height() > 0 && right > left && bottom > top) {
        const int columns = (right - left) / c.Width() + 1;
        const int rows = (bottom - top) / c.Height() + 1;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                p.drawImage(left + column * c.Width(), top + row * c.Height(), c.Image());
    }

    // Side edges, top and bottom edges, corners last.
    TileDown(p, l, 0, lt.Height(), h - lt.Height() - lb.Height());
    TileDown(p, r, w - r.Width(), rt.Height(), h - rt.Height() - rb.Height());
    TileAcross(p, t, lt.Width(), 0, w - lt.Width() - rt.Width());
    TileAcross(p, b, lb.Width(), h - b.Height(), w - lb.Width() - rb.Width());
    p.drawImage(0, 0, lt.Image());
    p.drawImage(w - rt.Width(), 0, rt.Image());
    p.drawImage(0, h - lb.Height(), lb.Image());
    p.drawImage(w - rb.Width(), h - rb.Height(), rb.Image());
}
