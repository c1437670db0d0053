#pragma once
// A save point: many files written as one step, each whole or not at all, at
// the cost of two syncs instead of one per file.
//
// While a save point is open on a thread, the program's file writers hand it
// their files (TStringList::SaveToFile does): each is written at once to a new
// temporary file beside its target, with the target's permissions (a file that
// already holds the same bytes is left alone). Commit then
//  1. makes every temporary file durable,
//  2. renames each into place, in the order written, then removes the files
//     the save point was asked to remove,
//  3. makes the renames durable by syncing each folder they touched.
// A few files or folders are synced one by one, more with one sync of each
// file system they lie on.
// A replaced file is kept open through its rename and let go on the worker
// threads once the save point is done, so that freeing its blocks (a wait for
// the device on a disk that discards them) holds up neither the renames nor
// the caller.
// After a crash every file is therefore old or new, never half written. A
// failure before the renames leaves every old file as it was; a failed rename
// leaves the files renamed before it new and the others old. Either way the
// temporary files go and the error is raised.
//
// A save point opened while another is open on the same thread joins it: its
// files wait for the outer one's Commit, and its own Commit does nothing. A
// save point that ends without Commit removes its temporary files, so every
// old file stays. Each temporary file carries the id of the process writing
// it, so that one a killed run left is known as stale once it is old as well.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <sys/types.h>
#include <vector>

class SavePoint {
public:
    SavePoint();
    ~SavePoint();
    SavePoint(const SavePoint&) = delete;
    SavePoint& operator=(const SavePoint&) = delete;

    // The save point open on this thread (the outermost one), or none.
    static SavePoint* current();

    // Removes the temporary files in the folder that no save point will put
    // in place: those of a process that has ended (a run killed between
    // writing and renaming), and this process's own while none of its save
    // points is open, once they have not been written to for a quarter of an
    // hour (a process id may name another process in another namespace).
    // Only names a save point makes are swept. Run where a folder of such
    // files is loaded or saved.
    static void removeStaleFiles(const QString& folder);

    // Writes the bytes to a temporary file beside the target. Raises
    // EFOpenError when it cannot be created and EStreamError when it cannot be
    // written; the target is untouched either way.
    void write(const QString& path, const QByteArray& bytes);
    // The file is removed at Commit, after the renames (a missing file is no
    // error). A file written later in the same save point is written instead.
    void remove(const QString& path);

    // Puts every file in place as described above; raises EStreamError when a
    // step fails. Only the outermost save point commits.
    void commit();

    // Test seam: the function is asked after the files' sync (index 0), after
    // the first folder's sync (index 1) and before each rename (index 0 ...),
    // and a true answer makes that step fail.
    enum class Step { Sync, Rename };
    using Fault = std::function<bool(Step step, int index)>;
    static void setFaultForTests(Fault fault);

private:
    struct Entry {
        QString target;     // empty: dropped for a later entry of the same file
        QString temporary;  // the new file; empty once renamed
        bool removal;       // the target is to be removed instead
        dev_t device;       // the file system of the target; 0: not known
        int held;           // the old file, open until the save point ends; -1: none
    };
    // A path to make durable and its file system.
    struct Place {
        QString path;
        dev_t device;
    };

    void dropEarlier(const QString& path);
    void discard();
    void releaseHeld();
    void syncFiles();
    void syncFolders();
    void makeDurable(const std::vector<Place>& places, int openFlags, int faultIndex);

    SavePoint* m_outer = nullptr;  // the save point this one joins, if any
    std::vector<Entry> m_entries;
    QHash<QString, qsizetype> m_index;  // the entry of each target
};
