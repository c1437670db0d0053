#pragma once
// The program's main block: everything from the start of the process to the
// event loop and back out of it.

// Runs the program with its command line; returns the process exit code.
int RunBrindle(int argc, char** argv);
