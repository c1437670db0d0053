#pragma once
// Shortcuts as freedesktop desktop entries: an application entry that starts
// a program, written whole, executable, so that a desktop trusts the one
// placed on it.

#include <QString>
#include <QStringList>

struct TDesktopEntry {
    QString name;        // Name=
    QString description; // Comment=, left out when empty
    QString program;     // the program started, an absolute path
    QStringList arguments;
    QString icon;       // Icon=, a file or a theme name; left out when empty
    QString categories; // Categories=, left out when empty
    bool terminal = false; // Terminal=: whether the program runs in a terminal
};

// The text of the entry. The command line quotes the program and every
// argument the way desktop entries quote them, so a path with
// spaces or special characters runs as it is.
QString DesktopEntryText(const TDesktopEntry& entry);

// Writes the entry to the link file (whole or not at all), readable by all
// and executable; true when it is written.
bool CreateShortcut(const TDesktopEntry& entry, const QString& linkFile);

// Writes a text file whole, readable by all; true when it is written.
bool WriteTextFile(const QString& file, const QString& text);
