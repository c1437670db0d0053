// The address-book panel holder of Step II: where its parts stand on the
// workbench, folding and unfolding remembered across runs, the address book
// it opens, and its parts going with the step's film.

#include "AddressBookFixture.h"

#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/files/ProgramKey.h"
#include "foundation/files/lib_Registry.h"
#include "workbench/addressbook/AddressBookPanel.h"
#include "workbench/mainpanel/SnailPanel.h"
#include "workbench/steps/NewWorks.h"

#include <gtest/gtest.h>

namespace {

// Checks the folding panel of Step 2 and the address book it opens by geometry, by the stored
// setting and by lifetime. A click on a fold button writes ShowAddressBookPanel, and the next
// panel to be made starts in that state. The parts are direct children of the main panel, yet they
// belong to the step's film: leaving the step hides them, and they are gone after settle(). The
// closing table test needs no window and checks the placing rule with plain rectangles.
class AddressPanelInStep2 : public AddressBookInWorkbench {
protected:
    // Searches by object name among direct children only. One panel gives three parts, so a second
    // panel left over or made twice would show as six.
    static QList<QWidget*> partsOnWorkbench() {
        QList<QWidget*> parts;
        for (const char* name : {"address_panel_holder", "close_panel_button", "open_panel_button"})
            parts << MainPanel()->findChildren<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
        return parts;
    }
    // A part that does not exist counts as not shown. Visibility also depends on the parents, so
    // the workbench itself must be visible.
    static bool shown(QWidget* part) { return part && part->isVisible(); }
};

TEST_F(AddressPanelInStep2, FirstUseShowsThePlateUnfoldedAboveTheControlPanel) {
    openCardInStep(2);
    TAddressPanel* panel = AddressPanel();
    ASSERT_NE(panel, nullptr);
    QWidget* holder = panel->Holder();
    EXPECT_EQ(holder->parentWidget(), MainPanel());
    EXPECT_TRUE(shown(holder));
    EXPECT_TRUE(shown(panel->ClosePanelButton()));
    EXPECT_FALSE(shown(panel->OpenPanelButton()));
    const int controlTop = MainPanel()->ControlPanel()->y();
    // QRect::bottom() is the last row inside, hence the + 1: 39 rows stay free between the holder
    // and the control panel.
    EXPECT_EQ(holder->geometry().bottom() + 1, controlTop - 39);
    EXPECT_EQ(holder->x(), panel->ClosePanelButton()->width());
    // With a holder 55 high this is controlTop - 96, two pixels above the holder's top at
    // controlTop - 94.
    EXPECT_EQ(panel->ClosePanelButton()->pos(), QPoint(0, controlTop - 40 - holder->height() - 1));
    // Both buttons share one place, which works because only one of them is shown at a time.
    EXPECT_EQ(panel->OpenPanelButton()->pos(), panel->ClosePanelButton()->pos());
    EXPECT_EQ(holder->size(), QSize(225, 55));
    EXPECT_EQ(holder->property("helpKeyword").toString(), QStringLiteral("WBAddressBook"));
}

TEST_F(AddressPanelInStep2, FoldingIsRememberedForTheNextRun) {
    openCardInStep(2);
    QTest::mouseClick(AddressPanel()->ClosePanelButton(), Qt::LeftButton);
    EXPECT_TRUE(shown(AddressPanel()->OpenPanelButton()));
    EXPECT_FALSE(shown(AddressPanel()->Holder()));
    // The default passed is the opposite of the expected value, so a setting that was never
    // written fails the check. The read after unfolding does the same with false.
    EXPECT_FALSE(
        ReadRegistryBool(RegistryRoot::CurrentUser, kProgramKey, QStringLiteral("ShowAddressBookPanel"), true));

    // The program ends and starts again.
    DestroyMainWorkbench();
    ReleaseCardsList();
    settle();
    // With the old panel gone, the folded state seen below can only come from the stored setting.
    EXPECT_EQ(AddressPanel(), nullptr) << "the panel went with its film";
    openCardInStep(2);
    ASSERT_NE(AddressPanel(), nullptr);
    EXPECT_TRUE(shown(AddressPanel()->OpenPanelButton()));
    EXPECT_FALSE(shown(AddressPanel()->Holder()));

    QTest::mouseClick(AddressPanel()->OpenPanelButton(), Qt::LeftButton);
    EXPECT_TRUE(shown(AddressPanel()->Holder()));
    EXPECT_TRUE(shown(AddressPanel()->ClosePanelButton()));
    EXPECT_FALSE(shown(AddressPanel()->OpenPanelButton()));
    EXPECT_TRUE(
        ReadRegistryBool(RegistryRoot::CurrentUser, kProgramKey, QStringLiteral("ShowAddressBookPanel"), false));
}

TEST_F(AddressPanelInStep2, LeavingTheStepHidesThePartsAndTheyGoWithTheFilm) {
    openCardInStep(2);
    ASSERT_EQ(partsOnWorkbench().size(), 3);
    ShowStep(1);
    // Asked before settle(), because parts that are only waiting to be removed must already be
    // hidden.
    for (QWidget* part : partsOnWorkbench())
        EXPECT_FALSE(part->isVisible()) << part->objectName().toStdString();
    settle();
    EXPECT_TRUE(partsOnWorkbench().isEmpty()) << "the parts went with the step's film";
    EXPECT_EQ(AddressPanel(), nullptr);

    // Back in Step II the panel is made anew, once.
    ShowStep(2);
    settle();
    EXPECT_EQ(partsOnWorkbench().size(), 3);
    EXPECT_TRUE(shown(AddressPanel()->Holder()));
}

TEST_F(AddressPanelInStep2, ThePanelAndTheNewWorksPanelOpenTheAddressBook) {
    openCardInStep(2);
    QTest::mouseClick(AddressPanel()->AddressBookButton(), Qt::LeftButton);
    ASSERT_NE(AddressBook(), nullptr);
    EXPECT_TRUE(AddressBook()->isVisible());
    // On this low screen its place would cover the step navigator: it ends above it.
    const QRect navigator(SnailPanel()->SnailBase()->mapToGlobal(QPoint(0, 0)), SnailPanel()->SnailBase()->size());
    // The book keeps its top at 70 and ends 8 pixels above the navigator, which gives the height
    // navigator.top() - 8 - 70.
    EXPECT_EQ(AddressBook()->geometry(), QRect(30, 70, 260, navigator.top() - 8 - 70));
    EXPECT_FALSE(AddressBook()->geometry().intersects(navigator));
    EXPECT_TRUE(IsExistingFolder(addressBookFolder())) << "made when missing";
    TAddressBookPanel* first = AddressBook();
    QTest::mouseClick(AddressPanel()->AddressBookButton(), Qt::LeftButton);
    EXPECT_EQ(AddressBook(), first) << "one address book at a time";

    // It belongs to the film: leaving the step closes it.
    ShowStep(1);
    settle();
    EXPECT_EQ(AddressBook(), nullptr);
    // Step 1 has no address panel, so this covers a second way to open the book, one that does not
    // depend on that panel.
    TStep1NewWorksPanel* newWorks = Step1Film()->NewWorksPanel();
    ASSERT_TRUE(newWorks->AddressBookButton()->isEnabled());
    QTest::mouseClick(newWorks->AddressBookButton(), Qt::LeftButton);
    ASSERT_NE(AddressBook(), nullptr);
    QTest::mouseClick(AddressBook()->CloseButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(AddressBook(), nullptr);
}

// The places are tried in order: the usual one, a shorter one above the navigator, one reaching up
// to the top, one beside the navigator, and the usual one again when nothing fits. The cases show
// that a height of 334 from y 70 is enough and 172 is not, and that 242 from the top is enough and
// 142 is not.
TEST(AddressBookPlace, ItLeavesTheNavigatorFreeWhereTheScreenAllows) {
    const QRect screen(0, 0, 1280, 1024);
    struct Case {
        const char* what;
        QRect navigator, area, expected;
    } cases[] = {
        {"no navigator", QRect(), screen, QRect(30, 70, 260, 400)},
        {"navigator lower down", QRect(17, 871, 181, 130), screen, QRect(30, 70, 260, 400)},
        {"low workbench: shorter", QRect(17, 412, 181, 130), QRect(0, 0, 1024, 565), QRect(30, 70, 260, 334)},
        {"very low: reaching up", QRect(17, 250, 181, 130), QRect(0, 0, 1024, 400), QRect(30, 0, 260, 242)},
        {"no room above: beside", QRect(17, 150, 181, 130), QRect(0, 0, 1024, 700), QRect(206, 70, 260, 400)},
        {"no room anywhere: its own place", QRect(17, 150, 181, 130), QRect(0, 0, 400, 420), QRect(30, 70, 260, 400)},
    };
    // For the navigator at 412 the height is 412 - 8 - 70 = 334; at 250 it is 250 - 8 = 242 from y
    // 0. Beside the navigator x is 17 + 181 + 8 = 206, and the right edge of 466 no longer fits an
    // area 400 wide.
    for (const Case& c : cases)
        EXPECT_EQ(AddressBookPlace(c.navigator, c.area), c.expected) << c.what;
}

} // namespace
