#pragma once
// The thumbnails of a files grid's picture files, made on the program's
// workers: as many at once as the pool has threads, the cells in view first,
// then the others in the grid's order. Each worker makes one thumbnail and
// hands its place on to the next, so other work on the pool waits for one
// thumbnail at most. The GUI thread takes what is ready and places it;
// nothing here touches a widget. Dropping the object drops what the workers
// are still making.

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class TGridThumbnails {
public:
    // One thumbnail made.
    struct TMade {
        int index = 0;
        // False when the path is no file (any more): nothing was read.
        bool isFile = false;
        // None when the file is no picture the grid reads.
        std::optional<QImage> picture;
        QSize fullSize;
    };

    // Starts making the thumbnails of the paths, fitted into side x side, the
    // entries [visibleFirst, visibleLast) first; an empty path has none to make.
    TGridThumbnails(std::vector<QString> paths, int side, int visibleFirst = 0, int visibleLast = 0);
    ~TGridThumbnails();
    TGridThumbnails(const TGridThumbnails&) = delete;
    TGridThumbnails& operator=(const TGridThumbnails&) = delete;

    // The entries [first, last) are in view: those not yet taken come next.
    void SetVisible(int first, int last);
    // The thumbnails made since the last call, in the order they were made.
    std::vector<TMade> TakeReady();
    // Every thumbnail was made and taken.
    bool Done() const;

    struct TState;

private:
    std::shared_ptr<TState> m_state;
};
