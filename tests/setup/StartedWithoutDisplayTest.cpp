// The installer and the uninstaller started where no display was passed on (as
// pkexec without its action starts them): each says so on standard error and
// ends, and neither waits for a window nobody sees.

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// Holds what one run leaves behind. The helper below strips a copy of the environment, runs a
// program beside the tests to its end and fills this in. A status of -1 means the program never
// started or crashed, so it can't pass for the expected 1.
struct ProgramRun {
    int status = -1;
    QString errors;
};

ProgramRun RunWithoutDisplay(const QString& name, const QStringList& arguments, const QStringList& extra = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, because a value such as "offscreen" would let a Qt program start
    // without a display.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "SUDO_UID", "PKEXEC_UID"})
        environment.remove(QString::fromLatin1(variable));
    // Splits at the first equals sign only, so "A=b=c" sets A to "b=c".
    for (const QString& setting : extra)
        environment.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name, arguments);
    // The wait has no time limit, and false here covers a program that could not be started.
    if (!process.waitForFinished(-1))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

TEST(StartedWithoutDisplay, SetupSaysSoAndEnds) {
    if (!QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/setup")).isExecutable())
        GTEST_SKIP() << "the installer is not built beside the tests";
    // The archive is missing as well, so the status alone would not show that the display was the
    // reason.
    const ProgramRun run = RunWithoutDisplay(QStringLiteral("setup"), {QStringLiteral("/nonexistent/Install.z")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("display"))) << run.errors.toStdString();
}

TEST(StartedWithoutDisplay, UninstallerPrintsItsMessageAndEnds) {
    if (!QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/uninstall")).isExecutable())
        GTEST_SKIP() << "the uninstaller is not built beside the tests";
    // Fixes the answer about rights, whichever account runs the tests.
    const ProgramRun run = RunWithoutDisplay(QStringLiteral("uninstall"), {}, {QStringLiteral("BRINDLE_ADMIN=0")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("administrative rights"))) << run.errors.toStdString();
}
