#pragma once
// Connects the help viewer to the workbench: the help, about and "What is
// this?" buttons and the automatic pages of the steps open it through the
// workbench's table of parts.
void ConnectHelp();
