// Registers the program's element classes before the tests of a test program
// that makes cards run, as the program does at start. Linked into every such
// test program (tests/CMakeLists.txt); a child run that must find them
// unregistered is given BRINDLE_TEST_UNREGISTERED_ELEMENT_CLASSES.

#include "model/ElementClasses.h"

#include <QtGlobal>
#include <gtest/gtest.h>

namespace {

class ElementClassesEnvironment : public testing::Environment {
public:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("BRINDLE_TEST_UNREGISTERED_ELEMENT_CLASSES"))
            RegisterElementClasses();
    }
};

// gtest owns the environment and runs its SetUp in RUN_ALL_TESTS, after main
// has set up the application and the sandbox.
[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new ElementClassesEnvironment);

} // namespace
