#pragma once
// The installer's package as it was when the installer started: its archive
// and the extraction module beside it, each opened once, and the folders that
// hold them and the installer itself. The package folder is usually the
// user's, who may rename or replace anything in it while the pages are shown;
// reading from what was opened, and deleting through the folders as they were
// opened, the installer (running with root's rights) never reads or deletes
// another file in its place.

#include "SetupRemoval.h"

#include <QString>

#include <memory>
#include <vector>

// The setup package's launcher, "setup" beside the installer: it checks that
// the computer has the libraries the installer needs, then starts it.
inline const QString kSetupLauncherName = QStringLiteral("setup");

// A file of the package, opened once with the program's own rights.
class TPackageFile {
public:
    // The regular file of that name in the folder; none when it is missing,
    // is no regular file or is a symbolic link (which could lead to any file).
    static std::shared_ptr<const TPackageFile> Open(const TFileInFolder& file);

    // The path it was opened by.
    const QString& Path() const { return m_path; }
    // A path that reads the opened file itself, whatever lies at its name
    // now; valid while this lives.
    QString ReadPath() const;

private:
    TPackageFile(TDescriptor file, QString path) : m_file(std::move(file)), m_path(std::move(path)) {}

    TDescriptor m_file;
    QString m_path;
};

class TSetupPackage {
public:
    // archivePath: the archive to install from; setupFolder: the installer's
    // folder, which holds the extraction module and the installer's own file
    // (the running program's name in that folder).
    TSetupPackage(const QString& archivePath, const QString& setupFolder);

    // None when it was not there at the start.
    std::shared_ptr<const TPackageFile> Archive() const { return m_archive; }
    std::shared_ptr<const TPackageFile> Module() const { return m_module; }

    // The installer's own file, the launcher beside it, the archive and the
    // module, each in its folder as opened at the start: what a completed
    // installation deletes.
    const std::vector<TFileInFolder>& Files() const { return m_files; }

private:
    std::vector<TFileInFolder> m_files; // the installer, the archive, the module, the launcher
    std::shared_ptr<const TPackageFile> m_archive;
    std::shared_ptr<const TPackageFile> m_module;
};
