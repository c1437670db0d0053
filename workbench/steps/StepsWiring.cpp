#include "StepsWiring.h"

#include "Step1.h"
#include "Step2.h"
#include "workbench/steps/step3/Step3.h"

#include "workbench/mainpanel/WorkbenchParts.h"

void ConnectSteps() {
    TWorkbenchParts& parts = WorkbenchParts();
    parts.steps[1] = {OpenStep1Film, CloseStep1Film};
    parts.steps[2] = {OpenStep2Film, CloseStep2Film};
    ConnectStep3();
}
