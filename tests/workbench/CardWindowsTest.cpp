// The card windows and the strip of open cards in the workbench, wired as the
// program wires them.

#include "CardWindowsFixture.h"

#include "foundation/controls/VelImgBtn.h"
#include "model/WindowsList.h"

#include <QTest>
#include <gtest/gtest.h>

TEST_F(CardWindowsInWorkbench, ARecentWorkOpensInACurrentWindowFillingTheWorkArea) {
    ASSERT_TRUE(OpenRecentWork(storedCard(QStringLiteral("Alpha"))));
    TCardWindow* window = CurrentCardWindow();
    ASSERT_NE(window, nullptr);
    QWidget* area = MainPanel()->HolderForWorkWindow();
    EXPECT_EQ(window->parentWidget(), area);
    EXPECT_EQ(window->geometry(), QRect(QPoint(0, 0), area->size()));
    EXPECT_DOUBLE_EQ(window->Zoom(), 1.0);
    EXPECT_TRUE(window->isVisible());
    ASSERT_NE(strip(), nullptr);
    EXPECT_EQ(strip()->ButtonCount(), 1);
}

TEST_F(CardWindowsInWorkbench, StripButtonsArePixelExactAndRenumberWhenTheFirstCardCloses) {
    OpenRecentWork(storedCard(QStringLiteral("Alpha")));
    OpenRecentWork(storedCard(QStringLiteral("Beta")));
    OpenRecentWork(storedCard(QStringLiteral("Gamma")));
    TCardsListView* view = strip();
    ASSERT_EQ(view->ButtonCount(), 3);
    TVelImgBtn* first = view->Button(0);
    EXPECT_EQ(first->size(), QSize(60, 34));
    const QImage face = first->Pic().Image();
    EXPECT_EQ(face.pixelColor(59, 0), QColor(224, 240, 255)) << "the shadow starts a pixel down";
    EXPECT_EQ(face.pixelColor(59, 33), QColor(50, 69, 96));
    EXPECT_EQ(face.pixelColor(59, 20), QColor(50, 69, 96)) << "shadow on the right";
    EXPECT_EQ(face.pixelColor(20, 33), QColor(50, 69, 96)) << "shadow at the bottom";
    EXPECT_EQ(face.pixelColor(0, 33), QColor(224, 240, 255));
    EXPECT_EQ(view->Button(1)->x(), 80);
    EXPECT_EQ(view->Button(0)->Hint(), QStringLiteral("Alpha"));

    // Closing the first card: the others move left and keep opening the right card.
    WindowsList()->Activate(WindowsList()->GetWindow(0));
    WindowsList()->CloseWindow(WindowsList()->CurrentWindow());
    settle();
    ASSERT_EQ(view->ButtonCount(), 2);
    EXPECT_EQ(view->Button(0)->x(), 0);
    EXPECT_EQ(view->Button(1)->x(), 80);
    EXPECT_EQ(view->Button(1)->Tag(), 1);
    QTest::mouseClick(view->Button(0), Qt::LeftButton);
    EXPECT_EQ(CardsList().CurrentCard()->Name(), QStringLiteral("Beta"));
}

TEST_F(CardWindowsInWorkbench, TheStripScrollsWhenItsThumbnailsDoNotFit) {
    for (int i = 0; i < 8; ++i)
        OpenRecentWork(storedCard(QStringLiteral("Card %1").arg(i), 90, 30));
    TCardsListView* view = strip();
    QWidget* host = MainPanel()->HeaderTileImage();
    TVelImgBtn* back = MainPanel()->BackButton();
    TVelImgBtn* forward = MainPanel()->ForwardButton();
    // The newest card is current and in view: the first ones are out to the left.
    EXPECT_LE(view->Button(7)->geometry().right() + 1, host->width());
    EXPECT_TRUE(back->isVisibleTo(MainPanel()));
    EXPECT_FALSE(forward->isVisibleTo(MainPanel()));
    view->ScrollBack();
    EXPECT_TRUE(forward->isVisibleTo(MainPanel()));
    // Making a card current that is out of view brings it into view.
    CardsList().SetCurrent(0);
    EXPECT_EQ(view->Button(0)->x(), 0);
    EXPECT_FALSE(back->isVisibleTo(MainPanel()));
}
