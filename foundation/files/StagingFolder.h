#pragma once
// Hidden folders in which something that arrives in a shared folder (an
// imported file, card folder or unpacked archive) is put together before it is
// renamed into place whole, so that no one ever sees half of it under its
// final name. Each is named after the process that made it and locked by it
// while it lives, so that a later start can remove the ones whose process is
// gone, and only those.

#include "platform/FolderInUse.h"

#include <QString>

class TStagingFolder {
public:
    // Makes a new staging folder in the parent folder (which must exist);
    // IsValid() tells whether that worked.
    explicit TStagingFolder(const QString& parent);
    // Removes the staging folder with whatever is still in it.
    ~TStagingFolder();
    TStagingFolder(const TStagingFolder&) = delete;
    TStagingFolder& operator=(const TStagingFolder&) = delete;

    bool IsValid() const { return !m_path.isEmpty(); }
    // Without a trailing "/"; empty when not valid.
    const QString& Path() const { return m_path; }

private:
    QString m_path;
    TFolderInUse m_inUse;
};

// Removes the staging folders in the folder whose process no longer runs;
// those of running processes, this one's included, stay, and so do those
// whose lock a process holds (its id may be of another namespace).
void SweepStaleStagingFolders(const QString& folder);
