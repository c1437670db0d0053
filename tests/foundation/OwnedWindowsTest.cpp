// The program's floating windows: above the window they belong to, never
// above other programs, and fitted into the screen.

#include "foundation/controls/OwnedWindows.h"
#include "tests/support/CaseNames.h"

#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

struct FitCase {
    const char* what;
    QRect bounds, expected;
};
// Found by GoogleTest through the argument's namespace, so it must stay beside FitCase; without it
// a failure would print the raw bytes of the case.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.what;
}

class FitIntoAreaTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitIntoAreaTest, Fits) {
    const QRect area(0, 0, 800, 600);
    EXPECT_EQ(FitIntoArea(GetParam().bounds, area), GetParam().expected);
}

// Moving comes before cutting: 190 + 688 = 878 passes the right edge at 800 by 78, so x becomes
// 112 and the width stays. Only a side longer than the area is cut, as 900 to 600, and it then
// starts at the area's edge.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, FitIntoAreaTest,
    testing::Values(FitCase{"inside: stays", QRect(100, 50, 300, 200), QRect(100, 50, 300, 200)},
                    FitCase{"beyond the right edge: moved left", QRect(190, 59, 688, 481), QRect(112, 59, 688, 481)},
                    FitCase{"below the bottom: moved up", QRect(10, 500, 300, 200), QRect(10, 400, 300, 200)},
                    FitCase{"left of and above: moved in", QRect(-40, -10, 300, 200), QRect(0, 0, 300, 200)},
                    FitCase{"taller than the area: cut and moved in", QRect(50, 100, 300, 900), QRect(50, 0, 300, 600)},
                    FitCase{"larger every way: the area", QRect(-5, -5, 2000, 2000), QRect(0, 0, 800, 600)}),
    CaseNameFrom(&FitCase::what));

TEST(FitIntoArea, AnEmptyAreaLeavesTheRectangle) {
    // Fitting into an area without size would leave nothing of the rectangle, so it comes back
    // unchanged.
    EXPECT_EQ(FitIntoArea(QRect(900, 900, 10, 10), QRect()), QRect(900, 900, 10, 10));
}

TEST(FloatAbove, AWindowOnTopOfAllBecomesAToolWindowOfItsOwner) {
    QWidget owner;
    owner.setGeometry(0, 0, 400, 300);
    owner.show();
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.setGeometry(30, 40, 100, 80);
    window.show();

    // Qt hides a shown widget when its window flags change, so the window has to be shown again
    // and keep its place.
    FloatAbove(&window, &owner);
    EXPECT_EQ(window.windowType(), Qt::Tool);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    ASSERT_NE(window.windowHandle(), nullptr);
    EXPECT_EQ(window.windowHandle()->transientParent(), owner.windowHandle());
    // A window on the screen stays there, where it was.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.pos(), QPoint(30, 40));

    // A child window of the owner keeps it as its transient parent.
    QWidget child(&owner, Qt::Window);
    FloatAbove(&child, &owner);
    EXPECT_EQ(child.windowType(), Qt::Tool);
    EXPECT_EQ(child.parentWidget(), &owner);
}

} // namespace
