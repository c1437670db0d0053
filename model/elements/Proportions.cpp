/*
 * Keep a divisor usable and a hue within one turn.
 */
#include "Proportions.h"

#include <QtGlobal>

#include <cmath>

double UsableRatio(double ratio) {
    return (ratio > 0 && std::isfinite(ratio)) ? ratio : 1.0;
}

int WrapHue(int degrees) {
    // Widening comes before the addition, so no int overflows; -180 gives -1, then 359, and ends
    // as 180.
    const qint64 shifted = (qint64(degrees) + 179) % 360;
    return int((shifted + 360) % 360) - 179;
}
