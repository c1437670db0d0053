#pragma once
// The program's rounding rules, the same everywhere:
//  - Round: to the nearest integer, halves to the even neighbour.
//  - Trunc: toward zero.
//  - MulDiv: a * b / c with a 64-bit intermediate, halves away from zero;
//    -1 when c is zero.

#include <cmath>
#include <cstdint>

inline int64_t Round64(double value) {
    return static_cast<int64_t>(std::nearbyint(value));
}

// Adding and taking away 1.5 x 2^52 leaves no bits below the units, so the
// addition rounds exactly as nearbyint does (the program keeps the default
// rounding, to nearest and halves to even) without a call into the maths
// library: pixel loops round every channel.
inline int Round(double value) {
    constexpr double kShift = 6755399441055744.0;  // 1.5 x 2^52
    if (!(std::fabs(value) < 2147483648.0))
        return static_cast<int>(std::nearbyint(value));
    return static_cast<int>((value + kShift) - kShift);
}

inline int64_t Trunc64(double value) {
    return static_cast<int64_t>(std::trunc(value));
}

inline int Trunc(double value) {
    return static_cast<int>(std::trunc(value));
}

inline int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    const int64_t product = int64_t(a) * int64_t(b);
    int64_t quotient = product / c;
    const int64_t remainder = product % c;
    // Halves and more away from zero.
    if (remainder != 0 && 2 * (remainder < 0 ? -remainder : remainder) >= (c < 0 ? -int64_t(c) : int64_t(c)))
        quotient += ((product < 0) != (c < 0)) ? -1 : 1;
    return static_cast<int>(quotient);
}
