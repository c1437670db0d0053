#pragma once
// Texts of the colour library.

#include "StringTable.h"

inline QString sRgbToHsvError() { return BR_TEXT("RGB->HSV conversion error"); }
inline QString sChangeHueError() { return BR_TEXT("ChangeHue conversion error"); }
