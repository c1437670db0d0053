#pragma once
// The program's main block: everything from the start of the process to the
// event loop and back out of it.
//
// A start checks the screen, plays the intro sound, checks the picture codec,
// binds the extraction module and sets the process-wide defaults; then
//  - with file arguments it imports them and ends (no window, no look for a
//    running instance);
//  - with another instance running it brings that one to the front and ends;
//  - else it creates the start panel, hidden, runs the start-up chain (the
//    storage check, which may lead the user through its dialogs, then the
//    start panel is shown) and runs the event loop until the program ends.
// A short-lived start (import, or activation of a running instance) touches
// nothing of a running instance: each process has a temp folder of its own,
// and the recent works and the storage are only looked at on the way to a
// window.

#include <QString>
#include <QStringList>

// Runs the program with its command line; returns the process exit code.
int RunBrindle(int argc, char** argv);

// The main block with the application object that exists already, for the
// command-line parameters (without the program itself). RunBrindle makes the
// application object and calls it.
int RunMainBlock(const QStringList& parameters);

// The sound player plays from "Storage/Sounds/" beside the program and keeps
// its switches under the program's registry key.
void InitSoundsFolder();

// The makers' support mailbox (a build setting), named in start-up messages.
QString SupportMailAddress();
