#pragma once
// Connects the address book to the card model: a dragged inscription finds
// the contact window under the mouse, learns the cell it is linked to and puts
// its text into the contact. Run once at program start.

void ConnectAddressBook();
