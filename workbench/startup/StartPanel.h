#pragma once
// The start panel: the small shaped window that greets the user with a new
// project, the recent works and exit. It is the application's main form for
// the whole run; choosing a project hides it for good, closing it ends the
// program.
//
// GUI thread only.

#include "foundation/controls/Z__BaseForm.h"

class TBrindleStartPanel;

// The one start panel of the process, or null.
TBrindleStartPanel* StartPanel();
