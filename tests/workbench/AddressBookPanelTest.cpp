// The address-book window: contacts in the tree under their names, creating
// them next to the selection, the cascade of contact windows, deleting a
// contact into the recycle bin after its window saved it.

#include "AddressBookFixture.h"

#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "storage/gallery/GalleryTree.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Drives the address-book window through its buttons and checks the outcome in the tree items, the
// open contact windows and the files on disk. SetUp opens a card in Step 2 and then the book by a
// click on the panel's button. Tests that write contact folders themselves call RefreshAt before
// they look for them in the tree, while create() goes through the Create button and finds the new
// window by the selected path. Windows a test leaves open are closed by the inherited TearDown.
class AddressBookWindow : public AddressBookInWorkbench {
protected:
    void SetUp() override {
        AddressBookInWorkbench::SetUp();
        openCardInStep(2);
        QTest::mouseClick(AddressPanel()->AddressBookButton(), Qt::LeftButton);
        ASSERT_NE(book(), nullptr);
    }
    static TAddressBookPanel* book() { return AddressBook(); }
    // Walks the tree at every depth and compares cleaned paths, so a doubled or trailing slash
    // makes no mismatch. Null means that no item stands for the folder, which the delete test uses
    // as its proof.
    static QTreeWidgetItem* itemOf(const QString& folder) {
        for (QTreeWidgetItemIterator it(book()->Tree()); *it; ++it)
            if (QDir::cleanPath(TreeItemFolder(*it)) == QDir::cleanPath(folder))
                return *it;
        return nullptr;
    }
    // Relies on the book selecting the contact it has just made, because the window is looked up
    // by the selected path. Callers check for null before they use it.
    static TAddressSlipView* create() {
        QTest::mouseClick(book()->CreateButton(), Qt::LeftButton);
        return FindContactWindow(book()->SelectedPath());
    }
};

TEST_F(AddressBookWindow, ContactsShowUnderTheirNamesAndOpenButtonOnlyForThem) {
    const QString anna = storedContact("anna.adr", {{"[0]Name", "Anna Berg\r\nDr."}, {"[0]Tel", "555"}});
    // Without a [0]Name cell the tree falls back to "New Card", not to the folder's name.
    const QString blank = storedContact("blank.adr", {{"[0]Tel", "1"}});
    ForceFolders(addressBookFolder() + "/Friends");
    book()->RefreshAt(addressBookFolder());

    QTreeWidget* tree = book()->Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(TreeItemKind(tree->topLevelItem(0)), 28);
    ASSERT_NE(itemOf(anna), nullptr);
    EXPECT_EQ(itemOf(anna)->text(0), QStringLiteral("Anna Berg")) << "the first line of [0]Name";
    EXPECT_EQ(TreeItemKind(itemOf(anna)), 26);
    EXPECT_FALSE(itemOf(anna)->isHidden());
    EXPECT_EQ(itemOf(blank)->text(0), QStringLiteral("New Card"));
    EXPECT_EQ(itemOf(addressBookFolder() + "/Friends")->text(0), QStringLiteral("Friends"));

    EXPECT_FALSE(book()->OpenButton()->isVisible());
    book()->SelectFolder(anna);
    EXPECT_TRUE(book()->OpenButton()->isVisible());
    QTest::mouseClick(book()->OpenButton(), Qt::LeftButton);
    TAddressSlipView* window = FindContactWindow(anna);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(cellNames(window), QStringList({"[0]Name", "[0]Tel"}));
    // The same pointer comes back, so a second request for one folder makes no second window.
    EXPECT_EQ(book()->OpenContact(anna), window) << "an open contact comes to the front";
    book()->SelectFolder(addressBookFolder() + "/Friends");
    EXPECT_FALSE(book()->OpenButton()->isVisible());
}

TEST_F(AddressBookWindow, NewContactsAreCountedAndCascadeBesideTheBook) {
    TAddressSlipView* first = create();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetFileName(first->Slip()->Folder()), QStringLiteral("01.adr"));
    EXPECT_EQ(cellNames(first), QStringList({"[0]Name", "[0]Tel", "[0]Company"}));
    EXPECT_EQ(first->Tag(), 0);
    EXPECT_EQ(first->width(), 446);
    // With the book at x 30 and 260 wide, the first window starts at 30 + 260 + 20 = 310.
    EXPECT_EQ(first->x(), book()->x() + book()->width() + 20);
    EXPECT_EQ(first->geometry().bottom(), book()->geometry().bottom() - 9);

    TAddressSlipView* second = create();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetFileName(second->Slip()->Folder()), QStringLiteral("02.adr"));
    EXPECT_EQ(second->Tag(), 1);
    EXPECT_EQ(second->pos(), first->pos() + QPoint(40, -30));
    EXPECT_EQ(book()->RecipientCount(), 2);

    // At the screen's right edge the cascade keeps its left.
    const int screenRight = book()->screen()->geometry().right() + 1;
    // Only 10 pixels stay free beside the 446 wide window, so the usual step of 40 would reach 30
    // pixels past the edge. The next window therefore keeps x and still moves up by 30, stopping
    // at 0.
    second->move(screenRight - 446 - 10, second->y());
    TAddressSlipView* third = create();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Tag(), 2);
    EXPECT_EQ(third->x(), second->x());
    EXPECT_EQ(third->y(), std::max(0, second->y() - 30));
}

// A book near the screen's right edge (beside a navigator floating on a
// narrow screen) opens its contact windows on the screen all the same.
TEST_F(AddressBookWindow, AContactWindowStaysOnTheScreen) {
    const QRect screen = book()->screen()->availableGeometry();
    // Leaves 100 pixels to the right of the book, too few for the gap of 20 and a window 446 wide.
    book()->move(screen.right() + 1 - book()->width() - 100, book()->y());
    TAddressSlipView* first = create();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(screen.contains(first->geometry())) << first->x() << "," << first->y();
}

TEST_F(AddressBookWindow, ANewContactGoesNextToTheSelectedOne) {
    const QString friends = addressBookFolder() + "/Friends";
    const QString anna = storedContact("Friends/anna.adr", {{"[0]Name", "Anna"}});
    book()->RefreshAt(addressBookFolder());
    ASSERT_TRUE(book()->SelectFolder(anna));
    TAddressSlipView* made = create();
    ASSERT_NE(made, nullptr);
    // Numbers are counted per folder: Friends holds only anna.adr, so the new contact is 01.adr
    // beside it, not inside it.
    EXPECT_EQ(made->Slip()->Folder(), friends + "/01.adr");
    EXPECT_EQ(book()->SelectedPath(), made->Slip()->Folder());
}

TEST_F(AddressBookWindow, ATypedNameShowsInTheTreeOnceTheWindowCloses) {
    TAddressSlipView* window = create();
    ASSERT_NE(window, nullptr);
    // Copied now, because the window and its slip are gone once the close button has been pressed.
    const QString folder = window->Slip()->Folder();
    TSlipCellView* name = window->CellView("[0]Name");
    name->ValueEditor()->setFocus();
    QTest::keyClicks(name->ValueEditor(), "Clara Voss");
    QTest::mouseClick(window->CloseButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(FindContactWindow(folder), nullptr);
    EXPECT_EQ(book()->RecipientCount(), 0);
    const std::vector<TSlipCell> cells = ReadSlipFile(folder + "/slip.dat");
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0], (TSlipCell{"[0]Name", "Clara Voss"}));
    EXPECT_EQ(itemOf(folder)->text(0), QStringLiteral("Clara Voss"));
}

TEST_F(AddressBookWindow, DeletingAnOpenContactSavesItIntoTheRecycleBin) {
    TAddressSlipView* window = create();
    ASSERT_NE(window, nullptr);
    const QString folder = window->Slip()->Folder();
    // Changes the value in memory only. No save is asked for here, so the text can reach the
    // recycled file only if deleting saves the open contact first.
    window->Slip()->SetCellValue("[0]Tel", "555 0100");
    QTest::mouseClick(book()->DeleteButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(ContactWindows().empty());
    EXPECT_EQ(book()->RecipientCount(), 0);
    EXPECT_FALSE(IsExistingFolder(folder));
    const QString recycled = GetStorageFolder(skRecycleBin) + "/01.adr";
    ASSERT_TRUE(IsExistingFolder(recycled));
    const std::vector<TSlipCell> cells = ReadSlipFile(recycled + "/slip.dat");
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[1], (TSlipCell{"[0]Tel", "555 0100"})) << "saved before it was moved";
    EXPECT_EQ(itemOf(folder), nullptr);
}

} // namespace
