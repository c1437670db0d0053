#pragma once
// The options of the command line, told apart from the files it names:
// "--help" and "--version" are answered on the standard output and end the
// program, and any other argument that begins with "--" is no file name and
// is refused on the error output. Every other argument names a file to import.
//
// Looked at before the program needs a display, so that "brindle --version"
// answers on a machine without one.

#include <optional>

// The exit status when an option ends the program; none when the program goes
// on with its arguments.
std::optional<int> AnswerCommandLineOptions(int argc, char** argv);
