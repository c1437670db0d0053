#pragma once
// Captions of the measure units shown to the user.

#include "StringTable.h"

inline QString sUnitMillimetres() { return BR_TEXT("mm"); }
inline QString sUnitInches() { return BR_TEXT("in"); }
