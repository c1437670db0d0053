#pragma once
// The step navigator: the shaped "snail" picture with the six step buttons,
// help, about and "What is this?". It sits docked in the workbench's control
// panel, or floats as its own stay-on-top window above it when the workbench
// is too narrow for it.
//
// GUI thread only.

#include "foundation/controls/Z__BaseForm.h"

class TSnailPanel;
class TVelCImage;
class TVelImgBtn;

// The navigator of the one workbench, or null.
TSnailPanel* SnailPanel();

// Creates the navigator for the workbench and docks its picture in the
// workbench's control panel.
TSnailPanel* CreateSnailPanel(QWidget* mainPanel, QWidget* controlPanel);
// Puts the navigator form at the left screen edge, 40 pixels above the control panel.
void PlaceSnailPanel();
