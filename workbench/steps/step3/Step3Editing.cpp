#include "Step3Editing.h"

TStep3EditingParts& Step3EditingParts() {
    static TStep3EditingParts parts;
    return parts;
}

void ConnectStep3Editing() {
    // The Step III controller, the floating drag and the recycle bin join here.
}
