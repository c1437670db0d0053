#include "HelpWiring.h"

#include "workbench/mainpanel/MainWorkbench.h"
#include "workbench/mainpanel/WorkbenchParts.h"

#include "foundation/controls/MessageWindows.h"
#include "foundation/files/br_StorageFolders.h"
#include "resources/strings/HelpStrings.h"
#include "storage/help/ContextHelp.h"
#include "storage/help/HelpWindow.h"

#include <QDir>

void ConnectHelp() {
    TWorkbenchParts& parts = WorkbenchParts();
    parts.setHelpReferenceWindow = [](QWidget* window) { SetHelpReferenceWindow(window); };
    parts.showHelp = [](const QString& keyword, bool forced) {
        // The user asked for help (the navigator's help and about buttons):
        // help pages that are not there are reported, not passed over.
        if (forced && !HelpSiteFound()) {
            ShowMessageWindow(sHelpSiteMissing(QDir::toNativeSeparators(GetHelpSitePath())));
            return;
        }
        ShowHelp(keyword, forced);
    };
    parts.closeHelp = [] { CloseHelp(); };
    parts.startContextHelp = [] { StartContextHelp(); };
    // What names no page of its own (the page preview, the bar under the
    // work window, a window without a keyword) answers with the workbench's.
    SetContextHelpFallback([](const QWidget*) {
        const TBrindleMainPanel* panel = MainPanel();
        return panel ? panel->CurrentHelpKeyword() : QString();
    });
}
