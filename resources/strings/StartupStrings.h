#pragma once
// Texts of the program's start-up pieces: the crash reporter's messages and
// the checks the program makes before it opens a window.

#include "StringTable.h"

// Caption of the message that reports an error caught while the program runs.
inline QString sErrorCaption() {
    return BR_TEXT("Error");
}
// An error reached the event loop and its report was written.
inline QString sErrorReported(const QString& error, const QString& reportPath) {
    return BR_TEXT("An unexpected error occurred in Brindle:\n%1\n\n"
                   "A report with the details was written to the file\n%2\n\n"
                   "Brindle keeps running. Save your work, and restart the program if anything looks wrong.")
        .arg(error, reportPath);
}
// An error reached the event loop and its report could not be written.
inline QString sErrorNotReported(const QString& error, const QString& folder) {
    return BR_TEXT("An unexpected error occurred in Brindle:\n%1\n\n"
                   "No report could be written in the folder\n%2\n\n"
                   "Brindle keeps running. Save your work, and restart the program if anything looks wrong.")
        .arg(error, folder);
}
// An error reached the event loop because the disk is full (or the user's
// share of it is used up): no report is written, the user's to mend.
inline QString sErrorDiskFull(const QString& error) {
    return BR_TEXT("Brindle could not write to the disk: the disk is full.\n%1\n\n"
                   "Brindle keeps running. Free some space on the disk (empty the trash, remove files you no "
                   "longer need), then save your work again.")
        .arg(error);
}
// Printed on the error output when the program is stopped by a fatal signal.
// The crash reporter fills in %1 (the signal) and %2 itself, at the moment of
// the crash, so these two return the texts with their place-holders.
inline QString sCrashReported() {
    return BR_TEXT("Brindle stopped because of a fatal error (%1). A report was written to the file %2");
}
inline QString sCrashNotReported() {
    return BR_TEXT("Brindle stopped because of a fatal error (%1). No report could be written in the folder %2");
}

// The application's title.
inline QString sApplicationTitle() {
    return BR_TEXT("Brindle");
}
// The screen is narrower than 800 pixels.
inline QString sScreenTooNarrow() {
    return BR_TEXT("For Brindle to work, the screen resolution must be no less than 800x600 pixels.");
}
// The picture codec failed its check at start; %1 is the support mailbox.
inline QString sJpegLibraryMissing(const QString& mailbox) {
    return BR_TEXT("Brindle needs a working JPEG library (libjpeg-turbo, libjpeg.so.62) to run, and the one on "
                   "this computer failed its check. Reinstall Brindle or contact the Technical Support Team by "
                   "e-mail:\r\n%1")
        .arg(mailbox);
}
// Printed on the error output when the program is started without a display.
// DISPLAY names a display that does not answer; %1 is the display's name.
inline QString sDisplayUnreachable(const QString& display) {
    return BR_TEXT("Brindle needs a graphical display (X11) to run, and the display \"%1\" named by the DISPLAY "
                   "environment variable cannot be reached.")
        .arg(display);
}
inline QString sNoDisplay() {
    return BR_TEXT("Brindle needs a graphical display (X11) to run, and none was found: "
                   "the DISPLAY environment variable is not set.");
}
// The settings file could not be read at start: the program starts with
// default settings; %1 is where the damaged file was kept.
inline QString sSettingsDamaged(const QString& keptAs) {
    return BR_TEXT("Brindle's settings file was damaged and could not be read, so Brindle starts with its "
                   "default settings: the place of Brindle Workshop and the list of recent works have to be "
                   "given again.\n\nThe damaged file was kept as\n%1")
        .arg(keptAs);
}
// Some entries of the settings file could not be read at start and were left
// out: %1 names them (their keys and names), %2 is where the file as it was
// was kept.
inline QString sSettingsDamagedInPart(const QString& unread, const QString& keptAs) {
    return BR_TEXT("Some of Brindle's settings were damaged and could not be read, so Brindle uses its "
                   "default values for them:\n%1\n\nThe other settings are kept. The settings file as it was "
                   "was kept as\n%2")
        .arg(unread, keptAs);
}
// "brindle --help": what the command line takes. %1 is the command's name.
inline QString sCommandLineUsage(const QString& command) {
    return BR_TEXT("Usage: %1 [file...]\n"
                   "Designs business cards, passes and badges, lays them out on a sheet and prints them.\n\n"
                   "Files named (pictures, cards, archives, page-marks files) are imported into the\n"
                   "storage's New folder, and the program ends without opening a window.\n\n"
                   "  --help      show this text and end\n"
                   "  --version   show the version and end")
        .arg(command);
}
// "brindle --version". %1 is the version.
inline QString sCommandLineVersion(const QString& version) {
    return BR_TEXT("Brindle %1").arg(version);
}
// An argument that looks like an option but is none of the program's.
inline QString sUnknownOption(const QString& command, const QString& option) {
    return BR_TEXT("%1: unknown option \"%2\"\nTry \"%1 --help\".").arg(command, option);
}
