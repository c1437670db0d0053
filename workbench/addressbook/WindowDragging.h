#pragma once
// Skinned borderless windows of the address book are moved by their frame
// pieces: pressing the left button on a piece and moving the mouse moves the
// window with it.
//
// GUI thread only.

#include <initializer_list>

class QWidget;
class TVelControl;

// The pieces drag the window (their mouse handlers are replaced).
void DragWindowByParts(QWidget* window, std::initializer_list<TVelControl*> parts);
