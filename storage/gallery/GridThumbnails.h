#pragma once
// The thumbnails of a files grid's picture files, made on the program's
// workers: as many at once as the pool has threads, the cells in view first,
// then the others in the grid's order. Each worker makes one thumbnail and
// hands its place on to the next, so other work on the pool waits for one
// thumbnail at most. The GUI thread takes what is ready and places it;
// nothing here touches a widget. Dropping the object drops what the workers
// are still making.
//
// An entry whose thumbnail was made before (the folder is shown again) is
// only looked at: it is made again when its file changed since. When the
// folder is listed again, the object is given the new entries (Retarget):
// what is being made or was made and not yet taken for a path that is still
// listed is kept for that path's new entry, not made again.

#include "EntryStamp.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class TGridThumbnails {
public:
    // What to do for one entry; nothing for an empty path.
    struct TTask {
        QString path;
        // Made before from the file as it was then: made again only when it
        // changed since.
        std::optional<TEntryStamp> madeFrom;
        // Made by the host on the GUI thread: when it changed, it is handed
        // back (byHost) rather than read here.
        bool byHost = false;
    };

    // One thumbnail made, or one entry found unchanged.
    struct TMade {
        int index = 0;
        QString path;
        // The file as it was when it was looked at; none when it was gone.
        std::optional<TEntryStamp> stamp;
        // As its thumbnail was made before: nothing was read.
        bool unchanged = false;
        // Changed, and for the host to make again: nothing was read.
        bool byHost = false;
        // False when the path is no file (any more): nothing was read.
        bool isFile = false;
        // None when the file is no picture the grid reads.
        std::optional<QImage> picture;
        QSize fullSize;
        // Begun before the entries were last replaced: the file may have
        // changed since it was looked at (see stamp).
        bool beforeRetarget = false;
    };

    // Starts the tasks, thumbnails fitted into side x side, the entries
    // [visibleFirst, visibleLast) first.
    TGridThumbnails(std::vector<TTask> tasks, int side, int visibleFirst = 0, int visibleLast = 0);
    ~TGridThumbnails();
    TGridThumbnails(const TGridThumbnails&) = delete;
    TGridThumbnails& operator=(const TGridThumbnails&) = delete;

    // The entries are now these: what is being done or done and not yet
    // taken for a path that is still listed comes with the path's new index
    // (and is not done again); the rest is dropped.
    void Retarget(std::vector<TTask> tasks);
    // The entry's task is to be done again.
    void Requeue(int index);
    // The entries [first, last) are in view: those not yet taken come next.
    void SetVisible(int first, int last);
    // What was done since the last call, in the order it was done.
    std::vector<TMade> TakeReady();
    // Every task was done and taken.
    bool Done() const;

    struct TState;

private:
    std::shared_ptr<TState> m_state;
};
