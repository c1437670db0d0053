// Pictures of the address book in the workbench, saved to the build folder
// (screenshots/) to be looked at: the address book with two cascaded contact
// windows, a cell in flight over the card and outside every window (with the
// cursor it shows), the panel holder unfolded and folded, and a card window
// showing the shadow a contact's save made. Drawn offscreen, and on a real
// X11 display when the tests run under xvfb-run with QT_QPA_PLATFORM=xcb.

#include "AddressBookFixture.h"

#include "workbench/mainpanel/ScreenCursors.h"

#include "model/cardwindow/ElementView.h"
#include "tests/support/Screenshots.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

// Builds scenes of the workbench and writes them as image files. The assertions check that a scene
// is in the state its picture is meant to show; pixels are not compared. SetUp opens a coloured
// card in Step 2, openBook() and contact() add the windows, and shoot() saves what desk() or a
// grab rendered. The book must be open before contact() is called, since contacts are opened
// through it.
class AddressBookShots : public AddressBookInWorkbench {
protected:
    void SetUp() override {
        AddressBookInWorkbench::SetUp();
        card = openCardInStep(2);
        card->SetColor(RGBColor(243, 227, 195));
        card->SetColorEnabled(true);
    }
    // The caller renders the picture before this body runs, so the scene has to be ready by then.
    // The old file is removed first, so the final check proves that this run wrote one.
    void shoot(const QString& name, const QImage& picture) {
        QCoreApplication::processEvents();
        const QString path = ScreenshotPath(name);
        QFile::remove(path);
        ASSERT_TRUE(picture.save(path)) << path.toStdString();
        ASSERT_TRUE(QFileInfo::exists(path));
    }
    void openBook() {
        QTest::mouseClick(AddressPanel()->AddressBookButton(), Qt::LeftButton);
        ASSERT_NE(AddressBook(), nullptr);
    }
    TAddressSlipView* contact(const QString& folder, const std::vector<TSlipCell>& cells) {
        return AddressBook()->OpenContact(storedContact(folder, cells));
    }
    // The desk with the cursor drawn where the mouse is.
    static QImage withCursor(QImage picture, QPoint mouse, const QCursor& cursor) {
        // The picture came by value, so the cursor is painted on a copy.
        QPainter p(&picture);
        // A cursor of a standard shape has no pixmap, and then the desk comes back without a mark.
        // Otherwise the hot spot is subtracted so that the cursor's active point lies on the mouse
        // position.
        const QPixmap image = cursor.pixmap();
        if (!image.isNull())
            p.drawPixmap(mouse - cursor.hotSpot(), image);
        return picture;
    }
    TCard* card = nullptr;
};

TEST_F(AddressBookShots, TheAddressBookWithTwoCascadedContacts) {
    openBook();
    contact("anna.adr", {{"[0]Name", "Anna Berg"},
                         {"[0]Tel", "+49 30 555 0100\r\n+49 171 555 0199"},
                         {"[0]Company", "Harbour Cafe"},
                         {"[0]E-mail", "anna@harbour.example"}});
    contact("ben.adr", {{"[0]Name", "Ben Ashford"}, {"[0]Tel", "555 0123"}, {"[0]Company", "Orchard & Mill"}});
    // Stored but not opened: it gives the tree a contact in a subfolder while the number of
    // contact windows stays at two.
    storedContact("Friends/cleo.adr", {{"[0]Name", "Cleo Hart"}});
    ASSERT_EQ(ContactWindows().size(), 2u);
    // The folders were written directly to disk, so the tree is read again before a contact is
    // selected in it.
    AddressBook()->RefreshAt(addressBookFolder());
    AddressBook()->SelectFolder(ContactWindows()[1]->Slip()->Folder());
    shoot(QStringLiteral("address-book-two-contacts.png"), desk());
}

TEST_F(AddressBookShots, ACellInFlightOverTheCardAndOutside) {
    openBook();
    TAddressSlipView* anna =
        contact("anna.adr", {{"[0]Name", "Anna Berg"}, {"[0]Tel", "555 0100"}, {"[0]Company", "Harbour Cafe"}});
    anna->move(560, 120);
    AddressBook()->RefreshAt(addressBookFolder());
    const QPoint overCard = CurrentCardWindow()->CardView()->mapToGlobal(QPoint(60, 50));
    // Passing false holds back the release, so the drag is still running when its drop kind and
    // floating form are read below.
    dragCell(anna->CellView("[0]Company"), overCard, false);
    ASSERT_EQ(MoveCellController().DropKind(), TCellDropKind::Card);
    // The dereference needs an override cursor to be set, which holds only while the drag is in
    // flight.
    shoot(QStringLiteral("address-cell-over-card.png"),
          withCursor(desk({MoveCellController().Form()}), overCard, *QGuiApplication::overrideCursor()));

    const QPoint outside(1060, 600);
    // Only the global position carries a value here; the local one stays at (0, 0).
    QMouseEvent move(QEvent::MouseMove, QPointF(), QPointF(outside), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(MoveCellController().Form(), &move);
    ASSERT_EQ(MoveCellController().DropKind(), TCellDropKind::Outside);
    shoot(QStringLiteral("address-cell-outside.png"),
          withCursor(desk({MoveCellController().Form()}), outside, ScreenCursor(crDelete)));
    // Ends the drag without a release, so the cell is not dropped outside the windows.
    MoveCellController().Cancel();
}

TEST_F(AddressBookShots, ThePanelHolderUnfoldedAndFolded) {
    ASSERT_NE(AddressPanel(), nullptr);
    ASSERT_TRUE(AddressPanel()->Unfolded());
    shoot(QStringLiteral("address-panel-unfolded.png"), MainPanel()->grab().toImage());
    QTest::mouseClick(AddressPanel()->ClosePanelButton(), Qt::LeftButton);
    ASSERT_FALSE(AddressPanel()->Unfolded());
    shoot(QStringLiteral("address-panel-folded.png"), MainPanel()->grab().toImage());
}

TEST_F(AddressBookShots, ACardWindowShowingTheShadowOfAContactsChange) {
    openBook();
    TAddressSlipView* anna = contact("anna.adr", {{"[0]Name", "Anna Berg"}, {"[0]Company", "Harbour Cafe"}});
    anna->move(620, 80);
    dragCell(anna->CellView("[0]Name"), CurrentCardWindow()->CardView()->mapToGlobal(QPoint(30, 40)));
    dragCell(anna->CellView("[0]Company"), CurrentCardWindow()->CardView()->mapToGlobal(QPoint(30, 90)));
    TVelScrollbaredElEdit* company = anna->CellView("[0]Company")->ValueEditor();
    company->setFocus();
    // Without the selection the typed text would be added to the old value and not replace it.
    company->selectAll();
    QTest::keyClicks(company, "Harbour Cafe & Bakery");
    QTest::mouseClick(anna->CloseButton(), Qt::LeftButton);
    settle();
    // The shadow is checked twice, first as a folder of the card on disk and then as the picture
    // the card window has taken up.
    ASSERT_FALSE(GetNewestShadow(card->Folder()).isEmpty());
    ASSERT_FALSE(CurrentCardWindow()->ShadowImage()->Picture().IsEmpty());
    CloseAddressBook();
    settle();
    shoot(QStringLiteral("address-card-shadow.png"), desk());
    // Pressing the right button on the shadow shows its picture.
    QWidget* shadowPanel = CurrentCardWindow()->ShadowPanel();
    // The button stays down until the picture has been saved; the release follows after it.
    QTest::mousePress(shadowPanel, Qt::RightButton, {}, QPoint(shadowPanel->width() - 8, shadowPanel->height() / 2));
    shoot(QStringLiteral("address-card-shadow-peek.png"), desk());
    QTest::mouseRelease(shadowPanel, Qt::RightButton, {}, QPoint(shadowPanel->width() - 8, shadowPanel->height() / 2));
}

} // namespace
