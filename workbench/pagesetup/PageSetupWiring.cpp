#include "PageSetupWiring.h"

#include "Step5.h"
#include "Step6.h"

#include "workbench/mainpanel/WorkbenchParts.h"

void ConnectPageSetupSteps() {
    TWorkbenchParts& parts = WorkbenchParts();
    parts.steps[5] = {OpenStep5Film, CloseStep5Film};
    parts.steps[6] = {OpenStep6Film, CloseStep6Film};
}
