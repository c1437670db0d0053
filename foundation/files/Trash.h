#pragma once
// Moving a file or folder to the user's trash by its name on disk, bytes as
// they are: a name that is not UTF-8 (written by another system) cannot pass
// through a QString and back. The trash is the desktop's common one: the
// home trash for what lies on the home's file system, else the trash at the
// top of the other file system, each with the record a file manager reads
// to put the item back.

#include <QByteArray>

// Moves the entry at the absolute path (a link itself, not what it leads
// to) into the trash; false, with nothing moved or left behind, when it
// cannot be.
bool MoveNativePathToTrash(const QByteArray& path);
