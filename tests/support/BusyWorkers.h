#pragma once
// Every worker thread of the program's pool kept busy while the object lives,
// to show that some work needs no worker: work handed to the pool meanwhile
// waits until the object goes.

#include "platform/Workers.h"

#include <QThreadPool>

#include <chrono>
#include <condition_variable>
#include <mutex>

class BusyWorkers {
public:
    // The pool gets this many threads, each of them busy once this returns.
    explicit BusyWorkers(int threads) {
        Workers::setThreadCount(threads);
        for (int i = 0; i < threads; ++i) {
            Workers::startDetached([this] {
                std::unique_lock lock(m_mutex);
                ++m_busy;
                m_changed.notify_all();
                m_changed.wait(lock, [this] { return m_released; });
            });
        }
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(30), [&] { return m_busy == threads; });
    }
    ~BusyWorkers() {
        {
            const std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_changed.notify_all();
        QThreadPool::globalInstance()->waitForDone();
        Workers::setThreadCount(0);
    }
    BusyWorkers(const BusyWorkers&) = delete;
    BusyWorkers& operator=(const BusyWorkers&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_busy = 0;
    bool m_released = false;
};
