#pragma once
// The address-book panel holder of Steps II and III: a small framed plate at
// the workbench's bottom left, just above the control panel, with the button
// that opens the address book, and a tab beside it that folds the plate away
// to a small open button and unfolds it again. The choice is remembered in
// the registry ("ShowAddressBookPanel", unfolded when absent).
//
// The panel belongs to the step's film: it is made when the step shows its
// film and goes with it. Its three parts (the plate and the two tabs) are
// moved onto the workbench; they go with the panel, and AddressPanel() never
// names a panel that is gone.
//
// GUI thread only.

#include "foundation/OwnedObject.h"
#include "foundation/controls/VelImgBtn.h"

#include <QWidget>

class TVelCImage;
class TVelHorzSizableImgBtn;
class TVelTripleCImage;

class TAddressPanel : public QWidget {
    Q_OBJECT
public:
    // A container that is never shown itself; the film owns it.
    explicit TAddressPanel(QWidget* film);

    QWidget* Holder() const { return m_holder; }
    TVelHorzSizableImgBtn* AddressBookButton() const { return m_addressBookButton; }
    TVelImgBtn* ClosePanelButton() const { return m_closeButton; }
    TVelImgBtn* OpenPanelButton() const { return m_openButton; }

    // Moves the three parts onto the workbench above its control panel;
    // nothing without a workbench.
    void Place();
    // Unfolded: the plate and its close tab; folded: the open tab alone.
    // Remembered when write is set.
    void Unfold(bool write = true);
    void Fold(bool write = true);
    bool Unfolded() const;

private:
    // The parts moved onto the workbench are no children of the panel any
    // more; they go with it all the same.
    TOwnedObject<QWidget> m_holder; // address_panel_holder
    TOwnedObject<TVelImgBtn> m_closeButton;
    TOwnedObject<TVelImgBtn> m_openButton;
    TVelHorzSizableImgBtn* m_addressBookButton = nullptr;
};

// Creates and places the panel for a step film (which frees it); it shows
// unfolded or folded as the user last chose. Returns it.
TAddressPanel* ShowAddressPanel(QWidget* film);
// Hides the three parts on the workbench, when they are there.
void HideAddressPanel();
// The panel of the current step's film; none when no film shows one.
TAddressPanel* AddressPanel();

// The registry value that remembers whether the plate is unfolded.
bool AddressPanelUnfoldedSetting();
