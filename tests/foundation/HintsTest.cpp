// The skinned hint window and its drawer.

#include "tests/support/ControlTestSupport.h"
#include "foundation/controls/SkinFamilies.h"
#include "foundation/controls/VelControl.h"
#include "foundation/controls/br_Hints.h"
#include "foundation/controls/lib_HintDrawSimple.h"
#include "foundation/controls/lib_Hints.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <gtest/gtest.h>

using namespace testing_controls;

namespace {

// The program's hints: the hint window installed and the program's drawer
// registered, for each test afresh.
class Hints : public testing::Test {
protected:
    // Clearing comes before registering because the first drawer that accepts a text serves it.
    // One left over from an earlier test would stay ahead of the program's drawer.
    void SetUp() override {
        InstallHintsWindow();
        ClearHintDrawers();
        RegisterProgramHintDrawer();
    }
    // Drawers and pause are shared state that outlives the test: one test empties the drawers,
    // another cuts the pause to 20. Both are put back here, after the hint on screen has been
    // taken down.
    void TearDown() override {
        CancelHint();
        SetHintHidePause(60000);
        ClearHintDrawers();
        RegisterProgramHintDrawer();
    }
};

// A drawer that takes only the hints beginning with its mark.
class MarkedDrawer : public THintDrawer {
public:
    explicit MarkedDrawer(QString mark) : m_mark(std::move(mark)) {}
    // Ignores the width and the text. The fixed 50 x 20 lets a test recognise that this drawer did
    // the measuring.
    void CalcRect(THintsWindow*, int, const QString&, const QVariant&, QRect& rect) override {
        rect = QRect(0, 0, 50, 20);
    }
    void SetShape(THintsWindow*, const QRect&) override {}
    void Paint(THintsWindow*, QPainter&) override {}
    // A default-constructed mark is a prefix of whatever text is asked about, so such a drawer
    // accepts "plain" and "#tagged" alike.
    bool Accepts(const QString& hint) override { return hint.startsWith(m_mark); }

private:
    QString m_mark;
};

// Sends the event straight to the control and returns once it is handled, so a test need not wait
// for the hover delay and can check the window on the next line.
void SendToolTip(QWidget* control, QPoint local) {
    QHelpEvent event(QEvent::ToolTip, local, control->mapToGlobal(local));
    QApplication::sendEvent(control, &event);
}

} // namespace

TEST_F(Hints, TheFirstAcceptingDrawerServesTheText) {
    // Drops the drawer that SetUp registered. With none left the search gives null instead of
    // failing.
    ClearHintDrawers();
    EXPECT_EQ(FindHintDrawer(QStringLiteral("anything")), nullptr);
    auto first = std::make_unique<MarkedDrawer>(QStringLiteral("#"));
    auto second = std::make_unique<MarkedDrawer>(QString());
    // The plain pointers are taken before the moves below, which leave both unique_ptrs null.
    THintDrawer* firstPtr = first.get();
    THintDrawer* secondPtr = second.get();
    RegisterHintDrawer(std::move(first));
    RegisterHintDrawer(std::move(second));
    // Both drawers accept "#tagged", so the order of registration decides. "plain" lacks the mark,
    // is refused by the first and falls through to the second.
    EXPECT_EQ(FindHintDrawer(QStringLiteral("#tagged")), firstPtr);
    EXPECT_EQ(FindHintDrawer(QStringLiteral("plain")), secondPtr);

    THintsWindow window;
    // The window asks the same search for its drawer: the size is the marked drawer's 50 x 20,
    // whatever the text or the width of 300.
    EXPECT_EQ(window.CalcHintRect(300, QStringLiteral("#tagged")), QRect(0, 0, 50, 20));
}

TEST_F(Hints, AHintIsItsTextPlusAFrameAndItsTextStartsSixAndTwoIn) {
    THintsWindow window;
    const QString text = QStringLiteral("Close message");
    const QFontMetrics metrics(HintFont(), &window);
    const QRect measured = metrics.boundingRect(QRect(0, 0, 400, 0), Qt::AlignLeft | Qt::TextWordWrap, text);
    // The origin is the frame's share to the left and above, so a text measured at 100 x 16 gives
    // (-4, -2, 114, 22).
    EXPECT_EQ(window.CalcHintRect(400, text), QRect(-4, -2, measured.width() + 14, measured.height() + 6));
    EXPECT_TRUE(HintFont().bold());

    // Longer texts wrap at the width given; CR LF breaks a line.
    const QRect wrapped = window.CalcHintRect(120, QStringLiteral("Restore repeated fragment to original size"));
    // The width given limits the text alone. The 14 of the frame come on top of it.
    EXPECT_LE(wrapped.width(), 120 + 14);
    // The frame adds just 6 to the height, so a single line could not pass this.
    EXPECT_GT(wrapped.height(), 2 * metrics.height());
    const QRect twoLines = window.CalcHintRect(400, QStringLiteral("Make Horizontal\r\nMirror Image\r\n"));
    const QRect expected = metrics.boundingRect(QRect(0, 0, 400, 0), Qt::AlignLeft | Qt::TextWordWrap,
                                                QStringLiteral("Make Horizontal\nMirror Image"));
    // The expected text has no line break at its end: the closing CR LF must not add an empty
    // third line.
    EXPECT_EQ(twoLines.size(), expected.size() + QSize(14, 6));
    EXPECT_GT(twoLines.height(), metrics.height() * 2);

    // Painted: the frame's pictures, the text 6 from the left and 2 from the top.
    window.ActivateHint(QRect(QPoint(100, 100), window.CalcHintRect(400, text).size()), text, QPoint(0, 0),
                        QRect(0, 0, 1024, 768));
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.Caption(), text);
    const QImage shot = Shot(&window);
    // Both start beyond the last pixel, so a hint painted without text fails the upper bounds
    // below.
    int firstInk = shot.width();
    int topInk = shot.height();
    const QRgb navy = qRgb(50, 69, 96);
    // The outer 3 pixels are skipped so that the frame is not taken for text. Text starting at 3,
    // 4 or 5 is still found and fails the lower bound of 6.
    for (int y = 3; y < shot.height() - 3; ++y)
        for (int x = 3; x < shot.width() - 3; ++x)
            if (qAbs(qRed(shot.pixel(x, y)) - qRed(navy)) < 40 && qAbs(qBlue(shot.pixel(x, y)) - qBlue(navy)) < 40) {
                firstInk = std::min(firstInk, x);
                topInk = std::min(topInk, y);
            }
    EXPECT_GE(firstInk, 6);
    EXPECT_LE(firstInk, 9);
    EXPECT_GE(topInk, 2);
    // Capitals start below the top of the line by ascent less cap height. With 12 and 9 the ink
    // may begin as low as 2 + 3 + 2 = 7, the last 2 being slack.
    EXPECT_LE(topInk, 2 + metrics.ascent() - metrics.capHeight() + 2);
    // Shaped by the rounded corner pictures.
    EXPECT_FALSE(window.mask().contains(QPoint(0, 0)));
    // A widget without a mask reports an empty region, which would pass the corner check too. The
    // middle proves that a shape was set.
    EXPECT_TRUE(window.mask().contains(QPoint(window.width() / 2, window.height() / 2)));
    window.hide();
}

TEST_F(Hints, TheWindowIsKeptOnTheScreenAndOffThePointer) {
    // Right and bottom limits are 800 and 600, so a 114 x 22 window goes no further than x = 800 -
    // 114 = 686 and y = 600 - 22 = 578.
    const QRect screen(0, 0, 800, 600);
    const struct {
        const char* what;
        QRect rect;
        QPoint cursor;
        QRect placed;
    } cases[] = {
        {"fits as it is", {100, 120, 114, 22}, {90, 100}, {100, 120, 114, 22}},
        {"below the screen: lifted to its edge", {100, 590, 114, 22}, {700, 20}, {100, 578, 114, 22}},
        {"beyond the right edge: moved left", {750, 100, 114, 22}, {10, 10}, {686, 100, 114, 22}},
        {"above the screen: pushed down", {100, -8, 114, 22}, {700, 300}, {100, 0, 114, 22}},
        {"left of the screen: pushed right", {-20, 100, 114, 22}, {700, 300}, {0, 100, 114, 22}},
        {"under the pointer: 10 below it", {100, 100, 114, 22}, {150, 105}, {100, 115, 114, 22}},
        {"under the pointer near the bottom: 10 right of it", {100, 578, 114, 22}, {150, 585}, {160, 578, 114, 22}},
        {"under the pointer in the corner: ends 10 above it", {686, 578, 114, 22}, {750, 585}, {686, 553, 114, 22}},
    };
    // With the pointer at y 585, below would end at 595 + 22 = 617, off the screen, so the window
    // goes right to 150 + 10 = 160. In the corner 760 + 114 does not fit either, so it ends at 575
    // and starts at 553.
    for (const auto& c : cases)
        EXPECT_EQ(PlaceHintRect(c.rect, c.cursor, screen), c.placed) << c.what;
}

TEST_F(Hints, ControlsShowTheirHintInTheSkinnedWindowForSixtySeconds) {
    EXPECT_EQ(HintHidePause(), 60000);
    QWidget host;
    host.resize(300, 200);
    auto* button = new TVelControl(&host);
    button->SetBounds(20, 20, 80, 30);
    button->SetHint(QStringLiteral("Close message"));
    auto* bare = new TVelControl(&host);
    bare->SetBounds(150, 20, 80, 30);
    ShowExposed(host);

    SendToolTip(button, {10, 10});
    // Fetched once and used to the end of the test, so later hints have to appear in this same
    // window.
    THintsWindow* window = HintWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(HintedControl(), button);
    EXPECT_EQ(window->Caption(), QStringLiteral("Close message"));
    // Placed below the pointer, never taking the focus.
    const QPoint pointer = button->mapToGlobal(QPoint(10, 10));
    EXPECT_GT(window->y(), pointer.y());
    EXPECT_NE(QApplication::activeWindow(), window);
    EXPECT_EQ(window->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));

    // Moving within the control keeps it; leaving the control takes it down.
    Move(button, {40, 20});
    EXPECT_TRUE(window->isVisible());
    // x = 120 lies outside the 80 wide button, though the event still goes to the button, as it
    // does while the mouse is held.
    Move(button, {120, 20});
    EXPECT_FALSE(window->isVisible());

    // A press, or the control losing the mouse, takes it down as well.
    SendToolTip(button, {10, 10});
    ASSERT_TRUE(window->isVisible());
    // The press goes to the host, clear of both controls: it need not hit the hinted control to
    // end the hint.
    Press(&host, {200, 150});
    EXPECT_FALSE(window->isVisible());
    SendToolTip(button, {10, 10});
    Leave(button);
    EXPECT_FALSE(window->isVisible());

    // A control without a hint shows none.
    SendToolTip(bare, {10, 10});
    EXPECT_FALSE(window->isVisible());

    // It goes by itself after the pause (shortened here).
    SetHintHidePause(20);
    SendToolTip(button, {10, 10});
    ASSERT_TRUE(window->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 5000));
}

TEST_F(Hints, MissingFramePicturesLeaveTheTextOnAPlainNote) {
    // Replaces the frame pictures for later windows too, and TearDown does not reload them. The
    // checks here are EXPECTs, so a failing one still reaches the reload on the last line; an
    // ASSERT would return before it.
    LoadHintPictures(QStringLiteral("NO_SUCH_HINT"));
    THintsWindow window;
    const QString text = QStringLiteral("Select color");
    window.ActivateHint(QRect(QPoint(40, 40), window.CalcHintRect(400, text).size()), text, QPoint(0, 0),
                        QRect(0, 0, 1024, 768));
    EXPECT_TRUE(window.mask().contains(QPoint(0, 0))); // nothing cut
    const QImage shot = Shot(&window);
    int ink = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ink += qBlue(shot.pixel(x, y)) < 140 ? 1 : 0;
    EXPECT_GT(ink, 20);
    window.hide();
    LoadHintPictures(SkinFamilies::kHint);
}
