/*
 * Checks folder lookups, environment reads, the program files folder kept in the registry, and the
 * numbering of system icons. Expected folders are mostly read from the test process's environment
 * instead of being written out, so the results follow the set-up of the run. Tests that need other
 * values change variables for a scope, and the registry test runs on the RegistrySandbox fixture.
 */
#include "foundation/files/lib_WindowsFileSystem.h"

#include "tests/support/RegistrySandbox.h"
#include "tests/support/ScopedVariable.h"
#include "foundation/files/lib_Registry.h"
#include "platform/Environment.h"
#include "tests/support/TestFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

const QString kVersionKey = QStringLiteral("\\Software\\Microsoft\\Windows\\CurrentVersion");

} // namespace

TEST(WindowsFileSystem, SpecialFoldersByNumber) {
    // The relative first entry has to be skipped: CommonPrograms is expected under /srv/share, the
    // first absolute one.
    ScopedVariable dataDirs("XDG_DATA_DIRS", "relative/ignored:/srv/share:/usr/share");
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    struct Case {
        int id;
        QString expected;
    };
    // Two ids may share a folder, as the two desktop ones do. The unknown ids 99 and -1 give an
    // empty string.
    const Case cases[] = {
        {SpecialFolderId::Desktop, qEnvironmentVariable("BRINDLE_DESKTOP_DIR")},
        {SpecialFolderId::DesktopDirectory, qEnvironmentVariable("BRINDLE_DESKTOP_DIR")},
        {SpecialFolderId::Documents, qEnvironmentVariable("BRINDLE_DOCUMENTS_DIR")},
        {SpecialFolderId::ProgramFiles, qEnvironmentVariable("BRINDLE_PROGRAM_FILES_DIR")},
        {SpecialFolderId::AppData, qEnvironmentVariable("BRINDLE_APPDATA_DIR")},
        {SpecialFolderId::Windows, Env::specialFolder(Env::SpecialFolder::Windows)},
        {SpecialFolderId::Programs, dataHome + QStringLiteral("/applications")},
        {SpecialFolderId::CommonPrograms, QStringLiteral("/srv/share/applications")},
        {99, QString()},
        {-1, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSpecialFolderPath(c.id), c.expected) << c.id;

    EXPECT_EQ(GetDesktopFolderPath(), qEnvironmentVariable("BRINDLE_DESKTOP_DIR"));
    EXPECT_EQ(GetDocumentsFolderPath(), qEnvironmentVariable("BRINDLE_DOCUMENTS_DIR"));
    EXPECT_EQ(GetWindowsFolder(), Env::specialFolder(Env::SpecialFolder::Windows));
    EXPECT_EQ(GetSystemDrive(), QStringLiteral("/"));

    // An empty list counts as unset, and the XDG default list begins with /usr/local/share.
    ScopedVariable noDataDirs("XDG_DATA_DIRS", "");
    EXPECT_EQ(GetSpecialFolderPath(SpecialFolderId::CommonPrograms), QStringLiteral("/usr/local/share/applications"));
}

TEST(WindowsFileSystem, EnvironmentValues) {
    // The value holds an equals sign itself, so only the first one in an entry may separate name
    // from value.
    ScopedVariable set("BRINDLE_TEST_VALUE", "a value with = and spaces");
    EXPECT_EQ(GetEnvironmentValue(QStringLiteral("BRINDLE_TEST_VALUE")), QStringLiteral("a value with = and spaces"));
    EXPECT_EQ(GetEnvironmentValue(QStringLiteral("BRINDLE_TEST_UNSET_VALUE")), QString());
    EXPECT_EQ(GetEnvironmentValue(QString()), QString());
    // The whole entry begins with this text, so a lookup that merely compared beginnings would
    // wrongly find it.
    EXPECT_EQ(GetEnvironmentValue(QStringLiteral("BRINDLE_TEST_VALUE=a")), QString());
}

using ProgramFilesFolder = RegistrySandbox;

TEST_F(ProgramFilesFolder, StoredAbsolutePathElseTheProgramFilesFolder) {
    const QString fallback = qEnvironmentVariable("BRINDLE_PROGRAM_FILES_DIR");
    // This call comes before the key check because it is the call that creates the key; with no
    // value stored it returns the fallback.
    EXPECT_EQ(GetProgramFilesFolder(), fallback);
    EXPECT_TRUE(RegistryHive(RegistryRoot::CurrentUser).keyExists(kVersionKey)) << "the key is made when missing";

    struct Case {
        QString stored, expected;
    };
    // A trailing slash is dropped and backslashes become slashes, while a relative or empty value
    // is passed over for the fallback.
    const Case cases[] = {
        {QStringLiteral("/srv/programs/"), QStringLiteral("/srv/programs")},
        {QStringLiteral("\\srv\\programs"), QStringLiteral("/srv/programs")},
        {QStringLiteral("programs"), fallback},
        {QString(), fallback},
    };
    for (const Case& c : cases) {
        WriteRegistryString(RegistryRoot::CurrentUser, kVersionKey, QStringLiteral("ProgramFilesDir"), c.stored);
        EXPECT_EQ(GetProgramFilesFolder(), c.expected) << c.stored.toStdString();
    }

    // A value of another type is no path.
    RegistryHive(RegistryRoot::CurrentUser)
        .setValue(kVersionKey, QStringLiteral("ProgramFilesDir"), RegistryValue::fromInteger(1));
    EXPECT_EQ(GetProgramFilesFolder(), fallback);
}

TEST(WindowsFileSystem, SystemIconsAreSharedBetweenPathsOfOneKind) {
    TestFolder folder;
    const QString first = folder.write(QStringLiteral("a.txt"), "a");
    const QString second = folder.write(QStringLiteral("b.txt"), "b");
    const QString sub = folder.mkdir(QStringLiteral("sub"));

    const int textLarge = GetSystemIconIndex(first, true, false);
    // Checked first because two failed lookups returning the same negative number would satisfy
    // the comparison below.
    ASSERT_GE(textLarge, 0);
    EXPECT_EQ(GetSystemIconIndex(second, true, false), textLarge);
    // Size is part of what an index stands for: the same file has one index for its large icon and
    // another for its small one.
    const int textSmall = GetSystemIconIndex(first, false, false);
    EXPECT_NE(textSmall, textLarge);
    const int folderLarge = GetSystemIconIndex(sub, true, false);
    EXPECT_NE(folderLarge, textLarge);

    // The index alone is enough to get the picture back in its size, 32 pixels for large and 16
    // for small.
    EXPECT_EQ(GetSystemIcon(textLarge).size(), QSize(32, 32));
    EXPECT_EQ(GetSystemIcon(textSmall).size(), QSize(16, 16));
    EXPECT_FALSE(GetSystemIcon(folderLarge).isNull());
    // An index below or beyond the known ones gives a null icon.
    EXPECT_TRUE(GetSystemIcon(-1).isNull());
    EXPECT_TRUE(GetSystemIcon(100000).isNull());
}
