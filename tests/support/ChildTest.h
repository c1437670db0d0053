#pragma once
// Running a program, or the current test again, in a child process of the
// test, for what a test cannot undo in its own process (a crash, a
// process-wide setting, a single-instance lock). A rerun child finds itself by
// a variable of the environment it is given.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The argument that runs only the current test.
QString ThisTestFilter();

struct ChildTestRun {
    bool finished = false; // ended on its own within the time allowed
    bool crashed = false;  // ended by a signal
    int exitCode = -1;
    QString output;        // standard output and errors, merged

    // Ended on its own with an exit code, not by a signal.
    bool endedNormally() const { return finished && !crashed; }
};

// Runs a program in a child process with this environment and waits for its
// end with this process's event loop running, so that this process can answer
// the child meanwhile. A child still running when the time is up is killed.
ChildTestRun RunChildProgram(const QString& program, const QStringList& arguments,
                             const QProcessEnvironment& environment, int timeoutMs = 60000);

// Runs the current test in a child process with this environment and waits
// for its end as above.
ChildTestRun RerunThisTest(const QProcessEnvironment& environment, int timeoutMs = 60000);
