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
// Archives that could not be unpacked for a reason the user can act on: %s is
// the archive.
inline QString sImportArchiveWrongPassword() {
    return BR_TEXT("Archive \"%s\" can't be copied to Storage: it is protected by a password Brindle does not "
                   "know.");
}
inline QString sImportArchiveNoSpace() {
    return BR_TEXT("Archive \"%s\" can't be copied to Storage: there is not enough room for it on the disk that "
                   "holds Brindle Workshop. Free some space, then try again.");
}
inline QString sImportArchiveNoPermission() {
    return BR_TEXT("Archive \"%s\" can't be copied to Storage: Brindle may not write to the New folder of Brindle "
                   "Workshop. Check its permissions, then try again.");
}
inline QString sImportArchiveNameTooLong() {
    return BR_TEXT("Archive \"%s\" can't be copied to Storage: it holds a name or a path that is longer than the "
                   "system allows.");
}
// %s: the archive; %d: the most it may unpack to, in MiB; %d: how many times
// its own size it may unpack to.
inline QString sImportArchiveTooLarge() {
    return BR_TEXT("Archive \"%s\" can't be copied to Storage: it unpacks to more than Brindle takes from one "
                   "archive (at most %d MiB, and no more than %d times its own size).");
}
inline QString sImportArchiveEmpty() {
    return BR_TEXT("Archive \"%s\" held nothing, so nothing was copied to Storage.");
}

// What goes on standard error for a file that was not brought in: %s is the
// file or folder as given, the second %s one of the reasons below.
inline QString sImportNotImported() { return BR_TEXT("\"%s\" was not imported: %s."); }
inline QString sImportReasonMissing() { return BR_TEXT("there is no such file or folder"); }
inline QString sImportReasonNameNotUtf8() {
    return BR_TEXT("its name is not valid UTF-8 text, so Brindle cannot find it");
}
inline QString sImportReasonNotRegularFile() {
    return BR_TEXT("it is not a regular file (a pipe, a device or a socket)");
}
inline QString sImportReasonUnknownKind() {
    return BR_TEXT("Brindle takes pictures (.jpg, .gif, .bmp, .tga, .fdib, .png), cards and stored elements "
                   "(.card, .adr, .picture, .inscription, .makeup folders), archives (.rar, .zip, .7z, .tar) and "
                   "page marks files (.pmk)");
}
inline QString sImportReasonNotACard() { return BR_TEXT("it is named as a card, but holds no card"); }
inline QString sImportReasonNotPageMarks() { return BR_TEXT("it is not a page marks file of format 1.0"); }
inline QString sImportReasonNoStorage() { return BR_TEXT("Brindle Workshop does not exist yet"); }

// Files arrived before the storage was ever made (or while it is missing).
inline QString sImportNoStorage() {
    return BR_TEXT("Brindle Workshop, where the files you give Brindle are placed, does not exist yet. Start "
                   "Brindle once to create it, then try again.");
}

// The extension of an address-book contact folder; not translated, as files
// carry it.
inline QString sContactFolderExtension() { return QStringLiteral(".adr"); }
