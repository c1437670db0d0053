#include "StepsWiring.h"

#include "br02_1__Step1.h"
#include "br02_2__Step2.h"
#include "workbench/steps/step3/br02_3__Step3.h"

#include "workbench/mainpanel/WorkbenchParts.h"

void ConnectSteps() {
    TWorkbenchParts& parts = WorkbenchParts();
    parts.steps[1] = {OpenStep1Film, CloseStep1Film};
    parts.steps[2] = {OpenStep2Film, CloseStep2Film};
    ConnectStep3();
}
