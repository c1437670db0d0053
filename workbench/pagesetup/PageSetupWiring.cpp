/*
 * Fills the workbench's layout and print steps with the functions that open and close their films.
 */
#include "PageSetupWiring.h"

#include "Step5.h"
#include "Step6.h"

#include "workbench/mainpanel/WorkbenchParts.h"

void ConnectPageSetupSteps() {
    TWorkbenchParts& parts = WorkbenchParts();
    parts.steps[kLayoutStep] = {OpenStep5Film, CloseStep5Film};
    parts.steps[kPrintStep] = {OpenStep6Film, CloseStep6Film};
}
