#include "HelpWiring.h"

#include "workbench/mainpanel/MainWorkbench.h"
#include "workbench/mainpanel/WorkbenchParts.h"

#include "storage/help/ContextHelp.h"
#include "storage/help/HelpWindow.h"

void ConnectHelp() {
    TWorkbenchParts& parts = WorkbenchParts();
    parts.setHelpReferenceWindow = [](QWidget* window) { SetHelpReferenceWindow(window); };
    parts.showHelp = [](const QString& keyword, bool forced) { ShowHelp(keyword, forced); };
    parts.closeHelp = [] { CloseHelp(); };
    parts.startContextHelp = [] { StartContextHelp(); };
    // What names no page of its own (the page preview, the bar under the
    // work window, a window without a keyword) answers with the workbench's.
    SetContextHelpFallback([](const QWidget*) {
        const TBrindleMainPanel* panel = MainPanel();
        return panel ? panel->CurrentHelpKeyword() : QString();
    });
}
