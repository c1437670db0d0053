/*
 * Turns a TDesktopEntry into the text of a desktop entry and puts it on disk. CreateShortcut
 * builds the text, hands it to WriteTextFile and then widens the permissions; a failed step ends
 * the chain with false. Command-line arguments pass through two layers, quoting first and string
 * escaping second, because a reader undoes them in the opposite order.
 */
#include "DesktopEntry.h"

#include "platform/SaveFile.h"

#include <QFile>
#include <QSaveFile>

namespace {

// One argument of Exec=, quoted: inside double quotes, the characters `"`, `` ` ``,
// `$` and `\` take a backslash, and "%" is doubled as a field code would be.
QString QuotedArgument(const QString& argument) {
    // An empty argument still comes out as a pair of quotes, so it keeps its place on the command
    // line.
    QString quoted;
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A value of a string key: backslashes, line ends and tabs as escapes.
QString EscapedValue(QString value) {
    // Backslashes go first; done later, this would double the ones the other escapes add, and a
    // line end would read back as a backslash and an n.
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    value.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    value.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return value;
}

} // namespace

QString DesktopEntryText(const TDesktopEntry& entry) {
    // The command line's own backslashes are escaped once more as a string value.
    QStringList command{QuotedArgument(entry.program)};
    for (const QString& argument : entry.arguments)
        command << QuotedArgument(argument);
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
    text += QStringLiteral("Name=") + EscapedValue(entry.name) + QLatin1Char('\n');
    if (!entry.description.isEmpty())
        text += QStringLiteral("Comment=") + EscapedValue(entry.description) + QLatin1Char('\n');
    // An argument $x is quoted as "\$x" and stands in the file as "\\$x".
    text += QStringLiteral("Exec=") + EscapedValue(command.join(QLatin1Char(' '))) + QLatin1Char('\n');
    if (!entry.icon.isEmpty())
        text += QStringLiteral("Icon=") + EscapedValue(entry.icon) + QLatin1Char('\n');
    text += entry.terminal ? QStringLiteral("Terminal=true\n") : QStringLiteral("Terminal=false\n");
    if (!entry.categories.isEmpty())
        text += QStringLiteral("Categories=") + entry.categories + QLatin1Char('\n');
    return text;
}

bool WriteTextFile(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    // Permissions are set after the commit, by path, when the new file has taken its place: 0644.
    return WriteAndCommit(file, bytes) &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

bool CreateShortcut(const TDesktopEntry& entry, const QString& linkFile) {
    if (!WriteTextFile(linkFile, DesktopEntryText(entry)))
        return false;
    // Has to follow WriteTextFile, which sets 0644; this makes it 0755.
    return QFile::setPermissions(linkFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                               QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}
