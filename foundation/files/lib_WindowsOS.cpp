/*
 * Reports system family and rights; the simulated old family implies administrator rights.
 */
#include "lib_WindowsOS.h"

#include "platform/Environment.h"

#include <QtGlobal>

bool IsWin9x() {
    return qEnvironmentVariable("BRINDLE_WIN9X") == QLatin1String("1");
}

bool IsAdministrator() {
    return IsWin9x() || Env::isAdministrator();
}
