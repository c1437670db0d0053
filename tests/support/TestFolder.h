#pragma once
// A temporary folder for one test, removed with everything in it when the test ends.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TestFolder {
public:
    TestFolder();

    // The folder's path, without a trailing separator.
    QString path() const;
    // path() + "/" + relative.
    QString file(const QString& relative) const;

    // Writes bytes to a file below the folder, creating its parent folders.
    QString write(const QString& relative, const QByteArray& bytes) const;
    // The bytes of a file below the folder; empty when it cannot be read.
    QByteArray read(const QString& relative) const;
    // Creates a sub-folder (and its parents) and returns its path.
    QString mkdir(const QString& relative) const;

private:
    QTemporaryDir m_dir;
};

// Makes the file (or folder) look last written the given number of seconds
// ago, as what an earlier run left would.
void AgeFile(const QString& path, int seconds);

// Every file and folder below a folder, relative to it, sorted.
QStringList FolderContents(const QString& folder);

// The path of a fixture of the shared folder beside the project, or an empty
// text when that folder is absent (tests then skip, saying why).
QString SharedFixture(const QString& relative);
