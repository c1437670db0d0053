// What the two ways of installing leave is a program that finds its whole
// shipped storage: "cmake --install" (the Debian route) into a scratch root,
// and the setup package's archive unpacked as the installer unpacks it. In
// each, the program's folder opens a help page by keyword, has its tutorial,
// and Step I offers each kind's own sizes.

#include "foundation/br_Measures.h"
#include "setup/SetupRemoval.h"
#include "storage/RarExtraction.h"
#include "storage/StorageSeeding.h"
#include "storage/help/HelpPageView.h"
#include "storage/help/HelpWindow.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TestFolder.h"
#include "workbench/steps/StandardSize.h"

#include "foundation/files/br_StorageFolders.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QWidget>
#include <gtest/gtest.h>

#include <optional>

#ifndef BRINDLE_TEST_CMAKE
#error "the build names cmake and its build folder"
#endif

namespace {

QString BuildFolder() {
    return QStringLiteral(BRINDLE_TEST_BUILD_DIR);
}

// Serves two purposes: its presence tells the InstalledTree fixture that the packages were built,
// and UnpackSetupArchive extracts it.
QString SetupArchive() {
    return BuildFolder() + QStringLiteral("/setup-package/Install.z");
}

// Each route makes the program's folder below the scratch folder and answers it.
using TInstallRoute = QString (*)(const TestFolder& scratch);

// Runs the install step of the build folder with the scratch folder as prefix. A failure is
// recorded with ADD_FAILURE, because GoogleTest's fatal assertions can't be used in a function
// that returns a value. The empty answer then makes the fixture's ASSERT_FALSE stop the test.
QString InstallWithCMake(const TestFolder& scratch) {
    QProcess cmake;
    cmake.start(QStringLiteral(BRINDLE_TEST_CMAKE),
                {QStringLiteral("--install"), BuildFolder(), QStringLiteral("--prefix"), scratch.path()});
    // The -1 waits without a time limit. A cmake that could not be started also ends here, since
    // waitForFinished then answers false.
    if (!cmake.waitForFinished(-1) || cmake.exitCode() != 0) {
        ADD_FAILURE() << cmake.readAllStandardError().toStdString();
        return {};
    }
    return scratch.file(QStringLiteral("opt/Quillon/Brindle"));
}

// Must run while BRINDLE_PROGRAM_DIR is still unchanged, because the extraction module is looked
// up first and the unpacked tree does not exist yet. The archive has the program's files at its
// top, so the scratch folder itself becomes the program's folder, unlike the deeper path of the
// CMake route.
QString UnpackSetupArchive(const TestFolder& scratch) {
    LoadUnrar(UnrarModulePath());
    const int code = ExtractArchive(SetupArchive(), scratch.path(), ArchivePassword());
    EXPECT_EQ(code, 0);
    return code == 0 ? scratch.path() : QString();
}

struct RouteCase {
    const char* name;
    TInstallRoute install;
};

// GoogleTest finds this by argument-dependent lookup and prints the route's name instead of the
// struct's raw bytes.
void PrintTo(const RouteCase& c, std::ostream* out) {
    *out << c.name;
}

class InstalledTree : public testing::TestWithParam<RouteCase> {
protected:
    void SetUp() override {
        // Asked for both routes, although only one of them opens the archive.
        if (!QFileInfo(SetupArchive()).isFile())
            GTEST_SKIP() << "the packages are not built (target brindle_setup_package)";
        // The route runs before the variable is redirected, so that it works with the surroundings
        // of the built tests; only the code under test sees the new folder.
        m_program = GetParam().install(m_scratch);
        ASSERT_FALSE(m_program.isEmpty());
        m_oldProgramDir = qgetenv("BRINDLE_PROGRAM_DIR");
        qputenv("BRINDLE_PROGRAM_DIR", m_program.toUtf8());
        m_workbench.setGeometry(40, 40, 1000, 700);
        m_workbench.show();
        SetHelpReferenceWindow(&m_workbench);
    }
    void TearDown() override {
        CloseHelp();
        // deleteLater takes effect in a running event loop, and a test body has none. Delivering
        // the deferred deletions here destroys such objects before the reference window is
        // withdrawn and m_workbench dies.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetHelpReferenceWindow(nullptr);
        // qgetenv gives a null array for an unset variable and an empty one for a variable set to
        // nothing, so the two are put back differently.
        if (m_oldProgramDir.isNull())
            qunsetenv("BRINDLE_PROGRAM_DIR");
        else
            qputenv("BRINDLE_PROGRAM_DIR", m_oldProgramDir);
    }

    TestFolder m_scratch;
    QString m_program;
    QByteArray m_oldProgramDir;
    QWidget m_workbench;
};

} // namespace

TEST_P(InstalledTree, OpensHelpByKeywordAndHasItsTutorial) {
    for (const char* keyword : {"About", "S1"}) {
        ShowHelp(QString::fromLatin1(keyword), true);
        // Fatal, because the window is dereferenced two lines below. The second keyword is asked
        // for while the window of the first is still open.
        ASSERT_NE(HelpWindow(), nullptr) << keyword;
        EXPECT_NE(CurrentPageView(), nullptr) << keyword;
        EXPECT_EQ(HelpWindow()->Keyword(), QString::fromLatin1(keyword));
    }
    EXPECT_TRUE(
        QFileInfo(TutorialFile(GetShippedStorageRoot() + QStringLiteral("/Tutorial"), QStringLiteral("OpenTutorial")))
            .isFile());
}

TEST_P(InstalledTree, StepOneOffersEachKindsOwnSizes) {
    // An exact comparison, so a stray file fails it as much as a missing one; Hidden brings in dot
    // files too. QDir sorts by name unless told otherwise, which fixes the order of the expected
    // list.
    EXPECT_EQ(QDir(KindsFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"badge.txt", "businesscard.txt", "pass.txt"}))
        << "the kinds' files, and nothing else";
    // Reduces each size to its name, a space and its unit, so lists are compared by these labels
    // and not by their measures.
    const auto names = [](const std::vector<TStandardSize>& sizes) {
        QStringList list;
        for (const TStandardSize& size : sizes)
            list << size.name + QLatin1Char(' ') + size.unit;
        return list;
    };
    // A kind whose list equals the defaults would not show that its own file was read, hence the
    // comparison for inequality.
    const QStringList builtIn = names(DefaultStandardSizes());
    for (const char* kind : {"businesscard", "pass", "badge"})
        EXPECT_NE(names(ReadStandardSizes(QString::fromLatin1(kind))), builtIn) << kind;
    // The filter keeps labels that contain a space followed by "in", which a size in inches has at
    // its end; one is enough.
    EXPECT_FALSE(names(ReadStandardSizes(QStringLiteral("businesscard"))).filter(QStringLiteral(" in")).isEmpty())
        << "the inch sizes";
}

// The storage is seeded with the templates of the user's measure unit, from
// the build folder as from the Debian route: millimetre templates where the
// unit is the millimetre (the default outside US locales), inch ones where it
// is the inch.
class ShippedTemplates : public testing::TestWithParam<RouteCase> {
protected:
    // Neither route of this suite unpacks the setup archive, so there is no check for it here.
    void SetUp() override {
        const QString program = GetParam().install(m_scratch);
        ASSERT_FALSE(program.isEmpty());
        m_programDir.emplace("BRINDLE_PROGRAM_DIR", program.toUtf8());
        m_oldUnit = GetMeasureUnit();
        m_oldStorage = GetMainStorageFolder();
    }
    // The unit and the main storage folder are settings of the whole process and would otherwise
    // reach later tests.
    void TearDown() override {
        SetMeasureUnit(m_oldUnit);
        SetMainStorageFolder(m_oldStorage);
    }
    // Every file below the folder with a digest of its bytes.
    static QStringList Contents(const QString& folder) {
        QStringList files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            // QFile::fileName is the full path the iterator gave, so it is made relative;
            // otherwise trees in two different folders could never compare equal. A file that
            // can't be opened keeps its line, with nothing after the space.
            files << QDir(folder).relativeFilePath(file.fileName()) + QLatin1Char(' ') +
                         (file.open(QIODevice::ReadOnly)
                              ? QString::fromLatin1(
                                    QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex())
                              : QString());
        }
        // QDirIterator promises no order, so two equal trees might be listed differently without
        // this.
        files.sort();
        return files;
    }

    TestFolder m_scratch;
    // Optional because its value, the program's folder, is known only after the route has run.
    std::optional<ScopedVariable> m_programDir;
    QString m_oldUnit;
    QString m_oldStorage;
};

TEST_P(ShippedTemplates, SeedTheStorageInTheUnitInForce) {
    for (const char* unit : {"mm", "in"}) {
        SCOPED_TRACE(unit);
        SetMeasureUnit(QString::fromLatin1(unit));
        // A new, empty storage for each unit, so that the inch pass can't meet the templates
        // seeded by the millimetre pass.
        const TestFolder workshop;
        SetMainStorageFolder(workshop.path());
        ASSERT_EQ(SeedStorageFolder(skTemplates), TSeedOutcome::Seeded);
        const TestFolder regional;
        const QString archive = GetShippedStorageRoot() + QLatin1Char('/') +
                                RegionalTemplatesName(QString::fromLatin1(unit)) + QStringLiteral(".rar");
        // The expected content comes from unpacking the unit's own archive directly, beside the
        // seeding under test.
        ASSERT_EQ(ExtractArchive(archive, regional.path(), ArchivePassword()), 0) << archive.toStdString();
        const QStringList seeded = Contents(GetStorageFolder(skTemplates));
        // Without this, two empty folders would count as equal and the comparison below would
        // pass.
        EXPECT_FALSE(seeded.isEmpty());
        EXPECT_EQ(seeded, Contents(regional.path()));
    }
}

// Installs nothing and leaves the scratch folder unused: the build's own bin folder already serves
// as a program's folder.
QString BuildTree(const TestFolder&) {
    return BuildFolder() + QStringLiteral("/bin");
}

// The last argument turns the route's name into the test's suffix, so a test ends in "/BuildTree"
// rather than "/0". GoogleTest accepts only letters, digits and underscores there, and each name
// once.
INSTANTIATE_TEST_SUITE_P(Routes, ShippedTemplates,
                         testing::Values(RouteCase{"BuildTree", BuildTree},
                                         RouteCase{"CMakeInstall", InstallWithCMake}),
                         [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Routes, InstalledTree,
                         testing::Values(RouteCase{"CMakeInstall", InstallWithCMake},
                                         RouteCase{"SetupArchive", UnpackSetupArchive}),
                         [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });
