#pragma once
// The signals that ask the program to end (SIGINT from Ctrl+C, SIGTERM, SIGHUP
// when its terminal goes) reach the GUI thread as a call of the handler, where
// the program can tidy up what a signal handler may not touch (its temp
// folder); the handler then ends the process with EndAsSignalled, as the signal
// would have. A second such signal before the GUI thread got to the first ends
// the program at once, so a busy program still ends.
//
// One object of this class at a time, made on the GUI thread once the
// application object exists; its destruction puts the signals' usual handling
// back.

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

class TTerminationSignals : public QObject {
    Q_OBJECT
public:
    using THandler = std::function<void(int signalNumber)>;

    explicit TTerminationSignals(THandler handler);
    ~TTerminationSignals() override;
    TTerminationSignals(const TTerminationSignals&) = delete;
    TTerminationSignals& operator=(const TTerminationSignals&) = delete;

    // Ends the process as the signal ends it by default (its usual status).
    [[noreturn]] static void EndAsSignalled(int signalNumber);

private:
    void Arrived();

    THandler m_handler;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
