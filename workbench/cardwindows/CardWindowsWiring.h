#pragma once
// Connects the card windows and the strip of open cards to the workbench:
// the windows lie in the workbench's work area and show and take over the
// cards' shadows, the workbench opens a window for a card it opens, and the
// strip of open cards stands in its header.
// Run once at program start.

void ConnectCardWindows();
