#pragma once
// Contact folders in the address book: making a new one and moving one into
// the recycle bin.
//
// GUI thread only.

#include <QString>

// Makes a new contact folder in the folder: "01.adr", "02.adr" ... (the first
// free, taken in one step so that no one else takes the same) and returns its
// path; empty when none could be made.
QString CreateContactFolder(const QString& parentFolder);

// Moves the contact folder into the storage's RecycleBin folder under a free
// name made from its own (made when missing); across devices the contact is
// copied whole first and removed only once the copy arrived. Returns the path
// in the recycle bin; empty when it could not be moved (the contact is then
// where it was).
QString RecycleContactFolder(const QString& contactFolder);
