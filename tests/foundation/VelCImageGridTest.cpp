// The image grid: cells made as they come into view or are asked for,
// selection kept across a resize, drawing only of cells in view, scrolling
// with an attached bar, keyboard and mouse reported with the cell as sender,
// the cell under the mouse, and grids of no size.

#include "foundation/controls/VelCImageGrid.h"
#include "foundation/controls/VelIGrid.h"
#include "foundation/controls/VelScrollbar.h"
#include "tests/support/ControlTestSupport.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <set>

using namespace testing_controls;

namespace {

// A grid on a shown window with a scroll bar beside it; every cell drawn is
// recorded and filled with a colour of its state.
struct FixtureGrid {
    // Declared first: the grid draws (on losing the focus) while the window goes.
    std::vector<std::pair<int, int>> drawn; // column, row
    std::vector<std::string> events;
    QWidget window;
    TVelCImagesGrid* grid;
    TVelCustomScroller* bar;

    FixtureGrid(int columns, int rows, int height = 200) {
        window.resize(300, height + 20);
        grid = new TVelCImagesGrid(&window);
        grid->SetBounds(0, 0, 250, height);
        grid->SetBackground(Solid(8, 8, '.'));
        bar = new TVelCustomScroller(&window);
        bar->SetBounds(260, 0, 16, height);
        grid->SetScroller(bar);
        grid->OnCanSelectCell = [](TVelCImagesGrid*, int, int, bool& allowed) { allowed = true; };
        grid->OnDrawCell = [this](TVelCImagesGrid*, int c, int r, QImage& bitmap, int state, QString& hint) {
            drawn.emplace_back(c, r);
            QPainter p(&bitmap);
            p.fillRect(10, 10, bitmap.width() - 20, bitmap.height() - 20, QColor(ColorOf("abc"[state])));
            hint = QStringLiteral("cell %1,%2").arg(c).arg(r);
        };
        grid->OnSelectionChanged = [this](QObject*) { events.push_back("selection"); };
        grid->SetGridSize(columns, rows, 80, 80);
        ShowExposed(window);
        Process();
    }
    // Cells drawn since the last call, as a set.
    std::set<std::pair<int, int>> TakeDrawn() {
        std::set<std::pair<int, int>> cells(drawn.begin(), drawn.end());
        drawn.clear();
        return cells;
    }
};

void Key(QWidget* w, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

} // namespace

TEST(ImageGrid, DrawsOnlyTheCellsInViewAndParksThoseThatLeave) {
    FixtureGrid f(3, 10); // 80-pixel rows in a grid 200 high: rows 0..2 show
    std::set<std::pair<int, int>> firstView;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            firstView.insert({c, r});
    EXPECT_EQ(f.TakeDrawn(), firstView);
    EXPECT_EQ(f.grid->CellAt(1, 0)->Hint(), QStringLiteral("cell 1,0"));
    EXPECT_TRUE(f.grid->CellAt(0, 5)->Picture().IsEmpty());

    f.bar->SetPosition(80); // one row down
    EXPECT_EQ(f.grid->ScrollOffset(), -80);
    for (int c = 0; c < 3; ++c) {
        TVelCImageForGrid* cell = f.grid->CellAt(c, 0);
        EXPECT_EQ(cell->y(), -81); // parked above the grid
        EXPECT_TRUE(cell->Picture().IsEmpty());
        EXPECT_TRUE(cell->NeedNewPicture());
        EXPECT_EQ(f.grid->CellAt(c, 1)->y(), 0);
        EXPECT_EQ(f.grid->CellAt(c, 3)->y(), 160);
    }
    Process();
    EXPECT_EQ(f.TakeDrawn(), (std::set<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}}));
    EXPECT_EQ(At(Shot(f.grid), 40, 175), ColorOf('a')); // row 3 drawn where it shows
}

TEST(ImageGrid, EmptyGridPaintsItsBackgroundThenTheEmptyEvent) {
    QWidget window;
    auto* grid = new TVelCImagesGrid(&window);
    grid->SetBounds(0, 0, 120, 60);
    grid->SetBackground(Solid(4, 4, 'c'));
    int empties = 0;
    grid->OnPaintEmpty = [&](TVelCImagesGrid*, QPainter& canvas) {
        ++empties;
        canvas.fillRect(0, 0, 10, 10, QColor(ColorOf('#')));
    };
    grid->SetGridSize(3, 0, 80, 80);
    EXPECT_EQ(grid->CellCount(), 0);
    const QImage shot = Shot(grid);
    EXPECT_GT(empties, 0);
    EXPECT_EQ(At(shot, 5, 5), ColorOf('#'));
    EXPECT_EQ(At(shot, 60, 40), ColorOf('c'));
}

TEST(ImageGrid, SelectionSurvivesAResizeAsAnIndex) {
    FixtureGrid f(3, 4);
    f.grid->SelectCell(2, 1); // index 5
    f.grid->SetColCount(4);
    EXPECT_EQ(f.grid->Col(), 1);
    EXPECT_EQ(f.grid->Row(), 1);
    EXPECT_EQ(f.grid->CellCount(), 16);

    f.grid->SetColWidth(100); // keeps the row height
    EXPECT_EQ(f.grid->ColWidth(), 100);
    EXPECT_EQ(f.grid->RowHeight(), 80);
    EXPECT_EQ(f.grid->CellAt(1, 1)->geometry(), QRect(100, 80, 100, 80));
    for (int zero : {0, -4}) {
        f.grid->SetColCount(zero);
        f.grid->SetRowHeight(zero);
    }
    EXPECT_EQ(f.grid->ColCount(), 1);
    EXPECT_EQ(f.grid->RowHeight(), 1);
}

TEST(ImageGrid, GridsOfNoColumnOrRowHaveNoCellsAndSelectNothing) {
    FixtureGrid f(3, 4);
    f.grid->SelectCell(1, 1);
    for (auto size : {std::pair{0, 4}, std::pair{3, 0}, std::pair{0, 0}}) {
        f.grid->SetGridSize(size.first, size.second, 80, 0);
        EXPECT_EQ(f.grid->CellCount(), 0);
        EXPECT_EQ(f.grid->CellAt(0, 0), nullptr);
        EXPECT_EQ(f.grid->ScrollOffset(), 0);
        f.grid->SelectCell(0, 0);
        Process();
    }
    f.grid->SetGridSize(2, 2, 80, 80);
    EXPECT_EQ(f.grid->CellCount(), 4);
}

// A grid that shrinks by thousands of cells lets them go at once but deletes
// them a slice per turn of the event loop, which deleting them all would hold.
TEST(ImageGrid, CellsLeftOverAreDeletedInSlicesAcrossTurnsOfTheLoop) {
    FixtureGrid f(3, 4);
    f.grid->SetGridSize(3, 700, 80, 80);
    for (int row = 0; row < 700; ++row) // each asked for, so each has its widget
        for (int column = 0; column < 3; ++column)
            f.grid->CellAt(column, row);
    const auto cellWidgets = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return int(f.grid->findChildren<TVelCImageForGrid*>().size());
    };
    ASSERT_EQ(cellWidgets(), 2100);
    f.grid->SetGridSize(2, 2, 80, 80);
    EXPECT_EQ(f.grid->CellCount(), 4);
    int shown = 0;
    for (const TVelCImageForGrid* cell : f.grid->findChildren<TVelCImageForGrid*>())
        shown += cell->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 4) << "the cells left over are hidden at once";
    Process();
    const int afterOneTurn = cellWidgets();
    EXPECT_GT(afterOneTurn, 4) << "not all deleted in one turn";
    EXPECT_LT(afterOneTurn, 2100) << "some deleted in the first turn";
    for (int turn = 0; turn < 100 && cellWidgets() > 4; ++turn)
        Process();
    EXPECT_EQ(cellWidgets(), 4);
}

// A cell's widget is made when the cell first comes into view or is asked
// for: a grid of hundreds of rows costs widgets for the rows seen, and the
// selection moved onto a cell not yet made makes it and gives it the focus.
TEST(ImageGrid, CellsAreMadeWhenTheyFirstComeIntoView) {
    FixtureGrid f(3, 100); // 80-pixel rows in a grid 200 high: rows 0..2 show
    f.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
    const auto madeRows = [&] {
        std::set<int> rows;
        for (const TVelCImageForGrid* cell : f.grid->findChildren<TVelCImageForGrid*>())
            rows.insert(cell->Tag() / 3);
        return rows;
    };
    EXPECT_EQ(f.grid->CellCount(), 300);
    EXPECT_EQ(madeRows(), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(f.grid->findChildren<TVelCImageForGrid*>().size(), 9u);

    f.TakeDrawn();
    f.bar->SetPosition(10 * 80); // rows 10..12
    EXPECT_EQ(madeRows(), (std::set<int>{0, 1, 2, 10, 11, 12}));
    Process();
    EXPECT_EQ(f.TakeDrawn().size(), 9u) << "the cells come in drawn";

    f.grid->SelectCell(1, 13); // scrolled into view: rows 11..13, the first in part
    EXPECT_EQ(madeRows(), (std::set<int>{0, 1, 2, 10, 11, 12, 13}));
    Key(f.grid->CellAt(1, 13), Qt::Key_Down); // onto row 14, not yet made
    EXPECT_EQ(f.grid->Row(), 14);
    TVelCImageForGrid* cell = f.grid->CellAt(1, 14);
    EXPECT_TRUE(cell->hasFocus());
    EXPECT_EQ(cell->geometry(), QRect(80, 120, 80, 80)) << "scrolled wholly into view";
    EXPECT_EQ(madeRows(), (std::set<int>{0, 1, 2, 10, 11, 12, 13, 14}));
    Process();
    EXPECT_EQ(At(Shot(f.grid), 120, 160), ColorOf('c')) << "drawn focused where it shows";

    f.grid->SelectCell(2, 90); // far down, by the owner
    EXPECT_TRUE(f.grid->CellAt(2, 90)->hasFocus());
    EXPECT_EQ(f.grid->findChildren<TVelCImageForGrid*>().size(), 3u * 11) << "rows 88..90 made";
    int column, row;
    f.grid->FindCell(nullptr, column, row);
    EXPECT_EQ(column, -1) << "no empty slot is taken for a cell";

    // Tab walks the made cells by index, whatever order they were made in.
    EXPECT_EQ(f.grid->CellAt(2, 2)->nextInFocusChain(), f.grid->CellAt(0, 10));
    EXPECT_EQ(f.grid->CellAt(2, 14)->nextInFocusChain(), f.grid->CellAt(0, 88));
    f.bar->SetPosition(40 * 80); // rows 40..42, made after rows 88..90
    EXPECT_EQ(f.grid->CellAt(2, 14)->nextInFocusChain(), f.grid->CellAt(0, 40));
    EXPECT_EQ(f.grid->CellAt(2, 42)->nextInFocusChain(), f.grid->CellAt(0, 88));
}

TEST(ImageGrid, SelectionNeedsTheOwnersConsentAndReportsOutsideRequests) {
    FixtureGrid f(3, 2);
    f.events.clear();
    f.grid->SelectCell(3, 0); // outside: reported, nothing else
    f.grid->SelectCell(-1, 0);
    EXPECT_EQ(f.events.size(), 2u);
    EXPECT_EQ(f.grid->Col(), 0);
    f.grid->OnCanSelectCell = nullptr; // no owner consent: refused
    f.grid->SelectCell(1, 1);
    EXPECT_EQ(f.grid->Col(), 0);
    EXPECT_EQ(f.events.size(), 2u);
}

TEST(ImageGrid, ArrowKeysMoveTheSelectionAndStopAtTheEdges) {
    FixtureGrid f(3, 4);
    f.grid->SelectCell(1, 3);
    f.events.clear();
    Key(f.grid->CellAt(1, 3), Qt::Key_Down); // past the last row
    EXPECT_EQ(f.grid->Row(), 3);
    EXPECT_EQ(f.events, std::vector<std::string>{"selection"});
    Key(f.grid->CellAt(1, 3), Qt::Key_Right);
    Key(f.grid->CellAt(2, 3), Qt::Key_Up);
    EXPECT_EQ(f.grid->Col(), 2);
    EXPECT_EQ(f.grid->Row(), 2);
    Key(f.grid->CellAt(2, 2), Qt::Key_Left);
    EXPECT_EQ(f.grid->Col(), 1);
}

TEST(ImageGrid, SelectedCellIsScrolledWhollyIntoViewMarginsIncluded) {
    FixtureGrid f(3, 10, 200);
    f.grid->SetTopMargin(12);
    f.grid->SetGridSize(3, 10, 80, 80); // places the cells with the margin
    struct Case {
        int row, offset;
    } cases[] = {
        {3, 200 - 12 - 4 * 80},  // down to row 3: its bottom at the grid's bottom
        {9, 200 - 12 - 10 * 80}, // the last row, which is also the end of the range
        {8, 200 - 12 - 10 * 80}, // in view already
        {2, -2 * 80},            // up: the row below the margin
        {0, 0},
    };
    for (const Case& c : cases) {
        f.grid->SelectCell(1, c.row);
        EXPECT_EQ(f.grid->ScrollOffset(), c.offset) << c.row;
        EXPECT_EQ(f.bar->Position(), -c.offset);
        const QRect cell = f.grid->CellAt(1, c.row)->geometry();
        EXPECT_GE(cell.top(), 0) << c.row;
        EXPECT_LE(cell.bottom(), 199) << c.row;
    }
}

TEST(ImageGrid, ShrunkenRangeMovesTheCellsWithTheBar) {
    FixtureGrid f(3, 10, 200); // content 800: range 0..600
    f.bar->SetPosition(600);
    f.grid->SetBounds(0, 0, 250, 400); // range 0..400: the bar is pulled in
    EXPECT_EQ(f.bar->Max(), 400);
    EXPECT_EQ(f.bar->Position(), 400);
    EXPECT_EQ(f.grid->ScrollOffset(), -400);
    for (int r = 5; r < 10; ++r) // rows 5..9 fill the view, no blank band
        EXPECT_EQ(f.grid->CellAt(0, r)->y(), (r - 5) * 80) << r;

    f.grid->SetRowCount(3); // now it fits: back to the top
    EXPECT_FALSE(f.bar->isEnabled());
    EXPECT_EQ(f.grid->ScrollOffset(), 0);
    EXPECT_EQ(f.grid->CellAt(2, 2)->y(), 160);
}

TEST(ImageGrid, MouseIsReportedWithTheCellAndDragFiresOncePerPress) {
    FixtureGrid f(3, 4);
    TVelCImageForGrid* cell = f.grid->CellAt(1, 1);
    QObject* downSender = nullptr;
    QPoint downAt;
    int drags = 0, doubles = 0;
    f.grid->OnMouseDown = [&](QObject* s, TMouseButton, TShiftState, int x, int y) {
        downSender = s;
        downAt = QPoint(x, y);
    };
    f.grid->OnCellDrag = [&](QObject* s) {
        EXPECT_EQ(s, cell);
        ++drags;
    };
    f.grid->OnDblClick = [&](QObject* s) {
        EXPECT_EQ(s, cell);
        ++doubles;
    };
    Press(cell, QPoint(20, 20));
    EXPECT_EQ(downSender, cell);
    EXPECT_EQ(downAt, QPoint(100, 100));
    EXPECT_EQ(f.grid->Col(), 1);
    EXPECT_EQ(f.grid->Row(), 1);
    Move(cell, QPoint(30, 10), Qt::LeftButton); // exactly 10 along both axes
    EXPECT_EQ(drags, 0);
    Move(cell, QPoint(31, 20), Qt::LeftButton);
    EXPECT_EQ(drags, 1);
    Move(cell, QPoint(60, 60), Qt::LeftButton);
    Move(cell, QPoint(5, 70), Qt::LeftButton);
    EXPECT_EQ(drags, 1);
    Release(cell, QPoint(5, 70));
    Move(cell, QPoint(50, 50)); // no button held
    EXPECT_EQ(drags, 1);
    Press(cell, QPoint(20, 20), Qt::RightButton);
    Move(cell, QPoint(20, 9), Qt::RightButton);
    EXPECT_EQ(drags, 2);
    Release(cell, QPoint(20, 9), Qt::RightButton);
    DoubleClick(cell, QPoint(20, 20));
    EXPECT_EQ(doubles, 1);
}

TEST(ImageGrid, TheCellUnderTheMouseIsDrawnAgainAsTheMouseComesAndGoesAndTheGridScrolls) {
    FixtureGrid f(3, 10); // rows 0..2 show
    f.TakeDrawn();
    EXPECT_FALSE(f.grid->CellUnderMouse());
    Enter(f.grid->CellAt(1, 1)); // at (81, 81) of the grid
    EXPECT_EQ(f.grid->CellUnderMouse(), 4);
    Process();
    EXPECT_EQ(f.TakeDrawn(), (std::set<std::pair<int, int>>{{1, 1}}));

    Leave(f.grid->CellAt(1, 1));
    Enter(f.grid->CellAt(2, 1)); // at (161, 81)
    EXPECT_EQ(f.grid->CellUnderMouse(), 5);
    Process();
    EXPECT_EQ(f.TakeDrawn(), (std::set<std::pair<int, int>>{{1, 1}, {2, 1}}));

    // A row down, the mouse stands over the cell below.
    f.bar->SetPosition(80);
    EXPECT_EQ(f.grid->CellUnderMouse(), 8);
    Process();
    const std::set<std::pair<int, int>> drawn = f.TakeDrawn();
    EXPECT_TRUE(drawn.count({2, 1}) && drawn.count({2, 2}));

    Leave(f.grid->CellAt(2, 2));
    EXPECT_FALSE(f.grid->CellUnderMouse());
    Process();
    EXPECT_EQ(f.TakeDrawn(), (std::set<std::pair<int, int>>{{2, 2}}));
}

TEST(ImageGrid, WheelOverACellScrollsByARow) {
    FixtureGrid f(3, 10);
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.grid->CellAt(0, 0), &event);
    EXPECT_EQ(f.bar->Position(), 80);
    EXPECT_EQ(f.grid->ScrollOffset(), -80);
}
