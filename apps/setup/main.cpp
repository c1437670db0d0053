// The installer.

#include "platform/FileSizeSignal.h"
#include "setup/SetupProgram.h"

// Calls IgnoreFileSizeSignal first, then exits with whatever RunSetup returns.
int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    return RunSetup(argc, argv);
}
