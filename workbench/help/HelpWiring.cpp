#include "HelpWiring.h"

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
}
