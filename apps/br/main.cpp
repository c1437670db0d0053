// The card designer.

#include "workbench/startup/ProgramEntry.h"

int main(int argc, char** argv) {
    return RunBrindle(argc, argv);
}
