// The user an installation run through sudo or pkexec is for: taken from the
// user database by SUDO_UID or PKEXEC_UID, with their own desktop folder; the
// program's own runtime folder stays its own.

#include "setup/InvokingUser.h"
#include "tests/support/ChildTest.h"
#include "tests/support/TestFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(InvokingUser, DesktopFolderComesFromTheUsersDirectoryFile) {
    TestFolder home;
    const TInvokingUser user{1000, 1000, home.path()};
    // Asked before any user-dirs.dirs exists, which pins the fallback: Desktop below the user's
    // home.
    EXPECT_EQ(DesktopFolderOf(user), home.path() + QStringLiteral("/Desktop"));
    // $HOME stands literally in the file and has to become the home of the given user, not that of
    // this process. The music entry checks that the desktop's line is picked by its key.
    home.write(
        QStringLiteral(".config/user-dirs.dirs"),
        "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_MUSIC_DIR=\"$HOME/Musik\"\n");
    EXPECT_EQ(DesktopFolderOf(user), home.path() + QStringLiteral("/Schreibtisch"));
    // Two steps up from the home would lead outside it, so the answer returns to the fallback.
    home.write(QStringLiteral(".config/user-dirs.dirs"), "XDG_DESKTOP_DIR=\"$HOME/../../etc\"\n");
    EXPECT_EQ(DesktopFolderOf(user), home.path() + QStringLiteral("/Desktop")) << "a folder that climbs out is refused";
}

TEST(InvokingUser, IsTakenFromTheUserDatabase) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only a run as root acts for another user";
    const passwd* nobody = getpwnam("nobody");
    if (!nobody)
        GTEST_SKIP() << "this system has no user nobody";
    const QByteArray saved = qgetenv("SUDO_UID");
    qputenv("SUDO_UID", QByteArray::number(nobody->pw_uid));
    const std::optional<TInvokingUser> user = FindInvokingUser();
    // Put back before the first assertion, because a failing ASSERT leaves the test at once and
    // the changed variable would stay for later tests.
    if (saved.isNull())
        qunsetenv("SUDO_UID");
    else
        qputenv("SUDO_UID", saved);
    // Fatal, since the lines below dereference the optional.
    ASSERT_TRUE(user);
    EXPECT_EQ(user->uid, nobody->pw_uid);
    EXPECT_EQ(user->home, QString::fromLocal8Bit(nobody->pw_dir)) << "not root's HOME";
    EXPECT_NE(user->home, qEnvironmentVariable("HOME"));
}

// Qt makes a runtime folder named after the effective user when none is
// given; under sudo it is root's, made with root's rights, so that root's
// later programs can use it.
TEST(InvokingUser, RuntimeFolderIsMadeWithTheProgramsOwnRights) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only a run as root acts for another user";
    const passwd* nobody = getpwnam("nobody");
    if (!nobody)
        GTEST_SKIP() << "this system has no user nobody";
    const QString uninstaller = QCoreApplication::applicationDirPath() + QStringLiteral("/uninstall");
    if (!QFileInfo(uninstaller).isExecutable())
        GTEST_SKIP() << "the uninstaller is not built beside the tests";
    TestFolder folder;
    const QString temp = folder.mkdir(QStringLiteral("tmp"));
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    // Like the system's /tmp: everyone may create entries, and the sticky bit lets only owners
    // remove them. Together with the 0755 above, user nobody could make a folder here too, so the
    // owner found below tells whose rights were in use.
    ASSERT_EQ(::chmod(QFile::encodeName(temp).constData(), 01777), 0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without XDG_RUNTIME_DIR Qt has to make a runtime folder itself, and without PKEXEC_UID the
    // user is named by SUDO_UID alone.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR", "PKEXEC_UID"})
        environment.remove(QString::fromLatin1(variable));
    // Qt takes its temp path from TMPDIR, so the runtime folder lands where the test can list it.
    environment.insert(QStringLiteral("TMPDIR"), temp);
    environment.insert(QStringLiteral("SUDO_UID"), QString::number(nobody->pw_uid));
    environment.insert(QStringLiteral("BRINDLE_ADMIN"), QStringLiteral("0"));
    const ChildTestRun run = RunChildProgram(uninstaller, {}, environment);
    // The exit code is not compared, as the child has no display to work with; what it left in the
    // temp folder is what counts.
    ASSERT_TRUE(run.endedNormally()) << run.output.toStdString();
    const QStringList made = QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // The name carries the effective user, so a folder made while acting as nobody would be called
    // runtime-nobody. The comparison also excludes other leftovers.
    ASSERT_EQ(made, QStringList{QStringLiteral("runtime-root")}) << run.output.toStdString();
    const QFileInfo runtime(temp + QStringLiteral("/runtime-root"));
    EXPECT_EQ(runtime.ownerId(), 0u);
    // Qt keeps permissions as one hex digit each for owner, current user, group and others. The
    // mask takes the last two: 0700 gives 0x7700 and leaves 0, while 0755 gives 0x7755 and would
    // leave 0x55.
    EXPECT_EQ(runtime.permissions() & 0x0077, 0) << "the folder is private";
}
