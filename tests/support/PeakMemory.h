#pragma once
// The most memory the process has held so far, for tests that bound it.

#include <sys/resource.h>

#include <cstdint>

inline int64_t PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return int64_t(usage.ru_maxrss) / 1024;
}
