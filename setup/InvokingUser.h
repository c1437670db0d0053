#pragma once
// The user who asked for the installation. Run through sudo or pkexec, the
// installer runs as root, yet the per-user effects (the measure unit of the
// user's settings, the desktop entry) belong to the user who started it: that
// user is taken from SUDO_UID or PKEXEC_UID and looked up in the user
// database, never from root's environment, and what is written for them is
// given to them.

#include <QString>
#include <optional>
#include <sys/types.h>

struct TInvokingUser {
    uid_t uid = 0;
    gid_t gid = 0;
    QString home;
};

// The user root runs for, when the program runs as root for another user
// through sudo or pkexec; none otherwise.
std::optional<TInvokingUser> FindInvokingUser();

// Points the current user's settings and desktop folder at the invoking user's
// own (their configuration folder and their desktop, as their "user-dirs.dirs"
// names it), unless a BRINDLE_ variable has placed them already.
void UseFoldersOfInvokingUser(const TInvokingUser& user);

// Gives the file or folder to the invoking user (owner and group); nothing
// without one. Links are left as they are.
void GiveToInvokingUser(const QString& path);

// The invoking user's desktop folder: XDG_DESKTOP_DIR of their
// "~/.config/user-dirs.dirs", else "~/Desktop".
QString DesktopFolderOf(const TInvokingUser& user);
