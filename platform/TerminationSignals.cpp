#include "TerminationSignals.h"

#include "Errors.h"

#include <QSocketNotifier>

#include <csignal>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The pair of sockets from the signal handler to the GUI thread: the handler
// writes the signal's number into [0], the notifier reads it from [1].
int g_pipe[2] = {-1, -1};

void signalArrived(int signalNumber) {
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &number, 1);
    errno = savedErrno;
}

void setHandler(int signalNumber, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

TTerminationSignals::TTerminationSignals(THandler handler) : m_handler(std::move(handler)) {
    Check(g_pipe[0] < 0, "one TTerminationSignals at a time");
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return; // the signals keep their usual handling
    }
    m_notifier = std::make_unique<QSocketNotifier>(g_pipe[1], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { Arrived(); });
    // SA_RESETHAND: a second signal before the GUI thread answered ends the program.
    for (const int signalNumber : kSignals)
        setHandler(signalNumber, signalArrived, SA_RESTART | SA_RESETHAND);
}

TTerminationSignals::~TTerminationSignals() {
    if (g_pipe[0] < 0)
        return;
    for (const int signalNumber : kSignals)
        setHandler(signalNumber, SIG_DFL, 0);
    m_notifier.reset();
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void TTerminationSignals::Arrived() {
    unsigned char number = 0;
    if (::read(g_pipe[1], &number, 1) != 1)
        return;
    if (m_handler)
        m_handler(number);
    EndAsSignalled(number);
}

void TTerminationSignals::EndAsSignalled(int signalNumber) {
    setHandler(signalNumber, SIG_DFL, 0);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signalNumber);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signalNumber);
    std::_Exit(128 + signalNumber);
}
