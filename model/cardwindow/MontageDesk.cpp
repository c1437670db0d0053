#include "MontageDesk.h"

#include "CardWindow.h"

QWidget* CreateMontageDesk(TCardWindow*, TCard*) { return nullptr; }

void ReleaseMontageDesk(QWidget* panel) { delete panel; }

int MontageDeskCurrentLayer(QWidget*) { return -1; }

int MontageDeskLayerAtPoint(QWidget*, QPoint) { return -1; }

QWidget* MontageDeskOf(const TCardWindow* window) { return window ? window->MontageDesk() : nullptr; }

void ConnectMontageDesk() {}
