#pragma once
// The user who asked for the installation. Run through sudo or pkexec, the
// installer runs as root, yet the per-user effects (the measure unit of the
// user's settings, the desktop entry) belong to the user who started it: that
// user is taken from SUDO_UID or PKEXEC_UID and looked up in the user
// database, never from root's environment.
//
// Root never reaches into that user's home with its own rights: the user's
// settings and desktop entry are reached with the user's (TAsInvokingUser), so
// a link the user placed there leads only where the user may write anyway,
// and what is created belongs to the user without a change of owner.

#include <QString>
#include <optional>
#include <string>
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
// names it), unless a BRINDLE_ variable has placed them already, and makes
// them the user TAsInvokingUser acts as. The program's own runtime folder
// (XDG_RUNTIME_DIR) is made first, with its own rights, when none is given.
void UseFoldersOfInvokingUser(const TInvokingUser& user);
// Acts for no user again (the tests end with it).
void ForgetInvokingUser();

// The invoking user's desktop folder: XDG_DESKTOP_DIR of their
// "~/.config/user-dirs.dirs" when it lies inside their home, else
// "~/Desktop".
QString DesktopFolderOf(const TInvokingUser& user);

// Whose rights the calling thread reaches files with, for as long as one of
// these lives; the rights it had before come back at its end. Other threads
// keep theirs; a thread started meanwhile begins with the rights of the thread
// that started it.
class TFileRights {
public:
    TFileRights(const TFileRights&) = delete;
    TFileRights& operator=(const TFileRights&) = delete;

protected:
    TFileRights();
    ~TFileRights();
    // Reaches files as that user and group, with these supplementary groups
    // when they are given.
    void Become(uid_t uid, gid_t gid, const std::basic_string<gid_t>* groups);

private:
    bool m_changed = false;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
    std::optional<std::basic_string<gid_t>> m_groups;
};

// The invoking user's rights; nothing changes without an invoking user. The
// installer's and the uninstaller's GUI threads hold these for their whole
// run, and take their own rights back only for the privileged work.
class TAsInvokingUser : public TFileRights {
public:
    TAsInvokingUser();
};

// The program's own rights (root's, when it runs as root): for the install
// folder, the applications menu, the machine keys and the program's own temp
// copies.
class TWithOwnRights : public TFileRights {
public:
    TWithOwnRights();
};
