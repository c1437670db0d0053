#pragma once
// The error report the user mails to the makers: facts about the program and
// the computer, then what the user says, as lines that each end in CR LF.
//
// GUI thread only.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// What the report tells of the program and the computer.
struct TErrorReportFacts {
    std::optional<std::array<int, 4>> version; // the program's version, four parts
    QString system;                            // the Linux system: distribution and kernel
    QString computerName;                      // at most 16 characters
    int pixelsPerInch = 0;
    bool administrator = false;
    int screenWidth = 0;
    int screenHeight = 0;
    QStringList printers; // the printer layer's list, the PDF printer included
    int printerIndex = -1;
};

// The facts of this run: the version from the build, the system's name, the
// host name, the screen as the program sees it, root or not, and the printer
// layer's printers with the selected one.
TErrorReportFacts CollectErrorReportFacts();

// What the user chose and wrote in the report dialog, and the film open then.
struct TErrorReportInput {
    QString step;        // the text of the step list ("III"), empty when none is chosen
    QString film;        // the class name of the current film, empty when none is open
    QString button;      // the button that is not working
    QString description; // the user's description, any line ends
};

// The report's body. The description comes last, after a line of its own,
// with its line ends made CR LF.
QString ErrorReportBody(const TErrorReportFacts& facts, const TErrorReportInput& input);
