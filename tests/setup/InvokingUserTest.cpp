// The user an installation run through sudo or pkexec is for: taken from the
// user database by SUDO_UID or PKEXEC_UID, with their own desktop folder.

#include "setup/InvokingUser.h"
#include "tests/support/TestFolder.h"

#include <QDir>
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

TEST(InvokingUser, DesktopFolderComesFromTheUsersDirectoryFile) {
    TestFolder home;
    const TInvokingUser user{1000, 1000, home.path()};
    EXPECT_EQ(DesktopFolderOf(user), home.path() + QStringLiteral("/Desktop"));
    home.write(
        QStringLiteral(".config/user-dirs.dirs"),
        "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_MUSIC_DIR=\"$HOME/Musik\"\n");
    EXPECT_EQ(DesktopFolderOf(user), home.path() + QStringLiteral("/Schreibtisch"));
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
    if (saved.isNull())
        qunsetenv("SUDO_UID");
    else
        qputenv("SUDO_UID", saved);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->uid, nobody->pw_uid);
    EXPECT_EQ(user->home, QString::fromLocal8Bit(nobody->pw_dir)) << "not root's HOME";
    EXPECT_NE(user->home, qEnvironmentVariable("HOME"));
}
