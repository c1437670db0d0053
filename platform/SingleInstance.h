#pragma once
// One running program per user: the running instance listens on a local socket
// of its user; a later start that finds it asks it to come to the front, and
// that start then ends.
//
//     TSingleInstance instance;
//     if (instance.Start() == TSingleInstance::StartResult::OtherInstanceActivated)
//         return 0;
//     ... // run; the instance answers later starts until it is destroyed
//
// The socket lies in the user's runtime folder ($XDG_RUNTIME_DIR, else the
// system's temp folder) and its name is made from the user and the folder of the
// user's registry hive, so a program run with moved registry roots (the tests)
// never meets the user's real instance. A socket left behind by an instance
// that crashed is recognised (nobody answers on it) and replaced.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QWidget;

class TSingleInstance : public QObject {
    Q_OBJECT
public:
    enum class StartResult {
        FirstInstance,          // no other instance runs; this one answers later starts
        OtherInstanceActivated, // another instance runs and was asked to come to the front
    };

    // serverPath: the socket's full path; the default is DefaultServerPath().
    explicit TSingleInstance(QString serverPath = DefaultServerPath(), QObject* parent = nullptr);
    ~TSingleInstance() override;

    // Looks for a running instance and asks it to come to the front; when none
    // answers, this instance starts listening. Two starts at the same moment
    // take turns (a lock file beside the socket), so exactly one of them
    // becomes the running instance. When the socket cannot be made (an
    // unwritable folder, a file of another user in the way) the answer is
    // FirstInstance all the same, without listening: the program still runs.
    StartResult Start();

    bool IsListening() const;
    const QString& serverPath() const { return m_serverPath; }

    // What a request of a later start does; BringApplicationToFront unless set.
    void SetActivateHandler(std::function<void()> handler);

    // $XDG_RUNTIME_DIR (or the system's temp folder) + "/brindle-<uid>-<hash of
    // the user registry folder>".
    static QString DefaultServerPath();

private:
    enum class Probe {
        Answered,         // an instance runs and was asked
        ClosedUnanswered, // an instance took the request but went away (it is ending)
        NobodyListens,    // a socket of a crashed instance
        NoServer,         // no socket
        Unusable,         // a socket that is not ours, or another failure
    };
    Probe askRunningInstance() const;
    bool listen();
    void serve(QLocalSocket* socket);
    void activate();

    QString m_serverPath;
    std::unique_ptr<QLocalServer> m_server;
    std::function<void()> m_activateHandler;
    QPointer<QWidget> m_lastActiveWindow;
};

// Brings this program to the front: restores its minimised windows (hidden ones
// stay hidden), then raises and activates a modal dialog when one is open,
// else the given window when it is visible and enabled, else the active or
// first visible top-level window. GUI thread only.
void BringApplicationToFront(QWidget* lastActiveWindow = nullptr);
