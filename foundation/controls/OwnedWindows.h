#pragma once
// Where the program's own floating windows stand: above the window they
// belong to (the workbench) and on the screen.
//
// A floating window is a tool window whose transient parent is the window it
// belongs to. A window manager keeps it above that window, and above it again
// when that window fills the screen; it stacks it among the program's other
// floating windows and never above other programs' windows. A window manager
// takes the transient of a window it does not manage yet for a window of its
// own, so a floating window is shown only once the window it belongs to is.
//
// GUI thread only.

#include <QRect>

class QWidget;

// Makes `window` a floating window of `owner`'s window: a tool window, no
// longer asking to stay above all windows, whose transient parent is that
// window. A window whose parent widget is already that window keeps it (Qt
// makes the parent its transient parent); no owner leaves the transient
// parent alone. Takes effect the next time the window is shown.
void FloatAbove(QWidget* window, const QWidget* owner);

// The part of the screen the widget is on (the screen holding its centre)
// that windows may take: the screen without the desktop's panels. An empty
// rectangle without any screen.
QRect ScreenWorkArea(const QWidget* widget);

// The rectangle moved so that it lies in the area; a side longer than the
// area's is first cut to it. An empty area leaves the rectangle as it is.
QRect FitIntoArea(QRect bounds, const QRect& area);
