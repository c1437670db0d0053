// The setup package's "setup", as a new user starts it: on a computer that
// lacks a library the installer or its extraction module needs, it names the
// library and the Debian package that holds it, says how to install it, and
// ends before the installer could die on it; otherwise it starts the installer
// with the arguments it was given.

#include "tests/support/TestFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#ifndef BRINDLE_TEST_BUILD_DIR
#error "the build names its build folder"
#endif

namespace {

QString PackageFolder() {
    return QStringLiteral(BRINDLE_TEST_BUILD_DIR "/setup-package");
}

struct LauncherRun {
    int status = -1;
    QString errors;
};

// Runs the launcher without a display, its search path led by the folder given.
LauncherRun RunLauncher(const QString& launcher, const QString& firstOnPath = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "SUDO_UID", "PKEXEC_UID"})
        environment.remove(QString::fromLatin1(variable));
    if (!firstOnPath.isEmpty())
        environment.insert(QStringLiteral("PATH"), firstOnPath + QLatin1Char(':') + environment.value("PATH"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(launcher, {QStringLiteral("/nonexistent/Install.z")});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

void WriteExecutable(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// The package's launcher beside a copy of the package's files, with these
// files put in place of the installer and the module.
QString LauncherBeside(const TestFolder& folder, const QString& wizard, const QString& module) {
    const QString launcher = folder.file(QStringLiteral("setup"));
    EXPECT_TRUE(QFile::copy(PackageFolder() + QStringLiteral("/setup"), launcher));
    EXPECT_TRUE(QFile::copy(wizard, folder.file(QStringLiteral("setup-wizard"))));
    EXPECT_TRUE(QFile::copy(module, folder.file(QStringLiteral("libbrindle_unrar.so"))));
    return launcher;
}

class SetupLauncher : public testing::Test {
protected:
    void SetUp() override {
        if (!QFileInfo(PackageFolder() + QStringLiteral("/setup")).isFile())
            GTEST_SKIP() << "the setup package is not built (target brindle_setup_package)";
    }
};

} // namespace

// What a clean Debian machine answers: neither Qt nor libarchive is there.
TEST_F(SetupLauncher, NamesTheMissingLibrariesWithTheirPackagesAndEnds) {
    TestFolder tools;
    WriteExecutable(tools.file(QStringLiteral("ldd")),
                    "#!/bin/sh\n"
                    "printf '\\tlinux-vdso.so.1 (0x00007ffc)\\n'\n"
                    "case $1 in\n"
                    "  *.so) printf '\\tlibarchive.so.13 => not found\\n' ;;\n"
                    "  *) printf '\\tlibQt6Widgets.so.6 => not found\\n\\tlibQt6Core.so.6 => not found\\n' ;;\n"
                    "esac\n");
    const LauncherRun run = RunLauncher(PackageFolder() + QStringLiteral("/setup"), tools.path());
    EXPECT_EQ(run.status, 1);
    for (const char* line :
         {"libQt6Widgets.so.6 (Debian package libqt6widgets6)", "libQt6Core.so.6 (Debian package libqt6core6)",
          "libarchive.so.13 (Debian package libarchive13)"})
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(line))) << line << "\n" << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("sudo apt-get install libqt6core6 libqt6widgets6 libarchive13")))
        << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("display"))) << "the installer must not start";
}

// The system's own loader asked about files that lack a library.
TEST_F(SetupLauncher, AsksTheLoaderAboutTheInstallerAndTheModule) {
    const QString builtWizard = PackageFolder() + QStringLiteral("/setup-wizard");
    const QString builtModule = PackageFolder() + QStringLiteral("/libbrindle_unrar.so");
    const struct {
        const char* name;
        QString wizard;
        QString module;
    } cases[] = {
        {"installer", QStringLiteral(BRINDLE_TEST_NEEDS_ABSENT_PROGRAM), builtModule},
        {"module", builtWizard, QStringLiteral(BRINDLE_TEST_NEEDS_ABSENT_MODULE)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const LauncherRun run = RunLauncher(LauncherBeside(folder, c.wizard, c.module));
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.errors.contains(QStringLiteral("  " BRINDLE_TEST_ABSENT_LIBRARY "\n")))
            << run.errors.toStdString();
        EXPECT_FALSE(run.errors.contains(QStringLiteral("apt-get"))) << "no package is known for it";
    }
}

// With every library there the installer runs: here it says that it has no
// display, and ends with its own status.
TEST_F(SetupLauncher, StartsTheInstallerWhenNothingIsMissing) {
    const LauncherRun run = RunLauncher(PackageFolder() + QStringLiteral("/setup"));
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("display"))) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("lacks libraries"))) << run.errors.toStdString();
}
