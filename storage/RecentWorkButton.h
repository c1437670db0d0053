#pragma once
// The start panel's buttons for the recent works: a button shows the thumbnail
// of one card project on the panel's own background, and a brighter copy of
// it under the mouse.
//
// GUI thread only.

class TVelImgBtn;

// Shows recent work i (RecentWorks.h) on the button: hidden first, then shown
// with the project's thumbnail fitted into the button (centred, keeping its
// aspect, on what the button's parent shows at its place) and the hint
// "Continue Editing" with the work's name. The button stays hidden when i is
// no entry, the entry's folder is gone, or its thumbnail is missing or cannot
// be read.
// The hover picture brightens the thumbnail by a fifth: each colour byte c
// becomes c + c x 20 / 100 rounded to the nearest integer, at most 255.
void SetButtonForRecentWork(int i, TVelImgBtn* button);
