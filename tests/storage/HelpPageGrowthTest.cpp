// The growth of a shown help page on plain boxes: the same layout as pushing
// one box at a time on random pages, stacked texts moved in a number of steps
// that grows with their count alone, and a page asking for too many moves
// that stops pushing while its texts still grow.

#include "storage/help/HelpPageGrowth.h"

#include <algorithm>
#include <functional>
#include <random>

#include <gtest/gtest.h>

namespace {

// The two vectors run in parallel: Sizes[i] belongs to Boxes[i], and a Parent is an index into
// Boxes.
struct TGrowthPage {
    std::vector<THelpGrowthBox> Boxes;
    std::vector<THelpTextSizes> Sizes;
};

// The rule as it reads: every box pushed one at a time, the siblings looked
// through in their order each time.
class TOneAtATime {
public:
    explicit TOneAtATime(const TGrowthPage& page)
        : Boxes(page.Boxes), m_sizes(page.Sizes), m_asked(page.Boxes.size()), Placed(page.Boxes.size()),
          Touched(page.Boxes.size()), Extended(page.Boxes.size()) {}

    // A picture takes the place as given and counts as touched when its size changes. A text is
    // widened and heightened to its minimum, then made as high as it needs; if that exceeds its
    // former height, ExtendDown makes room and calls back here with the grown place.
    void Place(int box, const THelpGrowthRect& place) {
        Placed[box] = true;
        THelpGrowthBox& b = Boxes[box];
        if (!b.Text) {
            if (place.Width != b.Place.Width || place.Height != b.Place.Height) {
                Touched[box] = true;
                b.Frame = place;
            }
            b.Frame.Left = place.Left;
            b.Frame.Top = place.Top;
            b.Place = place;
            return;
        }
        m_asked[box] = true;
        const THelpTextSizes& sizes = m_sizes[box];
        // The tests pass the box's own Frame as the place, so this may write to what place refers
        // to. After it the code reads just Left and Top, which the assignment leaves as they were.
        b.Frame = {place.Left, place.Top, std::max(place.Width, sizes.MinimumWidth),
                   std::max(place.Height, sizes.MinimumHeight)};
        const int height = std::max(b.Frame.Height, sizes.NeededHeight);
        // Read before Place is overwritten. On the second call, made by ExtendDown, the old height
        // equals the new one, and that ends the recursion.
        const int old = b.Place.Height;
        b.Place = {place.Left, place.Top, b.Frame.Width, height};
        if (height > old)
            ExtendDown(box, height);
    }

    void ExtendDown(int box, int height) {
        THelpGrowthBox& b = Boxes[box];
        // An equal height has to pass, because Place has already stored the new height when it
        // calls here.
        if (height < b.Place.Height)
            return;
        Extended[box] = true;
        const THelpGrowthRect area{b.Place.Left, b.Place.Top, b.Place.Width, height};
        int needed = 0;
        if (b.Parent >= 0) {
            const THelpGrowthBox& parent = Boxes[b.Parent];
            // The parent must reach the box's new bottom plus its own bottom insets. PushDown
            // raises this further for each sibling it moves.
            needed = std::max(parent.Place.Height, parent.BottomInsets + area.Bottom());
            PushDown(box, area, needed);
            // The parent's height is read afresh, since a text pushed just now may have grown and
            // extended the parent itself.
            if (Boxes[b.Parent].Place.Height < needed)
                ExtendDown(b.Parent, needed);
        } else {
            PushDown(box, area, needed);
        }
        THelpGrowthRect grown = Boxes[box].Place;
        grown.Height = height;
        Place(box, grown);
    }

    std::vector<THelpGrowthBox> Boxes;

private:
    // Moves each sibling that overlaps the area to just below it, clearing the sibling's new place
    // first by pushing whatever lies there.
    void PushDown(int box, const THelpGrowthRect& area, int& needed) {
        const int parent = Boxes[box].Parent;
        for (int other = 0; other < int(Boxes.size()); ++other) {
            if (other == box || Boxes[other].Parent != parent || !Overlaps(Boxes[other].Place, area))
                continue;
            Touched[other] = true;
            THelpGrowthRect moved = Boxes[other].Place;
            moved.Top = area.Bottom();
            PushDown(other, moved, needed);
            // Read again rather than reusing the copy from before, as the recursion may have
            // changed this box meanwhile. Its top is then set to the area's bottom once more.
            THelpGrowthRect place = Boxes[other].Place;
            place.Top = area.Bottom();
            Place(other, place);
            if (parent >= 0)
                needed = std::max(needed, Boxes[parent].BottomInsets + moved.Bottom());
        }
    }

    std::vector<THelpTextSizes> m_sizes;
    std::vector<bool> m_asked;

public:
    std::vector<bool> Placed;
    std::vector<bool> Touched;
    std::vector<bool> Extended;
};

// Boxes lying in columns roughly edge to edge, some out of line, some in
// pictures, texts needing more height than their boxes or none.
TGrowthPage RandomPage(unsigned seed) {
    std::mt19937 random(seed);
    // Both bounds are included, so a chance of between(0, 3) == 0 is one in four.
    const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const int count = between(2, 40);
    const int step = between(1, 4) * 5;
    std::vector<THelpGrowthBox> boxes(count);
    std::vector<THelpTextSizes> sizes(count);
    for (int i = 0; i < count; ++i) {
        THelpGrowthBox& box = boxes[i];
        if (between(0, 3) == 0) {
            std::vector<int> pictures;
            // Parents are picked among earlier pictures, so no box can end up inside itself, and
            // the walk below reaches every box.
            for (int j = 0; j < i; ++j)
                if (!boxes[j].Text)
                    pictures.push_back(j);
            if (!pictures.empty())
                box.Parent = pictures[between(0, int(pictures.size()) - 1)];
        }
        box.Text = between(0, 9) < 7;
        box.Place.Left = between(0, 4) == 0 ? between(0, 300) : between(0, 2) * 10;
        // Mostly one step per box with a shift of up to 3 pixels, so neighbours just touch,
        // overlap slightly or leave a small gap; one box in six may lie anywhere.
        box.Place.Top = between(0, 5) == 0 ? between(0, step * count) : step * i + between(0, 1) * between(-3, 3);
        box.Place.Width = between(0, 4) == 0 ? between(0, 300) : 200;
        box.Place.Height = between(0, 3) == 0 ? between(0, 40) : step;
        box.Frame = box.Place;
        box.BottomInsets = between(0, 3) == 0 ? between(0, 8) : 0;
        sizes[i] = {between(0, 20), between(0, 10), between(0, 2) == 0 ? 0 : between(1, 4) * 20};
    }
    // In the order of a walk of the page: each picture before what it holds.
    TGrowthPage page;
    std::vector<int> walked(count);
    // Gives the boxes new numbers and translates their parents to match. If box 2 of three lies in
    // box 0, the new order is 0, 2, 1, and box 2 becomes number 1. The sizes are appended
    // alongside to keep the vectors parallel.
    const std::function<void(int, int)> walk = [&](int parent, int walkedParent) {
        for (int i = 0; i < count; ++i) {
            if (boxes[i].Parent != parent)
                continue;
            walked[i] = int(page.Boxes.size());
            page.Boxes.push_back(boxes[i]);
            page.Boxes.back().Parent = walkedParent;
            page.Sizes.push_back(sizes[i]);
            walk(i, walked[i]);
        }
    };
    walk(-1, -1);
    return page;
}

// The callback holds a reference to the page, which must outlive the returned growth. It ignores
// its second argument, so a text's sizes stay the same throughout a test.
THelpPageGrowth GrowthOf(const TGrowthPage& page, int64_t maxMoves = kMaxHelpGrowthMoves) {
    return THelpPageGrowth(
        page.Boxes, [&page](int box, int) { return page.Sizes[box]; }, false, maxMoves);
}

// Texts 580 pixels wide in boxes 10 high, 10 apart, each needing 40.
TGrowthPage StackedTexts(int count) {
    TGrowthPage page;
    for (int i = 0; i < count; ++i) {
        THelpGrowthBox box;
        box.Text = true;
        box.Place = box.Frame = {20, 10 * i, 580, 10};
        page.Boxes.push_back(box);
        page.Sizes.push_back({0, 0, 40});
    }
    return page;
}

} // namespace

TEST(HelpPageGrowth, LaysRandomPagesOutAsPushingOneBoxAtATimeDoes) {
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        SCOPED_TRACE(seed);
        const TGrowthPage page = RandomPage(seed);
        TOneAtATime expected(page);
        THelpPageGrowth growth = GrowthOf(page);
        for (int box = 0; box < int(page.Boxes.size()); ++box)
            expected.Place(box, expected.Boxes[box].Frame);
        growth.PlaceAgain(0, int(page.Boxes.size()) - 1);
        // Checked first, because a growth that gave up pushing would rightly differ from the rule,
        // and the comparisons below would mean nothing.
        ASSERT_FALSE(growth.StoppedPushing());
        for (int box = 0; box < int(page.Boxes.size()); ++box) {
            SCOPED_TRACE(box);
            ASSERT_EQ(growth.Box(box).Place, expected.Boxes[box].Place);
            ASSERT_EQ(growth.Box(box).Frame, expected.Boxes[box].Frame);
            ASSERT_EQ(growth.Placed(box), expected.Placed[box]);
            ASSERT_EQ(growth.Touched(box), expected.Touched[box]);
            ASSERT_EQ(growth.Extended(box), expected.Extended[box]);
        }
    }
}

TEST(HelpPageGrowth, StackedTextsMoveInStepsLinearInTheirCount) {
    // Ten times the texts may take at most ten times the moves: 400 for 200 texts and 4000 for
    // 2000.
    for (const int count : {200, 2000}) {
        SCOPED_TRACE(count);
        const TGrowthPage page = StackedTexts(count);
        THelpPageGrowth growth = GrowthOf(page);
        growth.PlaceAgain(0, count - 1);
        EXPECT_LE(growth.Moves(), 2 * count);
        EXPECT_FALSE(growth.StoppedPushing());
        std::vector<int> tops;
        for (int box = 0; box < count; ++box) {
            ASSERT_EQ(growth.Box(box).Place.Height, 40);
            tops.push_back(growth.Box(box).Place.Top);
        }
        // Pushing can change the order of the stack. With three texts the second lands at 40 and
        // grows to 80; the third, also sent to 40, pushes it to 50, then grows to 80 and pushes it
        // to 80. The tops are therefore sorted before neighbours are compared.
        std::sort(tops.begin(), tops.end());
        EXPECT_TRUE(std::adjacent_find(tops.begin(), tops.end(), [](int a, int b) { return b - a < 40; }) == tops.end())
            << "two texts overlap";
        // The one-at-a-time rule looks through all siblings for each push, so it is compared on
        // the small page and left out for the large one.
        if (count > 200)
            continue;
        TOneAtATime expected(page);
        for (int box = 0; box < count; ++box)
            expected.Place(box, expected.Boxes[box].Frame);
        for (int box = 0; box < count; ++box)
            ASSERT_EQ(growth.Box(box).Place, expected.Boxes[box].Place) << box;
    }
}

TEST(HelpPageGrowth, APageAskingForTooManyMovesStopsPushingAndItsTextsStillGrow) {
    // The first text pushes the second (one move), which may not push the
    // third: it stays where it was, grown over the second.
    const TGrowthPage page = StackedTexts(3);
    THelpPageGrowth growth = GrowthOf(page, 1);
    growth.PlaceAgain(0, 2);
    EXPECT_TRUE(growth.StoppedPushing());
    EXPECT_EQ(growth.Box(0).Place, (THelpGrowthRect{20, 0, 580, 40}));
    EXPECT_EQ(growth.Box(1).Place, (THelpGrowthRect{20, 40, 580, 40}));
    // It grows from 20 to 60 in place, over the lower half of the first text and the upper half of
    // the second.
    EXPECT_EQ(growth.Box(2).Place, (THelpGrowthRect{20, 20, 580, 40}));
}
