#pragma once
// Default names of the storage folders and the captions of the card kinds.

#include "StringTable.h"

inline QString sDefaultStorageName() { return BR_TEXT("Brindle Workshop"); }

inline QString sFolderWorks() { return BR_TEXT("My Projects"); }
inline QString sFolderTemplates() { return BR_TEXT("Templates"); }
inline QString sFolderBackgrounds() { return BR_TEXT("Backgrounds"); }
inline QString sFolderPictures() { return BR_TEXT("Images"); }
inline QString sFolderShapes() { return BR_TEXT("Shapes"); }
inline QString sFolderPageLayouts() { return BR_TEXT("My Page Setups"); }
inline QString sFolderRecycleBin() { return BR_TEXT("Recycle Bin"); }
inline QString sFolderImported() { return BR_TEXT("New"); }
inline QString sFolderAddressBook() { return BR_TEXT("Address Book"); }

inline QString sKindBusinessCards() { return BR_TEXT("Business Cards"); }
inline QString sKindPasses() { return BR_TEXT("IDs"); }
inline QString sKindBadges() { return BR_TEXT("Badges"); }
// Not translated: the caption of a kind the program does not know.
inline QString sKindUnknown() { return QStringLiteral("unknown"); }
