/*
 * Tests resizing on two levels. The table feeds ResizedBounds with a handle, a pointer position
 * and rules, and compares the bounds it returns, without any window. The tests after it press the
 * frame tiles around the current picture and follow the drag through the resize controller to the
 * release, the undo step and the closing of the window. In those, the picture must be made current
 * first, because the tiles belong to the current view.
 */
#include "EditingSandbox.h"

#include "model/cardwindow/ResizeController.h"

#include "foundation/lib_MeasurementConvert.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct ResizeCase {
    const char* name;
    // Handles count row by row through a 3 x 3 grid: 1 to 3 along the top, 4 and 6 at the sides, 7
    // to 9 along the bottom. The middle, 5, is no handle.
    int handle;
    double x, y; // mm from the element's corner
    bool keepAspect;
    double margin; // shadow margin
    // These positions are on the card, while x and y count from the corner of "from": a pointer at
    // x 5 is at 15 on the card.
    TBoundsMm from, to;
};

// GoogleTest finds this by its name and prints the case name in failures instead of the raw bytes
// of the struct.
void PrintTo(const ResizeCase& c, std::ostream* os) {
    *os << c.name;
}

class ResizedBoundsTable : public ::testing::TestWithParam<ResizeCase> {};

// A 40 x 20 mm element at (10, 10); with a 2 mm shadow margin 42 x 22. Its
// picture area keeps the ratio 2 when locked. Minimum: the margin plus 1 mm.
const TBoundsMm kPlain{10, 10, 40, 20};
const TBoundsMm kShadowed{10, 10, 42, 22};

// In top_left the corner goes to (15, 14) while the right edge 50 and the bottom 30 stay, leaving
// 35 x 16. With the ratio locked, a corner takes the larger size the pointer asks for: (60, 22)
// gives 60 x 30, (44, 40) gives 80 x 40. A shadow margin is taken off before the ratio and added
// again: (62 - 2) / 2 + 2 = 32. A locked minimum is 2 x 1, since 1 x 1 would break the ratio.
const ResizeCase kCases[] = {
    {"top_left", 1, 5, 4, false, 0, kPlain, {15, 14, 35, 16}},
    {"top", 2, 9, 4, false, 0, kPlain, {10, 14, 40, 16}},
    {"top_right", 3, 50, 4, false, 0, kPlain, {10, 14, 50, 16}},
    {"left", 4, -5, 9, false, 0, kPlain, {5, 10, 45, 20}},
    {"right", 6, 30, 9, false, 0, kPlain, {10, 10, 30, 20}},
    {"bottom_left", 7, 5, 30, false, 0, kPlain, {15, 10, 35, 30}},
    {"bottom", 8, 9, 25, false, 0, kPlain, {10, 10, 40, 25}},
    {"bottom_right", 9, 44, 22, false, 0, kPlain, {10, 10, 44, 22}},
    {"five_is_no_handle", 5, 44, 22, false, 0, kPlain, kPlain},
    {"top_left_stops_at_the_minimum", 1, 100, 100, false, 0, kPlain, {49, 29, 1, 1}},
    {"bottom_right_stops_at_the_minimum", 9, -10, -10, false, 0, kPlain, {10, 10, 1, 1}},
    {"locked_bottom_right_sideways_height_follows", 9, 60, 22, true, 0, kPlain, {10, 10, 60, 30}},
    {"locked_bottom_right_downwards_width_follows", 9, 44, 40, true, 0, kPlain, {10, 10, 80, 40}},
    {"locked_top_left_keeps_bottom_right", 1, -10, 5, true, 0, kPlain, {0, 5, 50, 25}},
    {"locked_top_right_keeps_bottom_left", 3, 60, 0, true, 0, kPlain, {10, 0, 60, 30}},
    {"locked_bottom_left_keeps_top_right", 7, 0, 30, true, 0, kPlain, {-10, 10, 60, 30}},
    {"locked_top_keeps_bottom", 2, 9, -10, true, 0, kPlain, {10, 0, 60, 30}},
    {"locked_left_keeps_right", 4, 10, 9, true, 0, kPlain, {20, 10, 30, 15}},
    {"locked_right", 6, 60, 9, true, 0, kPlain, {10, 10, 60, 30}},
    {"locked_bottom", 8, 9, 30, true, 0, kPlain, {10, 10, 60, 30}},
    {"locked_stop_at_the_minimum_keeps_the_ratio", 1, 100, 100, true, 0, kPlain, {48, 29, 2, 1}},
    {"shadow_free_bottom_right", 9, 62, 30, false, 2, kShadowed, {10, 10, 62, 30}},
    {"shadow_locked_bottom_right_keeps_the_picture_area", 9, 62, 22, true, 2, kShadowed, {10, 10, 62, 32}},
    {"shadow_locked_right", 6, 62, 9, true, 2, kShadowed, {10, 10, 62, 32}},
    {"shadow_locked_top", 2, 9, -10, true, 2, kShadowed, {10, 0, 62, 32}},
    {"shadow_top_left_stops_at_margin_plus_minimum", 1, 100, 100, false, 2, kShadowed, {49, 29, 3, 3}},
};

} // namespace

TEST_P(ResizedBoundsTable, TheOppositeSideStaysAndTheMinimumHolds) {
    const ResizeCase& c = GetParam();
    // The minimum grows with the margin, so the picture area itself keeps at least 1 mm. The ratio
    // is set in every case but counts only with keepAspect.
    TResizeRules rules{.minWidth = 1 + c.margin,
                       .minHeight = 1 + c.margin,
                       .keepAspect = c.keepAspect,
                       .aspect = 2,
                       .margin = c.margin};
    const TBoundsMm result = ResizedBounds(c.from, c.handle, c.x, c.y, rules);
    EXPECT_NEAR(result.left, c.to.left, 1e-9);
    EXPECT_NEAR(result.top, c.to.top, 1e-9);
    EXPECT_NEAR(result.width, c.to.width, 1e-9);
    EXPECT_NEAR(result.height, c.to.height, 1e-9);
}

// The case names become parts of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Handles, ResizedBoundsTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Through the frame tiles --------------------------------------------------------------------

namespace {

class Resizing : public EditingSandbox {
protected:
    // A 60 x 40 mm picture with a shadow, current in the window.
    TPictureView* currentPicture() {
        TPictureView* view = addPicture(writePicture(QStringLiteral("red.bmp"), 60, 40), 10, 5, 40, 30);
        auto* picture = static_cast<TPictureElement*>(view->Element());
        picture->SetShadow(true);
        // Brings up the frame tiles that the tests press.
        SetCurrentView(view);
        return view;
    }
    static QPoint px(double mm) { return QPoint(MmToPixels(mm, 96), MmToPixels(mm, 96)); }
};

} // namespace

TEST_F(Resizing, ADragOnTheBottomRightCornerIsOneUndoStepRenderedOnceAtTheRelease) {
    TPictureView* view = currentPicture();
    TElement* picture = view->Element();
    const TBoundsMm before{picture->Left(), picture->Top(), picture->Width(), picture->Height()};
    const int undo = history()->UndoCount();
    // Renders are counted from here because placing the picture and giving it a shadow may have
    // rendered it already.
    const int renders = view->FullRenderCount();

    TLFrameTile* bottom = CurrentFrameTile(3);
    ASSERT_NE(bottom, nullptr);
    // The right end of the bottom tile is the bottom-right corner, pressed
    // without the mouse passing over the tile first.
    QTest::mousePress(bottom, Qt::LeftButton, {}, QPoint(bottom->width() - 2, 2));
    ASSERT_NE(CurrentResizeController(), nullptr);
    EXPECT_EQ(CurrentResizeController()->Handle(), kHandleBottomRight);
    EXPECT_TRUE(view->LiveResize());
    EXPECT_TRUE(view->Highlighted());
    EXPECT_FALSE(bottom->isVisible()) << "the frame hides during a resize";
    EXPECT_EQ(window->TopController(), CurrentResizeController());

    // The moves go to the view, not to the tile that was pressed, because the tile is hidden by
    // now.
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(view, QPoint(view->width() + 10 * step, view->height() + 5 * step));
    EXPECT_EQ(view->FullRenderCount(), renders) << "moves only rescale";
    // The old rendering is stretched to the new size, so the picture fits the view at every moment
    // without a full render.
    EXPECT_EQ(view->Picture().size(), view->size());
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(view->width(), view->height()));

    EXPECT_EQ(view->FullRenderCount(), renders + 1);
    EXPECT_FALSE(view->LiveResize());
    EXPECT_FALSE(view->Highlighted());
    EXPECT_NE(window->TopController(), CurrentResizeController());
    EXPECT_TRUE(CurrentFrameTile(3)->isVisible());
    EXPECT_EQ(CurrentFrameCounter(), 0);
    EXPECT_GT(picture->Width(), before.width);
    EXPECT_DOUBLE_EQ(picture->Left(), before.left);
    // Five moves and a release add one step, so a single undo below restores both width and
    // height.
    ASSERT_EQ(history()->UndoCount(), undo + 1);
    EXPECT_EQ(history()->UndoCaption(), QStringLiteral("Change size"));

    window->UndoClick();
    EXPECT_DOUBLE_EQ(picture->Width(), before.width);
    EXPECT_DOUBLE_EQ(picture->Height(), before.height);
}

TEST_F(Resizing, EveryTileZoneStartsItsHandle) {
    TPictureView* view = currentPicture();
    struct Press {
        int tile;
        bool atStart, atEnd;
        int handle;
    };
    // Tiles 0 and 1 are the left and right sides, 2 and 3 the top and bottom. Each corner belongs
    // to two tiles: handle 1 starts from the upper end of tile 0 and from the left end of tile 2.
    // Neither flag set means the middle.
    const Press presses[] = {{0, true, false, 1},  {0, false, false, 4}, {0, false, true, 7},  {1, true, false, 3},
                             {1, false, false, 6}, {1, false, true, 9},  {2, true, false, 1},  {2, false, false, 2},
                             {2, false, true, 3},  {3, true, false, 7},  {3, false, false, 8}, {3, false, true, 9}};
    for (const Press& press : presses) {
        TLFrameTile* tile = CurrentFrameTile(press.tile);
        ASSERT_NE(tile, nullptr);
        const int length = tile->Length();
        const int along = press.atStart ? 1 : press.atEnd ? length - 2 : length / 2;
        // The side tiles run downwards, so the distance along them is y; for the top and bottom
        // tiles it is x.
        const QPoint at = press.tile < 2 ? QPoint(2, along) : QPoint(along, 2);
        QTest::mousePress(tile, Qt::LeftButton, {}, at);
        EXPECT_EQ(CurrentResizeController()->Handle(), press.handle) << press.tile << " at " << along;
        // Ends this resize, so that the next press starts its own controller instead of meeting
        // one still at work.
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(view->width() / 2, view->height() / 2));
    }
}

TEST_F(Resizing, ClosingTheWindowMidResizeEndsItAndTheNextOneWorks) {
    TPictureView* view = currentPicture();
    QTest::mousePress(CurrentFrameTile(1), Qt::LeftButton, {}, QPoint(2, CurrentFrameTile(1)->height() / 2));
    ASSERT_TRUE(view->LiveResize());
    QTest::mouseMove(view, QPoint(view->width() + 30, 10));
    window->CloseClick();
    settle();
    // A mouse grab left behind would keep sending the mouse to the closed window's view.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(GetCurrentView(), nullptr);
    EXPECT_EQ(CurrentFrameCounter(), 0);

    // The fixture's window and card still refer to the closed ones, and currentPicture works on
    // them, so both are replaced first.
    window = openWindow(QStringLiteral("Beta"));
    card = window->Card();
    TPictureView* next = currentPicture();
    const int widthBefore = next->width();
    QTest::mousePress(CurrentFrameTile(1), Qt::LeftButton, {}, QPoint(2, CurrentFrameTile(1)->height() / 2));
    QTest::mouseMove(next, QPoint(next->width() + 30, 10));
    QTest::mouseRelease(next, Qt::LeftButton, {}, QPoint(next->width() + 30, 10));
    EXPECT_FALSE(next->LiveResize());
    EXPECT_EQ(next->width(), MmToPixels(next->Element()->Width(), 96));
    // The pointer goes 30 pixels past the old right edge, so the element must be as wide as the
    // old pixel width plus 30, converted to millimetres.
    EXPECT_NEAR(next->Element()->Width(), PixelsToMm(widthBefore + 30, 96), 1e-9);
}
