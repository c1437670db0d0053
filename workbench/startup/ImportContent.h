#pragma once
// Whether a card folder given to the command-line import holds a card, told
// cheaply by its card file: nothing is copied into the storage as a card that
// holds none. Pictures are taken by their names alone; one that will not
// decode gets its message where it is shown.

#include <QString>

// Empty when the path holds what its name says, else the reason it does not
// (a text of ImportStrings.h). The path must name an existing entry; stored
// items other than cards are taken as what they are.
QString ImportContentMismatch(const QString& path);
