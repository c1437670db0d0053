#pragma once
// Connects Steps V and VI to the workbench: the step table opens their films.
// Run once at program start.

void ConnectPageSetupSteps();
