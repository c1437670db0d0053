#pragma once
// The two programs of this library: the installer and the uninstaller.

#include "SetupPackage.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The installer: checks, wizard, installation; after a completed installation
// it deletes its archive, the extraction module beside it and itself when it
// ends. After an error, a cancel or a closed wizard nothing is deleted.
int RunSetup(int argc, char** argv);

// The archive the installer installs from: the first argument when there is
// one, else "Install.z" in the installer's folder.
QString SetupArchivePath(const QStringList& arguments, const QString& setupFolder);

// What the installer deletes when it ends: after a completed installation its
// own file, the package's launcher beside it, the archive it installed from
// and the extraction module beside it, each in its folder as opened at the
// start; nothing after an error, a cancel or a closed wizard.
std::vector<TFileInFolder> FilesToDeleteAfterSetup(bool completed, const TSetupPackage& package);

// What the uninstaller asks of the world outside; tests replace it.
struct TUninstallHooks {
    // A message box: the text (HTML) and its title; returns once it is closed.
    std::function<void(const QString& text, const QString& title)> message;
    // Starts a program with its arguments in a working folder, detached;
    // true when it started.
    std::function<bool(const QString& program, const QStringList& arguments, const QString& folder)> start;
    // The running program's own file.
    QString programFile;
};

// The uninstaller's run on its arguments (the program's name left out):
//  - without administrator rights: the rights message, nothing removed;
//  - with one argument, the install folder recorded at installation: the
//    removal, then the confirmation; any other argument removes nothing;
//  - otherwise: a copy of the program in a new private folder of the system's
//    temp folder is started with the program's folder as its one argument.
// Returns the exit status.
int RunUninstall(const QStringList& arguments, const TUninstallHooks& hooks);

// A message of the uninstaller as its message box shows it: the text of its
// HTML, entities and tags resolved.
QString MessageBoxText(const QString& html);

// The uninstaller's main(): the application, the message window, the run.
int RunUninstallProgram(int argc, char** argv);

// Chooses X11 for the windows (XWayland on a Wayland desktop) unless a
// platform was asked for, and turns Qt's high-DPI scaling off; without a
// display the offscreen platform, whose messages go to standard error. False
// when that is so: no display, and no platform asked for.
bool ChooseSetupDisplay();
