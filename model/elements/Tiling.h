#pragma once
// A tiling: a picture repeated in tiles of a set size, as the card's background
// and a picture element's texture are. The tiling holds the tile's sides in
// mm, a lock that keeps their ratio and "fine" tiling (each tile a 2 x 2 block
// of mirrored copies, so neighbours meet at mirror seams), and the rules by
// which the sides change. Its holder marks itself changed and notifies when a
// setter reports a change.

#include <limits>

// Where the holders of a tiling keep their sides differently.
struct TTileRules {
    // Sides are kept within kMinSideMm..maxSide.
    double maxSide = std::numeric_limits<double>::infinity();
    // The side that follows the lock, when it comes out as no number: true
    // gives it the smallest side, false leaves it so.
    bool followerNaNToMinimum = false;
    // Turning the lock on when the sides give no ratio (a side of 0, or no
    // number): true keeps the last ratio, false takes 1.
    bool unusableRatioKeepsLast = true;
};

struct TTiling {
    bool fine = false;
    double width = 10;
    double height = 10;
    bool saveAspect = false;
    double aspect = 1.0; // width / height, kept while saveAspect is on

    // Each returns whether anything changed. A side is first brought within
    // the rules' range, and an unchanged side changes nothing; with the lock
    // on, the other side follows at the kept ratio.
    bool SetWidth(double mm, const TTileRules& rules);
    bool SetHeight(double mm, const TTileRules& rules);
    // Turning the lock on keeps the present ratio.
    bool SetSaveAspect(bool on, const TTileRules& rules);

    // The side within the rules' range.
    static double Side(double mm, const TTileRules& rules);
};
