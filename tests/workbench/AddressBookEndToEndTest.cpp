// The address book end to end, as a user works with it through the mouse:
// two new contacts, a name typed, a cell dragged onto the card, onto the
// other contact and out of every window, a contact transferred onto the card,
// the contact edited and closed so that the card shows a shadow, the shadow
// taken over (the old state kept as a shadow), a contact deleted into the
// recycle bin.

#include "AddressBookFixture.h"

#include "foundation/files/StringList.h"
#include "model/cardwindow/EditorFilms.h"
#include "model/cardwindow/ElementView.h"
#include "model/cardwindow/InscriptionView.h"
#include "model/cardwindow/Step3Controller.h"

#include <QDirIterator>
#include <gtest/gtest.h>

namespace {

class AddressBookEndToEnd : public AddressBookInWorkbench {};

std::vector<TInscriptionElement*> InscriptionsOf(TCard* card) {
    std::vector<TInscriptionElement*> found;
    for (int i = 0; i < card->ChildCount(); ++i)
        if (auto* inscription = dynamic_cast<TInscriptionElement*>(card->GetChild(i)))
            found.push_back(inscription);
    return found;
}

TEST_F(AddressBookEndToEnd, ContactsCellsCardsAndShadows) {
    TCard* card = openCardInStep(2);
    const QString cardFolder = card->Folder();
    QTest::mouseClick(AddressPanel()->AddressBookButton(), Qt::LeftButton);
    TAddressBookPanel* book = AddressBook();
    ASSERT_NE(book, nullptr);

    // Two new contacts; a name typed into the first.
    QTest::mouseClick(book->CreateButton(), Qt::LeftButton);
    TAddressSlipView* anna = FindContactWindow(book->SelectedPath());
    ASSERT_NE(anna, nullptr);
    book->SelectFolder(addressBookFolder());
    QTest::mouseClick(book->CreateButton(), Qt::LeftButton);
    TAddressSlipView* ben = FindContactWindow(book->SelectedPath());
    ASSERT_NE(ben, nullptr);
    ASSERT_NE(ben, anna);
    anna->move(620, 60);
    ben->move(620, 330);
    TVelScrollbaredElEdit* name = anna->CellView("[0]Name")->ValueEditor();
    name->setFocus();
    QTest::keyClicks(name, "Anna Berg");
    TVelScrollbaredElEdit* tel = anna->CellView("[0]Tel")->ValueEditor();
    tel->setFocus();
    QTest::keyClicks(tel, "555 0100");

    // The name dragged onto the card: a linked inscription at the drop point.
    const QPoint drop = CurrentCardWindow()->CardView()->mapToGlobal(QPoint(40, 24));
    dragCell(anna->CellView("[0]Name"), drop);
    std::vector<TInscriptionElement*> onCard = InscriptionsOf(card);
    ASSERT_EQ(onCard.size(), 1u);
    EXPECT_EQ(onCard[0]->Lines(), QStringList({"Anna Berg"}));
    EXPECT_NEAR(onCard[0]->Left(), PixelsToMm(40, CurrentCardWindow()->CardView()->PPI()), 1e-9);
    EXPECT_EQ(GetLinkedCellName(onCard[0]), QStringLiteral("[0]Name"));

    // The phone dragged onto the other contact fills its empty Tel.
    dragCell(anna->CellView("[0]Tel"), ben->CellView("[0]Name")->Holder()->mapToGlobal(QPoint(20, 2)));
    EXPECT_EQ(cellValue(ben, "[0]Tel"), QStringLiteral("555 0100"));
    // The company dragged out of every window goes.
    dragCell(anna->CellView("[0]Company"), QPoint(1250, 700));
    EXPECT_EQ(cellNames(anna), QStringList({"[0]Name", "[0]Tel"}));

    // The second contact transferred onto the card: its name rewrites the
    // linked inscription, its phone comes as a new one.
    ben->CellView("[0]Name")->ValueEditor()->setFocus();
    QTest::keyClicks(ben->CellView("[0]Name")->ValueEditor(), "Ben Ash");
    QTest::mouseClick(ben->TransferButton(), Qt::LeftButton);
    onCard = InscriptionsOf(card);
    ASSERT_EQ(onCard.size(), 2u);
    EXPECT_EQ(onCard[0]->Lines(), QStringList({"Ben Ash"}));
    EXPECT_EQ(onCard[1]->Lines(), QStringList({"555 0100"}));

    // Ben's name edited and his window closed: the card gets a shadow with
    // the new text, the card itself stays as it is.
    TVelScrollbaredElEdit* benName = ben->CellView("[0]Name")->ValueEditor();
    benName->setFocus();
    benName->selectAll();
    QTest::keyClicks(benName, "Ben Ashford");
    QTest::mouseClick(ben->CloseButton(), Qt::LeftButton);
    settle();
    const QString shadow = GetNewestShadow(cardFolder);
    ASSERT_FALSE(shadow.isEmpty()) << "closing the contact made the shadow at once";
    EXPECT_EQ(InscriptionsOf(card)[0]->Lines(), QStringList({"Ben Ash"}));
    TCardWindow* window = CurrentCardWindow();
    EXPECT_FALSE(window->ShadowImage()->Picture().IsEmpty()) << "the card window shows the shadow";

    // Taken over, the card shows the new text and keeps its old state as a shadow.
    QTest::mouseDClick(window->ShadowPanel(), Qt::LeftButton);
    settle();
    TCard* current = CardsList().CurrentCard();
    ASSERT_NE(current, nullptr);
    onCard = InscriptionsOf(current);
    ASSERT_FALSE(onCard.empty());
    EXPECT_EQ(onCard[0]->Lines(), QStringList({"Ben Ashford"}));
    const QString kept = GetNewestShadow(current->Folder());
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_TRUE(TStringList::LoadOrEmpty(kept + "/" + GetFileName(onCard[0]->Folder()) + "/inscription.txt")
                    .Lines()
                    .contains("Ben Ash"));

    // Anna deleted: her window saves her, then she lands in the recycle bin.
    const QString annaFolder = anna->Slip()->Folder();
    book->SelectFolder(annaFolder);
    QTest::mouseClick(book->DeleteButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(IsExistingFolder(annaFolder));
    const QString recycled = GetStorageFolder(skRecycleBin) + "/" + GetFileName(annaFolder);
    ASSERT_TRUE(IsExistingFolder(recycled));
    EXPECT_EQ(ReadSlipFile(recycled + "/slip.dat")[0], (TSlipCell{"[0]Name", "Anna Berg"}));
}

} // namespace

namespace {

// The inscription editor of Step III, which selecting an inscription opens.
class TInscriptionEditorDouble : public TFilm {
public:
    using TFilm::TFilm;
};

TEST_F(AddressBookEndToEnd, AnInscriptionDraggedOntoAContactWindowGoesIntoItsCell) {
    EditorFilms().emplace(kInscriptionClassName, FilmClass<TInscriptionEditorDouble>());
    TCard* card = openCardInStep(2);
    OpenAddressBook(AddressPanel()->Holder());
    TAddressSlipView* ben = AddressBook()->OpenContact(storedContact("ben.adr", {{"[0]Name", "Ben Ash"}}));
    TAddressSlipView* anna = AddressBook()->OpenContact(storedContact("anna.adr", {{"[0]Name", "Anna Berg"}}));
    ASSERT_TRUE(ben && anna);
    ben->move(640, 60);
    anna->move(640, 300);
    dragCell(ben->CellView("[0]Name"), CurrentCardWindow()->CardView()->mapToGlobal(QPoint(30, 30)));
    ASSERT_EQ(InscriptionsOf(card).size(), 1u);

    // Step III's controller drags the inscription with the right button.
    TStep3Controller controller;
    CurrentCardWindow()->PushController(&controller);
    settle();
    TInscriptionView* view = nullptr;
    for (TInscriptionView* candidate : CurrentCardWindow()->CardView()->findChildren<TInscriptionView*>())
        view = candidate;
    ASSERT_NE(view, nullptr);
    const QPoint grab(4, 4);
    const auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at) {
        QMouseEvent event(type, QPointF(at), QPointF(view->mapToGlobal(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &event);
    };
    send(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, grab);
    // The view floats under the mouse, which it follows.
    const QPoint target = anna->Holder()->mapToGlobal(QPoint(40, 4));
    send(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, view->mapFromGlobal(target));
    send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, view->mapFromGlobal(target));
    settle();
    RemoveControllerFromWindows(&controller);
    EditorFilms().clear();

    // Anna's name has a value: the text comes as a second Name cell, shown.
    EXPECT_EQ(cellNames(anna), QStringList({"[0]Name", "[1]Name"}));
    EXPECT_EQ(cellValue(anna, "[1]Name"), QStringLiteral("Ben Ash"));
    ASSERT_NE(anna->CellView("[1]Name"), nullptr);
    EXPECT_EQ(anna->CellView("[1]Name")->ValueEditor()->Text(), QStringLiteral("Ben Ash"));
    EXPECT_EQ(InscriptionsOf(card).size(), 1u) << "the inscription stays on its card";
}

} // namespace
