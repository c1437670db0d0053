/*
 * Turns the pixels of a picture that equal a key colour into a region and takes that region out of
 * widget masks. KeyColorRuns scans the picture, CutKeyColorRuns subtracts the result, and
 * SetCornerWindowRegion does so for four corners before it sets one mask. TControlRegion remembers
 * the size its mask was set for, so the mask is kept until the size changes or it is invalidated
 * or removed.
 */
#include "lib_RGN.h"

#include <QWidget>

#include <vector>

QRegion KeyColorRuns(const TPicture& picture, TColor key, int ox, int oy) {
    if (picture.IsEmpty())
        return {};
    const QImage& image = picture.Image();
    const QRgb match = qRgb(GetRValue(key), GetGValue(key), GetBValue(key));
    // The alpha byte of Format_RGB32 carries no meaning, so it is forced to 255 below to equal the
    // alpha qRgb put into match. In other images a translucent pixel keeps its lower alpha and is
    // not cut.
    const bool opaque = image.format() == QImage::Format_RGB32;
    // One-pixel-high rectangles, row by row and left to right: exactly the
    // banded order a region is made of, so it is built in one step.
    std::vector<QRect> runs;
    for (int r = 0; r < image.height(); ++r) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(r));
        int start = -1;
        for (int c = 0; c < image.width(); ++c) {
            const QRgb pixel = opaque ? (row[c] | 0xFF000000u) : qUnpremultiply(row[c]);
            if (pixel == match) {
                if (start < 0)
                    start = c;
            } else if (start >= 0) {
                // c is one past the run: key pixels in columns 3 to 5 are closed at c = 6, with
                // width 6 - 3 = 3.
                runs.emplace_back(ox + start, oy + r, c - start, 1);
                start = -1;
            }
        }
        if (start >= 0)
            runs.emplace_back(ox + start, oy + r, image.width() - start, 1);
    }
    QRegion region;
    if (!runs.empty())
        region.setRects(runs.data(), int(runs.size()));
    return region;
}

void CutKeyColorRuns(const TPicture& picture, TColor key, int ox, int oy, QRegion& region) {
    const QRegion runs = KeyColorRuns(picture, key, ox, oy);
    if (!runs.isEmpty())
        region -= runs;
}

void SubtractChildCutouts(QWidget* parent, QRegion& region, QWidget* child) {
    if (!parent || !child)
        return;
    // An empty mask means the child has none; without the return its whole rectangle would be cut
    // out.
    const QRegion own = child->mask();
    if (own.isEmpty())
        return;
    const QRegion cutAway = QRegion(0, 0, child->width(), child->height()) - own;
    // mapTo works only towards an ancestor, so other widgets are mapped through global
    // coordinates.
    const QPoint origin = parent->isAncestorOf(child) ? child->mapTo(parent, QPoint(0, 0))
                                                      : parent->mapFromGlobal(child->mapToGlobal(QPoint(0, 0)));
    region -= cutAway.translated(origin);
}

void SetCornerWindowRegion(QWidget* window, int width, int height, const TPicture& leftTop,
                           const TPicture& rightTop, const TPicture& leftBottom, const TPicture& rightBottom,
                           TColor key) {
    if (!window)
        return;
    QRegion region(0, 0, width, height);
    CutKeyColorRuns(leftTop, key, 0, 0, region);
    CutKeyColorRuns(rightTop, key, width - rightTop.Width(), 0, region);
    CutKeyColorRuns(leftBottom, key, 0, height - leftBottom.Height(), region);
    CutKeyColorRuns(rightBottom, key, width - rightBottom.Width(), height - rightBottom.Height(), region);
    window->setMask(region);
}

bool TControlRegion::Built(const QWidget* control) const { return m_built && m_size == control->size(); }

void TControlRegion::Set(QWidget* control, const QRegion& region) {
    // An empty region would mean "no region at all": a control whose
    // pictures cut everything away shows nothing instead.
    control->setMask(region.isEmpty() ? QRegion(-1, -1, 1, 1) : region);
    m_built = true;
    m_size = control->size();
}

void TControlRegion::Remove(QWidget* control) {
    control->clearMask();
    // Makes the next Apply set a mask again even at an unchanged size.
    m_built = false;
}
