// Scrolling all the controls of a container: which bars show, where the
// content goes when it fits or when the range shrinks, and scrolling by the
// bars.

#include "tests/support/ControlTestSupport.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelScrollbar.h"
#include "foundation/controls/lib_ScrollBar.h"

#include <gtest/gtest.h>

using namespace testing_controls;

namespace {

// A 300 x 200 container with the card window's bars (16 thick, corner 16 x 16).
struct FixtureBox {
    QWidget box;
    QWidget* a;
    QWidget* b;
    TScrollAllContentHandler* handler;

    // Two children spanning `content`.
    explicit FixtureBox(QRect content) {
        box.resize(300, 200);
        a = new QWidget(&box);
        a->setGeometry(content.left(), content.top(), 20, 20);
        b = new QWidget(&box);
        b->setGeometry(content.right() - 19, content.bottom() - 19, 20, 20);
        handler = new TScrollAllContentHandler(&box, QStringLiteral("SCROLL_BR_WORK_WINDOW"));
    }
    TVelCustomScroller* V() const { return handler->VerticalScroller(); }
    TVelCustomScroller* H() const { return handler->HorizontalScroller(); }
    QRect Content() const { return a->geometry().united(b->geometry()); }
};

} // namespace

TEST(ContentScroll, ContentThatFitsShowsNoBarAndStaysOrIsCentred) {
    FixtureBox f(QRect(10, 10, 100, 50));
    for (TVelCustomScroller* bar : {f.V(), f.H()}) {
        EXPECT_TRUE(bar->isHidden());
        EXPECT_FALSE(bar->isEnabledTo(&f.box));
        EXPECT_EQ(bar->Position(), 0);
    }
    EXPECT_TRUE(f.handler->Corner()->isHidden());
    EXPECT_EQ(f.Content(), QRect(10, 10, 100, 50)); // stays where it is

    f.handler->CenterContent = true;
    f.handler->Update();
    EXPECT_EQ(f.Content(), QRect(100, 75, 100, 50));
}

TEST(ContentScroll, ABarThatTakesRoomCanCallForTheOther) {
    // 400 high needs the vertical bar; then 290 is wider than 300 - 16.
    FixtureBox f(QRect(0, 0, 290, 400));
    EXPECT_FALSE(f.V()->isHidden());
    EXPECT_FALSE(f.H()->isHidden());
    EXPECT_FALSE(f.handler->Corner()->isHidden());
    EXPECT_EQ(f.handler->Corner()->geometry(), QRect(284, 184, 16, 16));
    EXPECT_EQ(f.V()->geometry(), QRect(284, 0, 16, 184));
    EXPECT_EQ(f.H()->geometry(), QRect(0, 184, 284, 16));
    EXPECT_EQ(f.V()->Max(), 400 - 184);
    EXPECT_EQ(f.H()->Max(), 290 - 284);
    EXPECT_TRUE(f.V()->UseLongThumb());
    EXPECT_EQ(f.V()->Step(), 24);
    EXPECT_EQ(f.V()->LargeStep(), 100);

    // 280 is not wider than 284: the vertical bar alone.
    FixtureBox g(QRect(0, 0, 280, 400));
    EXPECT_FALSE(g.V()->isHidden());
    EXPECT_TRUE(g.H()->isHidden());
    EXPECT_TRUE(g.handler->Corner()->isHidden());
    EXPECT_EQ(g.V()->geometry(), QRect(284, 0, 16, 200));
}

TEST(ContentScroll, BarsMoveEveryChildButTheirOwnParts) {
    FixtureBox f(QRect(0, 50, 400, 300)); // lying below the top edge
    EXPECT_EQ(f.Content().topLeft(), QPoint(0, 0)); // brought to the top
    const QRect vBar = f.V()->geometry(), hBar = f.H()->geometry(), corner = f.handler->Corner()->geometry();
    f.V()->SetPosition(24);
    EXPECT_EQ(f.Content().topLeft(), QPoint(0, -24));
    f.H()->SetPosition(30);
    EXPECT_EQ(f.Content().topLeft(), QPoint(-30, -24));
    EXPECT_EQ(f.V()->geometry(), vBar);
    EXPECT_EQ(f.H()->geometry(), hBar);
    EXPECT_EQ(f.handler->Corner()->geometry(), corner);

    // Hidden children neither count nor move.
    auto* hidden = new QWidget(&f.box);
    hidden->setGeometry(0, 900, 10, 10);
    hidden->hide();
    f.handler->Update();
    f.V()->SetPosition(0);
    EXPECT_EQ(hidden->y(), 900);
    EXPECT_EQ(f.V()->Max(), 300 - 184);
}

TEST(ContentScroll, ShrunkenRangeAndContentThatFitsAgainComeBackIntoView) {
    FixtureBox f(QRect(0, 0, 200, 400));
    f.V()->SetPosition(200); // the content's bottom at the container's bottom
    ASSERT_EQ(f.Content().top(), -200);

    f.box.resize(300, 300); // the range shrinks to 100: the bar and the content follow it
    f.handler->Update();
    EXPECT_EQ(f.V()->Position(), 100);
    EXPECT_EQ(f.Content().top(), -100);
    EXPECT_EQ(f.Content().bottom() + 1, 300);

    f.box.resize(300, 500); // fits: wholly in view again, with no bar
    f.handler->Update();
    EXPECT_TRUE(f.V()->isHidden());
    EXPECT_EQ(f.Content().top(), 0);

    // Content pushed out sideways comes back too, and centring wins.
    f.a->move(-50, 0);
    f.handler->Update();
    EXPECT_EQ(f.Content().left(), 0);
    f.handler->CenterContent = true;
    f.handler->Update();
    EXPECT_EQ(f.Content().topLeft(), QPoint((300 - 250) / 2, (500 - 400) / 2));
}

TEST(ContentScroll, ForcedBarsShowAlsoForSmallContent) {
    QWidget box;
    box.resize(300, 200);
    auto* child = new QWidget(&box);
    child->setGeometry(-40, 0, 50, 50);
    TScrollAllContentHandler handler(&box, QStringLiteral("SCROLL_NEW_WORKS"), true, false);
    EXPECT_FALSE(handler.VerticalScroller()->isHidden());
    EXPECT_FALSE(handler.VerticalScroller()->isEnabledTo(&box));
    EXPECT_TRUE(handler.HorizontalScroller()->isHidden());
    EXPECT_EQ(child->x(), 0); // a disabled bar cannot scroll: the content comes into view
}
