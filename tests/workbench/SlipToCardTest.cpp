// A contact transferred onto the current card: new inscriptions stacked from
// the card's top-left corner (the last on the bottom edge when it would run
// past it), an inscription linked to a cell of the same label rewritten and
// linked here instead.

#include "AddressBookFixture.h"

#include "workbench/addressbook/SlipToCard.h"

#include "foundation/files/StringList.h"
#include "model/cardwindow/ElementView.h"

#include <gtest/gtest.h>

namespace {

// Checks what a transfer does to the card and to the links file of each contact involved. SetUp()
// opens a card in step 2 and then the address book; each test stores and opens contacts with
// open(), transfers one by its button or by TransferSlipToCard(), and compares the inscriptions on
// the card with the links read back from the slips. The last test releases the card's window
// first, so the transfer has nowhere to go.
class TransferToCard : public AddressBookInWorkbench {
protected:
    void SetUp() override {
        AddressBookInWorkbench::SetUp();
        card = openCardInStep(2);
        OpenAddressBook(AddressPanel()->Holder());
    }
    // Uses EXPECT because gtest's ASSERT macros return without a value and so do not compile in a
    // function that returns one.
    TAddressSlipView* open(const QString& name, const std::vector<TSlipCell>& cells) {
        TAddressSlipView* window = AddressBook()->OpenContact(storedContact(name, cells));
        EXPECT_NE(window, nullptr);
        return window;
    }
    // Keeps the order of the card's children and skips those of other types, so the tests can tell
    // inscriptions apart by index.
    std::vector<TInscriptionElement*> inscriptions() const {
        std::vector<TInscriptionElement*> found;
        for (int i = 0; i < card->ChildCount(); ++i)
            if (auto* inscription = dynamic_cast<TInscriptionElement*>(card->GetChild(i)))
                found.push_back(inscription);
        return found;
    }
    TCard* card = nullptr;
};

TEST_F(TransferToCard, CellsWithValuesAreStackedDownTheCardAndLinked) {
    // Three lines of 20 mm each fit a 50 mm card twice: the third sits on the bottom edge.
    TAddressSlipView* anna = open("anna.adr", {{"[0]Name", "Anna\r\nBerg\r\nDr."},
                                               {"[0]Tel", ""},
                                               {"[0]Company", "Orchard\r\nand\r\nMill"},
                                               {"[0]Street", "Elm\r\nRow\r\n12\r\nNorth"}});
    QTest::mouseClick(anna->TransferButton(), Qt::LeftButton);
    const auto made = inscriptions();
    ASSERT_EQ(made.size(), 3u) << "the empty Tel makes none";
    // Heights are in mm but the stacking is checked in pixels, so the expected top of the second
    // inscription goes to pixels and back. The plain height in mm could miss the 1e-9 tolerance.
    const int ppi = CurrentCardWindow()->CardView()->PPI();
    EXPECT_EQ(made[0]->Lines(), QStringList({"Anna", "Berg", "Dr."}));
    EXPECT_DOUBLE_EQ(made[0]->Left(), 0);
    EXPECT_DOUBLE_EQ(made[0]->Top(), 0);
    EXPECT_NEAR(made[1]->Top(), PixelsToMm(MmToPixels(made[0]->Height(), ppi), ppi), 1e-9);
    // Guards the next check: if the three heights fitted the card, the third would have no reason
    // to sit on the bottom edge.
    ASSERT_GT(MmToPixels(made[0]->Height(), ppi) + MmToPixels(made[1]->Height(), ppi) +
                  MmToPixels(made[2]->Height(), ppi),
              MmToPixels(card->Height(), ppi))
        << "the fixture makes the third run past the bottom";
    EXPECT_NEAR(made[2]->Top() + made[2]->Height(), card->Height(), 1e-9) << "on the bottom edge";
    // Index 1 is Company, the third cell, because the empty Tel takes no place in the list.
    EXPECT_EQ(GetLinkedCellName(made[1]), QStringLiteral("[0]Company"));
    EXPECT_EQ(anna->Slip()->ReadLinks(anna->Slip()->LinksFile(), false).size(), 3u);
}

TEST_F(TransferToCard, AnInscriptionLinkedToAnotherContactsCellOfTheLabelIsRewrittenAndLinkedHere) {
    TAddressSlipView* ben = open("ben.adr", {{"[0]Name", "Ben Ash"}});
    ben->move(700, 300);
    // Gives the card an inscription linked to Ben's Name cell, the state the transfer of Anna's
    // slip has to take over.
    TInscriptionElement* name = DropCellOnCard(*ben->Slip(), "[0]Name", *CurrentCardWindow(), QPoint(30, 30));
    ASSERT_NE(name, nullptr);
    TAddressSlipView* anna = open("anna.adr", {{"[0]Name", "Anna Berg"}, {"[0]Tel", ""}});
    TransferSlipToCard(*anna->Slip());
    ASSERT_EQ(inscriptions().size(), 1u) << "rewritten, none added";
    // The same object as before: its text and link change, and it is not replaced by a new
    // inscription.
    EXPECT_EQ(inscriptions()[0], name);
    EXPECT_EQ(name->Lines(), QStringList({"Anna Berg"}));
    // The new text must be in the element's folder as well as in memory.
    EXPECT_EQ(TStringList::LoadOrEmpty(name->Folder() + "/inscription.txt").Lines(), QStringList({"Anna Berg"}));
    EXPECT_EQ(anna->Slip()->ReadLinks(anna->Slip()->LinksFile(), false).size(), 1u);
    EXPECT_TRUE(ben->Slip()->ReadLinks(ben->Slip()->LinksFile(), false).empty()) << "linked to one contact only";
    // value(1) gives an empty string when the list has fewer than two lines, so a missing or short
    // link file fails here too.
    EXPECT_EQ(TStringList::LoadOrEmpty(name->Folder() + "/link.lx").Lines().value(1).isEmpty(), false);
}

TEST_F(TransferToCard, NothingWithoutACurrentCard) {
    TAddressSlipView* anna = open("anna.adr", {{"[0]Name", "Anna Berg"}});
    // Releasing the window and letting events settle leaves no current card, which the next line
    // confirms before the transfer is tried.
    CurrentCardWindow()->ReleaseWindow();
    settle();
    ASSERT_EQ(WindowsList()->CurrentCard(), nullptr);
    TransferSlipToCard(*anna->Slip());
    EXPECT_TRUE(anna->Slip()->ReadLinks(anna->Slip()->LinksFile(), false).empty());
}

} // namespace
