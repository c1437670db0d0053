#pragma once
// The frame the gallery's borderless windows share: a navy frame with
// rounded corners around a pale work area, a header and the two size grips at
// the bottom corners. The empty parts of the frame drag the window; the right
// grip changes width and height, the left one moves the left edge and changes
// the height, never below the minimum size. Escape reports OnEscape; the
// window itself decides what closing means.
//
// GUI thread only.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>

class TVelCImagesGrid;
class TVelCustomScroller;

class TGalleryFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 40;
    static constexpr int kBottomHeight = 36;
    static constexpr int kSideWidth = 10;
    static constexpr int kGripSize = 16;
    static constexpr int kRadius = 10;

    TGalleryFrame(QWidget* parent, QSize minimumSize);

    // The pale work area inside the frame, in the window's coordinates.
    virtual QRect WorkArea() const;
    QSize MinimumSize() const { return m_minimum; }
    // Sets the geometry keeping at least 30 pixels on the work area.
    void PlaceWithin(QRect rect, const QRect& workArea);

    std::function<void()> OnEscape;
    std::function<void()> OnMoved;
    std::function<void()> OnResized;
    // The wheel turned over the frame: +1 a step down, -1 a step up.
    std::function<void(int steps)> OnWheel;

    // Keeps the geometry within [minimum size]; the left grip's rule.
    static QRect GripLeft(const QRect& start, QPoint delta, QSize minimum);
    static QRect GripRight(const QRect& start, QPoint delta, QSize minimum);
    static QRect KeepOnWorkArea(QRect rect, const QRect& workArea, QSize minimum);
    // A default place that would cover keepFree (the main window's title-bar
    // buttons) moves below it, or else beside it on its left, whichever the
    // work area holds whole; where neither fits the place stays as it was.
    static QRect KeepClearOf(QRect rect, const QRect& keepFree, const QRect& workArea);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    virtual void Arrange() {}
    // Makes the frame's files grid ("files_grid") with its scroller
    // ("scroller"), which the wheel over the frame turns.
    void MakeFilesGrid(TVelCImagesGrid*& grid, TVelCustomScroller*& scroller);
    // Whether the point (window coordinates) sizes the window's left edge only
    // (the tree window's header strip); none by default.
    virtual bool IsLeftEdgeGrip(QPoint) const { return false; }
    // The window that dragging the frame moves; this one by default.
    virtual QWidget* MoveTarget() { return this; }

private:
    enum class Drag { None, Move, GripLeft, GripRight, LeftEdge };
    QSize m_minimum;
    Drag m_drag = Drag::None;
    QPoint m_origin;
    QRect m_startGeometry;
    QPoint m_moveStart;
};
