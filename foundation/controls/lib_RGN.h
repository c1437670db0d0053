#pragma once
// Window regions built from skin pictures: the key-colour pixels of a picture
// are cut out of a control's shape, row by row.

#include "SkinPicture.h"

#include <QRegion>

class QWidget;

// Subtracts from `region` every horizontal run of key-colour pixels of the
// picture, placed with its top-left corner at (ox, oy). An empty picture cuts
// nothing.
void CutKeyColorRuns(const TPicture& picture, TColor key, int ox, int oy, QRegion& region);

// The region of the key-colour runs of a picture placed at (ox, oy): what
// CutKeyColorRuns would subtract.
QRegion KeyColorRuns(const TPicture& picture, TColor key, int ox, int oy);

// Subtracts from a region in the parent's coordinates the parts that the
// child's own window region cuts away. A child without a region cuts nothing.
void SubtractChildCutouts(QWidget* parent, QRegion& region, QWidget* child);

// Gives a window the rectangle width x height minus the key-colour pixels of
// four corner pictures placed in its corners.
void SetCornerWindowRegion(QWidget* window, int width, int height, const TPicture& leftTop,
                           const TPicture& rightTop, const TPicture& leftBottom, const TPicture& rightBottom,
                           TColor key);

// The window region of a cropped control, rebuilt only when it is out of
// date: after a change of size or of the pictures that shape the control.
class TControlRegion {
public:
    // The region matches the control's current size and pictures.
    bool Built(const QWidget* control) const;
    // The pictures changed: the next Apply builds the region again.
    void Invalidate() { m_built = false; }
    // Gives the control the region that `build` makes, unless it is up to date.
    template <class Build>
    void Apply(QWidget* control, Build&& build) {
        if (Built(control))
            return;
        Set(control, build());
    }
    // The control has no region any more.
    void Remove(QWidget* control);

private:
    void Set(QWidget* control, const QRegion& region);
    bool m_built = false;
    QSize m_size;
};
