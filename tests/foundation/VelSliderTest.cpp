// The skinned slider: one finished change per drag, key press or wheel step,
// none for a value the program sets; a range never divides by zero.

#include "foundation/controls/VelSlider.h"

#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Counts each change but records the value of each finished one, so a test can tell the steps of a
// drag from its result.
class Slider : public ::testing::Test {
protected:
    void SetUp() override {
        slider.resize(110, 20); // a track of 100 pixels
        // One unit is one pixel here, and a pointer at x gives the value x - 5: 55 gives 50 and 15
        // gives 10.
        slider.SetRange(0, 100);
        slider.OnChange = [this](QObject*) { ++changes; };
        slider.OnFinished = [this](QObject*) { finished.push_back(slider.Value()); };
    }
    void wheel(int delta) {
        QWheelEvent event(QPointF(10, 10), slider.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&slider, &event);
    }
    TVelSlider slider;
    int changes = 0;
    std::vector<int> finished;
};

TEST_F(Slider, ADragIsOneFinishedChangeAtItsRelease) {
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(15, 10));
    // The move is built by hand so that it carries the left button as held, which marks it as part
    // of a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 10), slider.mapToGlobal(QPointF(40, 10)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&slider, &move);
    // The press at 15 already moves the value to 10 and the move to 40 changes it again, yet
    // nothing is finished before the release.
    EXPECT_GE(changes, 2);
    EXPECT_TRUE(finished.empty());
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(55, 10));
    EXPECT_EQ(finished, std::vector<int>{50});
}

TEST_F(Slider, ADragBackToItsStartFinishesNothing) {
    slider.SetValue(10);
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(60, 10));
    // The pointer at 15 brings back the value 10 held before the press, so the drag as a whole
    // changed nothing.
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(15, 10));
    EXPECT_TRUE(finished.empty());
}

TEST_F(Slider, EachKeyAndWheelStepIsOneFinishedChange) {
    slider.SetValue(50);
    QTest::keyClick(&slider, Qt::Key_Right);
    QTest::keyClick(&slider, Qt::Key_Right);
    wheel(-120);
    wheel(60); // half a step: nothing yet
    QTest::keyClick(&slider, Qt::Key_End);
    QTest::keyClick(&slider, Qt::Key_End); // already there
    // Half a wheel step and the second End add no entry, so six inputs leave four values.
    EXPECT_EQ(finished, (std::vector<int>{51, 52, 51, 100}));
}

TEST_F(Slider, AValueSetByTheProgramRaisesNothing) {
    slider.SetValue(70);
    // The new range pulls 70 down to 10, and even this forced change stays silent.
    slider.SetRange(-10, 10);
    EXPECT_EQ(slider.Value(), 10);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(finished.empty());
}

TEST_F(Slider, AnEmptyRangeHoldsOneValue) {
    // A maximum below the minimum is raised to it, which leaves 5 as the single value that the
    // presses below can give.
    slider.SetRange(5, 1);
    EXPECT_EQ(slider.Min(), 5);
    EXPECT_EQ(slider.Max(), 5);
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(80, 10));
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(80, 10));
    slider.resize(4, 20); // narrower than the thumb
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(2, 10));
    EXPECT_EQ(slider.Value(), 5);
    EXPECT_TRUE(finished.empty());
    slider.grab(); // paints without dividing by zero
}

} // namespace
