// The skinned list box: layout and its scroll bar, selection by mouse and
// keys (only ever of an item shown), items changes, owner drawing, columns,
// and lists too small for a row.

#include "tests/support/ControlTestSupport.h"
#include "foundation/controls/VelListBox.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

using namespace testing_controls;

namespace {

// Gives "Item 0" up to "Item count-1", so the number in a text equals its index; a count of 0
// gives an empty list.
QStringList Numbered(int count) {
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QStringLiteral("Item %1").arg(i);
    return items;
}

// An owner-drawn list, rows 16 high and the item column 80 wide, 120 x height.
struct FixtureList {
    TVelCustListBox list;
    int changes = 0;
    explicit FixtureList(int height, int items = 0) {
        list.SetWidthItem(80);
        // The style goes before the row height, because a standard list ignores SetHeightItem.
        list.SetStyle(lbOwnerDrawFixed);
        list.SetHeightItem(16);
        list.resize(120, height);
        // Connected before the items are set, so a report made while filling would be counted too.
        // The handler keeps a pointer to this fixture, which therefore has to stay where it is.
        list.OnChange = [this](QObject*) { ++changes; };
        list.SetItems(Numbered(items));
    }
    // Asks for the bar's own hidden flag: most of these lists are never shown, and isVisible would
    // be false for a child of a hidden window whatever the list decided.
    bool ScrollerShown() const { return !list.Scroller()->isHidden(); }
};

// Sends the key straight to the widget and returns once it is handled, so the list needs neither
// focus nor an event loop.
void Key(QWidget* w, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// A delta of 120 is one notch of the wheel; negative values turn it towards the user and scroll
// down.
void Wheel(QWidget* w, int delta) {
    QWheelEvent event(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

} // namespace

// A height of 76 holds 76 / 16 = 4 whole rows. The fifth item makes the range 5 - 4 = 1, and
// selecting it scrolls by that one row.
TEST(ListBox, ScrollBarShowsOnlyWhenItemsDoNotFit) {
    FixtureList f(76, 4);
    EXPECT_EQ(f.list.Rows(), 4);
    EXPECT_EQ(f.list.VisibleCount(), 4);
    EXPECT_FALSE(f.ScrollerShown());

    f.list.AddItem(QStringLiteral("fifth"));
    f.list.SetItemIndex(4);
    EXPECT_TRUE(f.ScrollerShown());
    EXPECT_EQ(f.list.Scroller()->Max(), 1);
    EXPECT_EQ(f.list.Scroller()->LargeStep(), 4);
    EXPECT_EQ(f.list.FirstVisible(), 1);
    // Selecting through SetItemIndex is not reported; OnChange is for the user's mouse and keys.
    EXPECT_EQ(f.changes, 0);
}

TEST(ListBox, NewItemsSelectTheFirstAndScrollToTheTopSilently) {
    FixtureList f(76, 30);
    f.list.SetItemIndex(20);
    // The list scrolls just far enough to show the item in the last row: 20 - 4 + 1 = 17.
    ASSERT_EQ(f.list.FirstVisible(), 17);
    f.list.SetItems(Numbered(12));
    EXPECT_EQ(f.list.ItemIndex(), 0);
    EXPECT_EQ(f.list.FirstVisible(), 0);
    EXPECT_EQ(f.list.Scroller()->Position(), 0);
    f.list.ClearItems();
    EXPECT_EQ(f.list.ItemIndex(), -1);
    EXPECT_EQ(f.changes, 0);

    // The setter ignores indices outside the items, and an empty list
    // ignores the keys.
    f.list.SetItemIndex(0);
    Key(&f.list, Qt::Key_Down);
    EXPECT_EQ(f.list.ItemIndex(), -1);
    f.list.SetItems(Numbered(3));
    // An index of -1 is ignored like those past the end, so the setter cannot clear a selection.
    for (int outside : {-1, 3, 99})
        f.list.SetItemIndex(outside);
    EXPECT_EQ(f.list.ItemIndex(), 0);
}

// Switching sorting on reorders the items already there, and later additions go to their sorted
// place instead of the end.
TEST(ListBox, SortedItemsStayInOrder) {
    FixtureList f(76);
    f.list.SetItems({QStringLiteral("pear"), QStringLiteral("Apple"), QStringLiteral("fig")});
    f.list.SetSorted(true);
    EXPECT_EQ(f.list.Items(), QStringList({"Apple", "fig", "pear"}));
    f.list.AddItem(QStringLiteral("Banana"));
    EXPECT_EQ(f.list.Items(), QStringList({"Apple", "Banana", "fig", "pear"}));
}

TEST(ListBox, ClickSelectsOnlyAnItemShownUnderTheMouse) {
    FixtureList f(76, 10); // rows 4 at y 0..63; the rest of a fifth row below
    f.list.SetItemIndex(9);
    ASSERT_EQ(f.list.FirstVisible(), 6);
    // With item 6 at the top, y = 63 is row 63 / 16 = 3 and so item 9, and x = 79 is the last
    // pixel of the 80 wide column.
    struct Case {
        QPoint at;
        int selected;
    } cases[] = {
        {{10, 5}, 6},   {{79, 63}, 9},
        {{10, 70}, 9},  // below the last whole row: the item there is not shown
        {{90, 5}, 9},   // right of the item column: nothing there
        {{-1, 5}, 9},
    };
    for (const Case& c : cases) {
        // Selecting 9 again before each click makes a click that hits nothing show as an unchanged
        // 9.
        f.list.SetItemIndex(9);
        Click(&f.list, c.at);
        EXPECT_EQ(f.list.ItemIndex(), c.selected) << c.at.x() << "," << c.at.y();
    }
    // The total matches the two clicks that land on an item, though the second finds 9 selected
    // already. The resets between the clicks add nothing.
    EXPECT_EQ(f.changes, 2);
}

// With the button held, y = 40 selects row 40 / 16 = 2, and a point far below stops at the last
// visible row, 3. The list does not scroll to follow the mouse, so the first item stays at 0.
TEST(ListBox, DraggingSelectsWithinTheVisibleItemsOnly) {
    FixtureList f(76, 10);
    Press(&f.list, QPoint(10, 5));
    Move(&f.list, QPoint(10, 40), Qt::LeftButton);
    EXPECT_EQ(f.list.ItemIndex(), 2);
    Move(&f.list, QPoint(10, 300), Qt::LeftButton); // below the last visible row
    EXPECT_EQ(f.list.ItemIndex(), 3);
    Move(&f.list, QPoint(300, 5), Qt::LeftButton); // right of the column, more items follow
    EXPECT_EQ(f.list.ItemIndex(), 3);
    Release(&f.list, QPoint(300, 5));
    EXPECT_EQ(f.list.FirstVisible(), 0);
    const int changes = f.changes;
    Move(&f.list, QPoint(10, 5)); // no button, no tracking
    EXPECT_EQ(f.list.ItemIndex(), 3);
    // With tracking on, moving the mouse selects without a button, and the change is reported like
    // one made by a click.
    f.list.SetTracking(true);
    Move(&f.list, QPoint(10, 5));
    EXPECT_EQ(f.list.ItemIndex(), 0);
    EXPECT_EQ(f.changes, changes + 1);
}

TEST(ListBox, KeysMoveTheSelectionAndKeepItInView) {
    FixtureList f(166, 30); // 10 rows
    ASSERT_EQ(f.list.VisibleCount(), 10);
    // The steps build on each other. A page moves by one less than the 10 visible rows, so one
    // item stays in view: 9 to 18, with 18 - 10 + 1 = 9 at the top. Left and Right move by the
    // full 10 rows, as from 8 to 18. From 27 a page would reach 36 and stops at the last item, 29.
    struct Step {
        int key, index, first;
    } steps[] = {
        {Qt::Key_PageDown, 9, 0}, {Qt::Key_PageDown, 18, 9}, {Qt::Key_PageUp, 9, 9}, {Qt::Key_Up, 8, 8},
        {Qt::Key_Right, 18, 9},   {Qt::Key_Left, 8, 8},      {Qt::Key_Down, 9, 8},  {Qt::Key_PageDown, 18, 9},
        {Qt::Key_PageDown, 27, 18}, {Qt::Key_PageDown, 29, 20}, {Qt::Key_Down, 29, 20}, {Qt::Key_A, 29, 20},
    };
    int expectedChanges = 0;
    int last = f.list.ItemIndex();
    for (const Step& s : steps) {
        Key(&f.list, s.key);
        EXPECT_EQ(f.list.ItemIndex(), s.index) << s.key;
        EXPECT_EQ(f.list.FirstVisible(), s.first) << s.key;
        // Adds 1 only when the key moved the selection: Down on the last item and a key without a
        // meaning must not report a change.
        expectedChanges += s.index != last;
        last = s.index;
    }
    EXPECT_EQ(f.changes, expectedChanges);
}

TEST(ListBox, WheelScrollsOnlyAListThatDoesNotFit) {
    FixtureList f(76, 4);
    Wheel(&f.list, -120);
    EXPECT_EQ(f.list.FirstVisible(), 0);
    f.list.AddItem(QStringLiteral("more"));
    f.list.AddItem(QStringLiteral("more"));
    Wheel(&f.list, -120);
    EXPECT_EQ(f.list.FirstVisible(), 1);
    // Three notches in one event would lead from 1 to 4, but 6 items in 4 rows end the range at 2.
    Wheel(&f.list, -3 * 120);
    EXPECT_EQ(f.list.FirstVisible(), 2);
}

TEST(ListBox, ShrunkenRangeMovesTheFirstItemAndAFittingListStartsAtTheTop) {
    FixtureList f(76, 30);
    // Qt holds back the resize event of a hidden widget until it is shown, so the list must be on
    // screen for the two resizes below to take effect at once.
    ShowExposed(f.list);
    f.list.SetItemIndex(29);
    ASSERT_EQ(f.list.FirstVisible(), 26);
    f.list.resize(120, 166); // 10 rows: the range ends at 20
    EXPECT_EQ(f.list.Scroller()->Max(), 20);
    EXPECT_EQ(f.list.FirstVisible(), 20); // items 20..29, no blank rows
    // 600 / 16 = 37 rows hold all 30 items, so the bar goes and the old scroll position must go
    // with it, or the first items could not be reached.
    f.list.resize(120, 600);
    EXPECT_FALSE(f.ScrollerShown());
    EXPECT_EQ(f.list.FirstVisible(), 0);
    EXPECT_EQ(f.list.Scroller()->Position(), 0);
}

TEST(ListBox, OwnerDrawingCallsTheOwnerOrShowsOnlyTheBackground) {
    FixtureList f(76, 10);
    f.list.SetItemIndex(1);
    const QImage plain = Shot(&f.list);
    const QRgb ground = At(plain, 0, 0);
    // The second point lies in row 1, the selected item: without a handler not even the selection
    // is painted.
    for (QPoint p : {QPoint(5, 5), QPoint(40, 20), QPoint(79, 63)})
        EXPECT_EQ(At(plain, p.x(), p.y()), ground);

    std::vector<std::pair<int, QRect>> drawn;
    f.list.OnDrawItem = [&](TVelCustListBox*, QPainter& canvas, int index, const QRect& rect) {
        drawn.emplace_back(index, rect);
        canvas.fillRect(rect, QColor(ColorOf('b')));
    };
    const QImage owned = Shot(&f.list);
    // Only the four whole rows are drawn, not the strip left below y = 64. The exact count also
    // relies on Shot painting the list once.
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[3], std::make_pair(3, QRect(0, 48, 80, 16)));
    EXPECT_EQ(At(owned, 40, 20), ColorOf('b'));
}

TEST(ListBox, StandardItemsShowTextAndTheSelectionColor) {
    TVelCustListBox list;
    EXPECT_EQ(list.HeightItem(), 15); // 10 points at 96 pixels per inch
    list.SetWidthItem(100);
    list.resize(120, 80);
    list.SetItems({QStringLiteral("One"), QStringLiteral("Two")});
    list.SetColor(RGBColor(160, 200, 239));
    list.SetItemIndex(1);
    const QImage shot = Shot(&list);
    // x = 95 is beyond the short texts but inside the 100 wide item. With rows of 15, y = 22 falls
    // in the selected second item and y = 7 in the first.
    EXPECT_EQ(At(shot, 95, 22), qRgb(160, 200, 239));
    EXPECT_NE(At(shot, 95, 7), qRgb(160, 200, 239));
    // Where the letters fall depends on the font, so any dark pixel in the left part of the first
    // row will do.
    bool text = false;
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 15; ++y)
            text |= qGray(At(shot, x, y)) < 100;
    EXPECT_TRUE(text);
    list.SetHeightItem(40); // only owner-drawn lists take a row height
    EXPECT_EQ(list.HeightItem(), 15);
}

TEST(ListBox, ColumnsScrollSideways) {
    TVelCustListBox list;
    // The owner's answer, 50, becomes the width of a column, as WidthItem confirms below.
    list.OnMeasureItem = [](TVelCustListBox*, int, int& width) { width = 50; };
    list.SetHorizontal(true);
    list.SetStyle(lbOwnerDrawFixed);
    list.SetHeightItem(16);
    list.resize(200, 94);
    list.SetItems(Numbered(20));
    EXPECT_EQ(list.WidthItem(), 50);
    EXPECT_EQ(list.Columns(), 5); // the last one partly visible
    EXPECT_EQ(list.Rows(), 5);
    EXPECT_TRUE(list.Scroller()->isHidden());

    // 30 items in 5 rows need 6 columns, one too many, so the bar appears. It takes 18 of the 94
    // pixels, which leaves 76 / 16 = 4 rows and makes 8 columns; the range is 8 - 5 = 3.
    list.SetItems(Numbered(30));
    EXPECT_FALSE(list.Scroller()->isHidden());
    EXPECT_TRUE(list.Scroller()->Horizontal());
    EXPECT_EQ(list.Scroller()->height(), 18);
    EXPECT_EQ(list.Rows(), 4); // beside the bar
    EXPECT_EQ(list.Scroller()->Max(), 3);
    list.SetItemIndex(29);
    // The bar counts columns, while FirstVisible is an item: 3 columns of 4 rows make 12.
    EXPECT_EQ(list.FirstVisible(), 12);
    Key(&list, Qt::Key_Left);
    // Left goes back one column, which is 4 items.
    EXPECT_EQ(list.ItemIndex(), 25);
    // The click falls in column 60 / 50 = 1 and row 20 / 16 = 1, so it selects 12 + 4 + 1 = 17.
    Click(&list, QPoint(60, 20)); // second column, second row
    EXPECT_EQ(list.ItemIndex(), 17);
}

TEST(ListBox, ListsTooSmallForARowShowNothingAndStayCalm) {
    // A height of 33 would hold two rows by itself, but 40 items then need a bar, and beside its
    // 18 pixels only 15 are left, less than one row. The bar stays hidden in that case too.
    struct Case {
        bool horizontal;
        int height;
    } cases[] = {{false, 0}, {false, 5}, {false, 15}, {true, 15}, {true, 20}, {true, 33}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.horizontal ? "columns, " : "rows, ") << c.height);
        TVelCustListBox list;
        list.SetHorizontal(c.horizontal);
        list.SetStyle(lbOwnerDrawFixed);
        list.SetHeightItem(16);
        list.SetHeightItem(0); // ignored
        EXPECT_EQ(list.HeightItem(), 16);
        int drawn = 0;
        list.OnDrawItem = [&](TVelCustListBox*, QPainter&, int, const QRect&) { ++drawn; };
        list.resize(120, c.height);
        list.SetItems(Numbered(40));
        list.SetItemIndex(30);
        EXPECT_EQ(list.Rows(), 0);
        EXPECT_TRUE(list.Scroller()->isHidden());
        // A widget without height has no pixels to take a picture of.
        if (c.height > 0)
            (void)Shot(&list);
        EXPECT_EQ(drawn, 0);
        Click(&list, QPoint(5, 2));
        EXPECT_EQ(list.ItemIndex(), 30);
        for (int key : {Qt::Key_PageDown, Qt::Key_Right, Qt::Key_Up})
            Key(&list, key);
        Move(&list, QPoint(300, 300), Qt::LeftButton);
        Wheel(&list, -120);
        // After keys, a drag and the wheel the list must still stand at its start, since there is
        // no row to bring into view.
        EXPECT_EQ(list.FirstVisible(), 0);
    }
}

// Here the height gives rows but the width holds no whole column. The keys must still move the
// selection and keep it in view, so the list has to count at least one item as visible; otherwise
// the last two checks could not both hold.
TEST(ListBox, ListsWithoutRoomForAColumnSelectByKeysOnly) {
    for (bool horizontal : {false, true})
        for (int width : {0, 3}) {
            SCOPED_TRACE(testing::Message() << (horizontal ? "columns, " : "rows, ") << width);
            TVelCustListBox list;
            list.SetHorizontal(horizontal);
            list.SetStyle(lbOwnerDrawFixed);
            list.SetHeightItem(16);
            list.resize(width, 94);
            list.SetItems(Numbered(40));
            EXPECT_GT(list.Rows(), 0);
            if (width > 0)
                (void)Shot(&list);
            Click(&list, QPoint(width + 1, 20)); // beside the list: nothing there
            EXPECT_EQ(list.ItemIndex(), 0);
            Key(&list, Qt::Key_PageDown);
            Key(&list, Qt::Key_Right);
            const int index = list.ItemIndex();
            EXPECT_GT(index, 0);
            EXPECT_GE(index, list.FirstVisible());
            EXPECT_LT(index, list.FirstVisible() + list.VisibleCount());
        }
}
