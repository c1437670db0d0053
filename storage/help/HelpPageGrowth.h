#pragma once
// The growth of a shown help page, worked out on the boxes of its element
// views alone before any view moves (the page view then gives each view its
// final place once, HelpPageView.h).
//
// The rule: a text placed takes at least its smallest size and the height its
// body needs. A box that grows downwards pushes every other box of its parent
// that overlaps the area it now covers (touching edges do not overlap), one at
// a time in the order they lie in their parent: each goes to the bottom of
// that area, after first pushing what it would cover there, and a text pushed
// for the first time takes its own size there and may grow in turn. A picture
// holding a box that grew or moved past its bottom margin and border grows to
// hold it again, which pushes its own neighbours. A box lands exactly below
// the area pushing it, so several boxes pushed by one area end in the reverse
// of their order, and a box pushed far can land below boxes it lay above.
//
// Taken one box at a time, the rule moves a box again each time anything
// above it moves, so texts stacked on top of each other take a move per text
// for every text above them. The boxes are therefore kept sorted by their tops
// per parent, and a run of boxes lying edge to edge that the rule would move
// the same distance, each pushing only the next, moves as one in a single step
// with the very same result. A page that still asks for more than
// kMaxHelpGrowthMoves moves is taken as hostile: its boxes stop pushing each
// other (texts still grow), so the page shows without freezing the program.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The most boxes a page's growth moves one at a time before its boxes stop
// pushing each other; a page of the site builder's takes a few dozen.
constexpr int64_t kMaxHelpGrowthMoves = 400000;

struct THelpGrowthRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    friend bool operator==(const THelpGrowthRect&, const THelpGrowthRect&) = default;
};

// Touching edges do not overlap; a box of no width or height overlaps only
// what it lies strictly inside of.
inline bool Overlaps(const THelpGrowthRect& a, const THelpGrowthRect& b) {
    return a.Left < b.Right() && b.Left < a.Right() && a.Top < b.Bottom() && b.Top < a.Bottom();
}

// One element view's box.
struct THelpGrowthBox {
    // The view's own place, as the window system holds it.
    THelpGrowthRect Place;
    // The element's place, as its file or the last setter gave it: where a
    // setter passed a size the window system does not take (below zero while
    // the views are being built), the element keeps it.
    THelpGrowthRect Frame;
    // The picture holding the box (its index), or -1 for a box on the page.
    int Parent = -1;
    // A text's box (texts and site maps); any other box is a picture's.
    bool Text = false;
    // A picture's bottom margin and border, kept below what it holds.
    int BottomInsets = 0;
};

// What a text's box takes when placed at a width: at least its smallest size
// and at least the height its body needs.
struct THelpTextSizes {
    int MinimumWidth = 0;
    int MinimumHeight = 0;
    int NeededHeight = 0;
};

class THelpPageGrowth {
public:
    // Asked once for each text box, the first time it is placed, with the
    // width it is placed at (its view lays its body out at its new width).
    using TTextSizes = std::function<THelpTextSizes(int box, int width)>;

    // The boxes in the order of a walk of the page: a picture before the
    // boxes it holds, the boxes of one parent in their order. With clampSizes
    // the window system takes no size below zero or beyond its largest (as
    // for views not yet made into windows). Beyond maxMoves moves the boxes
    // stop pushing each other.
    THelpPageGrowth(std::vector<THelpGrowthBox> boxes, TTextSizes textSizes, bool clampSizes,
                    int64_t maxMoves = kMaxHelpGrowthMoves);
    ~THelpPageGrowth();
    THelpPageGrowth(const THelpPageGrowth&) = delete;
    THelpPageGrowth& operator=(const THelpPageGrowth&) = delete;

    // The box's view placed as its bounds setter does: a picture moves and
    // takes the size; a text takes at least its sizes and, when that makes it
    // taller than it was, grows downwards.
    void Place(int box, const THelpGrowthRect& place);
    // Every box from the first to the last placed again at its element's
    // place, in order (the page's layout pass).
    void PlaceAgain(int first, int last);
    // The box grows downwards to the height (nothing when that is lower than
    // it is), pushing what lies below it and growing the pictures holding it.
    void ExtendDown(int box, int height);

    int BoxCount() const;
    // The box as it is now.
    THelpGrowthBox Box(int box) const;
    // The box was placed (its view takes its place and frame again).
    bool Placed(int box) const;
    // The box moved, or a picture's box was given a new size: its view draws
    // what lies behind it again.
    bool Touched(int box) const;
    // The box was extended downwards (a picture then keeps no aspect ratio).
    bool Extended(int box) const;
    // Some text grew: the page may have to grow.
    bool TextGrew() const;

    // Boxes moved one at a time, and runs of boxes moved as one.
    int64_t Moves() const;
    int64_t RunMoves() const;
    // The page asked for more moves than it may make.
    bool StoppedPushing() const;

private:
    class TImpl;
    std::unique_ptr<TImpl> m_impl;
};
