#pragma once
// An installation that can be taken back. The archive unpacks into a hidden
// staging folder beside the install folder; only when it is whole are its
// files moved into the install folder, each file they replace being moved
// aside first. Undoing puts back exactly what was there before: the files the
// run replaced come back, those it added go, and whatever the run did not
// unpack (an earlier installation's other files, what users added) is never
// touched. The machine keys an earlier installation left are kept the same
// way. All of it is done with the program's own rights.

#include "foundation/files/StagingFolder.h"
#include "platform/RegistryKey.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class TInstallStaging {
public:
    // Makes the install folder's parent when needed, clears the staging
    // folders that runs no longer alive left there, and makes this run's.
    explicit TInstallStaging(QString installFolder);
    // Removes the staging folder and the files moved aside (a committed or
    // undone run no longer needs them).
    ~TInstallStaging();
    TInstallStaging(const TInstallStaging&) = delete;
    TInstallStaging& operator=(const TInstallStaging&) = delete;

    // Where the archive unpacks; empty when no staging folder could be made.
    QString Folder() const;

    // Moves everything staged into the install folder, made when missing.
    // False when a move failed; what was moved is then undone already.
    bool Commit();

    // Takes back a commit (nothing before one): the files added go, the
    // replaced ones return, and the folders the run made go when empty.
    void Undo();

private:
    struct Move {
        QString relative; // below the install folder
        bool replaced;    // something was there and is kept aside
    };
    bool MoveIn(const QString& relative);
    bool Place(const QString& relative);

    QString m_installFolder;
    bool m_madeParent = false;
    bool m_madeInstallFolder = false;
    std::unique_ptr<TStagingFolder> m_staged;
    std::unique_ptr<TStagingFolder> m_aside;
    std::vector<Move> m_moves;
};

// The machine keys of an earlier installation (the program key and the
// uninstall entry), as they were when taken; put back by Restore.
class TMachineKeysSnapshot {
public:
    TMachineKeysSnapshot();
    // Deletes the keys as they stand and writes back the ones taken.
    void Restore() const;

private:
    std::optional<RegistryKey> m_program;
    std::optional<RegistryKey> m_uninstall;
};
