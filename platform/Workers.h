#pragma once
// The program's one pool of worker threads, for long imaging and printing work.
//
// The pool is Qt's global thread pool, sized once by the machine's cores, or by
// the environment variable BRINDLE_THREADS (1 runs everything on the calling
// thread; tests and benchmarks set it to compare). A job is split into
// independent parts that run on the pool's threads. A thread outside the pool
// (the GUI thread) hands every part over and waits: Qt splits its own large
// picture conversions over this same pool when they are asked from outside
// it, and runs them in one piece on its workers, so no conversion ever waits
// behind a part and no more than threadCount() threads work at once. A job
// started from a worker (a picture blurred while its card renders on the
// pool) takes its parts itself too, so it runs wholly on that worker when the
// other workers are busy. Parts must not share what they write; what they
// read stays unchanged until the job returns.
//
// Widgets, notifications and the registry store are never touched by a part.

#include <cstdint>
#include <functional>
#include <future>

namespace Workers {

// The threads a job is spread over (at least 1).
int threadCount();
// Sets the thread count for the rest of the run (tests and benchmarks; 0 goes
// back to BRINDLE_THREADS or the cores). Only while no job runs.
void setThreadCount(int threads);

// Runs part(first, last) over the rows [0, count) in horizontal stripes of at
// least minRows rows, on the pool, and returns when every stripe is done. The
// first exception a stripe raised is raised again here once the others are
// done. The stripes cover every row once, whatever their number.
void forStripes(int count, int minRows, const std::function<void(int first, int last)>& part);

// The fewest pixels worth a stripe of their own (Qt cuts its own picture
// conversions in parts of this size). Waking a worker and waiting for it
// costs more than a simple pass over fewer pixels.
constexpr int64_t kMinStripePixels = int64_t(1) << 16;

// As forStripes for the rows of a picture rowPixels wide: every stripe also
// holds at least kMinStripePixels pixels, so a small picture is worked on
// whole by the calling thread.
void forStripes(int count, int minRows, int64_t rowPixels, const std::function<void(int first, int last)>& part);

// Runs item(i) for every i in [0, count), each on one thread, at most
// threadCount() at once; as forStripes otherwise.
void forEach(int count, const std::function<void(int index)>& item);

// Starts one task on the pool and returns at once; the task runs on a pool
// thread even with one thread, so the caller (the GUI thread) stays free.
// At most threadCount() tasks and parts run at once; the rest wait in the
// pool's queue in the order they came. A task raises no exception.
void startDetached(std::function<void()> task);

// Runs the task on a pool thread while the caller goes on (a page written
// while the next one is drawn); the future tells when it ended and raises
// what it raised. With one thread the task runs at once on the calling
// thread. The task may start jobs of its own.
std::future<void> start(std::function<void()> task);

// Makes every job use exactly this many stripes (capped at its rows) instead
// of choosing by the thread count, while the object lives; tests use it to
// check that the result does not depend on the split.
class ScopedStripeCount {
public:
    explicit ScopedStripeCount(int stripes);
    ~ScopedStripeCount();
    ScopedStripeCount(const ScopedStripeCount&) = delete;
    ScopedStripeCount& operator=(const ScopedStripeCount&) = delete;

private:
    int m_previous;
};

} // namespace Workers
