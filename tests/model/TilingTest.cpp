#include "model/elements/Proportions.h"
#include "model/elements/Tiling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The card's background keeps the defaults; a picture's texture keeps the others.
const TTileRules kOpen{};
const TTileRules kBounded{.maxSide = 300, .followerNaNToMinimum = true, .unusableRatioKeepsLast = false};

TTiling Locked(double width, double height, const TTileRules& rules) {
    TTiling tiling;
    tiling.width = width;
    tiling.height = height;
    tiling.SetSaveAspect(true, rules);
    return tiling;
}

} // namespace

TEST(Tiling, ASideIsKeptInRangeAndTheLockedSideFollows) {
    TTiling tiling = Locked(20, 10, kBounded);
    EXPECT_TRUE(tiling.SetWidth(1000, kBounded));
    EXPECT_EQ(tiling.width, 300);
    EXPECT_EQ(tiling.height, 150);
    EXPECT_TRUE(tiling.SetHeight(0.01, kBounded));
    EXPECT_EQ(tiling.height, kMinSideMm);
    EXPECT_EQ(tiling.width, 2 * kMinSideMm);
    // The same side again is no change.
    EXPECT_FALSE(tiling.SetHeight(0.01, kBounded));

    TTiling open = Locked(20, 10, kOpen);
    EXPECT_TRUE(open.SetWidth(1000, kOpen));
    EXPECT_EQ(open.height, 500);
}

TEST(Tiling, TheHoldersDifferOnlyWhereNoNumberComesIn) {
    // A side that is no number: the texture's following side is the smallest,
    // the background's follows as no number.
    TTiling bounded = Locked(20, 10, kBounded);
    bounded.SetWidth(kNaN, kBounded);
    EXPECT_EQ(bounded.height, kMinSideMm);
    TTiling open = Locked(20, 10, kOpen);
    open.SetWidth(kNaN, kOpen);
    EXPECT_TRUE(std::isnan(open.height));

    // Locking sides that give no ratio: the background keeps the last ratio,
    // the texture takes 1.
    TTiling last;
    last.aspect = 3;
    last.width = kNaN;
    EXPECT_TRUE(last.SetSaveAspect(true, kOpen));
    EXPECT_EQ(last.aspect, 3);
    TTiling one;
    one.aspect = 3;
    one.width = kNaN;
    EXPECT_TRUE(one.SetSaveAspect(true, kBounded));
    EXPECT_EQ(one.aspect, 1);
}
