#pragma once
// Whether a file or folder given to the command-line import holds what its
// name promises, told cheaply: a picture by the signature at the start of the
// file (the whole picture is decoded only when it is used), a card by its card
// file. Nothing is copied into the storage under a name that says otherwise.

#include <QString>

// Empty when the path holds what its name says, else the reason it does not
// (a text of ImportStrings.h). The path must name an existing entry; stored
// items other than pictures and cards are taken as the folders they are.
QString ImportContentMismatch(const QString& path);
