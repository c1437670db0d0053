/*
 * Holds the process-wide hook record and passes model messages to the window hook. On the GUI
 * thread a message goes straight to the hook; from another thread it enters a locked list and a
 * flush is queued on the application's event loop.
 */
#include "ModelHooks.h"

#include "platform/Errors.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <mutex>

namespace {

// Texts shown by work on other threads, waiting for the GUI thread.
struct TPendingMessages {
    std::mutex mutex;
    QStringList texts;
};

TPendingMessages& pending() {
    static TPendingMessages messages;
    return messages;
}

bool onGuiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is no other thread to hand over to, so the caller counts
    // as the GUI thread.
    return !app || QThread::currentThread() == app->thread();
}

} // namespace

TModelHooks& ModelHooks() {
    static TModelHooks hooks;
    return hooks;
}

void ShowModelMessage(const QString& text) {
    if (!onGuiThread()) {
        {
            const std::lock_guard lock(pending().mutex);
            pending().texts.append(text);
        }
        // Shown by the event loop, unless the job's owner shows them first.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { FlushModelMessages(); }, Qt::QueuedConnection);
        return;
    }
    if (const auto& show = ModelHooks().messageWindow.show)
        show(text);
}

void UpdateCurrentFilm() {
    if (const auto& update = ModelHooks().filmList.updateFilm)
        update();
}

void FlushModelMessages() {
    Check(onGuiThread(), "messages are shown on the GUI thread");
    QStringList texts;
    {
        const std::lock_guard lock(pending().mutex);
        // Taken under the lock but shown after its release, so a hook that leads to another flush
        // does not lock the mutex twice.
        texts.swap(pending().texts);
    }
    for (const QString& text : texts)
        ShowModelMessage(text);
}
