// The ratio, hue and smallest side shared by the card and its elements.

#include "model/elements/Proportions.h"

#include <gtest/gtest.h>

#include <limits>

// Results lie from -179 to 180: 181 becomes -179, and -180 becomes 180. The int limits catch an
// overflow from adding or subtracting before the remainder is taken.
TEST(WrapHue, TurnsIntoOneRound) {
    const std::pair<int, int> cases[] = {{0, 0},       {180, 180},  {181, -179},   {-179, -179},
                                         {-180, 180},  {360, 0},    {-360, 0},     {719, -1},
                                         {540, 180},   {std::numeric_limits<int>::max(), 127},
                                         {std::numeric_limits<int>::min(), -128}};
    for (const auto& [degrees, wrapped] : cases)
        EXPECT_EQ(WrapHue(degrees), wrapped) << degrees;
}

// Unusable ratios fall back to 1. NaN needs its own case because comparisons such as "not above
// zero" written as <= 0 are false for it.
TEST(UsableRatio, KeepsOnlyPositiveFiniteRatios) {
    EXPECT_EQ(UsableRatio(1.5), 1.5);
    for (const double bad : {0.0, -2.0, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(UsableRatio(bad), 1.0) << bad;
}
