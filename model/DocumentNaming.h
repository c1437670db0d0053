#pragma once
// Naming of document folders (cards, element folders, undo snapshots, page
// layouts, contacts): named after what the user typed, unique in their folder.

#include <QString>

// Makes the folder parentFolder/<valid name><extension> (with a " 01", " 02" ...
// counter before the extension when taken; "01", "02" ... alone for an empty
// name) and returns its path. Empty text for an empty parent folder.
QString CreateUniqueSubfolder(const QString& parentFolder, const QString& name, const QString& extension);

// Renames a file or folder to the new name made valid, keeping its folder and
// extension, with a counter when a sibling has that name; the item's own present
// path counts as free, so a name that leads back to it renames nothing. Returns
// the new path (the present one when nothing was renamed), or empty text when
// the rename failed.
QString RenameToUniqueName(const QString& path, const QString& newName);
