#include "Workers.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace {

// The most threads BRINDLE_THREADS may ask for.
constexpr int kMaxThreads = 256;
// Stripes a job is cut into per thread, so that a thread slowed by other work
// on the machine leaves its share to the others.
constexpr int kStripesPerThread = 3;

std::atomic<int> g_threads{0};        // 0 until decided
std::atomic<int> g_forcedStripes{0};  // 0: chosen by the thread count

int threadsFromEnvironment() {
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("BRINDLE_THREADS", &ok);
    if (ok && asked > 0)
        return std::min(asked, kMaxThreads);
    return std::clamp(QThread::idealThreadCount(), 1, kMaxThreads);
}

// The pool holds every thread a job runs on: a thread outside it hands its
// parts over and waits.
void sizePool(int threads) {
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
}

// Qt hands a task to a pool thread through its own locks, which
// ThreadSanitizer cannot see (Qt is not built with it): the hand-over is told
// to it here, so everything the caller did before it counts as seen by the
// task. Nothing in other builds.
#if defined(__SANITIZE_THREAD__)
char g_handOverToken;
void handOver() {
    __tsan_release(&g_handOverToken);
}
void takeOver() {
    __tsan_acquire(&g_handOverToken);
}
#else
void handOver() {}
void takeOver() {}
#endif

// One job: its parts are taken in turn by whichever thread is free.
class TJob {
public:
    TJob(int parts, std::function<void(int)> run) : m_parts(parts), m_run(std::move(run)) {}

    // Everything the creator did before calling this is seen by each thread
    // that takes parts: every thread passes the job's lock before its first.
    void Publish() { const std::lock_guard lock(m_mutex); }

    // Takes parts until none is left. A thread that comes too late finds none
    // and leaves without touching the caller's data.
    void Work() {
        Publish();
        for (;;) {
            const int part = m_next.fetch_add(1);
            if (part >= m_parts)
                return;
            try {
                m_run(part);
            } catch (...) {
                const std::lock_guard lock(m_mutex);
                if (!m_error)
                    m_error = std::current_exception();
            }
            const std::lock_guard lock(m_mutex);
            if (++m_finished == m_parts)
                m_allDone.notify_all();
        }
    }

    // Waits for the parts other threads took, then raises the first error.
    void Finish() {
        std::unique_lock lock(m_mutex);
        m_allDone.wait(lock, [this] { return m_finished == m_parts; });
        if (m_error)
            std::rethrow_exception(m_error);
    }

private:
    const int m_parts;
    const std::function<void(int)> m_run;
    std::atomic<int> m_next{0};
    std::mutex m_mutex;
    std::condition_variable m_allDone;
    int m_finished = 0;
    std::exception_ptr m_error;
};

void runParts(int parts, int concurrency, const std::function<void(int)>& run) {
    if (parts <= 0)
        return;
    const int threads = std::min(parts, concurrency);
    if (threads <= 1) {
        for (int part = 0; part < parts; ++part)
            run(part);
        return;
    }
    QThreadPool* pool = QThreadPool::globalInstance();
    // Qt splits a large picture conversion over this pool when it is asked
    // from a thread outside it, and waits for the pieces. A thread outside the
    // pool therefore takes no part itself: its conversions would queue behind
    // the job's other parts, and it would sit idle until they were done. It
    // hands every part to the pool instead. A worker converts in one piece, so
    // a job started on a worker (a picture blurred while its card renders)
    // takes its parts itself too.
    const bool onWorker = pool->contains(QThread::currentThread());
    const int helpers = onWorker ? threads - 1 : threads;
    auto job = std::make_shared<TJob>(parts, run);
    job->Publish();
    // The helpers join as workers come free. A worker waits only for parts
    // that were taken, never for a helper still queued, so a job started on a
    // busy pool (cards rendering in parallel) cannot wait for itself: a helper
    // that starts late finds nothing left and ends at once.
    for (int i = 0; i < helpers; ++i) {
        std::function<void()> helper = [job] {
            takeOver();
            job->Work();
        };
        handOver();
        pool->start(std::move(helper));
    }
    if (onWorker)
        job->Work();
    job->Finish();
}

} // namespace

namespace Workers {

int threadCount() {
    int threads = g_threads.load();
    if (threads == 0) {
        threads = threadsFromEnvironment();
        int expected = 0;
        if (g_threads.compare_exchange_strong(expected, threads))
            sizePool(threads);
        else
            threads = expected;
    }
    return threads;
}

void setThreadCount(int threads) {
    const int count = threads > 0 ? std::min(threads, kMaxThreads) : threadsFromEnvironment();
    g_threads.store(count);
    sizePool(count);
}

void forStripes(int count, int minRows, const std::function<void(int, int)>& part) {
    if (count <= 0)
        return;
    const int threads = threadCount();
    const int forced = g_forcedStripes.load();
    int stripes = 1;
    if (forced > 0)
        stripes = std::min(forced, count);
    else if (threads > 1)
        stripes = std::clamp(count / std::max(minRows, 1), 1, threads * kStripesPerThread);
    runParts(stripes, forced > 0 ? std::max(threads, 2) : threads, [&](int stripe) {
        const int first = int(int64_t(count) * stripe / stripes);
        const int last = int(int64_t(count) * (stripe + 1) / stripes);
        if (first < last)
            part(first, last);
    });
}

void forStripes(int count, int minRows, int64_t rowPixels, const std::function<void(int, int)>& part) {
    const int64_t rowsForPixels = rowPixels > 0 ? (kMinStripePixels + rowPixels - 1) / rowPixels : 1;
    forStripes(count, int(std::clamp<int64_t>(rowsForPixels, minRows, std::max(count, minRows))), part);
}

void forEach(int count, const std::function<void(int)>& item) {
    runParts(count, threadCount(), item);
}

void startDetached(std::function<void()> task) {
    threadCount();
    handOver();
    QThreadPool::globalInstance()->start([task = std::move(task)] {
        takeOver();
        task();
    });
}

std::future<void> start(std::function<void()> task) {
    auto promise = std::make_shared<std::promise<void>>();
    std::future<void> done = promise->get_future();
    auto run = [promise, task = std::move(task)] {
        try {
            task();
            promise->set_value();
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    };
    if (threadCount() <= 1) {
        run();
        return done;
    }
    handOver();
    QThreadPool::globalInstance()->start([run = std::move(run)] {
        takeOver();
        run();
    });
    return done;
}

ScopedStripeCount::ScopedStripeCount(int stripes) : m_previous(g_forcedStripes.exchange(std::max(stripes, 0))) {}

ScopedStripeCount::~ScopedStripeCount() {
    g_forcedStripes.store(m_previous);
}

} // namespace Workers
