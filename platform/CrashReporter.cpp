#include "CrashReporter.h"

#include "Environment.h"
#include "Errors.h"
#include "SaveFile.h"
#include "resources/strings/StartupStrings.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSaveFile>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <typeinfo>
#include <unistd.h>

// ---------------------------------------------------------------------------
// Where exceptions are thrown. By the time an exception reaches the event loop
// its stack is unwound; so every throw records its stack on the way in, in a
// small ring per thread, and the report looks up the one it was handed.

namespace {

constexpr int kThrowFrames = 48;
constexpr int kThrowRing = 4;

struct ThrowSite {
    const void* object = nullptr;
    int frameCount = 0;
    int ownFrames = 0;  // leading frames of the recording itself
    void* frames[kThrowFrames];
};

struct ThrowSites {
    ThrowSite sites[kThrowRing];
    int next = 0;
};

thread_local ThrowSites t_throwSites;
std::atomic<bool> g_recordThrows{false};

[[gnu::noinline]] void recordThrowSite(const void* object) {
    ThrowSites& ring = t_throwSites;
    ThrowSite& site = ring.sites[ring.next];
    ring.next = (ring.next + 1) % kThrowRing;
    site.object = object;
    site.frameCount = ::backtrace(site.frames, kThrowFrames);
    // The recording's own frames end with __cxa_throw, which this returns
    // into; a wrapped backtrace (as under a sanitizer) adds frames before it.
    const void* inThrow = __builtin_return_address(0);
    site.ownFrames = std::min(2, site.frameCount);
    for (int i = 0; i < site.frameCount; ++i) {
        if (site.frames[i] == inThrow) {
            site.ownFrames = i + 1;
            break;
        }
    }
}

// The recorded site of an exception object, or the latest throw on this thread
// when the object is not known. Null when nothing was recorded.
const ThrowSite* findThrowSite(const void* object) {
    const ThrowSites& ring = t_throwSites;
    for (int i = 1; i <= kThrowRing; ++i) {
        const ThrowSite& site = ring.sites[(ring.next - i + kThrowRing) % kThrowRing];
        if (site.frameCount > 0 && (object == nullptr || site.object == object))
            return &site;
    }
    return nullptr;
}

// The headers each compiler reads declare the runtime's throw with a type
// argument of their own: our definition takes the one in sight.
#if defined(__clang__)
using ThrownType = std::type_info;
#else
using ThrownType = void;
#endif
using CxaThrow = void (*)(void*, ThrownType*, void (*)(void*));

} // namespace

// Every C++ throw of the program passes through here before it reaches the
// runtime's own __cxa_throw.
extern "C" void __cxa_throw(void* object, ThrownType* type, void (*destroy)(void*)) {
    if (g_recordThrows.load(std::memory_order_relaxed))
        recordThrowSite(object);
    static const auto runtimeThrow = reinterpret_cast<CxaThrow>(::dlsym(RTLD_NEXT, "__cxa_throw"));
    if (!runtimeThrow)
        std::abort();
    runtimeThrow(object, type, destroy);
    __builtin_unreachable();
}

namespace CrashReporter {

namespace {

constexpr int kMaxReports = 20;

// ---------------------------------------------------------------------------
// What the fatal-signal handler needs, prepared at Install: it may only call
// functions that are safe in a signal handler, so it writes these buffers as
// they are.

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};
constexpr int kSignalCount = int(std::size(kFatalSignals));

char g_folder[4096];            // the report folder
char g_header[2048];            // program and system lines of a report
char g_reportedTemplate[1024];  // sCrashReported in UTF-8
char g_notReportedTemplate[1024];
char g_uncaught[2048];          // the exception that nobody caught, when one did
long g_utcOffset = 0;           // seconds east of UTC when the reporter was installed
std::atomic<int> g_crashing{0};
alignas(16) char g_alternateStack[64 * 1024];

struct sigaction g_previousActions[kSignalCount];
std::terminate_handler g_previousTerminate = nullptr;
bool g_installed = false;

void copyText(char* target, size_t size, const QByteArray& text) {
    const size_t length = std::min(size - 1, size_t(text.size()));
    memcpy(target, text.constData(), length);
    target[length] = '\0';
}

// Output that a signal handler may use: plain write(2) of texts and numbers.
class SignalSafeWriter {
public:
    explicit SignalSafeWriter(int fd) : m_fd(fd) {}

    void text(const char* s) { bytes(s, strlen(s)); }
    void bytes(const char* s, size_t length) {
        while (length > 0) {
            const ssize_t written = ::write(m_fd, s, length);
            if (written <= 0)
                return;
            s += written;
            length -= size_t(written);
        }
    }
    void number(unsigned long value, int width = 0) {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = char('0' + value % 10);
            value /= 10;
        } while (value > 0 && count < 24);
        for (int i = count; i < width; ++i)
            bytes("0", 1);
        while (count > 0)
            bytes(&digits[--count], 1);
    }
    void hex(uintptr_t value) {
        char digits[2 + 2 * sizeof(uintptr_t)];
        int count = 0;
        do {
            digits[count++] = "0123456789abcdef"[value & 0xF];
            value >>= 4;
        } while (value > 0);
        text("0x");
        while (count > 0)
            bytes(&digits[--count], 1);
    }
    // A template with %1 and %2 filled in.
    void format(const char* pattern, const char* first, const char* second) {
        for (const char* p = pattern; *p; ++p) {
            if (p[0] == '%' && (p[1] == '1' || p[1] == '2')) {
                text(p[1] == '1' ? first : second);
                ++p;
            } else {
                bytes(p, 1);
            }
        }
    }

private:
    int m_fd;
};

struct CivilTime {
    unsigned long year, month, day, hour, minute, second;
};

// Local calendar time from the clock, without the C library's time zone code
// (which is not safe in a signal handler).
CivilTime civilNow() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long local = now.tv_sec + g_utcOffset;
    long long days = local / 86400;
    long long seconds = local % 86400;
    if (seconds < 0) {
        seconds += 86400;
        --days;
    }
    // Days since 1970-01-01 to a date of the proleptic Gregorian calendar.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const long long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<unsigned long>(year), static_cast<unsigned long>(month), static_cast<unsigned long>(day),
            static_cast<unsigned long>(seconds / 3600), static_cast<unsigned long>(seconds / 60 % 60),
            static_cast<unsigned long>(seconds % 60)};
}

const char* signalName(int signal) {
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGABRT:
        return "SIGABRT";
    case SIGFPE:
        return "SIGFPE";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    default:
        return "signal";
    }
}

// Opens a new report file "<folder>/crash-<date>-<time>-<pid>.txt"; its path is
// left in path. -1 when it cannot be made.
int openCrashReport(char* path, size_t size, const CivilTime& t) {
    size_t length = 0;
    const auto put = [&](const char* s) {
        while (*s && length + 1 < size)
            path[length++] = *s++;
    };
    const auto putNumber = [&](unsigned long value, int width) {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = char('0' + value % 10);
            value /= 10;
        } while (value > 0 && count < 24);
        for (int i = count; i < width && length + 1 < size; ++i)
            path[length++] = '0';
        while (count > 0 && length + 1 < size)
            path[length++] = digits[--count];
    };
    put(g_folder);
    put("/crash-");
    putNumber(t.year, 4);
    putNumber(t.month, 2);
    putNumber(t.day, 2);
    put("-");
    putNumber(t.hour, 2);
    putNumber(t.minute, 2);
    putNumber(t.second, 2);
    put("-");
    putNumber(static_cast<unsigned long>(::getpid()), 0);
    put(".txt");
    path[length] = '\0';
    return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
}

void fatalSignalHandler(int signalNumber, siginfo_t* info, void*) {
    // A second thread that crashes while the first writes waits to be ended
    // with the process.
    if (g_crashing.exchange(1) != 0) {
        for (;;)
            ::pause();
    }
    const CivilTime t = civilNow();
    char path[sizeof(g_folder) + 64];
    const int fd = openCrashReport(path, sizeof(path), t);
    if (fd >= 0) {
        SignalSafeWriter report(fd);
        report.text("Brindle crash report\n\nTime: ");
        report.number(t.year, 4);
        report.text("-");
        report.number(t.month, 2);
        report.text("-");
        report.number(t.day, 2);
        report.text(" ");
        report.number(t.hour, 2);
        report.text(":");
        report.number(t.minute, 2);
        report.text(":");
        report.number(t.second, 2);
        report.text("\n");
        report.text(g_header);
        report.text("Process: ");
        report.number(static_cast<unsigned long>(::getpid()));
        report.text("\nSignal: ");
        report.text(signalName(signalNumber));
        report.text(" (");
        report.number(static_cast<unsigned long>(signalNumber));
        report.text(")\n");
        if (info && signalNumber != SIGABRT) {
            report.text("Fault address: ");
            report.hex(reinterpret_cast<uintptr_t>(info->si_addr));
            report.text("\n");
        }
        if (g_uncaught[0]) {
            report.text(g_uncaught);
            report.text("\n");
        }
        report.text("\nStack trace:\n");
        void* frames[128];
        const int count = ::backtrace(frames, int(std::size(frames)));
        // A return address points past its call: one byte back still names the
        // caller where that call (to a function that never returns) was its
        // last instruction.
        for (int i = 1; i < count; ++i)
            frames[i] = static_cast<char*>(frames[i]) - 1;
        ::backtrace_symbols_fd(frames, count, fd);
        ::close(fd);
    }
    SignalSafeWriter console(STDERR_FILENO);
    if (fd >= 0)
        console.format(g_reportedTemplate, signalName(signalNumber), path);
    else
        console.format(g_notReportedTemplate, signalName(signalNumber), g_folder);
    console.text("\n");

    // End as the signal would have ended the program: SA_RESETHAND put back the
    // default action, and the signal arrives again when the handler returns.
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

// ---------------------------------------------------------------------------
// Exceptions.

struct ExceptionFacts {
    QString typeName;
    QString message;
    const void* object = nullptr; // the thrown object, when it could be told
};

QString demangled(const char* name) {
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    const QString result = QString::fromUtf8(status == 0 && readable ? readable : name);
    std::free(readable);
    return result;
}

ExceptionFacts factsOf(std::exception_ptr error) {
    ExceptionFacts facts;
    if (!error)
        return facts;
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        facts = {demangled(typeid(e).name()), e.Message(), dynamic_cast<const void*>(&e)};
    } catch (const std::exception& e) {
        facts = {demangled(typeid(e).name()), QString::fromUtf8(e.what()), dynamic_cast<const void*>(&e)};
    } catch (...) {
        const std::type_info* type = abi::__cxa_current_exception_type();
        facts.typeName = type ? demangled(type->name()) : QStringLiteral("unknown");
    }
    return facts;
}

[[noreturn]] void terminateHandler() {
    if (std::exception_ptr error = std::current_exception()) {
        const ExceptionFacts facts = factsOf(error);
        const QByteArray note = QStringLiteral("Uncaught exception: %1%2%3")
                                    .arg(facts.typeName, facts.message.isEmpty() ? QString() : QStringLiteral(": "),
                                         facts.message)
                                    .toUtf8();
        copyText(g_uncaught, sizeof(g_uncaught), note);
    }
    if (g_previousTerminate)
        g_previousTerminate();
    std::abort();
}

// One frame line of backtrace_symbols, "module(mangled+0x1f) [0x...]", with the
// function name made readable.
QString readableFrame(const char* symbol) {
    const QString line = QString::fromUtf8(symbol);
    const qsizetype open = line.indexOf(QLatin1Char('('));
    const qsizetype plus = line.indexOf(QLatin1Char('+'), open);
    if (open < 0 || plus <= open + 1)
        return line;
    const QByteArray mangled = line.mid(open + 1, plus - open - 1).toUtf8();
    return line.left(open + 1) + demangled(mangled.constData()) + line.mid(plus);
}

QString stackText(void* const* frames, int count) {
    QString text;
    char** symbols = ::backtrace_symbols(frames, count);
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("#%1 %2\n")
                    .arg(i, -3)
                    .arg(symbols ? readableFrame(symbols[i]) : QStringLiteral("0x%1").arg(quintptr(frames[i]), 0, 16));
    std::free(symbols);
    return text;
}

QString headerLines() {
    const bool hasApp = QCoreApplication::instance() != nullptr;
    const QString program = hasApp ? QCoreApplication::applicationFilePath()
                                   : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString version = hasApp ? QCoreApplication::applicationVersion() : QString();
    return QStringLiteral("Program: %1%2\nSystem: %3, %4, Qt %5\n")
        .arg(program, version.isEmpty() ? QString() : QStringLiteral(" (version %1)").arg(version),
             QSysInfo::prettyProductName(), QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion(),
             QString::fromLatin1(qVersion()));
}

struct ReporterState {
    QMutex mutex;
    QString folder;
    QHash<QString, QString> reportOfError; // error and place -> its report's path
    int reportsWritten = 0;
    int sequence = 0;
    UserNotifier notifier;
};

ReporterState& state() {
    static ReporterState s;
    return s;
}

void tellUser(const QString& text, const QString& reportPath) {
    UserNotifier notifier;
    {
        QMutexLocker lock(&state().mutex);
        notifier = state().notifier;
    }
    // Without a notifier the error output has told it already.
    if (!notifier)
        return;
    const auto call = [notifier, text, reportPath] {
        try {
            notifier(text, reportPath);
        } catch (...) {
            // The message is on the error output already.
        }
    };
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        call();
    else
        QMetaObject::invokeMethod(app, call, Qt::QueuedConnection);
}

// The report folder, made readable by its user alone when it is made here.
bool makePrivateFolder(const QString& folder) {
    if (QFileInfo(folder).isDir())
        return true;
    if (!QDir().mkpath(folder))
        return false;
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

// Whether the text names the system's error of a full disk: no space left,
// the user's share used up, or a file grown past what it may hold.
bool namesFullDisk(const QString& text) {
    for (const int error : {ENOSPC, EDQUOT, EFBIG})
        if (text.contains(SystemErrorText(error)))
            return true;
    return false;
}

// The report's path; empty when it could not be written, and why in failure.
QString writeExceptionReport(const QString& folder, int sequence, const ExceptionFacts& facts,
                             const QString& context, const ThrowSite* site, QString& failure) {
    if (folder.isEmpty())
        return {};
    if (!makePrivateFolder(folder)) {
        failure = SystemErrorText(errno);
        return {};
    }
    const QDateTime now = QDateTime::currentDateTime();
    const QString path = QStringLiteral("%1/error-%2-%3-%4.txt")
                             .arg(folder, now.toString(QStringLiteral("yyyyMMdd-HHmmss")))
                             .arg(QCoreApplication::applicationPid())
                             .arg(sequence, 3, 10, QLatin1Char('0'));
    QString text = QStringLiteral("Brindle error report\n\nTime: %1\n")
                       .arg(now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    text += headerLines();
    text += QStringLiteral("Process: %1\n").arg(QCoreApplication::applicationPid());
    text += QStringLiteral("Exception: %1\n").arg(facts.typeName);
    if (!facts.message.isEmpty())
        text += QStringLiteral("Message: %1\n").arg(facts.message);
    if (!context.isEmpty())
        text += QStringLiteral("While: %1\n").arg(context);
    if (site) {
        text += QStringLiteral("\nStack trace where the exception was thrown:\n");
        text += stackText(site->frames + site->ownFrames, site->frameCount - site->ownFrames);
    }
    void* frames[64];
    const int count = ::backtrace(frames, int(std::size(frames)));
    text += QStringLiteral("\nStack trace where it was caught:\n");
    text += stackText(frames, count);

    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || !WriteAndCommit(file, bytes, &failure)) {
        if (failure.isEmpty())
            failure = file.errorString();
        return {};
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

} // namespace

QString DefaultReportFolder() {
    return Env::specialFolder(Env::SpecialFolder::AppData) + QStringLiteral("/Brindle/crash-reports");
}

void Install(const QString& reportFolder) {
    const QString folder = QDir::cleanPath(reportFolder);
    makePrivateFolder(folder);
    {
        QMutexLocker lock(&state().mutex);
        state().folder = folder;
    }
    copyText(g_folder, sizeof(g_folder), QFile::encodeName(folder));
    copyText(g_header, sizeof(g_header), headerLines().toUtf8());
    copyText(g_reportedTemplate, sizeof(g_reportedTemplate), sCrashReported().toUtf8());
    copyText(g_notReportedTemplate, sizeof(g_notReportedTemplate), sCrashNotReported().toUtf8());
    g_utcOffset = QDateTime::currentDateTime().offsetFromUtc();
    if (g_installed)
        return;

    // The first backtrace loads the unwinder; done here, so that the signal
    // handler's backtrace allocates nothing.
    void* warmUp[2];
    ::backtrace(warmUp, 2);

    stack_t alternate{};
    alternate.ss_sp = g_alternateStack;
    alternate.ss_size = sizeof(g_alternateStack);
    ::sigaltstack(&alternate, nullptr);

    struct sigaction action {};
    action.sa_sigaction = fatalSignalHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : kFatalSignals)
        sigaddset(&action.sa_mask, signal);
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kFatalSignals[i], &action, &g_previousActions[i]);

    g_previousTerminate = std::set_terminate(terminateHandler);
    g_recordThrows.store(true);
    g_installed = true;
}

void Uninstall() {
    if (!g_installed)
        return;
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kFatalSignals[i], &g_previousActions[i], nullptr);
    std::set_terminate(g_previousTerminate);
    g_recordThrows.store(false);
    g_installed = false;
    QMutexLocker lock(&state().mutex);
    state().reportOfError.clear();
    state().reportsWritten = 0;
}

bool IsInstalled() {
    return g_installed;
}

QString ReportFolder() {
    QMutexLocker lock(&state().mutex);
    return state().folder;
}

QString ReportException(std::exception_ptr error, const QString& context) {
    const ExceptionFacts facts = factsOf(error);
    const ThrowSite* site = findThrowSite(facts.object);
    const QString key = facts.typeName + QLatin1Char('\n') + facts.message + QLatin1Char('\n') + context;
    const QString errorText = facts.message.isEmpty() ? facts.typeName : facts.message;

    // A full disk is the user's to mend, not the support's to hear of: no
    // report (it could not be written either), and no advice to save first.
    if (namesFullDisk(errorText)) {
        const QString text = sErrorDiskFull(errorText);
        std::fprintf(stderr, "%s\n", qPrintable(text));
        tellUser(text, QString());
        return QString();
    }

    QString folder;
    int sequence = 0;
    bool write = false;
    {
        QMutexLocker lock(&state().mutex);
        ReporterState& s = state();
        if (const auto earlier = s.reportOfError.constFind(key); earlier != s.reportOfError.constEnd()) {
            std::fprintf(stderr, "The error \"%s\" occurred again.\n", qPrintable(errorText));
            return *earlier;
        }
        // Taken now, so that the same error on another thread meanwhile counts as a repeat.
        s.reportOfError.insert(key, QString());
        folder = s.folder.isEmpty() ? DefaultReportFolder() : s.folder;
        sequence = ++s.sequence;
        write = s.reportsWritten < kMaxReports;
        if (write)
            ++s.reportsWritten;
    }
    QString failure;
    const QString path = write ? writeExceptionReport(folder, sequence, facts, context, site, failure) : QString();
    {
        QMutexLocker lock(&state().mutex);
        state().reportOfError.insert(key, path);
    }

    const QString text = !path.isEmpty()           ? sErrorReported(errorText, path)
                         : namesFullDisk(failure) ? sErrorDiskFull(errorText)
                                                  : sErrorNotReported(errorText, folder);
    std::fprintf(stderr, "%s\n", qPrintable(text));
    tellUser(text, path);
    return path;
}

QStringList CrashReports() {
    QString folder = ReportFolder();
    if (folder.isEmpty())
        folder = DefaultReportFolder();
    const QDir reports(folder);
    QStringList paths;
    for (const QString& name :
         reports.entryList({QStringLiteral("crash-*.txt")}, QDir::Files | QDir::NoSymLinks, QDir::Name))
        paths << reports.filePath(name);
    return paths;
}

UserNotifier SetUserNotifier(UserNotifier notifier) {
    QMutexLocker lock(&state().mutex);
    return std::exchange(state().notifier, std::move(notifier));
}

} // namespace CrashReporter
