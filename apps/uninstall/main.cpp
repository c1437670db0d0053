// The uninstaller.

#include "setup/SetupProgram.h"

// Hands the arguments on and exits with RunUninstallProgram's result.
int main(int argc, char** argv) {
    return RunUninstallProgram(argc, argv);
}
