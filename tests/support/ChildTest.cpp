#include "ChildTest.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

QString ThisTestFilter() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    return QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name());
}

ChildTestRun RerunThisTest(const QProcessEnvironment& environment, int timeoutMs) {
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {ThisTestFilter()});
    ChildTestRun run;
    run.finished = child.waitForFinished(timeoutMs);
    run.exitCode = child.exitCode();
    run.output = QString::fromLocal8Bit(child.readAll());
    return run;
}
