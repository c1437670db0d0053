/*
 * Shows a scrolling grid whose cells are child widgets, made only when they come into view or are
 * asked for. m_cells has one slot per cell, row by row, and an empty slot means no widget yet.
 * Cells report their events through handlers set in MakeCell; the grid turns them into selection,
 * hover, drag and drawing, and passes them to its own handlers. The pictures come from OnDrawCell,
 * by way of DrawCell. m_scrollOffset runs from 0 down to a negative limit and is kept in step with
 * an optional scroll bar. Size changes all go through SetGridSize, which restores a consistent
 * state step by step.
 */
#include "VelIGrid.h"

#include "VelCImage.h"
#include "VelCImageGrid.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr int kDragDistance = 10; // pixels the mouse must move, with a button held, to drag a cell

} // namespace

namespace {
// How many cells left over are deleted in one turn of the event loop.
constexpr size_t kCellsFreedAtOnce = 200;
} // namespace

// The timer with interval 0 fires once per turn of the event loop, so cells left over after
// shrinking are deleted in portions: 1000 of them take five turns, and events are handled in
// between.
TVelCImagesGrid::TVelCImagesGrid(QWidget* parent) : TVelControl(parent) {
    resize(100, 100);
    m_leftCellsTimer.setInterval(0);
    connect(&m_leftCellsTimer, &QTimer::timeout, this, &TVelCImagesGrid::FreeLeftCells);
}

TVelCImagesGrid::~TVelCImagesGrid() {
    // The scroll bar outlives the grid, and the cells go after it (moving
    // the focus among them on the way): none may call back into it.
    if (m_scroller)
        m_scroller->OnChange = nullptr;
    for (TVelCImageForGrid* cell : m_cells)
        if (cell)
            DetachCell(cell);
}

// The handlers hold a pointer to the grid. One that is added in MakeCell must be cleared here too,
// or a cell on its way out could still call into the grid.
void TVelCImagesGrid::DetachCell(TVelCImageForGrid* cell) {
    cell->OnNeedNewPicture = nullptr;
    cell->OnMouseDown = nullptr;
    cell->OnMouseMove = nullptr;
    cell->OnMouseUp = nullptr;
    cell->OnDblClick = nullptr;
    cell->OnKeyDown = nullptr;
    cell->OnKeyPress = nullptr;
    cell->OnSetFocus = nullptr;
    cell->OnKillFocus = nullptr;
    cell->OnMouseWheel = nullptr;
    cell->OnMouseEnter = nullptr;
    cell->OnMouseLeave = nullptr;
}

// --- size ---------------------------------------------------------------------

void TVelCImagesGrid::SetColCount(int value) {
    // The single setters keep at least one row and column; an empty grid is made through
    // SetGridSize, which accepts 0.
    value = std::max(1, value);
    if (value != m_colCount)
        SetGridSize(value, m_rowCount, m_colWidth, m_rowHeight);
}

void TVelCImagesGrid::SetRowCount(int value) {
    value = std::max(1, value);
    if (value != m_rowCount)
        SetGridSize(m_colCount, value, m_colWidth, m_rowHeight);
}

void TVelCImagesGrid::SetColWidth(int value) {
    value = std::max(1, value);
    if (value != m_colWidth)
        SetGridSize(m_colCount, m_rowCount, value, m_rowHeight);
}

void TVelCImagesGrid::SetRowHeight(int value) {
    value = std::max(1, value);
    if (value != m_rowHeight)
        SetGridSize(m_colCount, m_rowCount, m_colWidth, value);
}

void TVelCImagesGrid::SetGridSize(int columns, int rows, int columnWidth, int rowHeight) {
    // The selection is kept by its running index, not by its place. With 4 columns, row 2 and
    // column 1 are index 9; after a change to 3 columns that is row 3, column 0.
    const int selected = m_row * m_colCount + m_col;
    if (OnBeforeResize)
        OnBeforeResize(this, columns, rows, columnWidth, rowHeight);
    // Cells of no size would stack on one spot and divide nothing: a cell is
    // at least one pixel, a grid has no negative count.
    m_colCount = std::max(0, columns);
    m_rowCount = std::max(0, rows);
    m_colWidth = std::max(1, columnWidth);
    m_rowHeight = std::max(1, rowHeight);

    // Multiplied as size_t, because the product of two large int counts may not fit an int.
    const size_t needed = size_t(m_colCount) * size_t(m_rowCount);
    while (m_cells.size() > needed) {
        // A cell may be in the middle of its own event (a double click that
        // opens a folder): it goes at once from the grid and later from memory.
        TVelCImageForGrid* cell = m_cells.back();
        m_cells.pop_back();
        if (!cell)
            continue;
        DetachCell(cell);
        cell->hide();
        m_leftCells.push_back(cell);
    }
    if (!m_leftCells.empty() && !m_leftCellsTimer.isActive())
        m_leftCellsTimer.start();
    // New cells get their widgets when they come into view or are asked for.
    m_cells.resize(needed, nullptr);
    if (m_scroller)
        m_scroller->SetStep(m_rowHeight);
    // A new column count moves cells to other rows, so the widgets that stay need new places as
    // well as new sizes.
    PlaceCells();

    if (OnAfterResize)
        OnAfterResize(this);
    RefreshAll();
    UpdateScrollRange();
    SetScrollOffset(m_scrollOffset); // within the new content, also without a scroll bar
    // SetScrollOffset returns early when the offset is unchanged and then makes no cells, so slots
    // that are new in view are filled here.
    MakeCellsInView();
    // The mouse may rest while the cells change size or place beneath it.
    UpdateCellUnderMouse();
    // With no columns the division below would be by zero. If the old index no longer exists,
    // SelectCell leaves the selection alone.
    if (m_colCount > 0 && m_rowCount > 0)
        SelectCell(selected % m_colCount, selected / m_colCount);
}

void TVelCImagesGrid::FreeLeftCells() {
    for (size_t i = 0; i < kCellsFreedAtOnce && !m_leftCells.empty(); ++i) {
        m_leftCells.back()->deleteLater();
        m_leftCells.pop_back();
    }
    if (m_leftCells.empty())
        m_leftCellsTimer.stop();
}

// Fills the empty slot at index, which must lie within m_cells. No picture is drawn here: the cell
// is only marked, and it asks for one through OnNeedNewPicture. Handlers of the grid are looked up
// when the event comes, so they may be set or replaced after the cell was made.
TVelCImageForGrid* TVelCImagesGrid::MakeCell(size_t index) {
    auto* cell = new TVelCImageForGrid(this);
    cell->SetTag(int(index));
    cell->setGeometry(CellRect(index));
    cell->OnNeedNewPicture = [this](QObject* sender) { CellNeedsPicture(sender); };
    cell->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        CellKeyDown(sender, key, shift);
    };
    cell->OnKeyPress = [this](QObject* sender, QChar& key) {
        if (OnKeyPress)
            OnKeyPress(sender, key);
    };
    cell->OnMouseDown = [this](QObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        CellMouseDown(s, b, sh, x, y);
    };
    cell->OnMouseMove = [this](QObject* s, TShiftState sh, int x, int y) { CellMouseMove(s, sh, x, y); };
    cell->OnMouseUp = [this](QObject* s, TMouseButton b, TShiftState sh, int x, int y) { CellMouseUp(s, b, sh, x, y); };
    cell->OnDblClick = [this](QObject* sender) {
        if (OnDblClick)
            OnDblClick(sender);
    };
    cell->OnSetFocus = [this](QObject* sender) { CellFocus(sender, true); };
    cell->OnKillFocus = [this](QObject* sender) { CellFocus(sender, false); };
    cell->OnMouseWheel = [this](QWheelEvent* event) { wheelEvent(event); };
    cell->OnMouseEnter = [this](QObject* sender, QPoint at) { CellMouseEnter(sender, at); };
    cell->OnMouseLeave = [this](QObject* sender) { CellMouseLeave(sender); };
    cell->SetNeedNewPicture(true);
    cell->show();
    m_cells[index] = cell;
    KeepTabOrder(index);
    return cell;
}

void TVelCImagesGrid::KeepTabOrder(size_t index) {
    // A widget made later would go to the end of the window's tab order:
    // the cell goes next to the made cell nearest before it (or after it),
    // so that Tab walks the cells by index, as when all were made at once.
    TVelCImageForGrid* cell = m_cells[index];
    // The loop counts from index - 1 down to 0. If cells 1 and 5 exist and cell 3 is made, it is
    // placed right after 1 and so before 5.
    for (size_t before = index; before-- > 0;)
        if (m_cells[before]) {
            QWidget::setTabOrder(m_cells[before], cell);
            return;
        }
    for (size_t after = index + 1; after < m_cells.size(); ++after)
        if (m_cells[after]) {
            QWidget::setTabOrder(cell, m_cells[after]);
            return;
        }
}

void TVelCImagesGrid::MakeCellsInView() {
    if (m_colCount <= 0)
        return;
    // Starts at the first row that can be in view instead of at row 0. With a margin of 10, an
    // offset of -250 and rows of 100 this is 240 / 100 = row 2. The lower bound of 0 serves an
    // offset smaller than the margin.
    for (int row = std::max(0, -(m_topMargin + m_scrollOffset) / m_rowHeight);
         row < m_rowCount && CellTop(row) < height(); ++row) {
        if (!MeetsGrid(CellTop(row)))
            continue;
        for (int column = 0; column < m_colCount; ++column) {
            const size_t index = CellIndex(column, row);
            if (!m_cells[index])
                MakeCell(index);
        }
    }
}

// Sets the size as well as the place, unlike MoveCells, which serves scrolling and only moves.
void TVelCImagesGrid::PlaceCells() {
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (m_cells[i])
            m_cells[i]->setGeometry(CellRect(i));
}

void TVelCImagesGrid::SetTopMargin(int value) {
    value = std::max(0, value);
    if (value == m_topMargin)
        return;
    m_topMargin = value;
    RefreshAll();
}

void TVelCImagesGrid::SetLeftMargin(int value) {
    value = std::max(0, value);
    if (value == m_leftMargin)
        return;
    m_leftMargin = value;
    RefreshAll();
}

void TVelCImagesGrid::SetBackground(const TPicture& picture) {
    m_background = picture;
    update();
}

// --- cells --------------------------------------------------------------------

bool TVelCImagesGrid::HasCell(int column, int row) const {
    // The column is checked by itself, or column 4 of a grid with 4 columns would pass for the
    // first cell of the next row. A row too far down gives an index beyond m_cells.
    return column >= 0 && row >= 0 && column < m_colCount && CellIndex(column, row) < m_cells.size();
}

QRect TVelCImagesGrid::CellRect(size_t index) const {
    // Index 9 with 4 columns is column 1, row 2. With no columns m_cells is empty, so no index of
    // a cell leads to a division by zero.
    const int column = int(index) % m_colCount, row = int(index) / m_colCount;
    return QRect(column * m_colWidth + m_leftMargin, CellTop(row), m_colWidth, m_rowHeight);
}

// Never makes a widget, for callers that only want to change a cell that is already there; CellAt
// makes the missing one.
TVelCImageForGrid* TVelCImagesGrid::MadeCellAt(int column, int row) const {
    return HasCell(column, row) ? m_cells[CellIndex(column, row)] : nullptr;
}

TVelCImageForGrid* TVelCImagesGrid::CellAt(int column, int row) {
    if (!HasCell(column, row))
        return nullptr;
    const size_t index = CellIndex(column, row);
    return m_cells[index] ? m_cells[index] : MakeCell(index);
}

void TVelCImagesGrid::FindCell(const QObject* cell, int& column, int& row) const {
    // For an unknown sender the result stays -1, -1, which HasCell refuses, so callers can pass it
    // on to DrawCell or SelectCell.
    column = row = -1;
    if (!cell) // the slots of cells not yet made are empty too
        return;
    const auto found = std::find(m_cells.begin(), m_cells.end(), cell);
    if (found == m_cells.end() || m_colCount <= 0)
        return;
    const int index = int(found - m_cells.begin());
    column = index % m_colCount;
    row = index / m_colCount;
}

void TVelCImagesGrid::PaintBackground(QPainter& p, const QRect& area, QPoint contentOrigin) const {
    if (m_background.IsEmpty())
        return;
    p.save();
    // The tiles are counted from the content's origin and not from the painted area, so the
    // background in a cell's bitmap continues the one painted on the grid around it.
    p.translate(contentOrigin);
    TilePicture(p, m_background.Image(), area.translated(-contentOrigin));
    p.restore();
}

void TVelCImagesGrid::DrawCell(int column, int row, int drawState) {
    TVelCImageForGrid* cell = CellAt(column, row);
    if (!cell)
        return;
    // The cell starts with the background that lies behind it in the content.
    QImage bitmap(m_colWidth, m_rowHeight, QImage::Format_RGB32);
    bitmap.fill(palette().color(QPalette::Window));
    {
        // This painter has its own block because it must be finished before OnDrawCell can open
        // another one on the same bitmap.
        QPainter p(&bitmap);
        // The place within the content, without the scroll offset, so a cell's picture stays right
        // while the grid scrolls. Column 2 with a width of 100 and a margin of 5 starts at 205,
        // and the tiling is shifted left by that much.
        const QPoint cellInContent(column * m_colWidth + m_leftMargin, row * m_rowHeight + m_topMargin);
        PaintBackground(p, bitmap.rect(), -cellInContent);
    }
    QString hint;
    if (OnDrawCell)
        OnDrawCell(this, column, row, bitmap, drawState, hint);
    cell->SetPicture(TPicture(bitmap));
    cell->SetHint(hint);
    cell->SetDrawState(drawState);
}

void TVelCImagesGrid::RefreshCellByIndex(int index) {
    if (index < 0 || index >= CellCount())
        return;
    TVelCImageForGrid* cell = m_cells[size_t(index)];
    if (!cell) // drawn when it is made
        return;
    // A cell out of view keeps the mark but costs no repaint now.
    cell->SetNeedNewPicture(true);
    if (cell->geometry().intersects(rect()))
        cell->update();
}

void TVelCImagesGrid::RefreshCell(int column, int row) {
    // Only the column could name a wrong cell, by running over into a neighbouring row; a row that
    // is too large is refused by the index check.
    if (column < 0 || row < 0 || column >= m_colCount)
        return;
    RefreshCellByIndex(row * m_colCount + column);
}

void TVelCImagesGrid::RefreshAll() {
    for (int i = 0; i < CellCount(); ++i)
        RefreshCellByIndex(i);
}

void TVelCImagesGrid::CellNeedsPicture(QObject* sender) {
    auto* cell = static_cast<TVelCImageForGrid*>(sender);
    int column, row;
    FindCell(cell, column, row);
    DrawCell(column, row, cell->DrawState());
}

void TVelCImagesGrid::CellFocus(QObject* sender, bool focused) {
    int column, row;
    FindCell(sender, column, row);
    // The draw states are 2 for the cell with the focus, 1 for the selected cell without it and 0
    // for the others.
    if (focused)
        DrawCell(column, row, 2);
    else
        DrawCell(column, row, column == m_col && row == m_row ? 1 : 0);
}

// --- selection ----------------------------------------------------------------

void TVelCImagesGrid::SelectCell(int column, int row) {
    if (!HasCell(column, row)) {
        if (OnSelectionChanged)
            OnSelectionChanged(this);
        return;
    }
    // Selection needs consent: the handler must set this to true, and without a handler no cell is
    // selected.
    bool allowed = false;
    if (OnCanSelectCell)
        OnCanSelectCell(this, column, row, allowed);
    if (!allowed)
        return;

    TVelCImageForGrid* old = MadeCellAt(m_col, m_row);
    const int oldColumn = m_col, oldRow = m_row;
    // The new selection must stand before the focus moves. The cell losing the focus then finds in
    // CellFocus that it is no longer selected and is drawn with state 0, not 1.
    m_col = column;
    m_row = row;
    TVelCImageForGrid* now = CellAt(column, row);
    // A cell that has the focus is redrawn when it loses it, so only one without the focus is
    // reset here.
    if (old && old != now && !old->hasFocus()) {
        old->SetDrawState(0);
        RefreshCell(oldColumn, oldRow);
    }
    if (now) {
        if (now->isVisible() && now->isEnabled())
            now->setFocus(Qt::OtherFocusReason);
        // Without the focus (the window is not active) the cell still shows
        // that it is selected.
        if (!now->hasFocus()) {
            now->SetDrawState(1);
            RefreshCell(column, row);
        }
    }

    // Scroll the whole cell, margins included, into view.
    int offset = m_scrollOffset;
    // The first case brings the row's top down to the margin, the second its bottom up to the
    // lower edge. With a height of 300, a margin of 10 and rows of 100, row 4 needs an offset of
    // 300 - 10 - 500 = -210 to end exactly at the edge.
    if (offset < -row * m_rowHeight)
        offset = -row * m_rowHeight;
    else if (height() - m_topMargin - (row + 1) * m_rowHeight < offset)
        offset = height() - m_topMargin - (row + 1) * m_rowHeight;
    SetScrollOffset(offset);

    if (OnSelectionChanged)
        OnSelectionChanged(this);
}

void TVelCImagesGrid::SetCol(int value) {
    if (value != m_col)
        SelectCell(value, m_row);
}

void TVelCImagesGrid::SetRow(int value) {
    if (value != m_row)
        SelectCell(m_col, value);
}

void TVelCImagesGrid::CellKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) {
    if (OnKeyDown)
        OnKeyDown(sender, key, shift);
    // Read after the handler, which may have moved the selection or changed the key. There is no
    // wrapping: Left in column 0 gives -1, which SelectCell refuses.
    int column = m_col, row = m_row;
    switch (key) {
    case Qt::Key_Left: --column; break;
    case Qt::Key_Right: ++column; break;
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    default: return;
    }
    if (column != m_col || row != m_row)
        SelectCell(column, row);
}

// --- mouse --------------------------------------------------------------------

void TVelCImagesGrid::CellMouseDown(QObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    auto* cell = static_cast<TVelCImageForGrid*>(sender);
    // Selecting runs handlers of the grid's user, and one of them may delete the grid.
    QPointer<TVelCImagesGrid> self(this);
    int column, row;
    FindCell(cell, column, row);
    SelectCell(column, row);
    if (!self)
        return;
    m_pressedCell = cell;
    // Kept in the cell's own coordinates, as CellMouseMove compares them; the handler below gets
    // the grid's coordinates.
    m_pressPoint = QPoint(x, y);
    m_dragReported = false;
    if (OnMouseDown && cell) {
        const QPoint at = cell->mapTo(this, QPoint(x, y));
        OnMouseDown(sender, button, shift, at.x(), at.y());
    }
}

void TVelCImagesGrid::CellMouseEnter(QObject* sender, QPoint at) {
    // Kept in grid coordinates, so that the cell under a resting mouse can be found again after
    // scrolling or resizing.
    m_mouseAt = static_cast<TVelCImageForGrid*>(sender)->mapTo(this, at);
    UpdateCellUnderMouse();
}

void TVelCImagesGrid::CellMouseLeave(QObject*) {
    // The cell it goes to, if any, says so after this.
    m_mouseAt.reset();
    UpdateCellUnderMouse();
}

std::optional<int> TVelCImagesGrid::CellIndexAt(QPoint at) const {
    const int x = at.x() - m_leftMargin;
    const int y = at.y() - m_topMargin - m_scrollOffset;
    // Checked before dividing, because integer division rounds towards zero and -5 / 100 would
    // name column 0.
    if (x < 0 || y < 0 || m_colCount <= 0)
        return std::nullopt;
    // With cells of 100 by 80, margins of 5 and 10 and an offset of -200, the point (230, 50)
    // gives x = 225 and y = 240, hence column 2 and row 3, which is index 14 with 4 columns.
    const int column = x / m_colWidth, row = y / m_rowHeight;
    if (!HasCell(column, row))
        return std::nullopt;
    return int(CellIndex(column, row));
}

void TVelCImagesGrid::UpdateCellUnderMouse() {
    const std::optional<int> now = m_mouseAt ? CellIndexAt(*m_mouseAt) : std::nullopt;
    if (now == m_underMouse)
        return;
    // The new value is stored before either cell is refreshed. The old index may lie outside a
    // grid that has shrunk; RefreshCellByIndex ignores it then.
    const std::optional<int> before = std::exchange(m_underMouse, now);
    if (before)
        RefreshCellByIndex(*before);
    if (now)
        RefreshCellByIndex(*now);
}

void TVelCImagesGrid::CellMouseMove(QObject* sender, TShiftState shift, int x, int y) {
    auto* cell = static_cast<TVelCImageForGrid*>(sender);
    QPointer<TVelCImagesGrid> self(this);
    const QPoint at = cell->mapTo(this, QPoint(x, y));
    m_mouseAt = at;
    UpdateCellUnderMouse();
    if (OnMouseMove) {
        OnMouseMove(sender, shift, at.x(), at.y());
        if (!self)
            return;
    }
    // A drag is reported once per press, and only by the cell where the press began, while the
    // left or right button is held.
    if (cell != m_pressedCell || m_dragReported || !(shift.Left() || shift.Right()))
        return;
    // Either direction is enough, but the distance must be exceeded: 10 pixels are not yet a drag,
    // 11 are.
    if (std::abs(x - m_pressPoint.x()) > kDragDistance || std::abs(y - m_pressPoint.y()) > kDragDistance) {
        m_dragReported = true;
        if (OnCellDrag)
            OnCellDrag(sender);
    }
}

void TVelCImagesGrid::CellMouseUp(QObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    auto* cell = static_cast<TVelCImageForGrid*>(sender);
    // Cleared before the handler runs, so nothing of the grid is touched after it.
    m_pressedCell = nullptr;
    if (OnMouseUp) {
        const QPoint at = cell->mapTo(this, QPoint(x, y));
        OnMouseUp(sender, button, shift, at.x(), at.y());
    }
}

void TVelCImagesGrid::wheelEvent(QWheelEvent* event) {
    // Accepted even when there is nothing to scroll, so the wheel does not move a parent widget
    // instead. Cells hand their wheel events to this function as well.
    event->accept();
    const int notches = m_wheel.Take(event);
    if (notches != 0 && m_scroller && m_scroller->isEnabled())
        m_scroller->SetPosition(m_scroller->Position() + notches * m_scroller->Step());
}

// --- scrolling ------------------------------------------------------------------

void TVelCImagesGrid::SetScroller(TVelCustomScroller* scroller) {
    // A bar that is replaced must not go on moving this grid.
    if (m_scroller && m_scroller != scroller)
        m_scroller->OnChange = nullptr;
    m_scroller = scroller;
    if (!scroller)
        return;
    scroller->SetMin(0);
    scroller->SetStep(m_rowHeight);
    scroller->OnChange = [this](QObject*) {
        // The bar counts from 0 upwards, the offset from 0 downwards, hence the change of sign.
        if (m_scroller)
            SetScrollOffset(-m_scroller->Position());
    };
    UpdateScrollRange();
}

void TVelCImagesGrid::UpdateScrollRange() {
    if (!m_scroller)
        return;
    // Ten rows of 80 with a margin of 10 make 810 pixels; in a height of 300 the bar then runs
    // from 0 to 510. Content that fits disables the bar and puts it back to 0.
    const int content = m_rowCount * m_rowHeight + m_topMargin;
    if (content > height()) {
        m_scroller->setEnabled(true);
        m_scroller->SetMax(content - height());
        m_scroller->SetScrolledObjectSize(m_rowCount * m_rowHeight);
        m_scroller->SetScrolledWindowSize(height());
    } else {
        m_scroller->setEnabled(false);
        m_scroller->SetPosition(0);
        m_scroller->SetScrolledObjectSize(1);
    }
    m_scroller->SetLargeStep(height() / 2);
    // A shrunken range may have pulled the bar's position in without telling
    // anyone: the grid follows it, so no stale offset leaves a blank band.
    SetScrollOffset(-m_scroller->Position());
}

void TVelCImagesGrid::SetScrollOffset(int offset) {
    // The content is never scrolled past its end or below its start.
    const int furthest = std::max(0, m_rowCount * m_rowHeight + m_topMargin - height());
    offset = std::clamp(offset, -furthest, 0);
    if (offset == m_scrollOffset)
        return;
    // Stored before the bar is moved. If the bar reports its new position back through OnChange,
    // the same offset arrives here again and the test above ends the round.
    m_scrollOffset = offset;
    // The cells go to their new places before the background is repainted, which happens at once
    // and not in a later turn of the event loop.
    MoveCells();
    UpdateCellUnderMouse();
    if (m_scroller) {
        m_scroller->SetPosition(-offset);
        m_scroller->repaint();
    }
    repaint();
}

void TVelCImagesGrid::MoveCells() {
    for (size_t i = 0; i < m_cells.size(); ++i) {
        TVelCImageForGrid* cell = m_cells[i];
        if (!cell)
            continue;
        const QRect place = CellRect(i);
        // A row in view is put in its place, and a cell just leaving the view is parked. One that
        // was already outside stays where it is, so the position of a hidden cell says nothing
        // about its row; CellRect does.
        if (MeetsGrid(place.top())) {
            if (cell->y() != place.top())
                cell->move(place.topLeft());
        } else if (cell->y() + cell->height() > 0 && cell->y() < height()) {
            // Leaving the view: park it above the grid without its picture.
            cell->move(cell->x(), -m_rowHeight - 1);
            // Dropping the picture means that only cells in or near the view hold a bitmap; the
            // mark has it drawn again when the cell returns.
            cell->SetNeedNewPicture(true);
            cell->SetPicture(TPicture());
        }
    }
    // Rows that scrolled into view for the first time have no widgets yet.
    MakeCellsInView();
}

void TVelCImagesGrid::resizeEvent(QResizeEvent* event) {
    TVelControl::resizeEvent(event);
    // The columns have a fixed width, so a change of the grid's width alone moves no cell and
    // leaves the scroll range as it is.
    if (event->oldSize().height() == height())
        return;
    UpdateScrollRange();
    // Without a scroll bar the offset still has to stay within the content.
    SetScrollOffset(m_scrollOffset);
    // Cells that stayed out of view while the grid scrolled may lie inside
    // the new height at an old place: every cell goes where it belongs.
    MoveCells();
}

// --- painting -------------------------------------------------------------------

void TVelCImagesGrid::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // The origin moves with the scroll offset, so the background scrolls together with the cells,
    // whose bitmaps carry their own piece of it.
    PaintBackground(p, event->rect(), QPoint(0, m_scrollOffset));
    if ((m_rowCount == 0 || m_colCount == 0) && OnPaintEmpty)
        OnPaintEmpty(this, p);
}
