// Contact windows: the column of cells and the window's height, editing
// labels (never "=" or a line break) and values, the added cell, and closing
// a window, which saves and frees its contact once.

#include "AddressBookFixture.h"
#include "WorkbenchFixtures.h"

#include "foundation/Z_NotificationRegistry.h"
#include "foundation/controls/VelImgBtn.h"

#include <QApplication>
#include <QClipboard>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Each test starts on step 2 with a card and the address book open, so AddressBook() can be used
// at once.
class ContactWindow : public AddressBookInWorkbench {
protected:
    void SetUp() override {
        AddressBookInWorkbench::SetUp();
        // The card comes first: the address book is opened on the holder of the panel that
        // AddressPanel() returns.
        openCardInStep(2);
        OpenAddressBook(AddressPanel()->Holder());
    }
    // Stores a contact with these cells and opens it. A null window is only recorded as a failure,
    // since ASSERT_NE can't be used in a function that returns a value; the caller would still go
    // on with the null pointer.
    TAddressSlipView* open(const QString& name, const std::vector<TSlipCell>& cells) {
        TAddressSlipView* window = AddressBook()->OpenContact(storedContact(name, cells));
        EXPECT_NE(window, nullptr);
        return window;
    }
};

// Counts what a contact tells about itself.
struct SlipEvents {
    int saved = 0;
    int deleted = 0;
};
// The registry takes ownership of this object, so the counts live in a SlipEvents outside it and
// can still be read once the contact is gone.
class CountingRecepient : public TZRecepient {
public:
    explicit CountingRecepient(SlipEvents& events) : m_events(events) {}
    void Notify(Notification& n) override {
        if (dynamic_cast<NSlipSaved*>(&n))
            ++m_events.saved;
        if (dynamic_cast<NSlipDeleted*>(&n))
            ++m_events.deleted;
    }

private:
    SlipEvents& m_events;
};

TEST_F(ContactWindow, CellsStackOverlappingAndTheWindowFitsThem) {
    TAddressSlipView* window = open("a.adr", {{"[0]Name", "Anna"}, {"[0]Tel", "1\r\n2\r\n3"}, {"[0]Company", ""}});
    const auto& cells = window->CellViews();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->Holder()->pos(), QPoint(3, 3));
    // QRect::bottom() is the last row inside the cell, so + 1 gives its edge and - 2 the overlap.
    // A first cell at y 3 with height 20 has its bottom at 22, which puts the next one at 21.
    for (size_t i = 1; i < cells.size(); ++i)
        EXPECT_EQ(cells[i]->Holder()->y(), cells[i - 1]->Holder()->geometry().bottom() + 1 - 2) << i;
    EXPECT_GT(cells[1]->Holder()->height(), cells[0]->Holder()->height()) << "three lines stand taller";
    // Cell positions count from the holder, not from the window, so the part of the window outside
    // the holder is added to the lowest cell's edge and the margin of 3.
    const int chrome = window->height() - window->Holder()->height();
    EXPECT_EQ(window->height(), cells[2]->Holder()->geometry().bottom() + 1 + 3 + chrome);

    // The cell whose middle lies below a point.
    const QRect tel = cells[1]->Holder()->geometry();
    EXPECT_EQ(window->CellNameAtY(0), QStringLiteral("[0]Name"));
    // The two probes stand one pixel either side of the middle of Tel: above it Tel is still the
    // answer, below it Company is. Past the last cell the name is empty.
    EXPECT_EQ(window->CellNameAtY(tel.center().y() - 1), QStringLiteral("[0]Tel"));
    EXPECT_EQ(window->CellNameAtY(tel.center().y() + 1), QStringLiteral("[0]Company"));
    EXPECT_EQ(window->CellNameAtY(window->Holder()->height()), QString());
    EXPECT_EQ(window->CellNameAtY(0, "[0]Name"), QStringLiteral("[0]Tel")) << "the dragged cell passed over";

    // Many cells scroll within the largest height.
    for (int i = 0; i < 30; ++i)
        window->Slip()->AddCell(QStringLiteral("Note"));
    // The 3 cells from the start and 30 more: a label that is already there doesn't stop a cell
    // from being added.
    EXPECT_EQ(window->CellViews().size(), 33u);
    EXPECT_EQ(window->height(), 500);
}

TEST_F(ContactWindow, TheLabelRefusesEqualsAndLineBreaksAndRenamesTheCell) {
    TAddressSlipView* window = open("a.adr", {{"[0]Name", "Anna"}, {"[0]Tel", "555"}, {"[0]Fax", "1"}});
    TElEdit* label = window->CellView("[0]Tel")->NameEditor();
    label->setFocus();
    label->selectAll();
    // The selected "Tel" is replaced by "F", the "=" is dropped, "a" follows, Return adds nothing
    // and "x" completes "Fax". As [0]Fax is taken, the cell becomes [1]Fax.
    QTest::keyClicks(label, "F=a");
    QTest::keyClick(label, Qt::Key_Return);
    QTest::keyClicks(label, "x");
    EXPECT_EQ(label->text(), QStringLiteral("Fax"));
    EXPECT_EQ(cellNames(window), QStringList({"[0]Name", "[1]Fax", "[0]Fax"})) << "the first free name, same place";
    // Renaming must keep the cell's view and its editor, as the label pointer taken under the old
    // name is used further on.
    EXPECT_EQ(window->CellView("[1]Fax"), window->CellViews()[1]);
    EXPECT_EQ(cellValue(window, "[1]Fax"), QStringLiteral("555"));

    // Pasting drops the "=" and both line break characters. No other cell is called Mobile, so the
    // number goes back to 0.
    QApplication::clipboard()->setText(QStringLiteral("Mo=bi\r\nle"));
    label->selectAll();
    label->PasteFiltered();
    EXPECT_EQ(label->text(), QStringLiteral("Mobile"));
    EXPECT_EQ(window->CellViews()[1]->CellName(), QStringLiteral("[0]Mobile"));
}

TEST_F(ContactWindow, ValuesOfSeveralLinesAndTheCellADoubleClickAdds) {
    TAddressSlipView* window = open("a.adr", {{"[0]Name", "Anna"}, {"[0]Tel", ""}});
    TVelScrollbaredElEdit* value = window->CellView("[0]Tel")->ValueEditor();
    const int before = window->CellView("[0]Tel")->Holder()->height();
    value->setFocus();
    QTest::keyClicks(value, "555");
    // Unlike in a label, Return breaks the line here, and the break is stored as "\r\n".
    QTest::keyClick(value, Qt::Key_Return);
    QTest::keyClicks(value, "556");
    EXPECT_EQ(cellValue(window, "[0]Tel"), QStringLiteral("555\r\n556"));
    EXPECT_GT(window->CellView("[0]Tel")->Holder()->height(), before);

    // The new cell goes right below the one clicked, with an empty label, so its name is just the
    // number "[0]".
    QTest::mouseDClick(window->CellView("[0]Name")->NameEditor(), Qt::LeftButton);
    EXPECT_EQ(cellNames(window), QStringList({"[0]Name", "[0]", "[0]Tel"}));
    EXPECT_EQ(window->CellViews().size(), 3u);
    EXPECT_EQ(window->CellViews()[1]->CellName(), QStringLiteral("[0]"));
}

// Tab leaves a value for the next cell's value, and a pasted tab is stored
// as a blank; the address book lists the name as it is typed.
TEST_F(ContactWindow, TabGoesToTheNextValueAndTheBookShowsTheTypedName) {
    QApplication::setActiveWindow(AddressBook());
    TAddressSlipView* window = AddressBook()->CreateContact();
    ASSERT_NE(window, nullptr);
    QTreeWidgetItem* item = AddressBook()->Tree()->currentItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(0), QStringLiteral("New Card"));

    // QApplication::focusWidget() looks in the active window, so the contact must be active before
    // the focus is checked.
    QApplication::setActiveWindow(window);
    TVelScrollbaredElEdit* name = window->CellView("[0]Name")->ValueEditor();
    name->setFocus();
    QTest::keyClicks(name, "Anna");
    // The same tree item changes while the name is being typed, before the focus leaves the value.
    EXPECT_EQ(item->text(0), QStringLiteral("Anna"));
    QTest::keyClick(name, Qt::Key_Tab);
    EXPECT_EQ(cellValue(window, "[0]Name"), QStringLiteral("Anna"));
    EXPECT_FALSE(name->hasFocus());
    // Into the next cell's value: what is typed there is the number, and the
    // label stays Tel.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused, window->CellView("[0]Tel")->ValueEditor());
    QTest::keyClicks(focused, "555");
    EXPECT_EQ(cellNames(window), QStringList({"[0]Name", "[0]Tel", "[0]Company"}));
    EXPECT_EQ(cellValue(window, "[0]Tel"), QStringLiteral("555"));
    // In cell order, also for a cell added between two, and round.
    QTest::mouseDClick(window->CellView("[0]Tel")->NameEditor(), Qt::LeftButton);
    ASSERT_EQ(cellNames(window), QStringList({"[0]Name", "[0]Tel", "[0]", "[0]Company"}));
    // Sends Tab to whatever has the focus and returns where it went, so each call goes on from the
    // one before and their order matters.
    const auto tab = [](Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        return QApplication::focusWidget();
    };
    window->CellView("[0]Tel")->ValueEditor()->setFocus();
    EXPECT_EQ(tab(Qt::NoModifier), window->CellView("[0]")->ValueEditor());
    EXPECT_EQ(tab(Qt::NoModifier), window->CellView("[0]Company")->ValueEditor());
    EXPECT_EQ(tab(Qt::NoModifier), name);
    EXPECT_EQ(tab(Qt::ShiftModifier), window->CellView("[0]Company")->ValueEditor());

    QApplication::clipboard()->setText(QStringLiteral("1\t2"));
    window->CellView("[0]")->ValueEditor()->paste();
    EXPECT_EQ(cellValue(window, "[0]"), QStringLiteral("1 2"));
}

TEST_F(ContactWindow, ClosingSavesAndFreesTheContactOnce) {
    TAddressSlipView* window = open("a.adr", {{"[0]Name", "Anna"}});
    SlipEvents events;
    // The contact notifies this recipient until it is freed, so events must outlive it.
    window->Slip()->Registry().Register(std::make_unique<CountingRecepient>(events));
    window->Slip()->SetCellValue("[0]Name", "Anna Berg");
    // The contact's window is deleted during settle(), after which the plain pointer dangles; the
    // QPointer turns null instead.
    QPointer<TAddressSlipView> watch = window;
    QTest::mouseClick(window->CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    // Saving happens within the click, freeing only later. The second count after settle() shows
    // that freeing doesn't save again.
    EXPECT_EQ(events.saved, 1) << "saved when the window closes";
    settle();
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(events.saved, 1);
    EXPECT_EQ(events.deleted, 1);
    EXPECT_EQ(ReadSlipFile(addressBookFolder() + "/a.adr/slip.dat")[0].value, QStringLiteral("Anna Berg"));
}

// No close button is clicked here, so the new value reaches the disk only if taking the window
// down saves it.
TEST_F(ContactWindow, AWindowThatGoesWithItsOwnerSavesToo) {
    TAddressSlipView* window = open("a.adr", {{"[0]Name", "Anna"}});
    window->Slip()->SetCellValue("[0]Name", "Anna Berg");
    // Leaving the step frees the film, the panel, the address book and its windows.
    ShowStep(1);
    settle();
    EXPECT_TRUE(ContactWindows().empty());
    EXPECT_EQ(ReadSlipFile(addressBookFolder() + "/a.adr/slip.dat")[0].value, QStringLiteral("Anna Berg"));
}

} // namespace

namespace {

TEST_F(ContactWindow, TheModelReachesTheFrontMostContactWindowThroughItsHooks) {
    const TAddressBookHooks& hooks = ModelHooks().addressBook;
    TAddressSlipView* anna = open("a.adr", {{"[0]Name", "Anna"}, {"[0]Tel", "555"}});
    TAddressSlipView* ben = open("b.adr", {{"[0]Name", "Ben"}});
    anna->move(500, 100);
    ben->move(520, 110);
    // The windows are 20 and 10 pixels apart, so they overlap. Unless this point lies in both, the
    // answers below would say nothing about which is in front.
    const QPoint both = anna->geometry().center();
    ASSERT_TRUE(ben->geometry().contains(both));
    EXPECT_EQ(hooks.contactWindowAt(both), ben);
    anna->BringToFront();
    EXPECT_EQ(hooks.contactWindowAt(both), anna);
    ben->hide();
    // The corner has to lie outside Anna's window too, or she would be the answer once Ben's is
    // hidden.
    EXPECT_EQ(hooks.contactWindowAt(ben->geometry().bottomRight()), nullptr) << "hidden windows take nothing";
    EXPECT_EQ(hooks.contactWindowAt(QPoint(5, 5)), nullptr);

    // A dragged inscription's text goes into the contact under its cell's name.
    hooks.setCell(anna, "[0]Tel", "556");
    hooks.setCell(anna, "[0]Fax", "557");
    // A name already in use doesn't overwrite its cell: the second Tel gets the next number,
    // [1]Tel, while Fax is new and keeps 0.
    EXPECT_EQ(cellNames(anna), QStringList({"[0]Name", "[0]Tel", "[1]Tel", "[0]Fax"}));
    EXPECT_EQ(anna->CellViews().size(), 4u);
    hooks.setCell(MainPanel(), "[0]Tel", "1");
    EXPECT_EQ(anna->Slip()->CellCount(), 4) << "no contact window, no cell";

    const QString folder = storage.mkdir("linked.inscription");
    // The cell's name is the first line of link.lx. The storage folder itself is given no such
    // file here, so asking for it yields an empty name.
    WriteLines(storage, "linked.inscription/link.lx", {"[0]Tel", ">Address Book/a.adr/links.dat"});
    EXPECT_EQ(hooks.linkedCellName(folder), QStringLiteral("[0]Tel"));
    EXPECT_EQ(hooks.linkedCellName(storage.path()), QString());
}

} // namespace
