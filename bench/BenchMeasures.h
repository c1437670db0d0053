#pragma once
// What a benchmark reports besides its time: the process's peak resident
// memory and the processor time of all its threads.

#include <sys/resource.h>

namespace bench {

inline double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The processor time of the whole process so far (every thread), in milliseconds.
inline double ProcessCpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

} // namespace bench
