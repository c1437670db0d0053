#pragma once
// Running the current test again in a child process of the same test program,
// for what a test cannot undo in its own process (a crash, a process-wide
// setting, a single-instance lock). The child finds itself by a variable of
// the environment it is given.

#include <QProcessEnvironment>
#include <QString>

// The argument that runs only the current test.
QString ThisTestFilter();

struct ChildTestRun {
    bool finished = false; // within the time allowed
    int exitCode = -1;
    QString output;        // standard output and errors, merged
};

// Runs the current test in a child process with this environment and waits
// for its end.
ChildTestRun RerunThisTest(const QProcessEnvironment& environment, int timeoutMs = 60000);
