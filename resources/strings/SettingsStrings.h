#pragma once
// Texts of the settings film, the error report dialog, the report's mail and
// the offer to mail a crash report.

#include "StringTable.h"

#include <QStringList>

// ---- The settings film ----
inline QString sSoundsOnOffHint() {
    return BR_TEXT("Sounds On/Off");
}
inline QString sSoundsOnLabel() {
    return BR_TEXT("Sounds On");
}
inline QString sMillimeterLabel() {
    return BR_TEXT("millimeter");
}
inline QString sInchLabel() {
    return BR_TEXT("inch");
}
inline QString sUnitOfMeasurementLabel() {
    return BR_TEXT("Unit of \r\nMeasurement:");
}
inline QString sActivateAllHelpWindows() {
    return BR_TEXT("Activate All\r\nHelp Windows\r\n");
}

// ---- The error report dialog ----
inline QString sSendErrorHeader() {
    return BR_TEXT("Send Error Message");
}
inline QString sErrorInStepLabel() {
    return BR_TEXT("Error in Step:");
}
inline QString sButtonNotWorkingLabel() {
    return BR_TEXT("This button is not working: ");
}
inline QString sErrorDescriptionPrompt() {
    return BR_TEXT("Please insert a description of the error here.");
}
inline QString sPrepareErrorReport() {
    return BR_TEXT("Prepare Error Report");
}
// The items of the step list.
inline QStringList sStepNumerals() {
    return {BR_TEXT("I"), BR_TEXT("II"), BR_TEXT("III"), BR_TEXT("IV"), BR_TEXT("V"), BR_TEXT("VI")};
}
// The mail could not be handed to a mail client; the address to write to instead.
inline QString sMailClientNotStarted(const QString& address) {
    return BR_TEXT("The mail client could not be started, so the report was not sent.\r\n\r\n"
                   "Your text is kept. You can write to %1 yourself.")
        .arg(address);
}

// ---- The report's mail (the makers read it as it stands) ----
inline QString sErrorReportSubject() {
    return BR_TEXT("Error in Brindle");
}
inline QString sReportVersion() {
    return BR_TEXT("Brindle version: %1.%2.%3.%4");
}
inline QString sReportSystem() {
    return BR_TEXT("OS: ");
}
inline QString sReportComputerName() {
    return BR_TEXT("Computer name: ");
}
inline QString sReportPpi() {
    return BR_TEXT("PPI: ");
}
inline QString sReportAdmin() {
    return BR_TEXT("Administrator: ");
}
inline QString sReportResolution() {
    return BR_TEXT("Resolution: ");
}
inline QString sReportPrinters() {
    return BR_TEXT("Printers: ");
}
inline QString sReportPrinter() {
    return BR_TEXT("Printer %1: %2");
}
inline QString sReportSelectedPrinter() {
    return BR_TEXT("Selected: ");
}
inline QString sReportStep() {
    return BR_TEXT("Step: ");
}
inline QString sReportOpenFilm() {
    return BR_TEXT("Open film: ");
}
inline QString sReportNoFilm() {
    return BR_TEXT("none");
}
inline QString sReportButton() {
    return BR_TEXT("Button: ");
}
inline QString sReportMessage() {
    return BR_TEXT("Message: ");
}

// ---- Crash reports ----
inline QString sSendCrashReport() {
    return BR_TEXT("Send Report");
}
inline QString sSendCrashReportHint() {
    return BR_TEXT("Mail this report to the Brindle developers");
}
// The body of the mail a crash report is attached to (its subject is the
// error report's).
inline QString sCrashReportBody(const QString& reportName) {
    return BR_TEXT("The report %1 of Brindle is attached.\r\n").arg(reportName);
}
// At the start after a run that a fatal error ended.
inline QString sCrashLeftReport(const QString& reportPath) {
    return BR_TEXT("Brindle was stopped by a fatal error the last time it ran. A report was written to the file\n"
                   "%1\n\n"
                   "You can mail it to the Brindle developers, who will look into it.")
        .arg(reportPath);
}
inline QString sCrashReportHandedOn() {
    return BR_TEXT("The report was handed to your mail client. Send it from there.");
}

// The help pages of the settings film and of the error report dialog, also
// asked for over the workbench's buttons that open them.
inline QString sSettingsHelpKeyword() {
    return QStringLiteral("WBSettings");
}
inline QString sSendErrorHelpKeyword() {
    return QStringLiteral("WBSendError");
}
