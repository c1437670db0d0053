// Dragging a cell of a contact window: the threshold, the cursor on the way,
// and what each drop does (delete, move, copy into another contact, a linked
// inscription on the card); the cell's frame always comes home.

#include "AddressBookFixture.h"

#include "workbench/mainpanel/ScreenCursors.h"

#include "foundation/files/StringList.h"
#include "model/cardwindow/ElementView.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

// Each test starts from the same state: a card open in Step II, with the contact window anna
// beside it holding Name, Tel and Company in that order. The tests rely on that order when they
// check where a cell ended up.
class CellDrag : public AddressBookInWorkbench {
protected:
    // The base set-up runs first because the card window and the address book both live in the
    // workbench it builds. A fatal failure here, such as a null anna, makes gtest skip the test
    // body, so the tests use anna unchecked.
    void SetUp() override {
        AddressBookInWorkbench::SetUp();
        card = openCardInStep(2);
        OpenAddressBook(AddressPanel()->Holder());
        anna = AddressBook()->OpenContact(
            storedContact("anna.adr", {{"[0]Name", "Anna Berg"}, {"[0]Tel", "555 0100"}, {"[0]Company", "Orchard"}}));
        ASSERT_NE(anna, nullptr);
        // Away from the card window, which the workbench shows at its left.
        anna->move(700, 40);
    }
    // Opens at the same x as anna but 320 pixels lower. The cells differ from test to test because
    // the outcome of a drop depends on whether the target cell already has a value.
    TAddressSlipView* openBen(const std::vector<TSlipCell>& cells) {
        TAddressSlipView* ben = AddressBook()->OpenContact(storedContact("ben.adr", cells));
        ben->move(700, 360);
        return ben;
    }
    // A point of the current card window's card view, on the screen.
    static QPoint onCard(QPoint at) { return CurrentCardWindow()->CardView()->mapToGlobal(at); }
    // A screen point that has to lie clear of the card window and the contact windows. The
    // deletion test confirms that a drop there counts as Outside.
    static QPoint outside() { return QPoint(1200, 700); }
    // Compares with the application's override cursor, so it is false when none is set. Every
    // picture cursor has the same shape, Qt::BitmapCursor, and comparing shapes would take any one
    // of them for any other; those are compared by their images.
    static bool cursorIs(const QCursor& expected) {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        if (!cursor)
            return false;
        if (expected.shape() != Qt::BitmapCursor)
            return cursor->shape() == expected.shape();
        return cursor->pixmap().toImage() == expected.pixmap().toImage();
    }
    TCard* card = nullptr;
    TAddressSlipView* anna = nullptr;
};

TEST_F(CellDrag, AMoveOfFourteenPixelsOrLessStartsNoDrag) {
    TElEdit* label = anna->CellView("[0]Tel")->NameEditor();
    const QPoint at(4, label->height() / 2);
    QTest::mousePress(label, Qt::LeftButton, {}, at);
    // The offset counts from the press point, not from the previous move, so the calls do not add
    // up. A move event names no button of its own; the held left button is passed in the buttons
    // state.
    const auto moveBy = [&](QPoint delta) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at + delta), QPointF(label->mapToGlobal(at + delta)), Qt::NoButton,
                         Qt::LeftButton, {});
        QCoreApplication::sendEvent(label, &move);
    };
    // The two distances are added: 7 + 7 = 14 starts nothing, while 8 + 7 = 15 in the next move
    // does. The minus sign there also shows that absolute values count, since -8 + 7 would be only
    // -1.
    moveBy(QPoint(7, 7));
    EXPECT_FALSE(MoveCellController().Dragging());
    moveBy(QPoint(-8, 7));
    ASSERT_TRUE(MoveCellController().Dragging());
    EXPECT_EQ(MoveCellController().Cell(), anna->CellView("[0]Tel"));
    // During a drag the cell's frame is a child of the drag form, not of the contact window. The
    // closing test at the end depends on this.
    EXPECT_EQ(anna->CellView("[0]Tel")->Holder()->parentWidget(), MoveCellController().Form());
    EXPECT_EQ(MoveCellController().Form()->windowTitle(), QStringLiteral("Brindle"));
    // The window closes the gap while the cell is away.
    EXPECT_EQ(anna->CellView("[0]Company")->Holder()->y(),
              anna->CellView("[0]Name")->Holder()->geometry().bottom() - 1);
}

TEST_F(CellDrag, DroppedOutsideEveryWindowTheCellIsDeletedWithTheDeleteCursorOnTheWay) {
    TSlipCellView* tel = anna->CellView("[0]Tel");
    // The false leaves the button down, so the drop kind and the cursor can be read mid-drag. The
    // release is then sent by hand to the drag form.
    dragCell(tel, outside(), false);
    EXPECT_EQ(MoveCellController().DropKind(), TCellDropKind::Outside);
    EXPECT_TRUE(cursorIs(ScreenCursor(crDelete)));
    dragCell(tel, onCard(QPoint(20, 20)), false);
    EXPECT_TRUE(MoveCellController().Dragging()) << "a second drag waits for the first";
    // Only the screen position is filled in; the local one stays at (0, 0). The drop target
    // therefore has to be found from the screen position.
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(), QPointF(outside()), Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(MoveCellController().Form(), &up);
    settle();
    EXPECT_FALSE(MoveCellController().Dragging());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the default cursor again";
    EXPECT_EQ(cellNames(anna), QStringList({"[0]Name", "[0]Company"}));
    EXPECT_EQ(anna->CellViews().size(), 2u);
}

TEST_F(CellDrag, DroppedOnItsOwnWindowTheCellMoves) {
    // Below the last cell: to the end (the window closed the gap meanwhile).
    dragCell(anna->CellView("[0]Name"), outside(), false);
    // Read after the drag has begun, because Company moves up when Name leaves. A rectangle taken
    // earlier would put the drop point too low.
    const QRect company = anna->CellView("[0]Company")->Holder()->geometry();
    // Two rows above Company's last row is still inside its frame, but so near the lower edge that
    // the dropped cell goes after it.
    const QPoint below = anna->Holder()->mapToGlobal(QPoint(40, company.bottom() - 2));
    QMouseEvent move(QEvent::MouseMove, QPointF(), QPointF(below), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(MoveCellController().Form(), &move);
    EXPECT_EQ(MoveCellController().DropKind(), TCellDropKind::Contact);
    EXPECT_TRUE(cursorIs(QCursor(Qt::ArrowCursor)));
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(), QPointF(below), Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(MoveCellController().Form(), &up);
    settle();
    EXPECT_EQ(cellNames(anna), QStringList({"[0]Tel", "[0]Company", "[0]Name"}));
    TSlipCellView* name = anna->CellView("[0]Name");
    EXPECT_EQ(name->Holder()->parentWidget(), anna->Holder()) << "the frame came home";
    EXPECT_TRUE(name->Holder()->isVisible());
    EXPECT_GT(name->Holder()->y(), anna->CellView("[0]Company")->Holder()->y());

    // Dropped where it stands, it stays there.
    TSlipCellView* tel = anna->CellView("[0]Tel");
    dragCell(tel, tel->Holder()->mapToGlobal(QPoint(30, 2)));
    EXPECT_EQ(cellNames(anna), QStringList({"[0]Tel", "[0]Company", "[0]Name"}));
}

TEST_F(CellDrag, DroppedOnAnotherContactTheValueFillsItsEmptyCellOrAddsOne) {
    TAddressSlipView* ben = openBen({{"[0]Name", "Ben"}, {"[0]Tel", ""}, {"[0]Company", "Mill"}});
    // The drop is on the Name cell, yet the value goes to Tel: an empty cell of the same name
    // takes it wherever in the window it was dropped.
    dragCell(anna->CellView("[0]Tel"), ben->CellView("[0]Name")->Holder()->mapToGlobal(QPoint(20, 2)));
    EXPECT_EQ(cellNames(ben), QStringList({"[0]Name", "[0]Tel", "[0]Company"}));
    EXPECT_EQ(cellValue(ben, "[0]Tel"), QStringLiteral("555 0100"));
    EXPECT_EQ(cellValue(anna, "[0]Tel"), QStringLiteral("555 0100")) << "copied, not moved";

    // Its Tel holds a value now: a second Tel goes where it was dropped.
    dragCell(anna->CellView("[0]Tel"), ben->CellView("[0]Name")->Holder()->mapToGlobal(QPoint(20, 2)));
    // Index 0 of Tel is taken, so the new cell is [1]Tel. The drop point is two pixels below the
    // top of the Name frame, which puts the new cell before Name.
    EXPECT_EQ(cellNames(ben), QStringList({"[1]Tel", "[0]Name", "[0]Tel", "[0]Company"}));
    EXPECT_EQ(ben->CellViews().size(), 4u);
    EXPECT_EQ(ben->CellViews()[0]->CellName(), QStringLiteral("[1]Tel"));
}

TEST_F(CellDrag, DroppedOnTheCardTheValueBecomesALinkedInscriptionThere) {
    // Counted before the drop, so that the same number is afterwards the index of the added child.
    const int children = card->ChildCount();
    dragCell(anna->CellView("[0]Company"), onCard(QPoint(48, 30)), false);
    EXPECT_EQ(MoveCellController().DropKind(), TCellDropKind::Card);
    EXPECT_TRUE(cursorIs(QCursor(Qt::DragMoveCursor)));
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(), QPointF(onCard(QPoint(48, 30))), Qt::LeftButton, Qt::NoButton,
                   {});
    QCoreApplication::sendEvent(MoveCellController().Form(), &up);
    settle();
    ASSERT_EQ(card->ChildCount(), children + 1);
    auto* inscription = dynamic_cast<TInscriptionElement*>(card->GetChild(children));
    ASSERT_NE(inscription, nullptr);
    EXPECT_EQ(inscription->Lines(), QStringList({"Orchard"}));
    const int ppi = CurrentCardWindow()->CardView()->PPI();
    // The inscription's top-left corner is the drop point itself, converted at the view's
    // resolution. At 96 pixels per inch, 48 pixels would be half an inch, 12.7 mm.
    EXPECT_NEAR(inscription->Left(), PixelsToMm(48, ppi), 1e-9);
    EXPECT_NEAR(inscription->Top(), PixelsToMm(30, ppi), 1e-9);
    EXPECT_GT(inscription->Width(), 0);
    EXPECT_EQ(GetLinkedCellName(inscription), QStringLiteral("[0]Company"));
    EXPECT_TRUE(IsExistingFile(inscription->Folder() + "/inscription.txt")) << "the card was written";
    // Read back from the links file, so this shows that the link was stored and not just held in
    // memory.
    const TContactLinks links = anna->Slip()->ReadLinks(anna->Slip()->LinksFile(), false);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].cellName, QStringLiteral("[0]Company"));
    EXPECT_EQ(cellNames(anna), QStringList({"[0]Name", "[0]Tel", "[0]Company"})) << "the cell stays";
}

TEST_F(CellDrag, TheDragFormTakesTheMouseFromTheLabelItStartedOn) {
    // The events pass through the application's routing, as a user's do.
    TSlipCellView* tel = anna->CellView("[0]Tel");
    TElEdit* label = tel->NameEditor();
    const QPoint at(4, label->height() / 2);
    QTest::mousePress(label, Qt::LeftButton, {}, at);
    // 20 + 3 = 23 pixels is past the threshold, so this single move starts the drag.
    QTest::mouseMove(label, at + QPoint(20, 3));
    ASSERT_TRUE(MoveCellController().Dragging());
    // QTest takes positions relative to the widget it is given, so the point near the window's
    // lower edge goes to screen coordinates and back into the label's own.
    const QPoint below = label->mapFromGlobal(anna->Holder()->mapToGlobal(QPoint(40, anna->Holder()->height() - 4)));
    QTest::mouseMove(label, below);
    EXPECT_EQ(MoveCellController().DropKind(), TCellDropKind::Contact);
    QTest::mouseRelease(label, Qt::LeftButton, {}, below);
    settle();
    EXPECT_FALSE(MoveCellController().Dragging());
    EXPECT_EQ(cellNames(anna), QStringList({"[0]Name", "[0]Company", "[0]Tel"}));
}

TEST_F(CellDrag, TheFrameComesHomeWhenItsWindowClosesMidDrag) {
    TSlipCellView* tel = anna->CellView("[0]Tel");
    // The QPointer turns null when the frame is destroyed. Had the frame stayed with the drag
    // form, it would outlive the window and the check below would fail.
    QPointer<QWidget> frame = tel->Holder();
    dragCell(tel, outside(), false);
    ASSERT_TRUE(MoveCellController().Dragging());
    // The drop kind is Outside here, where a release would delete the cell. Closing the window has
    // to end the drag without carrying out that drop.
    QTest::mouseClick(anna->CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(MoveCellController().Dragging());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    settle();
    EXPECT_TRUE(frame.isNull()) << "the frame went with its window";
    EXPECT_EQ(ReadSlipFile(addressBookFolder() + "/anna.adr/slip.dat").size(), 3u) << "nothing was deleted";
}

} // namespace
