#pragma once
// Placing the children of a skinned form by align and anchors, as the forms
// of the program are laid out: no layouts, absolute geometry, and this one
// helper that keeps aligned children along their parent's edges and anchored
// children at their distances to the anchored edges when the parent resizes.
//
// Aligned children are placed in the order top, bottom, left, right, client;
// within one kind in the order of their position (top-most first for alTop,
// bottom-most first for alBottom, and so on). Hidden children take no room.

#include <QWidget>

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TAnchorKind { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = int; // a combination of TAnchorKind
constexpr TAnchors kDefaultAnchors = akLeft | akTop;

// Aligns a child along its parent's edge (or over the rest of it) and
// places it at once.
void SetAlign(QWidget* control, TAlign align);
TAlign GetAlign(const QWidget* control);

// Anchors a child to edges of its parent: its distances to those edges are
// kept from now on; anchored to both left and right (or top and bottom) it
// stretches.
void SetAnchors(QWidget* control, TAnchors anchors);
TAnchors GetAnchors(const QWidget* control);

// Places the aligned and anchored children of a parent for its current size,
// and the children of those children whose size changed. Runs by itself when
// the parent is resized; call it after changing a parent's size while it is
// hidden, or after moving or resizing aligned children.
void RealignChildren(QWidget* parent);
