#pragma once
// Which system family runs the program and whether the user has administrator
// rights.
//
// The program always runs on the modern family: IsWin9x answers false, unless
// the environment variable BRINDLE_WIN9X is "1", which lets tests walk the
// branches that the old family takes.

// True on the old system family (never, outside tests).
bool IsWin9x();

// True when the user may change machine-wide things: always on the old family,
// otherwise when the effective user is root (Env::isAdministrator).
bool IsAdministrator();
