/*
 * Stores two functions in the shared parts table; neither is called here.
 */
#include "SettingsWiring.h"

#include "SendErrorDialog.h"
#include "SettingsFilm.h"

#include "workbench/mainpanel/WorkbenchParts.h"

void ConnectSettings() {
    TWorkbenchParts& parts = WorkbenchParts();
    parts.openSettingsFilm = OpenSettingsFilm;
    parts.showSendErrorDialog = ShowSendErrorDialog;
}
