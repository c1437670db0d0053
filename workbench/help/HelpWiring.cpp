#include "HelpWiring.h"

#include "workbench/mainpanel/WorkbenchParts.h"

#include "storage/help/ContextHelp.h"
#include "storage/help/HelpWindow.h"

void ConnectHelp() {
    TWorkbenchParts& parts = WorkbenchParts();
    parts.setHelpReferenceWindow = [](QWidget* window) { SetHelpReferenceWindow(window); };
    parts.showHelp = [](const QString& keyword, bool forced) { ShowHelp(keyword, forced); };
    parts.closeHelp = [] { CloseHelp(); };
    parts.startContextHelp = [] { StartContextHelp(); };
}
