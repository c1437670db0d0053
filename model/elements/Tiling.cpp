/*
 * Changes a tile's sides under the holder's rules and reports whether a change happened. Each
 * setter clamps and compares before it stores, and with the lock on derives the other side from
 * the kept ratio.
 */
#include "Tiling.h"

#include "Proportions.h"

#include <algorithm>

namespace {

double followingSide(double mm, const TTileRules& rules) {
    // The argument order matters: std::max returns its first argument when the comparison with NaN
    // is false.
    if (rules.followerNaNToMinimum)
        mm = std::max(kMinSideMm, mm); // no number gives the minimum
    return TTiling::Side(mm, rules);
}

} // namespace

double TTiling::Side(double mm, const TTileRules& rules) {
    return std::clamp(mm, kMinSideMm, rules.maxSide);
}

bool TTiling::SetWidth(double mm, const TTileRules& rules) {
    mm = Side(mm, rules);
    if (mm == width)
        return false;
    // The ratio is not recomputed when the follower is clamped: at aspect 2, width 0.1 gives
    // height 0.05, raised to 0.1, yet a later width of 10 gives 5.
    width = mm;
    if (saveAspect)
        height = followingSide(mm / aspect, rules);
    return true;
}

bool TTiling::SetHeight(double mm, const TTileRules& rules) {
    mm = Side(mm, rules);
    if (mm == height)
        return false;
    height = mm;
    if (saveAspect)
        width = followingSide(mm * aspect, rules);
    return true;
}

bool TTiling::SetSaveAspect(bool on, const TTileRules& rules) {
    if (on == saveAspect)
        return false;
    saveAspect = on;
    const bool sidesGiveRatio = width > 0 && height > 0;
    // With the ratio kept, 30 x 20 locks at 1.5, so a later width of 60 gives height 40.
    if (on && (sidesGiveRatio || !rules.unusableRatioKeepsLast))
        aspect = UsableRatio(width / height);
    return true;
}
