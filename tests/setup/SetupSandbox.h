#pragma once
// A machine of its own for the installer's tests: Program Files, the machine
// and user registries, a desktop, the all-users applications menu, polkit's
// actions and the system's temp folder all inside a test folder, an
// administrator, and a setup package folder holding a copy of the extraction
// module. Everything is put back after the test. A test run again in a child
// process (ChildTest.h) finds its parent's machine by the variable
// kInheritedRoot.

#include "foundation/br_Measures.h"
#include "setup/SetupRemoval.h"
#include "storage/RarExtraction.h"
#include "tests/support/TestArchives.h"
#include "tests/support/TestFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

class SetupSandbox : public testing::Test {
protected:
    static constexpr const char* kInheritedRoot = "BRINDLE_TEST_SETUP_ROOT";

    void SetUp() override {
        m_rootPath = qEnvironmentVariableIsEmpty(kInheritedRoot) ? m_root.path() : qEnvironmentVariable(kInheritedRoot);
        // The module is bound from the built program's folder before that moves.
        const QString builtModule = UnrarModulePath();
        LoadUnrar(builtModule);
        for (const auto& [variable, relative] : kPlaces) {
            m_saved.emplace_back(variable, qgetenv(variable));
            const QString place = m_rootPath + QLatin1Char('/') + QString::fromLatin1(relative);
            QDir().mkpath(place);
            qputenv(variable, place.toUtf8());
        }
        m_saved.emplace_back("BRINDLE_ADMIN", qgetenv("BRINDLE_ADMIN"));
        qputenv("BRINDLE_ADMIN", "1");
        m_saved.emplace_back("XDG_DATA_DIRS", qgetenv("XDG_DATA_DIRS"));
        QDir().mkpath(Root() + QStringLiteral("/usr/share"));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(Root() + QStringLiteral("/usr/share")));
        QFile::copy(builtModule, PackageFolder() + QLatin1Char('/') + ModuleFileName());
        LoadMeasureUnit();
    }

    void TearDown() override {
        for (const auto& [variable, value] : m_saved) {
            if (value.isNull())
                qunsetenv(variable);
            else
                qputenv(variable, value);
        }
        LoadMeasureUnit();
    }

    QString Root() const { return m_rootPath; }
    QString PackageFolder() const { return Root() + QStringLiteral("/package"); }
    QString InstallFolder() const { return Root() + QStringLiteral("/opt/Quillon/Brindle"); }
    QString Desktop() const { return Root() + QStringLiteral("/home/Desktop"); }
    QString Menu() const { return Root() + QStringLiteral("/usr/share/applications"); }
    QString PolkitActions() const { return Root() + QStringLiteral("/usr/share/polkit-1/actions"); }
    QString TempFolder() const { return Root() + QStringLiteral("/tmp"); }
    QString ArchivePath() const { return PackageFolder() + QStringLiteral("/Install.z"); }

    // The content of the installer's archive, as the build packs it (small).
    static std::vector<TestEntry> ProgramEntries() {
        return {{QStringLiteral("br"), QByteArray("card program")},
                {QStringLiteral("uninstall"), QByteArray("uninstaller")},
                {QStringLiteral("Info/brindle.png"), QByteArray("icon")},
                {QStringLiteral("Storage/Templates EU.rar"), QByteArray("european templates")},
                {QStringLiteral("Storage/Templates US.rar"), QByteArray("american templates")},
                {QStringLiteral("Storage/Backgrounds.rar"), QByteArray("backgrounds")},
                {QStringLiteral("Storage/Help.site/b1rp.jpg"), QByteArray("cache")},
                {QStringLiteral("Storage/Help.site/pages/page_thumb2.jpg"), QByteArray("cache")},
                {QStringLiteral("Storage/Help.site/pages/page.txt"), QByteArray("page")}};
    }
    QString WriteArchive(const std::vector<TestEntry>& entries = ProgramEntries()) const {
        return WriteZip(ArchivePath(), entries, ArchivePassword());
    }

    // Every file and folder below the folder, relative, sorted; links listed, not followed.
    static QStringList Tree(const QString& folder) {
        QStringList names;
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            names << QDir(folder).relativeFilePath(it.next());
        names.sort();
        return names;
    }

    // Handles events until the condition holds or 30 seconds passed.
    static bool WaitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 30000); }

private:
    static constexpr std::pair<const char*, const char*> kPlaces[] = {
        {"BRINDLE_PROGRAM_FILES_DIR", "opt"},
        {"BRINDLE_MACHINE_REGISTRY", "machine"},
        {"BRINDLE_USER_REGISTRY", "user"},
        {"BRINDLE_DESKTOP_DIR", "home/Desktop"},
        {"BRINDLE_TEMP_DIR", "tmp"},
        {"BRINDLE_PROGRAM_DIR", "package"},
        {"BRINDLE_POLKIT_ACTIONS_DIR", "usr/share/polkit-1/actions"},
    };
    TestFolder m_root;
    QString m_rootPath;
    std::vector<std::pair<const char*, QByteArray>> m_saved;
};
