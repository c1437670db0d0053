/*
 * Provokes errors on purpose and checks what CrashReporter leaves behind: a report file, a message
 * to the user and, after a fatal signal, a line in the program's output. Errors the program
 * survives happen in this process, either thrown by ThrowingReceiver under
 * TBrindleApplication::notifyGuarded or handed straight to ReportException. The fixture installs
 * the reporter on a fresh folder and gathers in m_told and m_toldReports what the notifier hears.
 * Fatal signals need a child process: the same test starts itself again with two environment
 * variables set, the child crashes, and the parent reads its output and its report.
 */
#include "platform/BrindleApplication.h"
#include "platform/CrashReporter.h"

#include "platform/Errors.h"
#include "tests/support/ChildTest.h"
#include "tests/support/FileLimits.h"
#include "tests/support/TestFolder.h"

#include <QApplication>
#include <QWidget>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QProcessEnvironment>
#include <QTimer>
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/resource.h>

// The functions a report's stack trace must name. They have external linkage,
// so the program exports them and the trace can show their names.
[[gnu::noinline]] void BrindleTestThrowInEventHandler(int kind) {
    // The kinds differ in what a report can say: a program exception and a standard one both carry
    // a message, while a bare int has nothing but its type.
    switch (kind) {
    case 0:
        throw EAssertionFailed(QStringLiteral("the card has no layer"));
    case 1:
        throw std::runtime_error("the printer went away");
    default:
        throw 42;
    }
}

// Being volatile, it has to be read on every call, so the compiler cannot conclude that the
// recursion below has no end and change it.
volatile int g_brindleTestNever = 0;

[[gnu::noinline]] void BrindleTestCrashByFault() {
    // The address is volatile so that the compiler cannot see a constant bad pointer and drop or
    // replace the store. Address 16 lies in the first page, which is normally not mapped, so the
    // write raises SIGSEGV.
    volatile uintptr_t address = 16;
    *reinterpret_cast<volatile int*>(address) = 1;
}

[[gnu::noinline]] int BrindleTestCrashByRecursion(int depth) {
    // Each call takes at least these 256 bytes, so a stack of 8 MB, for example, is used up within
    // 32,768 calls, long before depth could overflow.
    volatile char frame[256];
    frame[depth % 256] = char(depth);
    if (g_brindleTestNever)
        return 0;
    // The addition after the call keeps this frame alive until the call returns. Without it the
    // compiler could turn the recursion into a loop that uses no more stack.
    return BrindleTestCrashByRecursion(depth + 1) + frame[depth % 256];
}

// The undefined-behaviour sanitizer would stop the division before the signal.
[[gnu::noinline, gnu::no_sanitize("integer-divide-by-zero")]] void BrindleTestCrashByDivision() {
    // Volatile operands keep the division from being worked out or removed at compile time. On x86
    // the divide instruction itself traps, which arrives as SIGFPE.
    volatile int numerator = 7;
    volatile int zero = 0;
    volatile int result = numerator / zero;
    (void)result;
}

// An exception that reaches the edge of a noexcept function calls std::terminate, which ends in
// abort. That is why this case is expected as SIGABRT, with this function still on the stack.
[[gnu::noinline]] void BrindleTestThrowThroughNoexcept() noexcept {
    BrindleTestThrowInEventHandler(0);
}

namespace {

// QEvent::User is 1000, so this type is the 1001 that the report is expected to name.
const auto kThrowEvent = QEvent::Type(QEvent::User + 1);
const auto kPlainEvent = QEvent::Type(QEvent::User + 2);

// Q_OBJECT gives the class its own meta-object, from which its name can be read at run time;
// without it the object would call itself a QObject. It also requires the moc file included at the
// end.
class ThrowingReceiver : public QObject {
    Q_OBJECT
public:
    int kind = 0;
    int plainEvents = 0;

    bool event(QEvent* event) override {
        if (event->type() == kThrowEvent)
            BrindleTestThrowInEventHandler(kind);
        if (event->type() == kPlainEvent) {
            // Counting and returning true lets a test tell a delivered event from one whose
            // handler threw, for which notifyGuarded returns false.
            ++plainEvents;
            return true;
        }
        return QObject::event(event);
    }
};

// The prefix separates the two sorts of report: "error" for exceptions the program survived,
// "crash" for fatal signals. A folder that does not exist gives an empty list.
QStringList reportsIn(const QString& folder, const QString& prefix) {
    return QDir(folder).entryList({prefix + QStringLiteral("-*.txt")}, QDir::Files, QDir::Name);
}

QString readText(const QString& path) {
    QFile file(path);
    // An unreadable file gives an empty text, so the checks on its content fail and print it.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The lines of a report after its heading line, up to the next empty line.
QString section(const QString& report, const QString& heading) {
    const qsizetype start = report.indexOf(heading);
    // A missing heading gives an empty text, in which a check that something is absent would pass.
    // Check first for something that must be there.
    if (start < 0)
        return {};
    const qsizetype end = report.indexOf(QStringLiteral("\n\n"), start);
    // The heading line is part of the result. A last section with no empty line after it runs to
    // the end of the report.
    return report.mid(start, end < 0 ? -1 : end - start);
}

class CrashReporterTest : public testing::Test {
protected:
    void SetUp() override {
        // Only the path is made here; creating the folder is left to Install, which the first test
        // checks.
        m_reports = m_folder.file(QStringLiteral("reports"));
        CrashReporter::Install(m_reports);
        // The notifier captures this fixture, so it must not outlive the test; the one it replaces
        // is kept for TearDown to put back.
        m_previousNotifier = CrashReporter::SetUserNotifier([this](const QString& text, const QString& report) {
            m_told << text;
            m_toldReports << report;
        });
    }
    void TearDown() override {
        CrashReporter::SetUserNotifier(m_previousNotifier);
        CrashReporter::Uninstall();
    }

    TestFolder m_folder;
    QString m_reports;
    QStringList m_told;
    QStringList m_toldReports; // the report handed with each message

private:
    CrashReporter::UserNotifier m_previousNotifier;
};

} // namespace

TEST_F(CrashReporterTest, AnExceptionInAnEventHandlerIsReportedWhereItWasThrownAndTheProgramGoesOn) {
    EXPECT_TRUE(QFileInfo(m_reports).isDir());
    EXPECT_EQ(QFile::permissions(m_reports) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions())
        << "reports are the user's own";

    struct Case {
        int kind;
        QString type, message;
    };
    const Case cases[] = {
        {0, QStringLiteral("EAssertionFailed"), QStringLiteral("the card has no layer")},
        {1, QStringLiteral("std::runtime_error"), QStringLiteral("the printer went away")},
        {2, QStringLiteral("int"), QString()},
    };
    ThrowingReceiver receiver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        receiver.kind = c.kind;
        // Reports of earlier cases stay in the folder, so the new one is found by taking away the
        // names seen before the event.
        const QStringList before = reportsIn(m_reports, QStringLiteral("error"));
        m_told.clear();
        m_toldReports.clear();

        QEvent event(kThrowEvent);
        EXPECT_FALSE(TBrindleApplication::notifyGuarded(&receiver, &event));

        QStringList reports = reportsIn(m_reports, QStringLiteral("error"));
        for (const QString& old : before)
            reports.removeOne(old);
        ASSERT_EQ(reports.size(), 1);
        const QString path = m_reports + QLatin1Char('/') + reports[0];
        const QString report = readText(path);
        EXPECT_TRUE(report.contains(QStringLiteral("Exception: ") + c.type)) << report.toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(report.contains(QStringLiteral("Message: ") + c.message)) << report.toStdString();
        }
        EXPECT_TRUE(report.contains(QStringLiteral("While: the event User (1001) sent to a ThrowingReceiver")))
            << report.toStdString();
        // The throwing function's frame is gone once the exception has been caught, so this trace
        // can name it only if it was taken at the moment of the throw.
        const QString thrown = section(report, QStringLiteral("Stack trace where the exception was thrown:"));
        EXPECT_TRUE(thrown.contains(QStringLiteral("BrindleTestThrowInEventHandler(int)"))) << report.toStdString();
        EXPECT_FALSE(thrown.contains(QStringLiteral("__cxa_throw"))) << "the reporter's own frames are left out";

        EXPECT_EQ(QFile::permissions(path) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
        ASSERT_EQ(m_told.size(), 1);
        EXPECT_TRUE(m_told[0].contains(path));
        EXPECT_EQ(m_toldReports[0], path) << "the notice can offer to send it";
        // An int has no message, so the user must at least be told its type.
        EXPECT_TRUE(m_told[0].contains(c.message.isEmpty() ? c.type : c.message));
    }

    // The program goes on: events are delivered as before.
    QEvent plain(kPlainEvent);
    EXPECT_TRUE(TBrindleApplication::notifyGuarded(&receiver, &plain));
    EXPECT_EQ(receiver.plainEvents, 1);

    // The same error in the same place again is not reported a second time.
    receiver.kind = 0;
    m_told.clear();
    const qsizetype reports = reportsIn(m_reports, QStringLiteral("error")).size();
    QEvent again(kThrowEvent);
    EXPECT_FALSE(TBrindleApplication::notifyGuarded(&receiver, &again));
    EXPECT_EQ(reportsIn(m_reports, QStringLiteral("error")).size(), reports);
    EXPECT_TRUE(m_told.isEmpty());
}

TEST_F(CrashReporterTest, AReportThatCannotBeWrittenIsStillToldToTheUser) {
    // The path names an ordinary file, so no folder can be made there. This second Install must
    // keep the notifier that SetUp has set, or nothing would be told.
    CrashReporter::Install(m_folder.write(QStringLiteral("a file"), "where the folder should be"));
    EXPECT_EQ(CrashReporter::ReportException(std::make_exception_ptr(std::logic_error("no folder")),
                                             QStringLiteral("a test without a report folder")),
              QString());
    ASSERT_EQ(m_told.size(), 1);
    EXPECT_TRUE(m_told[0].contains(QStringLiteral("no folder")));
    EXPECT_TRUE(m_told[0].contains(QStringLiteral("No report could be written")));
    EXPECT_EQ(m_toldReports[0], QString()) << "nothing to offer";
}

// A full disk is the user's to mend: the user is told that the disk is full,
// with no report to point at (an empty one least of all) and no advice to save
// before there is room. So when the error names a full disk, and when the
// report cannot be written for one.
TEST_F(CrashReporterTest, AFullDiskIsToldAsSuchAndLeavesNoReport) {
    // Taking the text from strerror makes the made-up error match what this system says, in
    // whatever language. It is the only sign of a full disk that the first exception carries.
    const QString noSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));
    EXPECT_EQ(CrashReporter::ReportException(
                  std::make_exception_ptr(EStreamError("Cannot write file \"card.lx\". " + noSpace)),
                  QStringLiteral("a save")),
              QString());
    {
        // A limit on file size makes writing the report fail without filling a real disk. The
        // braces confine it to this one report.
        const WithFileSizeLimit full(16);
        EXPECT_EQ(CrashReporter::ReportException(std::make_exception_ptr(std::logic_error("the printer went away")),
                                                 QStringLiteral("a print")),
                  QString());
    }
    ASSERT_EQ(m_told.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(m_told[i].contains(QStringLiteral("the disk is full"))) << m_told[i].toStdString();
        EXPECT_FALSE(m_told[i].contains(QStringLiteral("Save your work"))) << m_told[i].toStdString();
        EXPECT_EQ(m_toldReports[i], QString()) << "nothing to offer";
    }
    EXPECT_TRUE(m_told[0].contains(noSpace));
    EXPECT_TRUE(m_told[1].contains(QStringLiteral("the printer went away")));
    // Even a report that was begun before the limit struck must be gone.
    EXPECT_EQ(reportsIn(m_reports, QStringLiteral("error")), QStringList());
}

// Without a notifier the error output alone tells it: no window of Qt's own
// opens, and the program goes on.
TEST_F(CrashReporterTest, WithoutANotifierNoWindowOpensAndTheProgramGoesOn) {
    CrashReporter::SetUserNotifier(nullptr);
    QString path;
    bool stillRunning = false;
    // Starting at -1 keeps a count that was never made from passing as no windows.
    int windows = -1;
    // The error is reported from inside a running event loop, and the windows are counted 50 ms
    // later, so that one opened with a delay would be seen as well.
    QTimer::singleShot(0, [&] {
        path = CrashReporter::ReportException(std::make_exception_ptr(std::runtime_error("on the error output")),
                                              QStringLiteral("a test without a notifier"));
        QTimer::singleShot(50, [&] {
            windows = 0;
            for (const QWidget* window : QApplication::topLevelWidgets())
                windows += window->isVisible() ? 1 : 0;
            stillRunning = true;
            QCoreApplication::quit();
        });
    });
    // Ends the loop if the inner timer never gets to run; stillRunning is then false and the test
    // fails instead of hanging.
    QTimer::singleShot(10000, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();

    EXPECT_FALSE(path.isEmpty());
    EXPECT_EQ(windows, 0);
    EXPECT_TRUE(stillRunning);
}

// Each crash runs in a process of its own: this test program run again, told
// by its environment how to crash and where the reports go.
TEST(CrashReporter, AFatalSignalLeavesAReportAndTellsWhereItIs) {
    static const char* kChild = "BRINDLE_TEST_CRASH_CHILD";
    static const char* kFolder = "BRINDLE_TEST_CRASH_FOLDER";
    // This branch runs only in the child. Without the variable the test is the parent and goes on
    // to the cases below.
    if (qEnvironmentVariableIsSet(kChild)) {
        // The crashes are intended, so the child must not leave core files behind.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        CrashReporter::Install(qEnvironmentVariable(kFolder));
        const QString how = qEnvironmentVariable(kChild);
        if (how == QLatin1String("fault"))
            BrindleTestCrashByFault();
        else if (how == QLatin1String("overflow"))
            BrindleTestCrashByRecursion(0);
        else if (how == QLatin1String("division"))
            BrindleTestCrashByDivision();
        else if (how == QLatin1String("abort"))
            std::abort();
        else if (how == QLatin1String("uncaught"))
            BrindleTestThrowThroughNoexcept();
        // Reached only if the crash did not happen. The child then ends normally, and the parent's
        // check for a crash fails.
        ADD_FAILURE() << "still running after " << how.toStdString();
        return;
    }

    struct Case {
        const char* how;
        const char* signal;
        const char* inTrace;
    };
    // In the overflow case the ordinary stack is full when the signal arrives, so a report can be
    // written only by a handler running on a stack of its own.
    const Case cases[] = {
        {"fault", "SIGSEGV", "BrindleTestCrashByFault"},
        {"overflow", "SIGSEGV", "BrindleTestCrashByRecursion"},
        {"division", "SIGFPE", "BrindleTestCrashByDivision"},
        {"abort", "SIGABRT", "abort"},
        {"uncaught", "SIGABRT", "BrindleTestThrowThroughNoexcept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TestFolder folder;
        // Each case has a new folder, so exactly one report is expected. The space in its name
        // shows that the path comes whole through the environment and into the message.
        const QString reports = folder.file(QStringLiteral("crash reports"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kChild, QString::fromLatin1(c.how));
        environment.insert(kFolder, reports);
        const ChildTestRun child = RerunThisTest(environment);
        ASSERT_TRUE(child.finished);
        // Writing the report must not turn the crash into a normal exit: the process still has to
        // die from it.
        EXPECT_TRUE(child.crashed);
        const QString& errors = child.output;

        const QStringList found = reportsIn(reports, QStringLiteral("crash"));
        ASSERT_EQ(found.size(), 1) << errors.toStdString();
        const QString path = reports + QLatin1Char('/') + found[0];
        EXPECT_TRUE(errors.contains(QStringLiteral("Brindle stopped because of a fatal error (%1). "
                                                   "A report was written to the file %2")
                                        .arg(QLatin1String(c.signal), path)))
            << errors.toStdString();
        EXPECT_EQ(QFile::permissions(path) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

        const QString report = readText(path);
        EXPECT_TRUE(report.startsWith(QStringLiteral("Brindle crash report\n\nTime: "))) << report.toStdString();
        EXPECT_TRUE(report.contains(QStringLiteral("Signal: %1").arg(QLatin1String(c.signal)))) << report.toStdString();
        EXPECT_TRUE(report.contains(QStringLiteral("Program: ") + QCoreApplication::applicationFilePath()));
        EXPECT_TRUE(section(report, QStringLiteral("Stack trace:")).contains(QLatin1String(c.inTrace)))
            << report.toStdString();
        // SIGABRT alone does not tell an exception from a plain abort, so this report must also
        // give the type and the message.
        if (QLatin1String(c.how) == QLatin1String("uncaught")) {
            EXPECT_TRUE(report.contains(QStringLiteral("Uncaught exception: EAssertionFailed: the card has no layer")))
                << report.toStdString();
        }
    }
}

#include "CrashReporterTest.moc"
