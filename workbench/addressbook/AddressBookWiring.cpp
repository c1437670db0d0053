/*
 * Fills three address-book hooks of the card model with lambdas that forward to the contact
 * windows and slips; the cell setter does nothing when the widget is no contact window or has no
 * slip.
 */
#include "AddressBookWiring.h"

#include "AddressSlip.h"
#include "AddressSlipView.h"

#include "model/ModelHooks.h"

void ConnectAddressBook() {
    TAddressBookHooks& hooks = ModelHooks().addressBook;
    hooks.contactWindowAt = [](QPoint screenPoint) -> QWidget* { return ContactWindowAt(screenPoint); };
    hooks.linkedCellName = [](const QString& elementFolder) { return GetLinkedCellName(elementFolder); };
    hooks.setCell = [](QWidget* contactWindow, const QString& cellName, const QString& value) {
        auto* view = qobject_cast<TAddressSlipView*>(contactWindow);
        if (view && view->Slip())
            view->Slip()->SetCell(cellName, value, QString());
    };
}
