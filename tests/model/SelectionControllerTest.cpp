/*
 * Drives a selection rectangle with synthetic mouse input and checks its coordinates, its four
 * border lines and the cursor it shows. Input goes to whichever controller is on top of the
 * window's stack, so a selection must be started before the helpers are used. The first drag draws
 * the rectangle; later ones resize or move it, depending on the button and the place grabbed.
 * Positions are pixels of the view that is passed along.
 */
#include "EditingSandbox.h"

#include "model/cardwindow/SelectionController.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

class RubberBand : public EditingSandbox {
protected:
    // Input straight to the top controller, as the card view hands it on.
    void press(Qt::MouseButton button, QPoint p) {
        window->TopController()->MouseDown(window->CardView(), button, {}, p.x(), p.y());
    }
    void move(QPoint p) { window->TopController()->MouseMove(window->CardView(), {}, p.x(), p.y()); }
    void release(Qt::MouseButton button, QPoint p) {
        window->TopController()->MouseUp(window->CardView(), button, {}, p.x(), p.y());
    }
    void drag(Qt::MouseButton button, QPoint from, QPoint to) {
        press(button, from);
        move(to);
        release(button, to);
    }
    // A band from (40, 30) to (140, 90).
    std::unique_ptr<TSelectionController> band(TSelectionController::TChangeCallback callback = {}) {
        // Starting the selection puts its controller on top of the stack, so this has to come
        // before the drag that draws the band.
        auto controller = StartSelectionRectangle(window->CardView(), std::move(callback));
        // Drawn from the bottom-right corner to the top-left, so the band only comes out as (40,
        // 30, 140, 90) if the corners are put in order.
        drag(Qt::LeftButton, QPoint(140, 90), QPoint(40, 30));
        return controller;
    }
};

} // namespace

TEST_F(RubberBand, TheFirstRectangleIsNormalisedAndShownByFourLines) {
    auto controller = band();
    EXPECT_EQ(window->TopController(), controller.get());
    EXPECT_EQ(controller->Rect(), TRect(40, 30, 140, 90));
    EXPECT_EQ(controller->Tile(0)->geometry(), QRect(40, 30, 1, 60));
    // Right and bottom are exclusive: the right line lies at 140 - 1 = 139 and the bottom one at
    // 90 - 1 = 89.
    EXPECT_EQ(controller->Tile(1)->geometry(), QRect(139, 30, 1, 60));
    EXPECT_EQ(controller->Tile(2)->geometry(), QRect(40, 30, 100, 1));
    EXPECT_EQ(controller->Tile(3)->geometry(), QRect(40, 89, 100, 1));
    EXPECT_TRUE(controller->Tile(3)->isVisible());
}

TEST_F(RubberBand, TheCallbacksLimitIsWhatIsStoredAndShown) {
    auto controller = band([](TRect& r) { r.Right = std::min(r.Right, 100); });
    EXPECT_EQ(controller->Rect(), TRect(40, 30, 100, 90));
    EXPECT_EQ(controller->Tile(2)->width(), 60);
}

TEST_F(RubberBand, EdgesAreGrabbedFromFivePixelsOutside) {
    struct Grab {
        const char* name;
        Qt::MouseButton button;
        QPoint from, to;
        TRect result;
    };
    // A grabbed edge jumps to the pointer and keeps no offset: taken at 37 and released at 20, the
    // left edge is 20, not 23. A move does shift by the distance, so (90, 60) to (100, 50) adds 10
    // and takes 10.
    const Grab grabs[] = {
        {"left edge from 3 px outside", Qt::LeftButton, {37, 60}, {20, 60}, {20, 30, 140, 90}},
        {"left edge from 6 px outside: nothing", Qt::LeftButton, {34, 60}, {20, 60}, {40, 30, 140, 90}},
        {"right edge", Qt::LeftButton, {142, 60}, {160, 70}, {40, 30, 160, 90}},
        {"top edge", Qt::LeftButton, {90, 28}, {90, 10}, {40, 10, 140, 90}},
        {"bottom edge", Qt::LeftButton, {90, 93}, {90, 100}, {40, 30, 140, 100}},
        {"bottom-right corner", Qt::LeftButton, {142, 92}, {150, 120}, {40, 30, 150, 120}},
        {"top-left corner past the opposite one", Qt::LeftButton, {38, 28}, {200, 100}, {140, 90, 200, 100}},
        {"right button on an edge: nothing", Qt::RightButton, {37, 60}, {20, 60}, {40, 30, 140, 90}},
        {"right button inside moves it", Qt::RightButton, {90, 60}, {100, 50}, {50, 20, 150, 80}},
        {"middle button inside moves it", Qt::MiddleButton, {90, 60}, {80, 60}, {30, 30, 130, 90}},
    };
    for (const Grab& g : grabs) {
        // Each row needs a fresh band, because the drag before it may have changed the rectangle.
        auto controller = band();
        drag(g.button, g.from, g.to);
        EXPECT_EQ(controller->Rect(), g.result) << g.name;
        window->PopController();
    }
}

TEST_F(RubberBand, HoveringShowsWhereTheBandCanBeTaken) {
    auto controller = band();
    struct Hover {
        QPoint at;
        Qt::CursorShape cursor;
    };
    for (const Hover& h :
         {Hover{{37, 60}, Qt::SizeHorCursor}, Hover{{38, 31}, Qt::SizeFDiagCursor}, Hover{{90, 92}, Qt::SizeVerCursor},
          Hover{{141, 88}, Qt::SizeFDiagCursor}, Hover{{90, 60}, Qt::SizeAllCursor}}) {
        move(h.at);
        EXPECT_EQ(window->CardView()->cursor().shape(), h.cursor) << h.at.x() << "," << h.at.y();
    }
    // Well clear of the band the view has its own cursor removed, not replaced by an arrow.
    move(QPoint(10, 10));
    EXPECT_FALSE(window->CardView()->testAttribute(Qt::WA_SetCursor));
    // A real hover, without a button, over the card.
    QTest::mouseMove(window->CardView(), QPoint(90, 60));
    EXPECT_EQ(window->CardView()->cursor().shape(), Qt::SizeAllCursor);
    controller.reset();
    EXPECT_FALSE(window->CardView()->hasMouseTracking());
}

TEST_F(RubberBand, InputFromAnElementViewIsTakenInTheCardViewsPixels) {
    TPictureView* view = addPicture(writePicture(QStringLiteral("red.bmp"), 40, 20), 10, 10, 20, 10);
    auto controller = StartSelectionRectangle(window->CardView(), {});
    window->TopController()->MouseDown(view, Qt::LeftButton, {}, 0, 0);
    window->TopController()->MouseMove(view, {}, 10, 10);
    // The view's (0, 0) is its top-left corner on the card, so its position is added to both
    // points. No release is needed for the rectangle to follow.
    EXPECT_EQ(controller->Rect(), TRect(view->x(), view->y(), view->x() + 10, view->y() + 10));
}
