/*
 * Pins down the exact results of the small numeric, rectangle, colour and check helpers, mostly at
 * the edges where a plain C++ cast or division would differ.
 */
#include "platform/Color.h"
#include "platform/Errors.h"
#include "platform/Geometry.h"
#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Numbers, RoundTakesHalvesToTheEvenNeighbour) {
    struct Case { double in; int out; };
    for (const Case c : {Case{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}})
        EXPECT_EQ(Round(c.in), c.out) << c.in;
    // The same as nearbyint wherever the result fits, near halves and the ends too.
    for (const double v : {0.49999999999999994, -0.49999999999999994, 1e-300, 254.5, 255.49999999999997,
                           1073741823.5, 2147483646.5, 2147483647.25, -2147483647.5, -2147483648.0})
        EXPECT_EQ(Round(v), int(std::nearbyint(v))) << v;
    // Steps of 1/16 cover about -6250 to 6250, and the tiny extra term pushes values just past a
    // half: i = 8 gives 0.5000008, which must round to 1 and not to the even 0.
    for (int i = -100000; i <= 100000; ++i) {
        const double v = i * 0.0625 + i * 1e-7;
        ASSERT_EQ(Round(v), int(std::nearbyint(v))) << v;
    }
}

TEST(Numbers, TruncGoesTowardZero) {
    EXPECT_EQ(Trunc(2.9), 2);
    EXPECT_EQ(Trunc(-2.9), -2);
}

TEST(Numbers, MulDivRoundsHalvesAwayFromZeroWithoutOverflow) {
    // 3 * 1 / 2 = 1.5 gives 2, and -1.5 gives -2. The product 6000000000 does not fit an int, yet
    // its quotient does. A zero divisor yields -1.
    struct Case { int a, b, c, out; };
    for (const Case c : {Case{3, 1, 2, 2}, {-3, 1, 2, -2}, {3, -1, 2, -2}, {5, 1, 3, 2}, {4, 1, 3, 1},
                         {2000000000, 3, 4, 1500000000}, {7, 7, 0, -1}})
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.out) << c.a << "*" << c.b << "/" << c.c;
}

TEST(Geometry, RectanglesAreRightAndBottomExclusive) {
    const TRect r(10, 20, 30, 60);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_TRUE(r.Contains({29, 59}));
    EXPECT_FALSE(r.Contains({30, 59}));
    EXPECT_EQ(TRect::fromQRect(r.toQRect()), r);
    EXPECT_EQ(r.Intersect(TRect(30, 0, 40, 100)), TRect());
}

TEST(Color, StoresRedInTheLowestByte) {
    // 50 + 69 * 256 + 96 * 65536 = 6309170.
    EXPECT_EQ(RGBColor(50, 69, 96), 6309170);
    EXPECT_EQ(GetBValue(14204329), 216);
    EXPECT_EQ(ToQColor(RGBColor(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(ColorToRGB(RGBColor(1, 2, 3)), RGBColor(1, 2, 3));
}

TEST(Checks, ThrowInEveryBuild) {
    EXPECT_NO_THROW(Check(true, "fine"));
    EXPECT_THROW(Check(false, "broken"), EAssertionFailed);
}
