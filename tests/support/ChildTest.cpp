/*
 * Both ways of running a child meet in RunChildProgram, which spins a local event loop until the
 * child ends, fails to start or runs out of time, then fills a ChildTestRun. A rerun passes it
 * this executable and a filter naming the current test.
 */
#include "ChildTest.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

QString ThisTestFilter() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    return QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name());
}

ChildTestRun RunChildProgram(const QString& program, const QStringList& arguments,
                             const QProcessEnvironment& environment, int timeoutMs) {
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    // A program that cannot start never emits finished, so that signal alone would not end the
    // loop early.
    QObject::connect(&child, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    child.start(program, arguments);
    loop.exec();
    ChildTestRun run;
    // Judged before the kill below, which would make a child that ran out of time look finished
    // and crashed.
    run.finished = child.state() == QProcess::NotRunning && child.error() != QProcess::FailedToStart;
    run.crashed = run.finished && child.exitStatus() == QProcess::CrashExit;
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished();
    }
    run.exitCode = child.exitCode();
    run.output = QString::fromLocal8Bit(child.readAll());
    return run;
}

ChildTestRun RerunThisTest(const QProcessEnvironment& environment, int timeoutMs) {
    return RunChildProgram(QCoreApplication::applicationFilePath(), {ThisTestFilter()}, environment, timeoutMs);
}
