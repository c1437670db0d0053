#pragma once
// The crash reporter's notice and its offer to mail the report to the makers:
// after an error the program survived, the message window tells where the
// report is and offers to send it; a report that a fatal error left is
// offered once, at the next start. The report goes attached to a mail to the
// support mailbox, through the user's mail client.
//
// GUI thread only.

#include <QString>

// Shows the notice in the message window; with a report, the window offers
// to mail it ("send_report_button" on its bottom frame). A send the mail
// client could not take says so in the window, which stays open.
void ShowCrashNotice(const QString& text, const QString& reportPath);

// Hands the report, attached, to the mail client; the mail's result code.
int SendCrashReport(const QString& reportPath);

// At a start: the newest report a fatal error left is offered, once (the
// setting "CrashReportOffered" remembers the last one offered).
void OfferReportOfLastCrash();
