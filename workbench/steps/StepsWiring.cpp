/*
 * Fills the first and background slots of the workbench's step table with a pair of open and leave
 * functions each, then leaves the third step's connections to ConnectStep3.
 */
#include "StepsWiring.h"

#include "Step1.h"
#include "Step2.h"
#include "workbench/steps/step3/Step3.h"

#include "workbench/mainpanel/WorkbenchParts.h"

void ConnectSteps() {
    TWorkbenchParts& parts = WorkbenchParts();
    parts.steps[kFirstStep] = {OpenStep1Film, CloseStep1Film};
    parts.steps[kBackgroundStep] = {OpenStep2Film, CloseStep2Film};
    ConnectStep3();
}
