#pragma once
// The main workbench: the program's working window (TBrindleMainPanel) and the
// switching between the six wizard steps. Showing a step opens its first film
// through the table of steps (WorkbenchParts.h); leaving a step from Steps I
// to III writes every open card after the current card's thumbnail was
// rendered again.
//
// GUI thread only.

#include "foundation/controls/Z__BaseForm.h"

#include <QPointer>
#include <QString>

class TBrindleMainPanel;

// The one workbench of the process, or null before a project was started and
// after it closed.
TBrindleMainPanel* MainPanel();

// Resets the workbench (or creates it), hides the navigator's step 2, 3, 5
// and 6 buttons, shows Step I and the "Start" help page.
void StartNewProject();
// Loads the card in the folder and opens it in Step III; a card that cannot
// be loaded starts a new project instead. Returns whether the card loaded.
bool OpenRecentWork(const QString& cardFolder);

// Creates the workbench when it does not exist yet; returns it.
TBrindleMainPanel* CreateMainWorkbench();

// 1, 2, 4, 5 and 6 show that step; anything else shows Step III.
void ShowStep(int step);

// Closes the workbench when it exists (its close handler runs: the open cards
// are written, the exit sound plays and the application ends).
void CloseMainWorkbench();
