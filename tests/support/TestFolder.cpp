/*
 * File helpers for tests, built on a QTemporaryDir that deletes its folder when the TestFolder is
 * destroyed. Reading, writing and making folders all resolve their paths through file(), and the
 * free functions work on whatever path they are given. Disk errors are not reported: write() and
 * mkdir() return the path either way.
 */
#include "TestFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

TestFolder::TestFolder() : m_dir(QDir::tempPath() + QStringLiteral("/brindle-test-XXXXXX")) {}

QString TestFolder::path() const { return m_dir.path(); }

// Only builds the path and does not look at the disk.
QString TestFolder::file(const QString& relative) const { return m_dir.filePath(relative); }

QString TestFolder::write(const QString& relative, const QByteArray& bytes) const {
    const QString target = file(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    // Closed by its destructor on return, so the caller finds the bytes on disk.
    QFile f(target);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return target;
}

QByteArray TestFolder::read(const QString& relative) const {
    QFile f(file(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString TestFolder::mkdir(const QString& relative) const {
    const QString target = file(relative);
    QDir().mkpath(target);
    return target;
}

// The environment variable wins over the folder compiled in. A single missing fixture also gives
// an empty text.
QString SharedFixture(const QString& relative) {
    QString shared = qEnvironmentVariable("BRINDLE_SHARED_DIR");
    if (shared.isEmpty())
        shared = QStringLiteral(BRINDLE_DEFAULT_SHARED_DIR);
    const QString target = QDir(shared).filePath(QStringLiteral("fixtures/") + relative);
    return QFileInfo::exists(target) ? target : QString();
}

void AgeFile(const QString& path, int seconds) {
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const timespec then = {now.tv_sec - seconds, now.tv_nsec};
    // Access and modification time are both set, and a symbolic link is aged itself, not its
    // target.
    const timespec times[2] = {then, then};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW);
}

QStringList FolderContents(const QString& folder) {
    QStringList found;
    // On Unix the System flag also lists broken symbolic links.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    // Folders are read in no fixed order; sorting makes the list comparable.
    found.sort();
    return found;
}
