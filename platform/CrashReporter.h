#pragma once
// The crash reporter: what happens when the program meets an error it did not
// expect.
//
//  - An exception that reaches the event loop (TBrindleApplication::notify hands
//    it here) is written to a report with the stack where it was thrown; the
//    user is told where the report is, and the program keeps running.
//  - A fatal signal (SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL) writes a report
//    with the stack of the crash, tells on the error output where it is, and
//    ends the program as the signal would have. An exception that nobody
//    catches ends in SIGABRT; its type and message go into that report.
//
// Reports are plain text files, readable by the user alone, in the report
// folder ("error-..." for exceptions, "crash-..." for signals), named by date,
// time and process.
//
// Stack traces name functions that the program exports (it is linked with
// -rdynamic); others show as their module and offset, which addr2line reads.

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

namespace CrashReporter {

// Env::specialFolder(AppData) + "/Brindle/crash-reports".
QString DefaultReportFolder();

// Makes the report folder (mode 0700 when it is made here), installs the
// fatal-signal handlers and the handler for exceptions nobody catches, and
// starts recording where exceptions are thrown. The calling thread (the GUI
// thread) gets an alternate signal stack, so that a stack overflow there is
// reported too. Called again, it only moves the folder.
void Install(const QString& reportFolder = DefaultReportFolder());
// Puts back the handlers that were there before Install, and forgets the
// errors reported so far.
void Uninstall();
bool IsInstalled();
QString ReportFolder();

// Writes the report of an exception that was caught where it should not have
// arrived, prints the user's message on the error output and shows it through
// the user notifier (on the GUI thread). context says what the program was
// doing ("the event MouseButtonPress (2) sent to a QPushButton"). The same
// error in the same place is reported once per run, and at most 20 reports are
// written per run (a run ends with Uninstall). Returns the report's path (for
// a repeat: the first report's path), empty when none could be written.
QString ReportException(std::exception_ptr error, const QString& context);

// Tells the user about a reported error (the program gives its message
// window, with the offer to send the report); without one nothing more, since
// the message is on the error output already. reportPath is empty when no
// report could be written. Returns the notifier set before.
using UserNotifier = std::function<void(const QString& text, const QString& reportPath)>;
UserNotifier SetUserNotifier(UserNotifier notifier);

// The reports fatal signals left in the report folder ("crash-..."), oldest
// first (their names sort by date and time).
QStringList CrashReports();

} // namespace CrashReporter
