#pragma once
// Connects the settings film and the error report to the workbench: its
// settings and "Error" buttons open them through the workbench's table of
// parts.
void ConnectSettings();
