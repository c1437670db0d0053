/*
 * Supplies the wording of the installation pages, the shortcuts and the error messages as inline
 * functions without state. Some texts are finished, some carry %1 or %2 for QString::arg, and some
 * carry printf-style %s or %d, which arg() leaves untouched, so a caller has to check which marks
 * a text holds before filling it. Many texts are HTML, where <p> and <br> make the breaks, while
 * others are plain text broken by \r\n. Only sSetupPlacingFailed takes a value and fills it in
 * itself; for the rest the caller does the filling and any escaping.
 */
#pragma once
// Texts of the installer (setup) and the uninstaller (uninstall).

#include "StringTable.h"

// The installer's window and its pages.
inline QString sSetupTitle() {
    return BR_TEXT("Brindle Setup");
}
inline QString sSetupHeader() {
    return BR_TEXT("BRINDLE SETUP");
}
inline QString sCloseSetupHint() {
    return BR_TEXT("Close setup program");
}
inline QString sSetupNextHint() {
    return BR_TEXT("Next");
}

inline QString sSetupWelcome() {
    return BR_TEXT("Welcome to Brindle Setup!");
}
inline QString sSetupWelcomeText() {
    // HTML drops ordinary blanks at the start of a paragraph, so the indent is made of four &nbsp;
    // entities.
    return BR_TEXT("<p>&nbsp;&nbsp;&nbsp;&nbsp;This program installs <b>Brindle</b> on your computer.</p>"
                   "<p>&nbsp;&nbsp;&nbsp;&nbsp;Press the <b>Next</b> button at the bottom of this window to "
                   "begin the installation.</p>"
                   "<p>&nbsp;&nbsp;&nbsp;&nbsp;You can break off the installation at any time with the 'x' at "
                   "the bottom right of this window.</p>");
}
inline QString sLicenseAgreement() {
    return BR_TEXT("LICENSE AGREEMENT");
}
inline QString sLicenseHint() {
    return BR_TEXT("Please read the following license agreement. Press <b>Next</b> to accept it.");
}
inline QString sSelectStyle() {
    return BR_TEXT("Select a Style");
}
inline QString sUsStyle() {
    return BR_TEXT("US style\r\nUnit of measurement: inch");
}
inline QString sMetricStyle() {
    return BR_TEXT("Metric style\r\nUnit of measurement: millimeter");
}
inline QString sSelectStyleText() {
    return BR_TEXT("Select preferable style. \r\nThe Setup program will install pre-designed templates for cards "
                   "according to the selected style.");
}
inline QString sInstallWaitText() {
    // Inside HTML the \r\n pairs count only as blanks; the visible gap comes from the two <br>
    // tags. The paragraph is left open, which HTML allows, so text appended here would be centred
    // too.
    return BR_TEXT("<p align=center>\r\nPlease wait while <b>Brindle</b> is installed on your computer.<br><br>\r\nYou "
                   "may follow the installation process with the help of the progress bar at the bottom of the "
                   "window.");
}
inline QString sExtractingFiles() {
    return BR_TEXT("Extracting and installing files...");
}
inline QString sFinishTitle() {
    return BR_TEXT("The installation of Brindle was completed successfully.");
}
inline QString sFinishText() {
    return BR_TEXT("To launch Brindle, double-click the <b>Brindle</b> icon on your desktop, or choose "
                   "<b>Brindle</b> in the applications menu.");
}
inline QString sFinishSupportSite() {
    // The mark stands inside the <u> tags, so the address put in its place is underlined. Calling
    // arg() on this text replaces nothing.
    return BR_TEXT("Support site: <u>%s</u>");
}
inline QString sFinishSupportMail() {
    return BR_TEXT("Technical support: <u>%s</u>");
}
inline QString sFinishNewsMail() {
    return BR_TEXT("Subscribe to our news: <u>%s</u>");
}
inline QString sErrorHeading() {
    return BR_TEXT("During installation an error occurred");
}

// 65280 .. 65311.
inline QString sSetupNeedsAdministrator() {
    // A bare <p> starts each new paragraph, and the entities after it indent the paragraph, so
    // both have to move together when the text is edited.
    return BR_TEXT("&nbsp;&nbsp;&nbsp;&nbsp;In order to setup Brindle it is essential that you logged in as a user "
                   "with administrative rights.<p> &nbsp;&nbsp;&nbsp;&nbsp;If you don't know how to do this, ask "
                   "those who help you with your computer. <p> &nbsp;&nbsp;&nbsp;&nbsp;Afterwards, launch the setup "
                   "program again.");
}
// %1: the library; %s: the support mailbox.
inline QString sSetupLibraryMissing() {
    // Mixes both kinds of mark. Fill %1 with arg() before any printf-style formatting, because
    // such a formatter would take the % of %1 for the start of a conversion of its own.
    return BR_TEXT("Setup program was unable to find necessary library (%1).<p>Please contact the tech support "
                   "service: %s.");
}
// A library the system lacks that a Debian package holds. %1: the library.
inline QString sSetupLibraryNotInstalled() {
    // Has no mailbox mark, unlike sSetupLibraryMissing, so the two cannot be swapped without
    // changing how the caller fills them.
    return BR_TEXT("Setup program was unable to find necessary library (%1).");
}
// The libraries an installed program misses, one a line; the installation is
// taken back. %1: the lines.
inline QString sInstalledProgramLacksLibraries() {
    // The list follows a <br>, so its entries need <br> between them as well; a plain line feed
    // would show as a blank and run them together.
    return BR_TEXT("Brindle was not installed: it could not start on this computer, which lacks these "
                   "libraries:<br>%1");
}
// One missing library and the Debian package that holds it.
inline QString sLibraryInPackage() {
    // With chained arg() calls the lowest number is filled first, so the library has to come
    // before the package: "libabc.so" and "libabc1" give "libabc.so (Debian package libabc1)".
    return BR_TEXT("%1 (Debian package %2)");
}
// %1: the Debian packages, separated by spaces.
inline QString sInstallLibraryPackages() {
    // Opens with <p>, so it starts a new paragraph when appended to another message. The names
    // "liba libb" give "sudo apt-get install liba libb"; commas between them would spoil the
    // command.
    return BR_TEXT("<p>Install what is missing with the command<br><b>sudo apt-get install %1</b><br>then launch the "
                   "setup program again.");
}
inline QString sSetupArchiveMissing() {
    return BR_TEXT("The setup program was unable to find file to unpack the archive. <p>Try to restart the setup "
                   "program or load the program from the Internet again.");
}
inline QString sProgramShortcutName() {
    return BR_TEXT("Brindle");
}
inline QString sProgramShortcutDescription() {
    return BR_TEXT("Brindle - Constructor of Business Cards");
}
inline QString sUninstallShortcutName() {
    return BR_TEXT("Uninstall Brindle");
}
inline QString sSetupBrokeOff() {
    return BR_TEXT("Setup broke off.\r\nPlease wait...");
}
inline QString sSetupInstallFailed() {
    return BR_TEXT("The setup program was unable to install necessary files onto your computer. It is possible that "
                   "the setup file was corrupted.<p> Try to reload the program.");
}
inline QString sSetupNoSpace() {
    // Offers space only as one possible cause, whereas sSetupDiskFull states it as a fact and so
    // suits only an error known to be a full disk.
    return BR_TEXT("Try closing all programs and restarting the computer, then launching the setup program.<p>Make "
                   "sure that there is enough space on your hard drive for the Brindle setup.");
}
inline QString sSetupDiskFull() {
    return BR_TEXT("The disk is full: there is not enough free space on it for Brindle.<p>Free some space on the "
                   "disk, then launch the setup program again.");
}
// %1: the system's description of the error.
inline QString sSetupPlacingFailed(const QString& reason) {
    // The reason is escaped because the message is HTML: "a<b" goes in as "a&lt;b" and is shown as
    // written instead of being read as a tag. Callers pass the raw text, since escaping it
    // beforehand would show the entities.
    return BR_TEXT("The setup program was unable to put the unpacked files into the folder of Brindle: %1.<p>Make "
                   "sure that the folder and the disk it lies on can be written to, then launch the setup program "
                   "again.")
        .arg(reason.toHtmlEscaped());
}
// Printed on standard error when no display was passed on (pkexec passes none).
inline QString sSetupNoDisplay() {
    // Holds no HTML, as a terminal would print tags literally. In the second command the user's
    // shell expands the $ names before pkexec starts, and env then hands the values on to the
    // setup program.
    return BR_TEXT("Brindle Setup shows its window on a display, and it was given none. Start it from your desktop "
                   "session as \"sudo ./setup\", or as \"pkexec env DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY "
                   "$PWD/setup\".");
}
inline QString sSetupArchiveGone() {
    // Says nearly the same as sSetupArchiveMissing but without its <p>, and it is a separate text,
    // so rewording one leaves the other as it was.
    return BR_TEXT("The setup program was unable to find file to unpack the archive. Try to run the setup program "
                   "again, or reload the setup program from the Internet.");
}
// %d-%d: the step (1 the scan, 2 the extraction) and the archive's code; %s: the support mailbox.
inline QString sSetupUnpackFailed() {
    // The values have to be passed in the order step, code, mailbox: step 2 with code 7 reads
    // "2-7". The two numbers must be integers to match %d.
    return BR_TEXT("The setup program was unable to unpack the archive. Please report the error code: %d-%d to the "
                   "Brindle support %s.");
}

// The uninstaller, 65411 .. 65414.
inline QString sUninstallNeedsAdministrator() {
    return BR_TEXT("&nbsp;&nbsp;&nbsp;&nbsp;In order to uninstall Brindle it is essential that you logged in as a "
                   "user with administrative rights.<p> &nbsp;&nbsp;&nbsp;&nbsp;If you don't know how to do this, "
                   "ask those who help you with your computer. <p> &nbsp;&nbsp;&nbsp;&nbsp;Afterwards, launch the "
                   "setup program again.");
}
inline QString sUninstallDone() {
    // States the deletion as accomplished, so it is true only once the removal has ended.
    return BR_TEXT("Brindle was deleted from your computer.");
}
inline QString sUninstallTitle() {
    return BR_TEXT("Deleting Brindle");
}
// %s: the folder that was named.
inline QString sUninstallForeignFolder() {
    // Promises that nothing was deleted, so the folder has to be checked before the first file is
    // removed.
    return BR_TEXT("Brindle is not installed in the folder %s. Nothing was deleted.");
}
