// A picture of the montage desk, saved to the build folder (screenshots/) to
// be looked at: a card of three layers, its desk opened with the card
// window's button, the middle layer selected and the frames of two layers on.
// Drawn offscreen, and on a real X11 display when the tests run under
// xvfb-run with QT_QPA_PLATFORM=xcb; a picture that cannot be saved fails.

#include "CardWindowsFixture.h"

#include "tests/support/Screenshots.h"

#include "model/CardsList.h"
#include "model/cardwindow/InscriptionView.h"
#include "model/cardwindow/MontageDesk.h"
#include "model/cardwindow/MontageDeskForm.h"
#include "model/cardwindow/PictureView.h"
#include "model/inscriptions/InscriptionElement.h"
#include "model/pictures/PictureElement.h"

#include "foundation/controls/VelIconImgBtn.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"

#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

TEST_F(CardWindowsInWorkbench, MontageDeskShotOfThreeLayersWithFrames) {
    OpenRecentWork(storedCard(QStringLiteral("Harbour Cafe")));
    TCard* card = CardsList().CurrentCard();
    card->SetColor(RGBColor(243, 227, 195));
    TCardWindow* window = CurrentCardWindow();

    auto* button = window->findChild<TVelHorzSizableImgBtn*>(QStringLiteral("montage_desk_button"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    auto* desk = qobject_cast<TMontageDeskForm*>(MontageDeskOf(window));
    ASSERT_NE(desk, nullptr);
    QTest::mouseClick(desk->AddLayerButton(), Qt::LeftButton);
    QTest::mouseClick(desk->AddLayerButton(), Qt::LeftButton);
    ASSERT_EQ(desk->Columns().size(), 3u);

    const QString photo = storage.file(QStringLiteral("photo.jpg"));
    WriteGradient(photo, 300, 200);
    auto* picture = static_cast<TPictureElement*>(card->AddChild(std::make_unique<TPictureElement>(), 0, true));
    picture->SetOriginalPicture(photo);
    picture->SetBounds(4, 4, 30, 20);
    const auto addText = [card](const QString& text, int layer, double top) {
        auto* inscription =
            static_cast<TInscriptionElement*>(card->AddChild(std::make_unique<TInscriptionElement>(), layer, true));
        inscription->SetBounds(38, top, 48, 10);
        inscription->TypeText(text);
    };
    addText(QStringLiteral("Harbour Cafe"), 1, 6);
    addText(QStringLiteral("Fresh fish daily"), 1, 20);
    addText(QStringLiteral("Pier 7"), 2, 36);

    QTest::mouseClick(desk->Columns()[0]->ShowFramesButton(), Qt::LeftButton);
    QTest::mouseClick(desk->Columns()[1]->ShowFramesButton(), Qt::LeftButton);
    QTest::mouseClick(desk->Columns()[1]->TopImage(), Qt::LeftButton, {}, QPoint(12, 6));
    EXPECT_EQ(window->CurrentLayerIndex(), 1);
    for (auto* view : window->CardView()->findChildren<TInscriptionView*>())
        EXPECT_TRUE(view->Highlighted());
    EXPECT_FALSE(window->CardView()->findChild<TPictureView*>()->Highlighted());

    QCoreApplication::processEvents();
    const QString path = ScreenshotPath(QStringLiteral("montage-desk.png"));
    QFile::remove(path);
    ASSERT_TRUE(MainPanel()->grab().toImage().save(path));
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}
