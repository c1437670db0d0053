#pragma once
// Connects Steps I, II and III to the workbench: their films open when the step is
// shown and their leave hooks run when it is left. Run once at program start.

void ConnectSteps();
