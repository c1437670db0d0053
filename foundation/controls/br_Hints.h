#pragma once
// The program's hints: the skinned hint drawer with the "BR_HINT" frame and
// bold navy text. Run at start, after InstallHintsWindow.

// Registers a THintDrawerSimple with the "BR_HINT" pictures and the hint font
// (bold, 14 pixels, navy).
void RegisterProgramHintDrawer();
