// Whether an installed program finds its libraries, as the system's dynamic
// loader answers it, and the Debian packages of those it misses.

#include "setup/LibraryCheck.h"
#include "tests/support/ScopedVariable.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>
#include <optional>

#if !defined(BRINDLE_TEST_NEEDS_ABSENT_PROGRAM) || !defined(BRINDLE_TEST_BUILD_DIR)
#error "the build names the stubs that need an absent library, and its build folder"
#endif

namespace {

// The one library the stub program and stub module are built to need, and so the expected answer
// wherever they are examined.
const QString kAbsent = QStringLiteral(BRINDLE_TEST_ABSENT_LIBRARY);

struct LackingCase {
    const char* name;
    const char* file;
    bool libraryPathNamesIt; // this process's library path leads to the library
};

// Has to stay in the namespace of LackingCase, where GoogleTest's argument-dependent lookup finds
// it.
void PrintTo(const LackingCase& c, std::ostream* out) {
    *out << c.name;
}

} // namespace

class FileThatLacksALibrary : public testing::TestWithParam<LackingCase> {};

// A program started from the menu has no library path of the installer's: a
// library only that path leads to is missing all the same.
TEST_P(FileThatLacksALibrary, NamesTheLibraryTheLoaderMisses) {
    // Stays empty in the cases without a library path, so the environment is then left alone.
    // Declared outside the if, it lives until the test ends and so covers the call below.
    std::optional<ScopedVariable> path;
    if (GetParam().libraryPathNamesIt)
        path.emplace("LD_LIBRARY_PATH", QByteArray(BRINDLE_TEST_ABSENT_LIBRARY_DIR));
    // All three cases expect the same single name. In the third, a loader that inherited
    // LD_LIBRARY_PATH would find the library, so the list is right only if that path plays no part
    // in the answer.
    EXPECT_EQ(MissingLibraries(QString::fromUtf8(GetParam().file)), QStringList{kAbsent});
}

INSTANTIATE_TEST_SUITE_P(Files, FileThatLacksALibrary,
                         testing::Values(LackingCase{"program", BRINDLE_TEST_NEEDS_ABSENT_PROGRAM, false},
                                         LackingCase{"shared_library", BRINDLE_TEST_NEEDS_ABSENT_MODULE, false},
                                         LackingCase{"program_with_a_library_path_to_it",
                                                     BRINDLE_TEST_NEEDS_ABSENT_PROGRAM, true}),
                         [](const testing::TestParamInfo<LackingCase>& info) { return std::string(info.param.name); });

TEST(LibraryCheck, FilesThatFindEverythingOrAreNoProgramsMissNothing) {
    // The running test program is a sure example of a file with nothing missing, because the
    // loader has already started it.
    EXPECT_EQ(MissingLibraries(QCoreApplication::applicationFilePath()), QStringList{});
    // An archive is not something the loader can examine, and the path below does not exist; both
    // give an empty list. An empty answer therefore does not prove that the file is there or is a
    // program.
    EXPECT_EQ(MissingLibraries(QStringLiteral(BRINDLE_TEST_BUILD_DIR "/setup-package/Install.z")), QStringList{});
    EXPECT_EQ(MissingLibraries(QStringLiteral("/nonexistent/br")), QStringList{});
    // Several files: each missing library once.
    EXPECT_EQ(MissingLibraries(QStringList{QStringLiteral(BRINDLE_TEST_NEEDS_ABSENT_PROGRAM),
                                           QCoreApplication::applicationFilePath(),
                                           QStringLiteral(BRINDLE_TEST_NEEDS_ABSENT_MODULE)}),
              QStringList{kAbsent});
}

TEST(LibraryCheck, NamesTheDebianPackagesOfLibraries) {
    EXPECT_EQ(DebianPackageOfLibrary(QStringLiteral("libQt6Widgets.so.6")), QStringLiteral("libqt6widgets6"));
    EXPECT_EQ(DebianPackageOfLibrary(QStringLiteral("libQt6PrintSupport.so.6")), QStringLiteral("libqt6printsupport6"));
    EXPECT_EQ(DebianPackageOfLibrary(QStringLiteral("libcups.so.2")), QStringLiteral("libcups2"));
    EXPECT_EQ(DebianPackageOfLibrary(QStringLiteral("libarchive.so.13")), QStringLiteral("libarchive13"));
    // A library outside the table gives an empty name, which the table test below relies on to
    // find gaps.
    EXPECT_EQ(DebianPackageOfLibrary(kAbsent), QString());
    // Four libraries give two packages: libm and libc both belong to libc6, which is named once,
    // and the absent library adds nothing.
    EXPECT_EQ(DebianPackagesOfLibraries(
                  {QStringLiteral("libm.so.6"), kAbsent, QStringLiteral("libcups.so.2"), QStringLiteral("libc.so.6")}),
              (QStringList{"libc6", "libcups2"}));
}

// Every library the built programs and the module are linked with has its
// package in the table, so that none goes unnamed.
TEST(LibraryCheck, TableKnowsEveryLibraryTheProgramsAreLinkedWith) {
    const QString readelf = QStandardPaths::findExecutable(QStringLiteral("readelf"));
    if (readelf.isEmpty())
        GTEST_SKIP() << "readelf (binutils) is not installed";
    const QString bin = QStringLiteral(BRINDLE_TEST_BUILD_DIR "/bin/");
    for (const char* name : {"br", "uninstall", "setup", "libbrindle_unrar.so"}) {
        const QString file = bin + QString::fromLatin1(name);
        // An absent file is a failure here, not a skip, but the loop goes on so that the other
        // files are still checked.
        if (!QFileInfo(file).isFile()) {
            ADD_FAILURE() << "not built: " << file.toStdString();
            continue;
        }
        QProcess dynamic;
        dynamic.start(readelf, {QStringLiteral("-d"), file});
        ASSERT_TRUE(dynamic.waitForFinished(-1));
        // Matches lines such as "(NEEDED) Shared library: [libc.so.6]" and captures libc.so.6.
        // Only the tag and the brackets matter, not the words between them. The dot does not match
        // a line break, so a match can't run into the next entry.
        static const QRegularExpression needed(QStringLiteral("\\(NEEDED\\).*\\[(.+)\\]"));
        int count = 0;
        for (auto it = needed.globalMatch(QString::fromLocal8Bit(dynamic.readAllStandardOutput())); it.hasNext();) {
            const QString soname = it.next().captured(1);
            ++count;
            EXPECT_FALSE(DebianPackageOfLibrary(soname).isEmpty()) << name << " needs " << soname.toStdString();
        }
        // Guards against a pass without any check: if readelf failed or its output no longer
        // fitted the pattern, the loop above would run zero times and report nothing.
        EXPECT_GT(count, 0) << name;
    }
}
