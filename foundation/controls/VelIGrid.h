#pragma once
// TVelCImagesGrid: a grid of thumbnails, one child cell per column and row,
// over a tiled background, scrolled vertically by a scroll bar its owner
// attaches. The grid does not know what it shows: the owner draws each cell
// through OnDrawCell when the cell comes into view, so a folder of hundreds
// of pictures costs one picture per visible cell; cells that leave the view
// drop their pictures. A cell's widget is made when the cell first comes
// into view or is first asked for (CellAt, the selection), so a grid of
// thousands of cells is sized at once and costs widgets only for the cells
// seen. Selection, keyboard, focus and mouse are handled here and reported to
// the owner with the cell as sender.
//
// Cell (c, r) lies at (c x ColWidth + LeftMargin, r x RowHeight + TopMargin)
// of the content, which is shifted down by the scroll offset (0 or negative).

#include "SkinPicture.h"
#include "VelControl.h"
#include "VelScrollbar.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <optional>
#include <vector>

class TVelCImageForGrid;
class TVelCImagesGrid;

// The owner draws one cell into a bitmap of the cell's size that holds the
// background behind the cell; it may set the cell's hint. drawState: 0
// normal, 1 selected, 2 selected and focused. Whether the cell is the one
// under the mouse the owner asks of the grid (CellUnderMouse).
using TDrawCellEvent =
    std::function<void(TVelCImagesGrid* grid, int column, int row, QImage& bitmap, int drawState, QString& hint)>;
using TCanSelectCellEvent = std::function<void(TVelCImagesGrid* grid, int column, int row, bool& allowed)>;
using TGridResizeEvent =
    std::function<void(TVelCImagesGrid* grid, int& columns, int& rows, int& columnWidth, int& rowHeight)>;
// Painting of a grid without rows or columns, on the grid's canvas.
using TPaintEmptyEvent = std::function<void(TVelCImagesGrid* grid, QPainter& canvas)>;

class TVelCImagesGrid : public TVelControl {
    Q_OBJECT
public:
    explicit TVelCImagesGrid(QWidget* parent = nullptr);
    ~TVelCImagesGrid() override;

    int ColCount() const { return m_colCount; }
    int RowCount() const { return m_rowCount; }
    int ColWidth() const { return m_colWidth; }
    int RowHeight() const { return m_rowHeight; }
    // Values below 1 become 1; each rebuilds the grid with the others kept.
    void SetColCount(int value);
    void SetRowCount(int value);
    void SetColWidth(int value);
    void SetRowHeight(int value);
    // Sizes the grid and places its cells, making those in view; the
    // selection is kept as an index (row x columns + column). A size with 0
    // columns or rows has no cells and selects nothing.
    void SetGridSize(int columns, int rows, int columnWidth, int rowHeight);

    // Offset of the first cell; negative values become 0. Cells are moved
    // by the next SetGridSize.
    int TopMargin() const { return m_topMargin; }
    void SetTopMargin(int value);
    int LeftMargin() const { return m_leftMargin; }
    void SetLeftMargin(int value);

    // Tiled behind the cells, anchored at the content's origin.
    const TPicture& Background() const { return m_background; }
    void SetBackground(const TPicture& picture);

    // The selection.
    int Col() const { return m_col; }
    int Row() const { return m_row; }
    // Selects a cell the owner allows (OnCanSelectCell), gives it the focus
    // and scrolls it wholly into view; outside the grid only reports
    // OnSelectionChanged.
    void SelectCell(int column, int row);
    void SetCol(int value);
    void SetRow(int value);

    // The vertical scroll bar, not owned: its range follows the grid and its
    // position scrolls the grid.
    TVelCustomScroller* Scroller() const { return m_scroller; }
    void SetScroller(TVelCustomScroller* scroller);
    void UpdateScrollRange();
    int ScrollOffset() const { return m_scrollOffset; }
    void SetScrollOffset(int offset);

    // Draws a cell now, with the given state; its widget is made if need be.
    void DrawCell(int column, int row, int drawState);
    // Marks cells for drawing when they are next painted; a cell not yet
    // made is drawn when it is.
    void RefreshCellByIndex(int index);
    void RefreshCell(int column, int row);
    void RefreshAll();

    // The cell of a column and row, made now if it was not yet; none outside
    // the cells.
    TVelCImageForGrid* CellAt(int column, int row);
    // The column and row of a cell, or -1 and -1.
    void FindCell(const QObject* cell, int& column, int& row) const;
    int CellCount() const { return int(m_cells.size()); }

    // The index of the cell under the mouse; none while the mouse is over no
    // cell. A cell is drawn again when the mouse comes over it and when it
    // leaves it, also when scrolling moves another cell under the mouse.
    std::optional<int> CellUnderMouse() const { return m_underMouse; }

    TDrawCellEvent OnDrawCell;
    TCanSelectCellEvent OnCanSelectCell;
    TPaintEmptyEvent OnPaintEmpty;
    TNotifyEvent OnSelectionChanged;
    // The mouse moved more than 10 pixels from where a button went down on a
    // cell, with the button held; once per press.
    TNotifyEvent OnCellDrag;
    TGridResizeEvent OnBeforeResize;
    TNotifyEvent OnAfterResize;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Whether the column and row name one of the cells.
    bool HasCell(int column, int row) const;
    // A cell's slot, row by row.
    size_t CellIndex(int column, int row) const { return size_t(row) * size_t(m_colCount) + size_t(column); }
    // Where the cell of the index lies for the scroll offset.
    QRect CellRect(size_t index) const;
    // The cell's widget if it was made, else none (and none outside the cells).
    TVelCImageForGrid* MadeCellAt(int column, int row) const;
    // Makes the widget of the cell at the index, in its place for the scroll
    // offset; the index has none yet.
    TVelCImageForGrid* MakeCell(size_t index);
    // Puts the cell at the index between the made cells before and after it
    // in the tab order.
    void KeepTabOrder(size_t index);
    // Makes the cells in view that have no widget yet.
    void MakeCellsInView();
    // Hands a slice of the cells left over to deleteLater.
    void FreeLeftCells();
    // The cell calls nothing of the grid any more.
    static void DetachCell(TVelCImageForGrid* cell);
    void PlaceCells();
    // Moves the cells that meet the grid to their place for the scroll
    // offset, making those not yet made, and parks those that leave it.
    void MoveCells();
    int CellTop(int row) const { return m_topMargin + row * m_rowHeight + m_scrollOffset; }
    bool MeetsGrid(int top) const { return top + m_rowHeight > 0 && top < height(); }
    void PaintBackground(QPainter& p, const QRect& area, QPoint contentOrigin) const;

    // Events of the cells.
    void CellNeedsPicture(QObject* cell);
    void CellKeyDown(QObject* cell, int& key, Qt::KeyboardModifiers shift);
    void CellMouseDown(QObject* cell, TMouseButton button, TShiftState shift, int x, int y);
    void CellMouseMove(QObject* cell, TShiftState shift, int x, int y);
    void CellMouseUp(QObject* cell, TMouseButton button, TShiftState shift, int x, int y);
    void CellFocus(QObject* cell, bool focused);
    void CellMouseEnter(QObject* cell, QPoint at);
    void CellMouseLeave(QObject* cell);
    // The index of the cell at a point of the grid; none off the cells.
    std::optional<int> CellIndexAt(QPoint at) const;
    // The cell under the mouse anew, for where the mouse was last seen;
    // the cells it leaves and comes to are drawn again.
    void UpdateCellUnderMouse();

    int m_col = 0;
    int m_row = 0;
    int m_colCount = 0;
    int m_rowCount = 0;
    int m_colWidth = 80;
    int m_rowHeight = 80;
    // One slot per cell, row by row: the cell's widget, a child, or none
    // while the cell has not been in view nor asked for.
    std::vector<TVelCImageForGrid*> m_cells;
    // Cells the grid no longer needs, hidden and detached, deleted a slice
    // per turn of the event loop: a grid that shrinks by thousands of cells
    // would hold the loop while it deleted them all at once.
    std::vector<TVelCImageForGrid*> m_leftCells;
    QTimer m_leftCellsTimer;
    int m_scrollOffset = 0;
    int m_topMargin = 0;
    int m_leftMargin = 0;
    QPointer<TVelCustomScroller> m_scroller;
    TPicture m_background;
    TWheelNotches m_wheel;

    // Where the mouse was last seen over a cell, in the grid; none once it
    // left the cells. And the cell it is over for the present scrolling.
    std::optional<QPoint> m_mouseAt;
    std::optional<int> m_underMouse;

    // The cell a button went down on, where, and whether its drag was reported.
    QPointer<TVelCImageForGrid> m_pressedCell;
    QPoint m_pressPoint;
    bool m_dragReported = false;
};
