#pragma once
// What is left behind with a process id in its name (a temp folder, a save
// point's temporary file) is stale once that process has ended.

#include <cerrno>
#include <csignal>
#include <sys/types.h>

// Whether a process id names a running process (one of another user counts
// too: it cannot be signalled, but it is there).
inline bool ProcessRuns(pid_t pid) {
    return pid > 0 && (::kill(pid, 0) == 0 || errno != ESRCH);
}
