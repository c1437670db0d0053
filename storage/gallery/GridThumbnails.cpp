#include "GridThumbnails.h"

#include "GridThumbnailReader.h"
#include "platform/Workers.h"

#include <QFileInfo>

#include <algorithm>
#include <mutex>

struct TGridThumbnails::TState {
    const std::vector<QString> paths;
    const int side;

    mutable std::mutex mutex;
    std::vector<char> taken;
    int next = 0; // the first entry in order not yet looked at
    int visibleFirst = 0;
    int visibleLast = 0;
    int left = 0; // thumbnails not yet taken by the GUI thread
    std::vector<TMade> ready;
    bool dropped = false;

    TState(std::vector<QString> p, int s) : paths(std::move(p)), side(s), taken(paths.size(), 0) {
        for (const QString& path : paths)
            left += path.isEmpty() ? 0 : 1;
    }

    // The next entry to make, the ones in view first; none when all are taken.
    std::optional<int> Take() {
        const std::lock_guard lock(mutex);
        if (dropped)
            return std::nullopt;
        const int count = int(paths.size());
        for (int i = std::max(visibleFirst, 0); i < std::min(visibleLast, count); ++i) {
            if (!taken[size_t(i)] && !paths[size_t(i)].isEmpty()) {
                taken[size_t(i)] = 1;
                return i;
            }
        }
        while (next < count && (taken[size_t(next)] || paths[size_t(next)].isEmpty()))
            ++next;
        if (next >= count)
            return std::nullopt;
        taken[size_t(next)] = 1;
        return next++;
    }

    void Put(TMade made) {
        const std::lock_guard lock(mutex);
        if (!dropped)
            ready.push_back(std::move(made));
    }
};

namespace {

TGridThumbnails::TMade MakeThumbnail(const QString& path, int index, int side) {
    TGridThumbnails::TMade made;
    made.index = index;
    made.isFile = QFileInfo(path).isFile();
    if (made.isFile)
        made.picture = ReadGridThumbnail(path, side, made.fullSize);
    return made;
}

// Makes one thumbnail, then starts the next on the pool, until none is left.
void MakeOne(const std::shared_ptr<TGridThumbnails::TState>& state) {
    const std::optional<int> index = state->Take();
    if (!index)
        return;
    state->Put(MakeThumbnail(state->paths[size_t(*index)], *index, state->side));
    Workers::startDetached([state] { MakeOne(state); });
}

} // namespace

TGridThumbnails::TGridThumbnails(std::vector<QString> paths, int side, int visibleFirst, int visibleLast)
    : m_state(std::make_shared<TState>(std::move(paths), side)) {
    // Before any worker takes an entry: a folder shown scrolled to its end
    // starts there.
    SetVisible(visibleFirst, visibleLast);
    const int chains = std::min(Workers::threadCount(), m_state->left);
    for (int i = 0; i < chains; ++i)
        Workers::startDetached([state = m_state] { MakeOne(state); });
}

TGridThumbnails::~TGridThumbnails() {
    const std::lock_guard lock(m_state->mutex);
    m_state->dropped = true;
    m_state->ready.clear();
}

void TGridThumbnails::SetVisible(int first, int last) {
    const std::lock_guard lock(m_state->mutex);
    m_state->visibleFirst = first;
    m_state->visibleLast = last;
}

std::vector<TGridThumbnails::TMade> TGridThumbnails::TakeReady() {
    std::vector<TMade> made;
    const std::lock_guard lock(m_state->mutex);
    made.swap(m_state->ready);
    m_state->left -= int(made.size());
    return made;
}

bool TGridThumbnails::Done() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->left == 0;
}
