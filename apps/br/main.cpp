// The card designer.

#include "platform/FileSizeSignal.h"
#include "workbench/startup/ProgramEntry.h"

// Calls IgnoreFileSizeSignal before anything else; RunBrindle's result becomes the exit code.
int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    return RunBrindle(argc, argv);
}
