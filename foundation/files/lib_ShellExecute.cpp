/*
 * Decides whether a text may be handed to the desktop, and hands it on. OpenWithShell lets
 * IsSafeShellTarget turn the text into a QUrl and passes that result to the current opener. Local
 * documents, given as a path or as a file: address, go through one chain of tests in
 * isSafeDocument, while web and mail addresses are judged by their form alone. The opener is a
 * process-wide function object that SetShellOpener swaps.
 */
#include "lib_ShellExecute.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>

#include <sys/stat.h>

namespace {

// File types that run code, install software or launch something when opened.
const char* const kProgramTypes[] = {
    "application/x-executable",      // programs, and the scripts of every language
    "application/x-sharedlib",       // libraries and position-independent programs
    "application/x-desktop",         // desktop entries
    "application/x-ms-dos-executable",
    "application/x-msdownload",
    "application/x-msi",
    "application/x-ms-shortcut",
    "application/x-java-archive",
    "application/x-java-jnlp-file",
    "application/x-java",
    "application/vnd.debian.binary-package",
    "application/x-rpm",
    "application/vnd.flatpak",
    "application/vnd.flatpak.ref",
    "application/vnd.flatpak.repo",
    "application/vnd.snap",
    "application/x-shellscript",
    "text/vbscript",
};

// Name endings of the same, for files the type database would not recognise.
const char* const kProgramExtensions[] = {
    "desktop", "kdelnk", "sh", "bash", "csh", "ksh", "zsh", "fish", "run", "bin", "appimage", "exe",
    "com", "bat", "cmd", "msi", "scr", "pif", "lnk", "jar", "jnlp", "py", "pyw", "pl", "rb", "lua",
    "ps1", "vbs", "vbe", "js", "jse", "wsf", "wsh", "deb", "rpm", "flatpak", "flatpakref", "snap", "so",
};

bool hasProgramExtension(const QString& fileName) {
    // suffix() is what follows the last dot, so "a.tar.SH" is compared as "sh"; a name without a
    // dot gives empty text, which matches no entry.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (const char* extension : kProgramExtensions)
        if (suffix == QLatin1String(extension))
            return true;
    return false;
}

bool isProgramType(const QMimeType& type) {
    // inherits() follows parent types, so one entry also covers the types derived from it.
    for (const char* name : kProgramTypes)
        if (type.inherits(QLatin1String(name)))
            return true;
    return false;
}

bool beginsWithInterpreterLine(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "#!";
}

// A document: an existing regular file that cannot be run.
bool isSafeDocument(const QString& path) {
    if (!QDir::isAbsolutePath(path))
        return false;
    // Resolves links, so that the tests of mode and type below look at the file that would really
    // be opened; the result is empty when there is no such file.
    const QString target = QFileInfo(path).canonicalFilePath();
    struct stat st {};
    if (target.isEmpty() || ::stat(QFile::encodeName(target).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH))
        return false;
    // Both names count: a link "notes.txt" to "run.sh" is refused for its target, a link "run.sh"
    // to "notes.txt" for its own name.
    if (hasProgramExtension(path) || hasProgramExtension(target))
        return false;
    if (beginsWithInterpreterLine(target))
        return false;
    return !isProgramType(QMimeDatabase().mimeTypeForFile(target));
}

ShellOpener& currentOpener() {
    static ShellOpener opener = [](const QUrl& address) { return QDesktopServices::openUrl(address); };
    return opener;
}

} // namespace

bool IsSafeShellTarget(const QString& target, QUrl* address) {
    const QString text = target.trimmed();
    QUrl url;
    // A path is not parsed as an address, so "#" or "%" in a file name stays part of the name.
    if (text.startsWith(QLatin1Char('/'))) {
        if (!isSafeDocument(text))
            return false;
        url = QUrl::fromLocalFile(text);
    } else {
        url = QUrl(text, QUrl::TolerantMode);
        if (!url.isValid())
            return false;
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp")) {
            if (url.host().isEmpty())
                return false;
        } else if (scheme == QLatin1String("mailto")) {
            // The mail address is the path of the URL; "mailto:?subject=x" has none and is
            // refused.
            if (url.path().trimmed().isEmpty())
                return false;
        } else if (scheme == QLatin1String("file")) {
            if (!url.host().isEmpty() || !isSafeDocument(url.toLocalFile()))
                return false;
        } else {
            // Text without a scheme, such as "help.html", ends here too.
            return false;
        }
    }
    // Written only on success; a refusal leaves the caller's variable as it was.
    if (address)
        *address = url;
    return true;
}

bool OpenWithShell(const QString& target) {
    QUrl address;
    if (!IsSafeShellTarget(target, &address))
        return false;
    const ShellOpener& opener = currentOpener();
    // An empty std::function throws when called, so it is tested first.
    return opener && opener(address);
}

ShellOpener SetShellOpener(ShellOpener opener) {
    return std::exchange(currentOpener(), std::move(opener));
}
