#pragma once
// Texts of the help window.

#include "StringTable.h"

inline QString sHelpWindowHeader() { return BR_TEXT("Help Window"); }
inline QString sCloseHelpWindowHint() { return BR_TEXT("Close window"); }
