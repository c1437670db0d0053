// The card designer.

#include "startup/ProgramEntry.h"

int main(int argc, char** argv) {
    return RunBrindle(argc, argv);
}
