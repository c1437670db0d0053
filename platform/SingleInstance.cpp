#include "SingleInstance.h"

#include "Environment.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a later start sends, and what the running instance answers.
constexpr char kRequest[] = "BRINDLE ACTIVATE 1\n";
constexpr char kAnswer[] = "OK\n";
constexpr qint64 kMaxRequest = 64;

constexpr int kConnectTimeoutMs = 1000;
constexpr int kAnswerTimeoutMs = 3000;
constexpr int kLockTimeoutMs = 5000;
// A running instance that is shutting down closes the connection without an
// answer; the next start then tries again a few times before it takes over.
constexpr int kAttempts = 3;
constexpr unsigned long kRetryPauseMs = 200;

bool isOwnSocket(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid();
}

bool pathExists(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

QWidget* widgetOfWindow(const QWindow* window) {
    if (!window)
        return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window)
            return widget;
    return nullptr;
}

bool canTakeFocus(const QWidget* widget) {
    return widget && widget->isVisible() && widget->isEnabled();
}

} // namespace

TSingleInstance::TSingleInstance(QString serverPath, QObject* parent)
    : QObject(parent), m_serverPath(std::move(serverPath)) {}

TSingleInstance::~TSingleInstance() {
    if (m_server)
        m_server->close(); // removes the socket file
}

QString TSingleInstance::DefaultServerPath() {
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir())
        folder = Env::systemTempFolder();
    const QByteArray registry = QDir::cleanPath(QDir(Env::userRegistryFolder()).absolutePath()).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(registry, QCryptographicHash::Sha256).toHex().left(16);
    return QDir::cleanPath(folder) + QStringLiteral("/brindle-%1-%2").arg(::geteuid()).arg(QString::fromLatin1(hash));
}

bool TSingleInstance::IsListening() const {
    return m_server && m_server->isListening();
}

void TSingleInstance::SetActivateHandler(std::function<void()> handler) {
    m_activateHandler = std::move(handler);
}

TSingleInstance::StartResult TSingleInstance::Start() {
    if (IsListening())
        return StartResult::FirstInstance;

    // Held while looking and taking over, so that two starts at once cannot both
    // take the socket for stale and replace each other's. A lock that cannot be
    // had (an unwritable folder) is no reason not to start.
    QLockFile lock(m_serverPath + QStringLiteral(".lock"));
    // A lock of a process that is gone is taken over at once; one of a live
    // process is waited for, however old it is.
    lock.setStaleLockTime(0);
    lock.tryLock(kLockTimeoutMs);

    for (int attempt = 1;; ++attempt) {
        const Probe probe = askRunningInstance();
        if (probe == Probe::Answered)
            return StartResult::OtherInstanceActivated;
        if (probe == Probe::Unusable)
            return StartResult::FirstInstance;
        if (probe != Probe::ClosedUnanswered || attempt == kAttempts)
            break;
        QThread::msleep(kRetryPauseMs);
    }

    // Nobody answers: a socket left there belongs to an instance that is gone.
    if (pathExists(m_serverPath)) {
        if (!isOwnSocket(m_serverPath) || !QFile::remove(m_serverPath)) {
            qWarning("Cannot replace %s: later starts will not find this instance", qPrintable(m_serverPath));
            return StartResult::FirstInstance;
        }
    }
    if (!listen())
        qWarning("Cannot listen on %s: later starts will not find this instance", qPrintable(m_serverPath));
    return StartResult::FirstInstance;
}

TSingleInstance::Probe TSingleInstance::askRunningInstance() const {
    if (!pathExists(m_serverPath))
        return Probe::NoServer;
    if (!isOwnSocket(m_serverPath))
        return Probe::Unusable; // not ours to talk to, nor to replace

    QLocalSocket socket;
    socket.connectToServer(m_serverPath);
    if (!socket.waitForConnected(kConnectTimeoutMs)) {
        switch (socket.error()) {
        case QLocalSocket::ConnectionRefusedError:
            return Probe::NobodyListens; // the socket file is there but nobody listens on it
        case QLocalSocket::ServerNotFoundError:
            return Probe::NoServer; // it went away just now
        default:
            return Probe::Unusable;
        }
    }
    socket.write(kRequest);
    if (!socket.waitForBytesWritten(kConnectTimeoutMs))
        return Probe::ClosedUnanswered;
    // An instance that is busy answers late; it runs all the same, so this start
    // ends either way, unless the instance closed the connection unanswered.
    QByteArray answer;
    while (!answer.contains('\n') && socket.waitForReadyRead(kAnswerTimeoutMs))
        answer += socket.readAll();
    answer += socket.readAll();
    if (answer.startsWith(kAnswer))
        return Probe::Answered;
    return socket.state() == QLocalSocket::ConnectedState ? Probe::Answered : Probe::ClosedUnanswered;
}

bool TSingleInstance::listen() {
    m_server = std::make_unique<QLocalServer>();
    // Only the user may connect, also where the socket lies in a shared folder.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_serverPath)) {
        m_server.reset();
        return false;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection())
            serve(socket);
    });
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
            if (QWidget* widget = widgetOfWindow(window))
                m_lastActiveWindow = widget;
        });
    return true;
}

void TSingleInstance::serve(QLocalSocket* socket) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        QByteArray request = socket->peek(kMaxRequest);
        if (!request.contains('\n')) {
            if (request.size() >= kMaxRequest)
                socket->abort();
            return; // wait for the rest of the line
        }
        socket->readAll();
        if (request.startsWith(kRequest)) {
            socket->write(kAnswer);
            socket->flush();
            socket->disconnectFromServer();
            activate();
        } else {
            socket->abort();
        }
    });
}

void TSingleInstance::activate() {
    if (m_activateHandler)
        m_activateHandler();
    else
        BringApplicationToFront(m_lastActiveWindow);
}

void BringApplicationToFront(QWidget* lastActiveWindow) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QWidget* firstVisible = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible() || widget->windowType() == Qt::ToolTip || widget->windowType() == Qt::Popup)
            continue;
        if (widget->isMinimized())
            widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
        if (!firstVisible)
            firstVisible = widget;
    }
    QWidget* target = QApplication::activeModalWidget();
    if (!canTakeFocus(target))
        target = lastActiveWindow ? lastActiveWindow->window() : nullptr;
    if (!canTakeFocus(target))
        target = QApplication::activeWindow();
    if (!canTakeFocus(target))
        target = firstVisible;
    if (!target)
        return;
    target->raise();
    target->activateWindow();
}
