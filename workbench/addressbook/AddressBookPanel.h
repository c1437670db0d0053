#pragma once
// The address-book window: a small skinned window floating over the workbench
// with the folder tree of the storage's AddressBook folder, in which every
// contact (a ".adr" folder) shows under its name, and the buttons that create,
// delete and open contacts. One address-book window exists at a time.
//
// Opening a contact opens its contact window (AddressSlipView.h), placed in a
// cascade beside the address book; the address book hears each contact it
// opened, so a saved contact's new name shows in the tree.
//
// GUI thread only.

#include "foundation/controls/Z__BaseForm.h"

#include <QPointer>
#include <QRect>
#include <QString>

#include <vector>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TAddressBookRecepientForSlip;
class TAddressSlip;
class TAddressSlipView;
class TCommonHandler;
class TVelCImage;
class TVelHorzSizableImgBtn;
class TVelImgBtn;

class TAddressBookPanel : public TZBaseForm {
    Q_OBJECT
public:
    // A top-most window of the owner (which frees it with itself).
    explicit TAddressBookPanel(QWidget* owner);
    // Frees the recipients it placed on open contacts, detaches the tree
    // controller and forgets the process's address book.
    ~TAddressBookPanel() override;

    // The tree controller.
    TCommonHandler* Controller() const { return m_handler; }
    QTreeWidget* Tree() const { return m_tree; }
    // The owner the contact windows are opened with.
    QWidget* Owner() const { return m_owner; }

    // Fills the tree from the AddressBook folder (made when missing) and
    // selects its root.
    void SetupTree();
    // The folder of the selected tree item; empty when none.
    QString SelectedPath() const;
    // Selects the item of the folder (opening its parents); false when the
    // tree has no item for it.
    bool SelectFolder(const QString& folder);
    // Brings the tree's items below the folder in line with the disk and
    // gives every contact item its caption anew.
    void RefreshAt(const QString& folder);
    // Shows a contact's caption in the tree, as the contact holds it now.
    void ShowContactCaption(const QString& contactFolder, const QString& caption);

    // A new contact folder next to the selected contact or in the selected
    // folder, selected and opened. Returns its window; none when the folder
    // could not be made (the user is told).
    TAddressSlipView* CreateContact();
    // Moves the selected contact into the recycle bin, after its open window
    // saved it; nothing when no contact is selected.
    void DeleteContact();
    // Brings the contact's open window to the front, or opens a window for
    // it. Returns the window; none when the path is no contact folder or the
    // contact cannot be read (the user is told).
    TAddressSlipView* OpenContact(const QString& path);

    // The number of contacts the address book listens to.
    int RecipientCount() const { return int(m_recipients.size()); }

    TVelHorzSizableImgBtn* CreateButton() const { return m_createButton; }
    TVelHorzSizableImgBtn* DeleteButton() const { return m_deleteButton; }
    TVelHorzSizableImgBtn* OpenButton() const { return m_openButton; }
    TVelImgBtn* CloseButton() const { return m_closeButton; }

protected:
    // Places the frame pieces for the size and cuts the window's shape.
    void AdjustLayout() override;

private:
    friend class TAddressBookRecepientForSlip;
    void SelectionChanged(const QString& folder);
    void ForgetRecipient(TAddressBookRecepientForSlip* recipient);
    QTreeWidgetItem* ItemOfFolder(const QString& folder) const;

    QPointer<QWidget> m_owner;
    TCommonHandler* m_handler = nullptr; // a child of the window
    QWidget* m_holder = nullptr;
    QTreeWidget* m_tree = nullptr;
    TVelCImage* m_headerTextImage = nullptr;
    TVelCImage* m_headerImage = nullptr;
    TVelCImage* m_topRightCorner = nullptr;
    TVelCImage* m_leftImage = nullptr;
    TVelCImage* m_rightImage = nullptr;
    TVelCImage* m_bottomImage = nullptr;
    TVelCImage* m_blImage = nullptr;
    TVelCImage* m_brImage = nullptr;
    QLabel* m_caption = nullptr;
    TVelImgBtn* m_closeButton = nullptr;
    TVelHorzSizableImgBtn* m_createButton = nullptr;
    TVelHorzSizableImgBtn* m_deleteButton = nullptr;
    TVelHorzSizableImgBtn* m_openButton = nullptr;
    // Each is owned by the registry of the contact it listens to.
    std::vector<TAddressBookRecepientForSlip*> m_recipients;
};

// Opens the address book with that owner; nothing when it is open.
TAddressBookPanel* OpenAddressBook(QWidget* owner);
// Where the address book opens: at (30, 70), 400 high; when that would
// cover the step navigator (on the screen), shorter so that it ends above
// it, else reaching up to the work area's top, else beside it on its right,
// as far as the work area allows.
QRect AddressBookPlace(const QRect& navigator, const QRect& workArea);
// Hides and releases the address book, when it is open.
void CloseAddressBook();
// The process's address book; none while it is closed.
TAddressBookPanel* AddressBook();

// The caption of a contact in the tree: the first line of its "[0]Name"
// cell, or "New Card" when it has none, it is empty or cannot be read.
QString ContactCaption(const QString& contactFolder);
