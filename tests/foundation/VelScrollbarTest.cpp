// The skinned scroll bar: range and position, the long thumb, buttons with
// auto-repeat, track paging that turns into a drag, thumb dragging, hover and
// the wheel, and bars too short for their pictures.

#include "tests/support/ControlTestSupport.h"
#include "foundation/controls/VelResourceStorage.h"
#include "foundation/controls/VelScrollbar.h"

#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

using namespace testing_controls;

namespace {

using TP = TVelCustomScroller;

// A vertical bar 16 wide: white track, green up button, yellow down button
// (16 x 16 each), a navy fixed thumb 16 x 20; range 0..100.
std::unique_ptr<TVelCustomScroller> FixtureBar(int length = 200) {
    auto bar = std::make_unique<TVelCustomScroller>();
    bar->SetPicture(TP::pBackground, Solid(16, 16, '.'));
    bar->SetPicture(TP::pPrev, Solid(16, 16, 'a'));
    bar->SetPicture(TP::pPrevUp, Solid(16, 16, 'b'));
    bar->SetPicture(TP::pNext, Solid(16, 16, 'c'));
    bar->SetPicture(TP::pSlider, Solid(16, 20, '#'));
    bar->resize(16, length);
    return bar;
}

void Wheel(QWidget* w, int delta) {
    QWheelEvent event(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

} // namespace

TEST(Scroller, RangeKeepsMinBelowMaxAndPullsPositionInSilently) {
    auto bar = FixtureBar();
    int changes = 0;
    bar->OnChange = [&](QObject*) { ++changes; };
    bar->SetPosition(80);
    EXPECT_EQ(changes, 1);

    bar->SetMin(100); // not below Max
    bar->SetMin(150);
    EXPECT_EQ(bar->Min(), 0);
    bar->SetMax(0); // not above Min
    bar->SetMax(-5);
    EXPECT_EQ(bar->Max(), 100);

    bar->SetMax(50); // the position is pulled in without a change event
    EXPECT_EQ(bar->Position(), 50);
    bar->SetMin(10);
    bar->SetMax(20);
    EXPECT_EQ(bar->Position(), 20);
    EXPECT_EQ(changes, 1);

    bar->SetPosition(20); // unchanged: nothing
    EXPECT_EQ(changes, 1);
    bar->SetPosition(-7); // clamped, reported
    EXPECT_EQ(bar->Position(), 10);
    EXPECT_EQ(changes, 2);
}

TEST(Scroller, LongThumbShowsTheVisibleShareButNeverBelowItsMinimum) {
    auto bar = FixtureBar(216); // track 216 - 32 = 184
    bar->SetUseLongThumb(true);
    bar->SetPicture(TP::pThumbLeft, Solid(12, 4, 'b'));
    struct Case {
        int object, window, minimum, length;
    } cases[] = {
        {1000, 100, 16, 18},  // a tenth of 184, rounded
        {1000, 50, 16, 16},   // 9.2 raised to the minimum
        {1000, 50, 4, 9},     // 9.2 rounded
        {400, 400, 16, 184},  // all visible: the whole track
        {100, 300, 16, 184},  // the window never exceeds the object
    };
    for (const Case& c : cases) {
        bar->SetThumbMinSize(c.minimum);
        bar->SetScrolledWindowSize(1);
        bar->SetScrolledObjectSize(c.object);
        bar->SetScrolledWindowSize(c.window);
        EXPECT_EQ(bar->ThumbHeight(), c.length) << c.object << "/" << c.window;
        EXPECT_EQ(bar->ThumbWidth(), 12);
    }
    bar->SetScrolledObjectSize(0); // ignored
    bar->SetScrolledWindowSize(-3);
    EXPECT_EQ(bar->ScrolledObjectSize(), 300);
}

TEST(Scroller, PaintsButtonsTrackAndThumbWhereTheyBelong) {
    auto bar = FixtureBar(); // track 168, thumb 20, travel 148
    bar->SetPosition(50);
    EXPECT_EQ(bar->ThumbPosition(), 16 + 74);
    const QImage shot = Shot(bar.get());
    EXPECT_EQ(At(shot, 8, 5), ColorOf('a'));
    EXPECT_EQ(At(shot, 8, 195), ColorOf('c'));
    EXPECT_EQ(At(shot, 8, 89), ColorOf('.'));
    EXPECT_EQ(At(shot, 8, 90), ColorOf('#'));
    EXPECT_EQ(At(shot, 8, 109), ColorOf('#'));
    EXPECT_EQ(At(shot, 8, 110), ColorOf('.'));

    // Hovering the up button shows its hover picture; leaving clears it.
    Move(bar.get(), QPoint(8, 4));
    EXPECT_EQ(bar->HotPart(), 4);
    EXPECT_EQ(At(Shot(bar.get()), 8, 5), ColorOf('b'));
    Move(bar.get(), QPoint(8, 196));
    EXPECT_EQ(bar->HotPart(), 5); // no hover picture: the plain one shows
    EXPECT_EQ(At(Shot(bar.get()), 8, 195), ColorOf('c'));
    Leave(bar.get());
    EXPECT_EQ(bar->HotPart(), 0);
}

TEST(Scroller, HeldButtonStepsAtOnceThenRepeatsUntilTheEnd) {
    auto bar = FixtureBar();
    bar->SetMax(3);
    int changes = 0;
    bar->OnChange = [&](QObject*) { ++changes; };
    Press(bar.get(), QPoint(8, 195));
    EXPECT_EQ(bar->Position(), 1);
    EXPECT_EQ(bar->HotPart(), 2);
    EXPECT_TRUE(bar->RepeatRunning());
    EXPECT_EQ(bar->RepeatInterval(), 600);
    bar->RepeatTick();
    EXPECT_EQ(bar->RepeatInterval(), 10);
    bar->RepeatTick();
    bar->RepeatTick(); // at Max: still reported
    EXPECT_EQ(bar->Position(), 3);
    EXPECT_EQ(changes, 4);
    Release(bar.get(), QPoint(8, 195));
    EXPECT_FALSE(bar->RepeatRunning());
    EXPECT_EQ(bar->RepeatInterval(), 600);
    EXPECT_EQ(bar->HotPart(), 5);

    Press(bar.get(), QPoint(8, 3)); // up
    EXPECT_EQ(bar->Position(), 2);
    EXPECT_EQ(bar->HotPart(), 1);
    Release(bar.get(), QPoint(8, 3));
}

TEST(Scroller, TrackPressPagesUntilTheThumbReachesThePointerThenDragsIt) {
    auto bar = FixtureBar(); // thumb 20 at 16 + round(1.48 x position)
    bar->SetLargeStep(5);
    Press(bar.get(), QPoint(8, 150));
    EXPECT_EQ(bar->Position(), 5);
    int ticks = 0;
    int last = bar->Position();
    while (!bar->Dragging() && ticks < 100) {
        bar->RepeatTick();
        ++ticks;
        if (!bar->Dragging()) {
            EXPECT_EQ(bar->Position(), last + 5);
            last = bar->Position();
        }
    }
    ASSERT_TRUE(bar->Dragging());
    // Centred under the pointer: (150 - 10 - 16) x 100 / 148 = 83.8.
    EXPECT_EQ(bar->Position(), 84);
    EXPECT_LE(bar->ThumbPosition(), 150);
    EXPECT_GE(bar->ThumbPosition() + bar->ThumbSpan(), 150);
    EXPECT_EQ(bar->HotPart(), 3);

    Move(bar.get(), QPoint(8, 160), Qt::LeftButton); // the thumb follows: (160 - 10 - 16) x 100 / 148
    EXPECT_EQ(bar->Position(), 91);
    Release(bar.get(), QPoint(8, 160));
    EXPECT_FALSE(bar->Dragging());
    EXPECT_FALSE(bar->RepeatRunning());

    // Paging up stops as well once the thumb is at the pointer.
    Press(bar.get(), QPoint(8, 40));
    for (int i = 0; i < 100 && !bar->Dragging(); ++i)
        bar->RepeatTick();
    EXPECT_TRUE(bar->Dragging());
    EXPECT_LE(bar->ThumbPosition(), 40);
    EXPECT_GE(bar->ThumbPosition() + bar->ThumbSpan(), 40);
    Release(bar.get(), QPoint(8, 40));
}

TEST(Scroller, DraggingTheThumbFollowsTheMouseWithinTheRange) {
    auto bar = FixtureBar();
    int changes = 0;
    bar->OnChange = [&](QObject*) { ++changes; };
    Press(bar.get(), QPoint(8, 20)); // on the thumb at 16, grabbed 4 pixels in
    EXPECT_TRUE(bar->Dragging());
    EXPECT_EQ(bar->Position(), 0);
    struct {
        int y, position;
    } moves[] = {{94, 50}, {57, 25}, {400, 100}, {-50, 0}};
    for (auto m : moves) {
        Move(bar.get(), QPoint(8, m.y), Qt::LeftButton);
        EXPECT_EQ(bar->Position(), m.position) << m.y;
    }
    // Dragging on beside the bar keeps the thumb in hand.
    Move(bar.get(), QPoint(-30, 94), Qt::LeftButton);
    EXPECT_EQ(bar->Position(), 50);
    Release(bar.get(), QPoint(-30, 94));
    EXPECT_EQ(changes, 1 + 5);
}

TEST(Scroller, WheelStepsWithinTheRange) {
    auto bar = FixtureBar();
    bar->SetStep(7);
    Wheel(bar.get(), -120);
    EXPECT_EQ(bar->Position(), 7);
    Wheel(bar.get(), -60); // half a notch waits for its other half
    EXPECT_EQ(bar->Position(), 7);
    Wheel(bar.get(), -60);
    EXPECT_EQ(bar->Position(), 14);
    Wheel(bar.get(), 3 * 120);
    EXPECT_EQ(bar->Position(), 0);
}

TEST(Scroller, BarsTooShortForTheirPicturesGiveAStillPicture) {
    // Lengths below both buttons, with no room for the thumb, and with a
    // track shorter than the thumb; fixed and long thumbs.
    for (bool longThumb : {false, true})
        for (int length : {0, 1, 20, 32, 33, 40, 52}) {
            auto bar = FixtureBar(length);
            bar->SetUseLongThumb(longThumb);
            bar->SetPicture(TP::pThumbLeft, Solid(16, 6, 'b'));
            bar->SetPicture(TP::pThumbRight, Solid(16, 6, 'b'));
            bar->SetPicture(TP::pThumbBg, Solid(16, 4, '#'));
            bar->SetThumbMinSize(30);
            bar->SetPosition(60);
            SCOPED_TRACE(testing::Message() << "length " << length << (longThumb ? " long" : " fixed"));
            EXPECT_LE(bar->ThumbSpan(), bar->TrackLength());
            if (length > 0)
                (void)Shot(bar.get());
            for (int y : {0, length / 2, length - 1, length + 5}) {
                Press(bar.get(), QPoint(8, y));
                Move(bar.get(), QPoint(8, y + 3), Qt::LeftButton);
                bar->RepeatTick();
                bar->RepeatTick();
                Release(bar.get(), QPoint(8, y + 3));
                EXPECT_GE(bar->Position(), bar->Min());
                EXPECT_LE(bar->Position(), bar->Max());
            }
        }
}

TEST(Scroller, SkinFamilyLoadsPrivateCopiesAndMissingMembersStayEmpty) {
    TVelCustomScroller bar;
    EXPECT_FALSE(bar.Slider().IsEmpty()); // "SLIDER" and the other defaults
    EXPECT_FALSE(bar.Background().IsEmpty());
    bar.SetResource(QStringLiteral("vscroll_grid"));
    EXPECT_FALSE(bar.PicPrev().IsEmpty());
    EXPECT_FALSE(bar.PicNextDown().IsEmpty());
    EXPECT_FALSE(bar.ThumbBg().IsEmpty());
    EXPECT_TRUE(bar.Slider().IsEmpty()); // the grid family has no fixed thumb
    EXPECT_TRUE(bar.ThumbMain().IsEmpty());
    EXPECT_FALSE(bar.PicPrev().SharesDataWith(GetResourcePicture(QStringLiteral("VSCROLL_GRID_UP_BUTTON"))));
    const QImage prev = bar.PicPrev().Image();
    bar.SetResource(QString()); // an empty family keeps the pictures
    EXPECT_EQ(bar.PicPrev().Image(), prev);
}
