/*
 * Counts the running jobs and starts a one-shot timer when the count falls to zero; a job that
 * begins before the timeout stops the timer, so the pictures stay for it.
 */
#include "JobMemory.h"

#include "foundation/pictures/DecodedPictures.h"
#include "platform/MemorySettings.h"
#include "platform/ProcessObjects.h"

#include <QTimer>

namespace {

// The jobs running, and the moment that runs after the last of them.
class TJobsMemory {
public:
    TJobsMemory() {
        m_moment.setSingleShot(true);
        m_moment.setInterval(kJobMemoryKeptMs);
        QObject::connect(&m_moment, &QTimer::timeout, [] {
            // Cleared first, so that the memory of these pictures is already free when the heap is
            // handed back.
            TDecodedPictures::Shared().Clear();
            ReturnFreeMemoryToSystem();
        });
    }

    void Begin() {
        ++m_running;
        m_moment.stop();
        KeepFreedMemory();
    }
    void End() {
        if (--m_running == 0)
            m_moment.start();
    }

private:
    int m_running = 0;
    QTimer m_moment;
};

TJobsMemory& Jobs() {
    return TProcessObject<TJobsMemory>::Get();
}

} // namespace

TJobMemory::TJobMemory() {
    Jobs().Begin();
}

TJobMemory::~TJobMemory() {
    Jobs().End();
}
