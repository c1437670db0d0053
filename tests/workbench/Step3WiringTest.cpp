// What the card model reaches of the workbench for Step III: the workbench
// window (the recycle bin's place), the switch to a step (a double click on
// the card) and the program's delete cursor (over the bin).

#include "CardWindowsFixture.h"

#include "workbench/mainpanel/ScreenCursors.h"

#include "model/ModelHooks.h"
#include "model/cardwindow/RecycleBin.h"

#include <gtest/gtest.h>

namespace {

using Step3Wiring = CardWindowsInWorkbench;

TEST_F(Step3Wiring, TheModelReachesTheWorkbenchItsStepsAndTheDeleteCursor) {
    const TWorkbenchHooks& hooks = ModelHooks().workbench;
    ASSERT_TRUE(hooks.window && hooks.showStep && hooks.deleteCursor);
    EXPECT_EQ(hooks.window(), nullptr) << "no workbench yet";
    OpenRecentWork(storedCard(QStringLiteral("Alpha")));
    ASSERT_NE(MainPanel(), nullptr);
    EXPECT_EQ(hooks.window(), MainPanel());
    EXPECT_EQ(hooks.deleteCursor().pixmap().toImage(), ScreenCursor(crDelete).pixmap().toImage());

    ShowRecycleBin(MainPanel());
    QWidget* bin = FindRecycleBin();
    ASSERT_NE(bin, nullptr);
    EXPECT_EQ(bin->parentWidget(), MainPanel());
    EXPECT_EQ(bin->pos(), QPoint(MainPanel()->findChild<QWidget*>(QStringLiteral("border_left"))->width(),
                                 MainPanel()->ControlPanel()->y() - bin->height() - 100));

    hooks.showStep(2);
    EXPECT_EQ(MainPanel()->CurrentStep(), 2);
}

} // namespace
