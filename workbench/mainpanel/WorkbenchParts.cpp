/*
 * Builds the table on the first call, so callers during static initialization find it ready.
 */
#include "WorkbenchParts.h"

TWorkbenchParts& WorkbenchParts() {
    static TWorkbenchParts parts;
    return parts;
}
