#include "GridThumbnails.h"

#include "GridThumbnailReader.h"
#include "platform/Workers.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <map>
#include <mutex>

struct TGridThumbnails::TState {
    const int side;

    mutable std::mutex mutex;
    std::vector<TTask> tasks;
    std::vector<char> taken;
    int next = 0; // the first entry in order not yet looked at
    int visibleFirst = 0;
    int visibleLast = 0;
    int left = 0; // results not yet taken by the GUI thread
    std::vector<TMade> ready;
    bool dropped = false;
    int chains = 0; // workers doing the tasks one after the other

    // One task a worker is doing: for which entry (-1 when its path is no
    // longer listed) and whether it began before the entries were replaced.
    struct TJob {
        int index = 0;
        QString path;
        bool beforeRetarget = false;
    };
    std::map<int, TJob> making; // by ticket
    int nextTicket = 0;

    TState(std::vector<TTask> t, int s) : side(s) { SetTasks(std::move(t)); }

    bool Wanted(size_t index) const { return !tasks[index].path.isEmpty(); }

    // Under the lock.
    void SetTasks(std::vector<TTask> t) {
        tasks = std::move(t);
        taken.assign(tasks.size(), 0);
        next = 0;
        left = 0;
        for (size_t i = 0; i < tasks.size(); ++i)
            left += Wanted(i) ? 1 : 0;
    }

    // Under the lock: the entries none has taken yet.
    int Untaken() const {
        int count = 0;
        for (size_t i = 0; i < tasks.size(); ++i)
            count += !taken[i] && Wanted(i) ? 1 : 0;
        return count;
    }

    // Under the lock: how many more workers to start for what is left, at
    // most one a thread; counted as running from now.
    int ChainsToStart() {
        const int more = std::max(0, std::min(Workers::threadCount() - chains, Untaken()));
        chains += more;
        return more;
    }

    // The next task, the ones in view first, with its ticket; none when all
    // are taken, and the worker asking stops.
    std::optional<std::pair<int, TTask>> Take() {
        const std::lock_guard lock(mutex);
        const auto job = [&](int index) {
            taken[size_t(index)] = 1;
            const int ticket = nextTicket++;
            making[ticket] = TJob{index, tasks[size_t(index)].path, false};
            return std::make_pair(ticket, tasks[size_t(index)]);
        };
        if (dropped) {
            --chains;
            return std::nullopt;
        }
        const int count = int(tasks.size());
        for (int i = std::max(visibleFirst, 0); i < std::min(visibleLast, count); ++i) {
            if (!taken[size_t(i)] && Wanted(size_t(i)))
                return job(i);
        }
        while (next < count && (taken[size_t(next)] || !Wanted(size_t(next))))
            ++next;
        if (next >= count) {
            --chains;
            return std::nullopt;
        }
        return job(next++);
    }

    void Put(int ticket, TMade made) {
        const std::lock_guard lock(mutex);
        const auto found = making.find(ticket);
        if (found == making.end())
            return;
        const TJob job = found->second;
        making.erase(found);
        if (dropped || job.index < 0)
            return;
        made.index = job.index;
        made.beforeRetarget = job.beforeRetarget;
        ready.push_back(std::move(made));
    }
};

namespace {

TGridThumbnails::TMade DoTask(const TGridThumbnails::TTask& task, int side) {
    TGridThumbnails::TMade made;
    made.path = task.path;
    // Taken before the file is read: a change while it is read shows.
    made.stamp = EntryStampOf(task.path);
    if (task.madeFrom && made.stamp == task.madeFrom) {
        made.unchanged = true;
        return made;
    }
    if (task.byHost) {
        made.byHost = true;
        return made;
    }
    made.isFile = made.stamp && QFileInfo(task.path).isFile();
    if (made.isFile)
        made.picture = ReadGridThumbnail(task.path, side, made.fullSize);
    return made;
}

// Does one task, then starts the next on the pool, until none is left.
void DoOne(const std::shared_ptr<TGridThumbnails::TState>& state) {
    const auto job = state->Take();
    if (!job)
        return;
    state->Put(job->first, DoTask(job->second, state->side));
    Workers::startDetached([state] { DoOne(state); });
}

void StartChains(const std::shared_ptr<TGridThumbnails::TState>& state, int count) {
    for (int i = 0; i < count; ++i)
        Workers::startDetached([state] { DoOne(state); });
}

} // namespace

TGridThumbnails::TGridThumbnails(std::vector<TTask> tasks, int side, int visibleFirst, int visibleLast)
    : m_state(std::make_shared<TState>(std::move(tasks), side)) {
    int chains = 0;
    {
        // Before any worker takes an entry: a folder shown scrolled to its
        // end starts there.
        const std::lock_guard lock(m_state->mutex);
        m_state->visibleFirst = visibleFirst;
        m_state->visibleLast = visibleLast;
        chains = m_state->ChainsToStart();
    }
    StartChains(m_state, chains);
}

TGridThumbnails::~TGridThumbnails() {
    const std::lock_guard lock(m_state->mutex);
    m_state->dropped = true;
    m_state->ready.clear();
}

void TGridThumbnails::Retarget(std::vector<TTask> tasks) {
    int chains = 0;
    {
        const std::lock_guard lock(m_state->mutex);
        TState& state = *m_state;
        state.SetTasks(std::move(tasks));
        QHash<QString, int> indexOf;
        for (size_t i = 0; i < state.tasks.size(); ++i) {
            if (state.Wanted(i))
                indexOf.insert(state.tasks[i].path, int(i));
        }
        // What still belongs to an entry is kept for it, once.
        const auto claim = [&](const QString& path) {
            const int index = indexOf.value(path, -1);
            if (index < 0 || state.taken[size_t(index)])
                return -1;
            state.taken[size_t(index)] = 1;
            return index;
        };
        for (auto& [ticket, job] : state.making) {
            job.index = claim(job.path);
            job.beforeRetarget = true;
        }
        std::vector<TMade> kept;
        for (TMade& made : state.ready) {
            made.index = claim(made.path);
            made.beforeRetarget = true;
            if (made.index >= 0)
                kept.push_back(std::move(made));
        }
        state.ready = std::move(kept);
        chains = state.ChainsToStart();
    }
    StartChains(m_state, chains);
}

void TGridThumbnails::Requeue(int index) {
    int chains = 0;
    {
        const std::lock_guard lock(m_state->mutex);
        TState& state = *m_state;
        if (index < 0 || index >= int(state.tasks.size()) || !state.Wanted(size_t(index)))
            return;
        state.taken[size_t(index)] = 0;
        state.next = std::min(state.next, index);
        ++state.left;
        chains = state.ChainsToStart();
    }
    StartChains(m_state, chains);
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
