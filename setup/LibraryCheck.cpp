/*
 * Runs ldd on a file, picks the names of unresolved libraries out of what it prints, and turns
 * such names into Debian packages through a table built into the program. The table is loaded at
 * the first lookup and kept for all later ones. Joined results keep the order of first appearance
 * and drop repeats, so two files that miss the same library report it once.
 */
#include "LibraryCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// The loader's answer for a program comes at once; a hung one is not waited for.
constexpr int kLoaderTimeoutMs = 60000;

// ldd belongs to the C library's own package, in the system's folders; a
// search path of the caller's has no say in what is run.
QString LoaderTool() {
    return QStandardPaths::findExecutable(QStringLiteral("ldd"), {QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
}

const QHash<QString, QString>& PackageTable() {
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> packages;
        QFile file(QStringLiteral(":/setup/LibraryPackages.txt"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return packages;
        // Each entry is a soname and a package with spaces between. A line with more or fewer
        // fields is passed over, and a soname listed twice takes the later package.
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (fields.size() == 2)
                packages.insert(fields[0], fields[1]);
        }
        return packages;
    }();
    return table;
}

} // namespace

QStringList MissingLibraries(const QString& file) {
    const QString tool = LoaderTool();
    if (tool.isEmpty() || !QFileInfo(file).isFile())
        return {};
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"LD_LIBRARY_PATH", "LD_PRELOAD", "LD_AUDIT"})
        environment.remove(QString::fromLatin1(variable));
    // The pattern below matches ldd's English wording, so translated messages have to be turned
    // off; LC_ALL outranks LANG and the other LC_ variables.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    QProcess loader;
    loader.setProcessEnvironment(environment);
    loader.setStandardInputFile(QProcess::nullDevice());
    loader.start(tool, {QFileInfo(file).absoluteFilePath()});
    // This is false as well when ldd could not be started. Either way the answer is an empty list,
    // the same as for a file that misses nothing.
    if (!loader.waitForFinished(kLoaderTimeoutMs)) {
        loader.kill();
        loader.waitForFinished();
        return {};
    }
    // "\tlibname.so.1 => not found", one line for each library it misses.
    static const QRegularExpression notFound(QStringLiteral("^\\s*(\\S+) => not found\\s*$"),
                                             QRegularExpression::MultilineOption);
    QStringList missing;
    for (auto it = notFound.globalMatch(QString::fromLocal8Bit(loader.readAllStandardOutput())); it.hasNext();)
        missing << it.next().captured(1);
    missing.removeDuplicates();
    return missing;
}

QStringList MissingLibraries(const QStringList& files) {
    QStringList missing;
    for (const QString& file : files)
        missing << MissingLibraries(file);
    missing.removeDuplicates();
    return missing;
}

QString DebianPackageOfLibrary(const QString& soname) {
    return PackageTable().value(soname);
}

QStringList DebianPackagesOfLibraries(const QStringList& sonames) {
    QStringList packages;
    for (const QString& soname : sonames) {
        const QString package = DebianPackageOfLibrary(soname);
        if (!package.isEmpty())
            packages << package;
    }
    packages.removeDuplicates();
    return packages;
}
