#pragma once
// An installation that can be taken back, even when the installer is killed
// half-way (kill -9, a crash, a power cut).
//
// The archive unpacks into a hidden staging folder beside the install folder.
// Commit swaps the staged entries in one at a time: an entry that replaces
// one is preceded by renaming the old one aside, beside itself under a hidden
// name, so that no rename ever leaves its folder's file system; where the
// install folder or a folder in it is a mount point, the new entry is copied
// there first and then renamed into place. Before the first rename a journal
// beside the install folder records the plan (the entries swapped, which of
// them replace one) and the machine keys as they were. Complete makes the
// swap final: the journal is marked done, the set-aside entries go, then the
// journal. Undo takes a commit back: the new entries go, the set-aside ones
// return, and the machine keys are written back as they were, in one write.
//
// The next run, before it clears any staging folder, reads the journals of
// runs no longer alive: one not done is undone in the same way, one done has
// what it set aside removed. Whatever a run did not unpack (an earlier
// installation's other files, what users added) is never touched. All of it
// is done with the program's own rights.

#include "platform/Descriptor.h"
#include "foundation/files/StagingFolder.h"
#include "platform/RegistryKey.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TInstallStaging {
public:
    // Makes the install folder's parent when needed, takes back or finishes
    // what runs no longer alive left half done, clears their staging folders,
    // makes this run's, and notes the machine keys as they are.
    explicit TInstallStaging(QString installFolder);
    // Undoes a commit that was not completed, then removes the staging folder.
    ~TInstallStaging();
    TInstallStaging(const TInstallStaging&) = delete;
    TInstallStaging& operator=(const TInstallStaging&) = delete;

    // Where the archive unpacks; empty when no staging folder could be made.
    QString Folder() const;

    // Moves everything staged into the install folder, made when missing.
    // False when that failed (what was moved is then undone already), or when
    // what an earlier run left half done could not be taken back; Failure()
    // then tells the system's error.
    bool Commit();
    // Makes a commit final. False when it could not be (the commit stands,
    // and can still be undone).
    bool Complete();
    // Takes back a commit that was not completed (nothing before one): the
    // files added go, the replaced ones return, the folders the run made go
    // when empty, and the machine keys are as they were.
    void Undo();

    // The system's error (errno) of the last failure; 0 when none.
    int Failure() const { return m_failure; }

    // Called after every change of the swap, its completion and its undo;
    // tests end the process there to see what a killed run leaves.
    void SetStepObserver(std::function<void()> observer) { m_step = std::move(observer); }

    // What a run records before its first rename.
    struct Swap {
        QString relative; // below the install folder
        bool replaces;    // something was there and is set aside
    };
    struct Journal {
        QString installName; // the install folder's name in its parent
        QString tag;         // names this run's journal and set-aside entries
        bool madeInstallFolder = false;
        std::vector<Swap> swaps;
        RegistryKey machineKeys; // the program's keys as they were, at their paths
    };

private:
    void Step() const;
    bool Fail(int error);
    void Plan(const QString& relative);
    bool WriteJournal();
    bool SwapIn(size_t index);
    // The journal's file beside the install folder, under the prefix of its
    // state (written, or done).
    QString JournalPath(const QString& prefix) const;

    QString m_installFolder;
    QString m_parent;
    bool m_madeParent = false;
    int m_failure = 0;
    std::unique_ptr<TStagingFolder> m_staged;
    Journal m_journal;
    TDescriptor m_journalFile; // open (and locked) from the commit until the run is completed or undone
    std::function<void()> m_step;
};

// Finishes or takes back what installer runs no longer alive left half done
// beside install folders in the folder (their journals), with the program's
// own rights as the caller has them: a run killed during its swap or its
// undo is taken back whole, and its machine keys are written back; a
// completed run's set-aside files go. 0 when nothing is left half done, else
// the system's error.
int RecoverInterruptedRuns(const QString& parent);
