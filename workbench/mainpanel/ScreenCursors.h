#pragma once
// The program's own screen cursors, numbered as the panels ask for them: the
// eyedropper's, the "make like" cursor and the delete cursor (the address
// book's cell drag). They are loaded when the main workbench is created and
// kept as a process-wide object (platform/ProcessObjects.h).
//
// GUI thread only.

#include <QCursor>

constexpr int crPicker = 1;
constexpr int crMakeLike = 2;
constexpr int crDelete = 3;

// Loads the three cursors from the skin (again, when called again).
void LoadScreenCursors();
// The cursor of that number; the arrow for a number that has none or before
// the cursors were loaded.
QCursor ScreenCursor(int number);
