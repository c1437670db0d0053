#include "HelpPageGrowth.h"

#include "platform/Errors.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace {

// The largest size the window system gives a view.
constexpr int kLargestSize = (1 << 24) - 1;
// Boxes a block of a parent's sorted boxes holds before it splits in two.
constexpr size_t kBlockBoxes = 32;
// The gap above a box that has no box above it.
constexpr int kNoGap = INT_MIN;

// The boxes of one block: sorted, their tops kept less the block's offset, so
// that a whole block moves by changing its offset.
struct TBlock {
    std::vector<int> Boxes;
    int Offset = 0;
    // Over the boxes: the lowest bottom (less the offset), how many cannot
    // move on with the box above them at all, the least height of a box and
    // the one above it together, the least height of a box whose next box
    // comes earlier in the parent's order, and the greatest height.
    int MaxBottom = INT_MIN;
    int Stuck = 0;
    int MinPairHeight = INT_MAX;
    int MinHeightBeforeEarlier = INT_MAX;
    int MaxHeight = INT_MIN;
    TBlock* Previous = nullptr;
    TBlock* Next = nullptr;
};

// The boxes of one parent sorted by top, then by their order in the parent.
struct TSiblings {
    std::vector<std::unique_ptr<TBlock>> Blocks; // owned, in no order
    TBlock* First = nullptr;
};

} // namespace

class THelpPageGrowth::TImpl {
public:
    TImpl(std::vector<THelpGrowthBox> boxes, TTextSizes textSizes, bool clampSizes, int64_t maxMoves);

    void Place(int box, const THelpGrowthRect& place);
    void ExtendDown(int box, int height);

    std::vector<THelpGrowthBox> Boxes;
    std::vector<char> PlacedBoxes;
    std::vector<char> TouchedBoxes;
    std::vector<char> ExtendedBoxes;
    bool TextGrew = false;
    int64_t Moves = 0;
    int64_t RunMoves = 0;
    bool Stopped = false;

    THelpGrowthBox Current(int box) const {
        THelpGrowthBox current = Boxes[box];
        current.Place.Top = Top(box);
        return current;
    }

private:
    void PushDown(int box, const THelpGrowthRect& area, int& needed);
    void MoveBelow(int box, int bottom, int& needed);
    void MoveRun(int first, int last, int delta);
    void SetPlace(int box, THelpGrowthRect place);
    // The element's place after its view's setter placed it there.
    void SetFrame(int box, const THelpGrowthRect& place);
    int Clamped(int size) const { return m_clampSizes ? std::clamp(size, 0, kLargestSize) : size; }

    // The sorted boxes.
    int Top(int box) const { return m_base[box] + m_block[box]->Offset; }
    int Bottom(int box) const { return Top(box) + Boxes[box].Place.Height; }
    THelpGrowthRect Rect(int box) const {
        THelpGrowthRect rect = Boxes[box].Place;
        rect.Top = Top(box);
        return rect;
    }
    bool Before(int a, int b) const {
        const int ta = Top(a);
        const int tb = Top(b);
        return ta < tb || (ta == tb && m_order[a] < m_order[b]);
    }
    int Previous(int box) const;
    int Next(int box) const;
    void Insert(int box, int top);
    void Erase(int box);
    void SetTop(int box, int top);
    // What the box keeps of the box above it (and that box of the box), and
    // the blocks of both counted again.
    void Link(int box);
    void Recount(TBlock* block);
    void Renumber(TBlock* block);
    // Whether the box moves on with the box above it pushed by delta.
    bool MovesOn(int box) const;
    bool MovesOn(int box, int delta) const;
    bool MovesOn(const TBlock* block, int delta) const;
    std::vector<int> Overlapping(int box, const THelpGrowthRect& area) const;
    int LowestBottomAbove(int box) const;
    int RunEnd(int box, int delta) const;
    int LastTallBox(int first, int last, int delta) const;

    TTextSizes m_textSizes;
    bool m_clampSizes;
    int64_t m_maxMoves;
    std::vector<std::optional<THelpTextSizes>> m_sizes;
    std::vector<int> m_order;
    std::vector<TSiblings> m_siblings; // 0: the page's, then one per box
    std::vector<int> m_base;
    std::vector<TBlock*> m_block;
    std::vector<int> m_position;
    std::vector<int> m_gap;            // to the box above
    std::vector<char> m_besideAbove;   // overlaps the box above horizontally
    std::vector<int> m_pairHeight;     // with the box above
    std::vector<char> m_beforeEarlier; // the next box comes earlier in the parent
    std::vector<char> m_settled;       // will not change its size when placed
};

// ---- The sorted boxes ---------------------------------------------------------------

void THelpPageGrowth::TImpl::Renumber(TBlock* block) {
    for (size_t i = 0; i < block->Boxes.size(); ++i) {
        m_position[block->Boxes[i]] = int(i);
        m_block[block->Boxes[i]] = block;
    }
}

bool THelpPageGrowth::TImpl::MovesOn(int box) const {
    return m_gap[box] == 0 && m_besideAbove[box] && m_settled[box] && Boxes[box].Place.Height >= 1;
}

// Pushed by delta, the box above covers the box (their heights together are
// more than delta); when it also covers the next box (the box is less than
// delta high), it comes to the box first (the next box comes after it in the
// parent's order) and the box pushes the next one away first.
bool THelpPageGrowth::TImpl::MovesOn(int box, int delta) const {
    return MovesOn(box) && m_pairHeight[box] > delta && (Boxes[box].Place.Height >= delta || !m_beforeEarlier[box]);
}

bool THelpPageGrowth::TImpl::MovesOn(const TBlock* block, int delta) const {
    return block->Stuck == 0 && block->MinPairHeight > delta && block->MinHeightBeforeEarlier >= delta;
}

void THelpPageGrowth::TImpl::Recount(TBlock* block) {
    block->MaxBottom = INT_MIN;
    block->Stuck = 0;
    block->MinPairHeight = INT_MAX;
    block->MinHeightBeforeEarlier = INT_MAX;
    block->MaxHeight = INT_MIN;
    for (int box : block->Boxes) {
        const int height = Boxes[box].Place.Height;
        block->MaxBottom = std::max(block->MaxBottom, m_base[box] + height);
        block->Stuck += MovesOn(box) ? 0 : 1;
        block->MinPairHeight = std::min(block->MinPairHeight, m_pairHeight[box]);
        if (m_beforeEarlier[box])
            block->MinHeightBeforeEarlier = std::min(block->MinHeightBeforeEarlier, height);
        block->MaxHeight = std::max(block->MaxHeight, height);
    }
}

int THelpPageGrowth::TImpl::Previous(int box) const {
    const TBlock* block = m_block[box];
    if (m_position[box] > 0)
        return block->Boxes[m_position[box] - 1];
    return block->Previous ? block->Previous->Boxes.back() : -1;
}

int THelpPageGrowth::TImpl::Next(int box) const {
    const TBlock* block = m_block[box];
    if (size_t(m_position[box]) + 1 < block->Boxes.size())
        return block->Boxes[m_position[box] + 1];
    return block->Next ? block->Next->Boxes.front() : -1;
}

void THelpPageGrowth::TImpl::Link(int box) {
    const int above = Previous(box);
    const THelpGrowthRect& place = Boxes[box].Place;
    if (above < 0) {
        m_gap[box] = kNoGap;
        m_besideAbove[box] = 0;
        m_pairHeight[box] = INT_MIN;
    } else {
        const THelpGrowthRect& over = Boxes[above].Place;
        m_gap[box] = Top(box) - Bottom(above);
        m_besideAbove[box] = place.Left < over.Right() && over.Left < place.Right();
        m_pairHeight[box] = int(std::clamp<int64_t>(int64_t(over.Height) + place.Height, INT_MIN, INT_MAX));
        m_beforeEarlier[above] = m_order[box] < m_order[above];
        if (m_block[above] != m_block[box])
            Recount(m_block[above]);
    }
    if (Next(box) < 0)
        m_beforeEarlier[box] = 0;
    Recount(m_block[box]);
}

void THelpPageGrowth::TImpl::Insert(int box, int top) {
    TSiblings& siblings = m_siblings[Boxes[box].Parent + 1];
    TBlock* block = siblings.First;
    // The first block whose last box lies after the box, else the last one.
    const auto after = [&](int other) {
        const int t = Top(other);
        return top < t || (top == t && m_order[box] < m_order[other]);
    };
    while (block->Next && !block->Boxes.empty() && !after(block->Boxes.back()))
        block = block->Next;
    const auto at = std::find_if(block->Boxes.begin(), block->Boxes.end(), after);
    m_base[box] = top - block->Offset;
    block->Boxes.insert(at, box);
    Renumber(block);
    if (block->Boxes.size() > 2 * kBlockBoxes) {
        auto second = std::make_unique<TBlock>();
        second->Offset = block->Offset;
        second->Boxes.assign(block->Boxes.begin() + kBlockBoxes, block->Boxes.end());
        block->Boxes.resize(kBlockBoxes);
        second->Previous = block;
        second->Next = block->Next;
        if (block->Next)
            block->Next->Previous = second.get();
        block->Next = second.get();
        Renumber(second.get());
        Recount(block);
        Recount(second.get());
        siblings.Blocks.push_back(std::move(second));
    }
    Link(box);
    if (const int below = Next(box); below >= 0)
        Link(below);
}

void THelpPageGrowth::TImpl::Erase(int box) {
    TSiblings& siblings = m_siblings[Boxes[box].Parent + 1];
    const int above = Previous(box);
    const int below = Next(box);
    TBlock* block = m_block[box];
    block->Boxes.erase(block->Boxes.begin() + m_position[box]);
    if (block->Boxes.empty() && (block->Previous || block->Next)) {
        // An empty block leaves the chain (it stays owned until the end).
        if (block->Previous)
            block->Previous->Next = block->Next;
        else
            siblings.First = block->Next;
        if (block->Next)
            block->Next->Previous = block->Previous;
        block->Previous = block->Next = nullptr;
    } else {
        Renumber(block);
        Recount(block);
    }
    if (below >= 0)
        Link(below);
    else if (above >= 0)
        Link(above);
}

void THelpPageGrowth::TImpl::SetTop(int box, int top) {
    if (top == Top(box))
        return;
    // In place when the box keeps its place in the order.
    const int above = Previous(box);
    const int below = Next(box);
    const int old = m_base[box];
    m_base[box] = top - m_block[box]->Offset;
    if ((above < 0 || Before(above, box)) && (below < 0 || Before(box, below))) {
        Link(box);
        if (below >= 0)
            Link(below);
        return;
    }
    m_base[box] = old;
    Erase(box);
    Insert(box, top);
}

std::vector<int> THelpPageGrowth::TImpl::Overlapping(int box, const THelpGrowthRect& area) const {
    std::vector<int> found;
    const TSiblings& siblings = m_siblings[Boxes[box].Parent + 1];
    for (const TBlock* block = siblings.First; block; block = block->Next) {
        if (block->Boxes.empty() || Top(block->Boxes.front()) >= area.Bottom())
            break;
        if (block->MaxBottom + block->Offset <= area.Top)
            continue;
        for (int other : block->Boxes) {
            if (Top(other) >= area.Bottom())
                break;
            if (other != box && Overlaps(Rect(other), area))
                found.push_back(other);
        }
    }
    std::sort(found.begin(), found.end(), [&](int a, int b) { return m_order[a] < m_order[b]; });
    return found;
}

int THelpPageGrowth::TImpl::LowestBottomAbove(int box) const {
    int lowest = INT_MIN;
    const TBlock* own = m_block[box];
    for (const TBlock* block = m_siblings[Boxes[box].Parent + 1].First; block != own; block = block->Next)
        lowest = std::max(lowest, block->MaxBottom + block->Offset);
    for (int i = 0; i < m_position[box]; ++i)
        lowest = std::max(lowest, Bottom(own->Boxes[i]));
    return lowest;
}

// The last box of the run below the box whose boxes each move on with the box
// above them pushed by delta.
int THelpPageGrowth::TImpl::RunEnd(int box, int delta) const {
    int last = box;
    const TBlock* block = m_block[box];
    for (size_t i = size_t(m_position[box]) + 1; i < block->Boxes.size(); ++i) {
        if (!MovesOn(block->Boxes[i], delta))
            return last;
        last = block->Boxes[i];
    }
    for (block = block->Next; block; block = block->Next) {
        if (block->Boxes.empty())
            continue;
        if (MovesOn(block, delta)) {
            last = block->Boxes.back();
            continue;
        }
        for (int other : block->Boxes) {
            if (!MovesOn(other, delta))
                return last;
            last = other;
        }
    }
    return last;
}

// The last box from the first to the last that is the first or at least
// delta high.
int THelpPageGrowth::TImpl::LastTallBox(int first, int last, int delta) const {
    const TBlock* block = m_block[last];
    int i = m_position[last];
    for (;;) {
        if (block->MaxHeight >= delta || block == m_block[first]) {
            for (; i >= 0; --i) {
                const int box = block->Boxes[i];
                if (box == first || Boxes[box].Place.Height >= delta)
                    return box;
            }
        }
        block = block->Previous;
        i = int(block->Boxes.size()) - 1;
    }
}

// ---- The rule -----------------------------------------------------------------------

THelpPageGrowth::TImpl::TImpl(std::vector<THelpGrowthBox> boxes, TTextSizes textSizes, bool clampSizes,
                              int64_t maxMoves)
    : Boxes(std::move(boxes)), m_textSizes(std::move(textSizes)), m_clampSizes(clampSizes), m_maxMoves(maxMoves) {
    const size_t count = Boxes.size();
    PlacedBoxes.assign(count, 0);
    TouchedBoxes.assign(count, 0);
    ExtendedBoxes.assign(count, 0);
    m_sizes.resize(count);
    m_order.assign(count, 0);
    m_siblings.resize(count + 1);
    m_base.assign(count, 0);
    m_block.assign(count, nullptr);
    m_position.assign(count, 0);
    m_gap.assign(count, kNoGap);
    m_besideAbove.assign(count, 0);
    m_pairHeight.assign(count, INT_MIN);
    m_beforeEarlier.assign(count, 0);
    m_settled.assign(count, 0);
    std::vector<int> children(count + 1, 0);
    for (size_t box = 0; box < count; ++box) {
        const int parent = Boxes[box].Parent;
        Check(parent >= -1 && parent < int(box) && (parent < 0 || !Boxes[parent].Text),
              "a box lies in a picture walked before it");
        m_order[box] = children[parent + 1]++;
        m_settled[box] = !Boxes[box].Text;
    }
    for (TSiblings& siblings : m_siblings) {
        siblings.Blocks.push_back(std::make_unique<TBlock>());
        siblings.First = siblings.Blocks.front().get();
    }
    for (size_t box = 0; box < count; ++box) {
        m_block[box] = m_siblings[Boxes[box].Parent + 1].First;
        Insert(int(box), Boxes[box].Place.Top);
    }
}

void THelpPageGrowth::TImpl::SetPlace(int box, THelpGrowthRect place) {
    place.Width = Clamped(place.Width);
    place.Height = Clamped(place.Height);
    THelpGrowthRect& current = Boxes[box].Place;
    const bool across = place.Left != current.Left || place.Width != current.Width;
    const bool height = place.Height != current.Height;
    current.Left = place.Left;
    current.Width = place.Width;
    current.Height = place.Height;
    SetTop(box, place.Top);
    if (across || height) {
        Link(box);
        if (const int below = Next(box); below >= 0)
            Link(below);
    }
}

void THelpPageGrowth::TImpl::SetFrame(int box, const THelpGrowthRect& place) {
    THelpGrowthBox& b = Boxes[box];
    b.Frame.Left = place.Left;
    b.Frame.Top = place.Top;
    if (!b.Text) {
        // A picture keeps its size until it is given another.
        if (place.Width != b.Place.Width || place.Height != b.Place.Height) {
            b.Frame.Width = place.Width;
            b.Frame.Height = place.Height;
        }
        return;
    }
    b.Frame.Width = std::max(place.Width, m_sizes[box]->MinimumWidth);
    b.Frame.Height = std::max(place.Height, m_sizes[box]->MinimumHeight);
}

void THelpPageGrowth::TImpl::Place(int box, const THelpGrowthRect& place) {
    PlacedBoxes[box] = 1;
    THelpGrowthBox& b = Boxes[box];
    if (!b.Text) {
        if (place.Width != b.Place.Width || place.Height != b.Place.Height)
            TouchedBoxes[box] = 1;
        SetFrame(box, place);
        SetPlace(box, place);
        return;
    }
    if (!m_sizes[box])
        m_sizes[box] = m_textSizes(box, place.Width);
    SetFrame(box, place);
    const int height = std::max(b.Frame.Height, m_sizes[box]->NeededHeight);
    const int old = b.Place.Height;
    SetPlace(box, {place.Left, place.Top, b.Frame.Width, height});
    if (!m_settled[box]) {
        // Placed once, a text keeps its sizes: placed again it only moves.
        m_settled[box] = 1;
        Link(box);
    }
    if (height > old) {
        TextGrew = true;
        ExtendDown(box, height);
    }
}

void THelpPageGrowth::TImpl::ExtendDown(int box, int height) {
    const THelpGrowthRect place = Rect(box);
    if (height < place.Height)
        return;
    ExtendedBoxes[box] = 1;
    const THelpGrowthRect area{place.Left, place.Top, place.Width, height};
    const int parent = Boxes[box].Parent;
    int needed = 0;
    if (parent >= 0) {
        needed = std::max(Boxes[parent].Place.Height, Boxes[parent].BottomInsets + area.Bottom());
        PushDown(box, area, needed);
        if (Boxes[parent].Place.Height < needed)
            ExtendDown(parent, needed);
    } else {
        PushDown(box, area, needed);
    }
    THelpGrowthRect grown = Rect(box);
    grown.Height = height;
    Place(box, grown);
}

void THelpPageGrowth::TImpl::PushDown(int box, const THelpGrowthRect& area, int& needed) {
    // The boxes overlapping the area now: a box that does not, cannot come
    // to while they are pushed, as all of them land below the area.
    for (int other : Overlapping(box, area)) {
        if (Stopped)
            return;
        if (Overlaps(Rect(other), area))
            MoveBelow(other, area.Bottom(), needed);
    }
}

void THelpPageGrowth::TImpl::MoveBelow(int box, int bottom, int& needed) {
    if (++Moves > m_maxMoves) {
        Stopped = true;
        return;
    }
    TouchedBoxes[box] = 1;
    const int delta = bottom - Top(box);
    // The run of boxes that would each push only the next one by the same
    // distance: every box above it ends above the area it is pushed into
    // (which then holds that of every box of the run), and each box of the
    // run moves on with the one above it (MovesOn). The boxes after the run
    // lie that distance below its last box or more, else the area of the box
    // before the last reaches them: the run then ends a box earlier, as often
    // as it takes.
    int last = box;
    if (m_settled[box] && Boxes[box].Place.Height >= 1 && LowestBottomAbove(box) <= bottom) {
        last = RunEnd(box, delta);
        for (int after = Next(last); last != box && after >= 0 && Top(after) < Top(last) + delta; after = Next(last))
            last = Previous(last);
    }
    THelpGrowthRect moved = Rect(last);
    moved.Top += delta;
    PushDown(last, moved, needed);
    if (last == box) {
        THelpGrowthRect place = Rect(box);
        place.Top = bottom;
        Place(box, place);
    } else {
        ++RunMoves;
        MoveRun(box, last, delta);
    }
    if (const int parent = Boxes[box].Parent; parent >= 0)
        needed = std::max(needed, Boxes[parent].BottomInsets + moved.Bottom());
}

void THelpPageGrowth::TImpl::MoveRun(int first, int last, int delta) {
    std::vector<int> run;
    for (int box = first;; box = Next(box)) {
        run.push_back(box);
        PlacedBoxes[box] = 1;
        TouchedBoxes[box] = 1;
        THelpGrowthRect place = Rect(box);
        place.Top += delta;
        SetFrame(box, place);
        if (box == last)
            break;
    }
    const int after = Next(last);
    if (after >= 0 && Top(after) < Top(last) + delta) {
        // The run would pass a box lying inside its reach: moved one by one.
        Moves += int64_t(run.size()) - 1;
        for (auto it = run.rbegin(); it != run.rend(); ++it)
            SetTop(*it, Top(*it) + delta);
        return;
    }
    // All at once: whole blocks by their offsets, the rest box by box.
    TBlock* block = m_block[first];
    size_t from = size_t(m_position[first]);
    for (;;) {
        const bool ends = block == m_block[last];
        const size_t to = ends ? size_t(m_position[last]) + 1 : block->Boxes.size();
        if (from == 0 && to == block->Boxes.size()) {
            block->Offset += delta;
        } else {
            for (size_t i = from; i < to; ++i)
                m_base[block->Boxes[i]] += delta;
            Recount(block);
        }
        if (ends)
            break;
        block = block->Next;
        from = 0;
    }
    Link(first);
    if (after >= 0)
        Link(after);
}

// ---- The growth ---------------------------------------------------------------------

THelpPageGrowth::THelpPageGrowth(std::vector<THelpGrowthBox> boxes, TTextSizes textSizes, bool clampSizes,
                                 int64_t maxMoves)
    : m_impl(std::make_unique<TImpl>(std::move(boxes), std::move(textSizes), clampSizes, maxMoves)) {}

THelpPageGrowth::~THelpPageGrowth() = default;

void THelpPageGrowth::Place(int box, const THelpGrowthRect& place) {
    m_impl->Place(box, place);
}

void THelpPageGrowth::PlaceAgain(int first, int last) {
    for (int box = first; box <= last; ++box)
        m_impl->Place(box, m_impl->Boxes[box].Frame);
}

void THelpPageGrowth::ExtendDown(int box, int height) {
    m_impl->ExtendDown(box, height);
}

int THelpPageGrowth::BoxCount() const {
    return int(m_impl->Boxes.size());
}

THelpGrowthBox THelpPageGrowth::Box(int box) const {
    return m_impl->Current(box);
}

bool THelpPageGrowth::Placed(int box) const {
    return m_impl->PlacedBoxes[box];
}

bool THelpPageGrowth::Touched(int box) const {
    return m_impl->TouchedBoxes[box];
}

bool THelpPageGrowth::Extended(int box) const {
    return m_impl->ExtendedBoxes[box];
}

bool THelpPageGrowth::TextGrew() const {
    return m_impl->TextGrew;
}

int64_t THelpPageGrowth::Moves() const {
    return m_impl->Moves;
}

int64_t THelpPageGrowth::RunMoves() const {
    return m_impl->RunMoves;
}

bool THelpPageGrowth::StoppedPushing() const {
    return m_impl->Stopped;
}
