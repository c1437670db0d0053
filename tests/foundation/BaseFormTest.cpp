// Form bases with their layout hook, the form tools, and align and anchors.

#include "tests/support/ControlTestSupport.h"
#include "foundation/controls/ControlAlign.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/Z__BaseForm.h"
#include "foundation/controls/lib_FormsTools.h"

#include <gtest/gtest.h>

using namespace testing_controls;

namespace {

// A form with two named parts for the tests to look up: a picture button "close_button" and a
// plain picture "holder". Each run of the layout hook adds one to runs.
class CountingForm : public TZBaseForm {
public:
    CountingForm() {
        // runs is already 0 when the constructor body starts and the override is already in force,
        // so a hook run from here would be counted and would break the first expectation of the
        // layout test.
        SetBounds(100, 100, 200, 150); // while building: no hook
        auto* button = new TVelImgBtn(this);
        button->setObjectName(QStringLiteral("close_button"));
        auto* holder = new TVelCImage(this);
        holder->setObjectName(QStringLiteral("holder"));
    }
    int runs = 0;

protected:
    void AdjustLayout() override { ++runs; }
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on, so the widget still paints while it is being counted.
        return false;
    }
};

} // namespace

TEST(BaseForm, LayoutHookRunsOnShowAndOnSizeChangesOnly) {
    CountingForm form;
    EXPECT_EQ(form.runs, 0);
    form.Show();
    EXPECT_EQ(form.runs, 1);
    form.Show(); // already visible: runs again
    EXPECT_EQ(form.runs, 2);
    // Only the position changes, from (100, 100) to (120, 90); the size stays 200 x 150, so there
    // is nothing to lay out again.
    form.SetBounds(120, 90, 200, 150); // position alone
    EXPECT_EQ(form.runs, 2);
    form.SetBounds(120, 90, 201, 150);
    EXPECT_EQ(form.runs, 3);
    // This does not go through SetBounds, so the hook has to follow the size change itself, and it
    // must run once, not twice.
    form.resize(201, 160); // a resize from elsewhere (the window system)
    EXPECT_EQ(form.runs, 4);
}

TEST(FormsTools, AttachCommandWiresPictureButtonsOnly) {
    CountingForm form;
    int closes = 0;
    EXPECT_TRUE(AttachCommand(&form, QStringLiteral("close_button"), [&](QObject*) { ++closes; }));
    // The part exists but is no picture button, and the next name matches nothing; both are
    // refused with false.
    EXPECT_FALSE(AttachCommand(&form, QStringLiteral("holder"), [&](QObject*) { ++closes; }));
    EXPECT_FALSE(AttachCommand(&form, QStringLiteral("no_such_component"), [&](QObject*) { ++closes; }));
    auto* button = form.findChild<TVelImgBtn*>(QStringLiteral("close_button"));
    auto* holder = form.findChild<TVelCImage*>(QStringLiteral("holder"));
    Click(button);
    Click(holder);
    EXPECT_EQ(closes, 1);
    // A refused attach must leave no handler behind on the part.
    EXPECT_FALSE(bool(holder->OnClick));
}

TEST(FormsTools, DraggingAPartMovesTheWindow) {
    CountingForm form;
    auto* grip = form.findChild<TVelCImage*>(QStringLiteral("holder"));
    // With no target set, the handlers taken from this object move the form itself, whichever part
    // receives the mouse events.
    THorisontalAndVerticalMovement movement(&form);
    grip->OnMouseDown = movement.MouseDownHandler();
    grip->OnMouseMove = movement.MouseMoveHandler();
    form.Show();
    const QPoint start = form.pos();

    Press(grip, {10, 10});
    // The pointer goes from (10, 10) to (15, 17), so the window moves by the difference, (5, 7).
    Move(grip, {15, 17}, Qt::LeftButton);
    EXPECT_EQ(form.pos(), start + QPoint(5, 7));
    Release(grip, {15, 17});

    // A drag with the right button records nothing and moves nothing.
    Press(grip, {40, 40}, Qt::RightButton);
    // Had the press been recorded, this would add (20, 20); the window stays where the first drag
    // left it.
    Move(grip, {60, 60}, Qt::RightButton);
    EXPECT_EQ(form.pos(), start + QPoint(5, 7));
}

TEST(FormsTools, MoveWithoutChangeNeitherMovesNorRepaints) {
    CountingForm form;
    auto* grip = form.findChild<TVelCImage*>(QStringLiteral("holder"));
    THorisontalAndVerticalMovement movement(&form);
    grip->OnMouseDown = movement.MouseDownHandler();
    grip->OnMouseMove = movement.MouseMoveHandler();
    form.Show();
    // Runs before the counter is installed, so that the painting caused by showing the form is not
    // counted.
    Process();
    PaintCounter counter;
    form.installEventFilter(&counter);
    const QPoint start = form.pos();
    Press(grip, {10, 10});
    Move(grip, {10, 10}, Qt::LeftButton);
    EXPECT_EQ(form.pos(), start);
    EXPECT_EQ(counter.paints, 0);
    // Still the same press at (10, 10): the two pixels are measured from there.
    Move(grip, {12, 10}, Qt::LeftButton);
    EXPECT_EQ(form.pos(), start + QPoint(2, 0));
    EXPECT_GT(counter.paints, 0);
}

TEST(FormsTools, DraggingMovesOnlyTheTargetWhenThereIsOne) {
    CountingForm form;
    auto* part = form.findChild<TVelCImage*>(QStringLiteral("holder"));
    part->SetBounds(10, 10, 30, 30);
    THorisontalAndVerticalMovement movement(&form);
    // From here on the drag moves the part inside the form instead of the form.
    movement.SetTarget(part);
    part->OnMouseDown = movement.MouseDownHandler();
    part->OnMouseMove = movement.MouseMoveHandler();
    form.Show();
    const QPoint windowPos = form.pos();
    Press(part, {3, 3});
    // The pointer moves by (8 - 3, 1 - 3) = (5, -2), which takes the part from (10, 10) to (15,
    // 8).
    Move(part, {8, 1}, Qt::LeftButton);
    EXPECT_EQ(part->pos(), QPoint(15, 8));
    EXPECT_EQ(form.pos(), windowPos);
}

TEST(ControlAlign, AlignedChildrenShareTheParentInOrder) {
    QWidget parent;
    parent.resize(100, 80);
    auto make = [&](QRect r) {
        auto* w = new QWidget(&parent);
        w->setGeometry(r);
        return w;
    };
    // Of these sizes only the thickness across the aligned edge survives: height 10 for the top,
    // 20 for the bottom, width 15 for the left and 5 for the right. The client's size is replaced
    // entirely.
    QWidget* top = make({0, 0, 10, 10});
    QWidget* bottom = make({0, 0, 10, 20});
    QWidget* left = make({0, 0, 15, 10});
    QWidget* right = make({0, 0, 5, 10});
    QWidget* client = make({0, 0, 1, 1});
    QWidget* hidden = make({0, 0, 10, 30});
    hidden->hide();
    // The alignments are set with the client first and the top last, so the expected layout cannot
    // come from the order of these calls.
    SetAlign(client, alClient);
    SetAlign(right, alRight);
    SetAlign(left, alLeft);
    SetAlign(bottom, alBottom);
    SetAlign(top, alTop);
    // A hidden child takes no room: if it counted, its height of 30 would push the other parts
    // down.
    SetAlign(hidden, alTop);

    // Top and bottom take the full width first, left and right share the height between them, and
    // the client gets the rest. At 100 x 80 that leaves it 100 - 20 = 80 by 80 - 30 = 50, at (15,
    // 10).
    const auto check = [&](int w, int h) {
        EXPECT_EQ(top->geometry(), QRect(0, 0, w, 10));
        EXPECT_EQ(bottom->geometry(), QRect(0, h - 20, w, 20));
        EXPECT_EQ(left->geometry(), QRect(0, 10, 15, h - 30));
        EXPECT_EQ(right->geometry(), QRect(w - 5, 10, 5, h - 30));
        EXPECT_EQ(client->geometry(), QRect(15, 10, w - 20, h - 30));
    };
    check(100, 80);
    parent.resize(160, 100);
    RealignChildren(&parent); // a hidden parent gets its resize event only when shown
    check(160, 100);
    parent.show();
    // Once the parent is visible, the resize alone realigns the children, without a call to
    // RealignChildren.
    parent.resize(120, 90);
    check(120, 90);
}

TEST(ControlAlign, AnchoredChildrenKeepTheirDistances) {
    QWidget parent;
    parent.resize(100, 80);
    auto* corner = new QWidget(&parent);
    corner->setGeometry(80, 60, 10, 10);
    // The distances kept are 100 - 90 = 10 to the right and 80 - 70 = 10 to the bottom. At 200 x
    // 100 this puts the corner at (180, 80) with its size unchanged.
    SetAnchors(corner, akRight | akBottom);
    auto* stretched = new QWidget(&parent);
    stretched->setGeometry(10, 5, 80, 10);
    // Anchored to both sides, it keeps 10 on the left and 10 on the right, so its width grows from
    // 80 to 180.
    SetAnchors(stretched, akLeft | akRight | akTop);
    parent.show();
    parent.resize(200, 100);
    EXPECT_EQ(corner->geometry(), QRect(180, 80, 10, 10));
    EXPECT_EQ(stretched->geometry(), QRect(10, 5, 180, 10));
    // Moved by code, it keeps its distances from its new place.
    corner->move(150, 50);
    // After the move the distances are 200 - 160 = 40 and 100 - 60 = 40, so 220 x 120 gives (170,
    // 70).
    parent.resize(220, 120);
    EXPECT_EQ(corner->geometry(), QRect(170, 70, 10, 10));
}
