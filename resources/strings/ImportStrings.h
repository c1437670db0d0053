#pragma once
// Texts of the command-line import: the message boxes for files that could not
// be brought into the storage.

#include "StringTable.h"

inline QString sImportErrorCaption() { return BR_TEXT("Error"); }

// The extraction module is missing; %s is its file name.
inline QString sImportUnrarMissing() {
    return BR_TEXT("Brindle can't find necessary library - %s.\r\nReinstall Brindle.");
}
// An archive that could not be unpacked: %s is the archive; the support site's
// address follows on a line of its own.
inline QString sImportArchiveDamaged() {
    return BR_TEXT("File \"%s\" is not available or damaged. It can't be copied to Storage. Try to throw it at the "
                   "icon later or turn to the Brindle Support Site:\r\n");
}
// A picture or stored item that could not be copied: %s is the file or folder.
inline QString sImportCopyFailed() {
    return BR_TEXT("File \"%s\" can't be copied to Storage. Check that there is enough free space and that "
                   "Brindle Workshop can be written to, then try again.");
}
// A page-marks file that could not be installed: %s is the file.
inline QString sImportPageMarksFailed() {
    return BR_TEXT("Page marks file \"%s\" can't be installed: neither the program's page marks folder nor your "
                   "own can be written to.");
}
// Files arrived before the storage was ever made (or while it is missing).
inline QString sImportNoStorage() {
    return BR_TEXT("Brindle Workshop, where the files you give Brindle are placed, does not exist yet. Start "
                   "Brindle once to create it, then try again.");
}

// The extension of an address-book contact folder; not translated, as files
// carry it.
inline QString sContactFolderExtension() { return QStringLiteral(".adr"); }
