/*
 * Checks that one program instance at a time owns a local socket path, and that later starts reach
 * it. An instance gets its activate handler first, then Start either makes it the listening one or
 * activates the instance already there, with IsListening telling whether later starts can find it.
 * The running instance answers only while its thread processes events, so the tests keep the event
 * loop turning whenever another start is under way. The remaining tests cover the default socket
 * path and the raising of the application's windows.
 */
#include "platform/SingleInstance.h"

#include "tests/support/ChildTest.h"
#include "tests/support/TestFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QWidget>
#include <future>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

using StartResult = TSingleInstance::StartResult;

// Starts an instance on another thread (as a second program would) while this
// thread keeps serving the running one.
StartResult startElsewhere(const QString& path) {
    // The path is captured by copy, and the temporary instance is created, started and destroyed
    // wholly on the other thread. Only the result comes back.
    auto result = std::async(std::launch::async, [path] { return TSingleInstance(path).Start(); });
    // Waiting in 5 ms slices leaves room for events in between. A plain get() would block this
    // thread, and the running instance would have no chance to answer the start being waited for.
    while (result.wait_for(5ms) != std::future_status::ready)
        QCoreApplication::processEvents();
    return result.get();
}

// A socket file as a crashed instance leaves it: bound, then closed without
// being removed.
bool leaveStaleSocket(const QString& path) {
    // Zero-initialised, so the path copied in below without its terminator still ends in a zero
    // byte.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    // A length equal to the array is refused too, because the terminating zero needs a place: with
    // the 108 bytes Linux has, 107 is the longest path accepted.
    if (encoded.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    memcpy(address.sun_path, encoded.constData(), encoded.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding is what creates the file. Without a listen() nobody can connect to it, and closing
    // the descriptor does not unlink it, so the name stays behind with no one answering.
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

} // namespace

TEST(SingleInstance, ALaterStartActivatesTheRunningInstanceAndTakesOverOnceItIsGone) {
    TestFolder folder;
    const QString path = folder.file(QStringLiteral("instance"));
    int activations = 0;
    {
        // The inner scope ends this instance before the check that its socket is gone and before
        // the next one starts at the same path.
        TSingleInstance running(path);
        running.SetActivateHandler([&] { ++activations; });
        ASSERT_EQ(running.Start(), StartResult::FirstInstance);
        EXPECT_TRUE(running.IsListening());

        EXPECT_EQ(startElsewhere(path), StartResult::OtherInstanceActivated);
        EXPECT_EQ(startElsewhere(path), StartResult::OtherInstanceActivated);
        // No events are processed between the last start's return and this check, so each
        // activation must have been handled by the time the later start has its result.
        EXPECT_EQ(activations, 2);
    }
    EXPECT_FALSE(QFile::exists(path)) << "an instance that ends removes its socket";

    TSingleInstance next(path);
    EXPECT_EQ(next.Start(), StartResult::FirstInstance);
    EXPECT_TRUE(next.IsListening());
}

// The later start is a program of its own: this test program run again with
// the running instance's socket path in its environment.
TEST(SingleInstance, AStartInAnotherProcessActivatesTheRunningInstanceAndEnds) {
    static const char* kChild = "BRINDLE_TEST_SINGLE_INSTANCE_CHILD";
    // The variable both marks the child and carries the socket path. This branch has to come first
    // and return, or the child would set up an instance of its own and start a further child.
    if (qEnvironmentVariableIsSet(kChild)) {
        TSingleInstance later(qEnvironmentVariable(kChild));
        EXPECT_EQ(later.Start(), StartResult::OtherInstanceActivated);
        EXPECT_FALSE(later.IsListening());
        return;
    }
    TestFolder folder;
    const QString path = folder.file(QStringLiteral("instance"));
    int activations = 0;
    TSingleInstance running(path);
    running.SetActivateHandler([&] { ++activations; });
    ASSERT_EQ(running.Start(), StartResult::FirstInstance);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChild, path);
    // The event loop runs meanwhile, so that this instance answers the child.
    const ChildTestRun child = RerunThisTest(environment);
    EXPECT_TRUE(child.endedNormally()) << child.output.toStdString();
    EXPECT_EQ(child.exitCode, 0) << child.output.toStdString();
    // A run whose filter matches no test also exits with 0, so the exit code alone would not prove
    // that the child checked anything.
    EXPECT_TRUE(child.output.contains("[  PASSED  ] 1 test")) << child.output.toStdString();
    EXPECT_EQ(activations, 1);
}

TEST(SingleInstance, OnlyAStaleSocketOfTheUserIsReplaced) {
    TestFolder folder;

    const QString stale = folder.file(QStringLiteral("stale"));
    ASSERT_TRUE(leaveStaleSocket(stale));
    TSingleInstance afterCrash(stale);
    EXPECT_EQ(afterCrash.Start(), StartResult::FirstInstance);
    EXPECT_TRUE(afterCrash.IsListening());
    // Listening alone would not show that the path leads to the new socket rather than the stale
    // one; a second start that gets through does.
    EXPECT_EQ(startElsewhere(stale), StartResult::OtherInstanceActivated) << "the new socket answers";

    // Anything else at the path is left alone; the program runs without being
    // found by later starts.
    const QString file = folder.write(QStringLiteral("file"), "someone's data");
    const QString subFolder = folder.mkdir(QStringLiteral("folder"));
    for (const QString& path : {file, subFolder}) {
        TSingleInstance blocked(path);
        // The two answers are separate: FirstInstance tells the program to go on running, while
        // IsListening is false because no socket could be placed at the path.
        EXPECT_EQ(blocked.Start(), StartResult::FirstInstance) << path.toStdString();
        EXPECT_FALSE(blocked.IsListening()) << path.toStdString();
    }
    EXPECT_EQ(folder.read(QStringLiteral("file")), "someone's data");
    EXPECT_TRUE(QDir(subFolder).exists());
}

TEST(SingleInstance, TheDefaultSocketBelongsToTheUserAndTheirRegistry) {
    const QByteArray oldRegistry = qgetenv("BRINDLE_USER_REGISTRY");
    const QString first = TSingleInstance::DefaultServerPath();
    qputenv("BRINDLE_USER_REGISTRY", oldRegistry + "/other");
    const QString second = TSingleInstance::DefaultServerPath();
    // Restored before the checks, so that the comparison below computes the first path again under
    // the old value and later tests find the registry they expect.
    qputenv("BRINDLE_USER_REGISTRY", oldRegistry);

    EXPECT_NE(first, second) << "moved registry roots never meet the real instance";
    EXPECT_EQ(first, TSingleInstance::DefaultServerPath());
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith(QStringLiteral("brindle-%1-").arg(::geteuid())));
    EXPECT_TRUE(QDir::isAbsolutePath(first));
    // Stays below the 108 bytes of a Linux socket address with some room to spare.
    EXPECT_LT(QFile::encodeName(first).size(), 100) << "fits a socket address";
}

TEST(SingleInstance, BringingToTheFrontRestoresMinimisedWindowsAndActivatesTheLastActive) {
    QWidget main;
    QWidget other;
    QWidget hidden;
    main.show();
    other.show();
    other.showMinimized();
    QCoreApplication::processEvents();
    // Without this the later check that the window is no longer minimised would pass even if
    // nothing had restored it.
    ASSERT_TRUE(other.isMinimized());

    BringApplicationToFront(&main);
    QCoreApplication::processEvents();
    EXPECT_FALSE(other.isMinimized());
    EXPECT_FALSE(hidden.isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &main);

    // A modal dialog comes before the window worked in last.
    QWidget dialog;
    // Set before show(), since Qt applies a changed modality only when the window is next shown.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    BringApplicationToFront(&main);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &dialog);
}
