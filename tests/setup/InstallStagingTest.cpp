// A re-installation killed (kill -9) after every step of its swap, of its
// completion and of the undo of a cancel: the next run finds the earlier
// installation or the new one, whole, with its machine keys; and the machine
// keys change in one write of the hive.

#include "SetupSandbox.h"
#include "platform/RegistryHive.h"
#include "setup/InstallStaging.h"
#include "setup/InstallThread.h"
#include "setup/SetupPackage.h"
#include "setup/SetupProgram.h"
#include "resources/strings/SetupStrings.h"
#include "tests/support/ChildTest.h"

#include <QProcessEnvironment>

#include <csignal>
#include <memory>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

constexpr const char* kKillAt = "BRINDLE_TEST_KILL_AT";

enum class RunKind { Installation, CancelledInstallation };

struct KillCase {
    RunKind kind;
    const char* name;
};

void PrintTo(const KillCase& c, std::ostream* out) {
    *out << c.name;
}

// Counts the times a file is replaced in its folder while this lives.
class ReplacementCounter {
public:
    explicit ReplacementCounter(const QString& file)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_name(QFile::encodeName(QFileInfo(file).fileName())) {
        // With the temporary names moved from, no two events in a row are
        // alike, which the system would merge.
        inotify_add_watch(m_fd, QFile::encodeName(QFileInfo(file).absolutePath()).constData(),
                          IN_MOVED_FROM | IN_MOVED_TO);
    }
    ~ReplacementCounter() { ::close(m_fd); }
    int Count() {
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t size = ::read(m_fd, buffer, sizeof buffer);
            if (size <= 0)
                return m_count;
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if ((event->mask & IN_MOVED_TO) && event->len > 0 && m_name == event->name)
                    ++m_count;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int m_fd;
    QByteArray m_name;
    int m_count = 0;
};

} // namespace

class InstallStagingTest : public SetupSandbox {
protected:
    // Two editions of the program; the second replaces some files and adds
    // a file and a folder.
    QString WriteEdition(const QString& name, bool second) const {
        const QByteArray edition = second ? " of the second edition" : " of the first edition";
        std::vector<TestEntry> entries{{QStringLiteral("br"), "card program" + edition},
                                       {QStringLiteral("uninstall"), "uninstaller" + edition},
                                       {QStringLiteral("Storage/Templates EU.rar"), "european templates" + edition},
                                       {QStringLiteral("Storage/Templates US.rar"), "american templates" + edition}};
        if (second) {
            entries.push_back({QStringLiteral("Storage/New.rar"), "new"});
            entries.push_back({QStringLiteral("Updates/patch"), "patch"});
        }
        return WriteZip(PackageFolder() + QLatin1Char('/') + name, entries, ArchivePassword());
    }
    QString FirstEdition() const { return PackageFolder() + QStringLiteral("/first.z"); }
    QString SecondEdition() const { return PackageFolder() + QStringLiteral("/second.z"); }

    // Installs as the wizard does, without its pages and entries. A cancelled
    // installation is broken off once its keys are written, and undone.
    void RunInstallation(const QString& archive, TUnitStyle style, RunKind kind, std::function<void()> step = {}) {
        const TSetupPackage package(archive, PackageFolder());
        TInstallStaging staging(InstallFolder());
        staging.SetStepObserver(std::move(step));
        std::unique_ptr<InstallThread> thread;
        InstallThread::TShortcutMaker breakOff;
        if (kind == RunKind::CancelledInstallation)
            breakOff = [&thread](const TInstallJob&) { thread->requestInterruption(); };
        thread = std::make_unique<InstallThread>(
            TInstallJob{package.Archive(), InstallFolder(), style, package.Module()}, staging, breakOff);
        thread->start();
        ASSERT_TRUE(WaitFor([&] { return thread->isFinished(); }));
        if (kind == RunKind::CancelledInstallation) {
            ASSERT_EQ(thread->Result(), TInstallResult::Cancelled);
            staging.Undo();
        } else {
            ASSERT_EQ(thread->Result(), TInstallResult::Installed);
        }
    }
    void Install(const QString& archive, TUnitStyle style) { RunInstallation(archive, style, RunKind::Installation); }

    // Every file below the install folder with its bytes, and the machine keys.
    QStringList State() const {
        QStringList state;
        for (const QString& name : Tree(InstallFolder())) {
            QFile file(InstallFolder() + QLatin1Char('/') + name);
            state << name + QLatin1Char('=') + (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        const RegistryKey machine = RegistryHive(RegistryRoot::LocalMachine).read();
        for (const QString& key : {kProgramKey, kUninstallKey}) {
            const RegistryKey* found = machine.find(RegistryPath(key));
            state << key + QLatin1Char(':') + (found ? QStringLiteral("present") : QStringLiteral("missing"));
            for (const QString& name : found ? found->valueNames() : QStringList())
                state << name + QLatin1Char('=') + found->value(name)->text();
        }
        return state;
    }
    // What runs left beside the install folder.
    QStringList LeftBeside() const {
        return Tree(Root() + QStringLiteral("/opt/Quillon")).filter(QStringLiteral(".brindle"));
    }

    // The child: the second edition installed, and killed after the step.
    void RunKilledAt(int step, RunKind kind) {
        int steps = 0;
        RunInstallation(SecondEdition(), TUnitStyle::Inches, kind, [&steps, step] {
            if (steps++ == step)
                ::raise(SIGKILL);
        });
    }
};

class InterruptedInstallationTest : public InstallStagingTest, public testing::WithParamInterface<KillCase> {};

TEST_P(InterruptedInstallationTest, NextRunFindsOneWholeInstallationWithItsKeys) {
    if (!qEnvironmentVariableIsEmpty(kKillAt)) {
        RunKilledAt(qEnvironmentVariableIntValue(kKillAt), GetParam().kind);
        return;
    }
    WriteEdition(QStringLiteral("first.z"), false);
    WriteEdition(QStringLiteral("second.z"), true);
    Install(SecondEdition(), TUnitStyle::Inches);
    QFile added(InstallFolder() + QStringLiteral("/Storage/PageMarks/Own sheet.txt"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(added).absolutePath()));
    ASSERT_TRUE(added.open(QIODevice::WriteOnly));
    added.write("a sheet a user added");
    added.close();
    const QStringList second = State();
    Install(FirstEdition(), TUnitStyle::Metric);
    const QStringList first = State();
    ASSERT_NE(first, second);
    // Files of the second edition that the first does not have stay.
    ASSERT_TRUE(first.contains(QStringLiteral("Storage/New.rar=new")));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kInheritedRoot), Root());
    bool reachedSecond = false;
    for (int step = 0;; ++step) {
        SCOPED_TRACE(testing::Message() << "killed after step " << step);
        environment.insert(QString::fromLatin1(kKillAt), QString::number(step));
        const ChildTestRun run = RerunThisTest(environment);
        ASSERT_TRUE(run.finished) << run.output.toStdString();
        ASSERT_TRUE(run.crashed || run.exitCode == 0) << run.output.toStdString();
        {
            // The next run begins.
            const TInstallStaging next(InstallFolder());
            EXPECT_EQ(next.Failure(), 0);
        }
        const QStringList state = State();
        EXPECT_EQ(LeftBeside(), QStringList{});
        if (GetParam().kind == RunKind::Installation && state != first) {
            reachedSecond = true;
            EXPECT_EQ(state, second);
            // The first edition again, for the next step.
            Install(FirstEdition(), TUnitStyle::Metric);
            ASSERT_EQ(State(), first);
        } else {
            EXPECT_FALSE(reachedSecond) << "once the new installation stood, it stays";
            EXPECT_EQ(state, first);
        }
        if (!run.crashed)
            break;
    }
    EXPECT_EQ(reachedSecond, GetParam().kind == RunKind::Installation);
}

INSTANTIATE_TEST_SUITE_P(Kill, InterruptedInstallationTest,
                         testing::Values(KillCase{RunKind::Installation, "installation"},
                                         KillCase{RunKind::CancelledInstallation, "cancelled_installation"}),
                         [](const testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

// An installer killed half-way through its swap, then the uninstaller: the
// killed run is taken back first, so that the uninstaller finds the earlier
// installation with its keys and removes it whole, set-aside files and all.
TEST_F(InstallStagingTest, TheUninstallerTakesBackAKilledInstallationFirst) {
    constexpr int kMidSwap = 3;
    if (!qEnvironmentVariableIsEmpty(kKillAt)) {
        RunKilledAt(qEnvironmentVariableIntValue(kKillAt), RunKind::Installation);
        return;
    }
    WriteEdition(QStringLiteral("first.z"), false);
    WriteEdition(QStringLiteral("second.z"), true);
    Install(FirstEdition(), TUnitStyle::Metric);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kInheritedRoot), Root());
    environment.insert(QString::fromLatin1(kKillAt), QString::number(kMidSwap));
    const ChildTestRun run = RerunThisTest(environment);
    ASSERT_TRUE(run.crashed) << run.output.toStdString();
    ASSERT_FALSE(LeftBeside().isEmpty()) << "the killed run left its journal and set-aside files";

    QStringList messages;
    TUninstallHooks hooks;
    hooks.message = [&messages](const QString& text, const QString&) { messages << text; };
    hooks.start = [](const QString&, const QStringList&, const QString&) { return true; };
    hooks.programFile = InstallFolder() + QStringLiteral("/uninstall");
    EXPECT_EQ(RunUninstall({InstallFolder()}, hooks), 0) << messages.join('\n').toStdString();
    EXPECT_EQ(messages, QStringList{sUninstallDone()});
    EXPECT_FALSE(QFileInfo::exists(InstallFolder()));
    EXPECT_EQ(LeftBeside(), QStringList{});
    EXPECT_FALSE(RegistryHive(RegistryRoot::LocalMachine).keyExists(kProgramKey));
}

TEST_F(InstallStagingTest, MachineKeysChangeInOneWriteOfTheHive) {
    WriteEdition(QStringLiteral("first.z"), false);
    WriteEdition(QStringLiteral("second.z"), true);
    Install(FirstEdition(), TUnitStyle::Metric);
    const QString hive = RegistryHive(RegistryRoot::LocalMachine).filePath();
    {
        ReplacementCounter writes(hive);
        Install(SecondEdition(), TUnitStyle::Inches);
        EXPECT_EQ(writes.Count(), 1) << "the keys of the first edition give way to the second's at once";
    }
    const QStringList second = State();
    ReplacementCounter writes(hive);
    RunInstallation(FirstEdition(), TUnitStyle::Metric, RunKind::CancelledInstallation);
    EXPECT_EQ(writes.Count(), 2) << "written, then written back, each at once";
    EXPECT_EQ(State(), second);
}
