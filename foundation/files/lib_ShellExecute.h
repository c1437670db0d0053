#pragma once
// Opening a web address, a mail address or a document with the program the
// desktop associates with it (the help window's links and tutorial pages).
//
// Only those three are handed on: a program, a script, a desktop entry or
// anything else that would run code when opened is refused, so that a link in
// a page never starts a program.

#include <QString>
#include <QUrl>

#include <functional>

// Hands the target to the desktop, which opens it in the background; returns
// at once. The target is one of:
//  - a web address: http, https or ftp with a host;
//  - a mail address: mailto with an address;
//  - a document: an absolute path or a file: address of an existing regular
//    file (after following links) that has no executable bit, does not begin
//    with "#!", and whose type is no program, library, script, desktop entry
//    or installer package.
// False when the target is refused or the desktop could not take it.
bool OpenWithShell(const QString& target);

// True when OpenWithShell would hand the target on; the address it would hand.
bool IsSafeShellTarget(const QString& target, QUrl* address = nullptr);

// What hands an address to the desktop: QDesktopServices::openUrl unless
// replaced (tests replace it, so that nothing is opened). Returns the opener
// that was set before.
using ShellOpener = std::function<bool(const QUrl& address)>;
ShellOpener SetShellOpener(ShellOpener opener);
