// Pictures of the card windows in the workbench, saved to the build folder
// (screenshots/) to be looked at: two windows of a card, one of them zoomed
// with scroll bars; a narrow window with its control bar in two rows; the
// side panel open; a card's shadow peeking out; the strip of open cards
// scrolled. Drawn offscreen, and on a real X11 display when the tests run
// under xvfb-run with QT_QPA_PLATFORM=xcb.

#include "CardWindowsFixture.h"

#include "tests/support/Screenshots.h"

#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelScrollbar.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/lib_ScrollBar.h"
#include "model/CardsList.h"
#include "model/WindowsList.h"
#include "model/cardwindow/AdditionalPanel.h"
#include "model/inscriptions/InscriptionElement.h"
#include "model/pictures/PictureElement.h"
#include "platform/codecs/JpegFile.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CardWindowShots : public CardWindowsInWorkbench {
protected:
    // An open card with a coloured ground, a picture and a line of text.
    TCard* openDesignedCard(const QString& name, TColor ground) {
        OpenRecentWork(storedCard(name));
        TCard* card = CardsList().CurrentCard();
        card->SetColor(ground);
        const QString photo = storage.file(name + QStringLiteral(".jpg"));
        WriteGradient(photo, 320, 200);
        auto* picture = static_cast<TPictureElement*>(card->AddChild(std::make_unique<TPictureElement>(), 0, true));
        picture->SetOriginalPicture(photo);
        picture->SetBounds(6, 6, 30, 38);
        auto* text = static_cast<TInscriptionElement*>(
            card->AddChild(std::make_unique<TInscriptionElement>(), 0, true));
        text->SetBounds(40, 18, 46, 12);
        text->TypeText(name);
        return card;
    }
    void shoot(const QString& name) {
        QCoreApplication::processEvents();
        ASSERT_TRUE(MainPanel()->grab().toImage().save(ScreenshotPath(name)));
    }
};

} // namespace

TEST_F(CardWindowShots, TwoWindowsOfACardOneZoomedWithScrollBars) {
    TCard* card = openDesignedCard(QStringLiteral("Harbour Cafe"), RGBColor(243, 227, 195));
    TCardWindow* second = OpenCardWindow(card);
    second->setGeometry(330, 16, 560, MainPanel()->HolderForWorkWindow()->height() - 24);
    second->SetZoom(3.0);
    EXPECT_TRUE(second->Scroller()->HorizontalScroller()->isVisible());
    shoot(QStringLiteral("card-windows-two.png"));
}

TEST_F(CardWindowShots, ANarrowWindowWrapsItsControlBar) {
    openDesignedCard(QStringLiteral("Northwind Badge"), RGBColor(255, 255, 255));
    CurrentCardWindow()->setGeometry(40, 8, 620, MainPanel()->HolderForWorkWindow()->height() - 16);
    EXPECT_TRUE(CurrentCardWindow()->ControlBarWrapped());
    shoot(QStringLiteral("card-window-narrow.png"));
}

TEST_F(CardWindowShots, TheSidePanelOpen) {
    openDesignedCard(QStringLiteral("Lena Brandt"), RGBColor(232, 240, 216));
    TAdditionalPanel* panel = CurrentCardWindow()->SidePanel();
    QTest::mouseClick(panel->OpenButton(), Qt::LeftButton);
    EXPECT_TRUE(panel->IsOpen());
    shoot(QStringLiteral("card-window-side-panel.png"));
}

TEST_F(CardWindowShots, TheShadowPeeksOutOfTheCard) {
    const QString shadow = storage.mkdir(QStringLiteral("shadow"));
    WriteGradient(shadow + QStringLiteral("/thumbnail.jpg"), 340, 189);
    CardWindowParts().newestShadow = [shadow](const QString&) { return shadow; };
    openDesignedCard(QStringLiteral("Harbour Cafe"), RGBColor(243, 227, 195));
    EXPECT_TRUE(CurrentCardWindow()->ShadowPanel()->isVisible());
    shoot(QStringLiteral("card-window-shadow.png"));
}

TEST_F(CardWindowShots, TheStripOfOpenCardsScrolled) {
    for (int i = 0; i < 9; ++i)
        openDesignedCard(QStringLiteral("Project %1").arg(i + 1), RGBColor(200 + 5 * i, 220, 255 - 10 * i));
    strip()->ScrollBack();
    EXPECT_TRUE(MainPanel()->ForwardButton()->isVisible());
    shoot(QStringLiteral("strip-scrolled.png"));
}
