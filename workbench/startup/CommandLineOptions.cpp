/*
 * Scans the arguments from left to right and lets the first option found decide the exit status,
 * stepping over file names, so that "a.jpg --version" still prints the version and gives 0.
 */
#include "CommandLineOptions.h"

#include "resources/strings/StartupStrings.h"

#include <QFileInfo>
#include <QString>

#include <cstdio>

#ifndef BRINDLE_DISPLAY_VERSION
#define BRINDLE_DISPLAY_VERSION "0"
#endif

std::optional<int> AnswerCommandLineOptions(int argc, char** argv) {
    const QString command = argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() : QStringLiteral("br");
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            std::printf("%s\n", qPrintable(sCommandLineUsage(command)));
            return 0;
        }
        if (argument == QLatin1String("--version")) {
            std::printf("%s\n", qPrintable(sCommandLineVersion(QStringLiteral(BRINDLE_DISPLAY_VERSION))));
            return 0;
        }
        // Reached only by options not matched above: "--foo" and a bare "--" give 2, while "-x"
        // passes as a file name.
        if (argument.startsWith(QLatin1String("--"))) {
            std::fprintf(stderr, "%s\n", qPrintable(sUnknownOption(command, argument)));
            return 2;
        }
    }
    return std::nullopt;
}
